#pragma once
// The notices the player record sends to the screens: the main frame's
// counters changed, and a purchase lacked coins. The plain sink drops them.

namespace vex {

class RecordEvents {
public:
    virtual ~RecordEvents() = default;
    virtual void updateMainFrame() {}
    virtual void showLayer() {}

    static RecordEvents& plain() {
        static RecordEvents events;
        return events;
    }
};

}  // namespace vex
