#pragma once
// How the player record writes itself out. The plain saver keeps nothing;
// the start-up installs one that writes the save file.

namespace vex {

class RecordSaver {
public:
    virtual ~RecordSaver() = default;
    virtual void saveData() {}

    static RecordSaver& plain() {
        static RecordSaver saver;
        return saver;
    }
};

}  // namespace vex
