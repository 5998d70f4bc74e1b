#pragma once
// The board's timed steps: run after a number of seconds of board time, in
// the order they fall due. They advance with the board's frame handler, so
// they stop while the board is paused and run between two frames of work.
#include <vector>

#include "engine/core/base/InlineCallback.h"

namespace vex {

class BoardTimers {
public:
    using Step = InlineCallback;

    BoardTimers() { _timers.reserve(64); _due.reserve(64); }

    // A step set while the board does its frame's work counts from the next frame.
    void runLater(float seconds, Step step, bool fresh = false);
    // Advances by dt and runs every step that fell due, earliest first.
    void advance(float dt);
    bool empty() const { return _timers.empty(); }
    void clear() { _timers.clear(); }

private:
    struct Timer {
        float left;
        unsigned order;
        bool fresh;
        Step step;
    };
    std::vector<Timer> _timers;
    std::vector<Timer> _due;
    unsigned _order = 0;
};

}  // namespace vex
