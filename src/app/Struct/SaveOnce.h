#pragma once
// The saver and notice sink the player record and its parts use: it passes
// each save and main-frame notice on to the record's ports, except while an
// operation of the record runs (a Scope is open). Then the saves and notices
// it asks for wait, and one save and one notice go out when it ends, so a
// file never holds half of an operation.
#include "app/Struct/RecordEvents.h"
#include "app/Struct/RecordSaver.h"

namespace vex {

class SaveOnce : public RecordSaver, public RecordEvents {
public:
    SaveOnce(RecordSaver& saver, RecordEvents& events) : _saver(saver), _events(events) {}
    SaveOnce(const SaveOnce&) = delete;
    SaveOnce& operator=(const SaveOnce&) = delete;

    void saveData() override;
    void updateMainFrame() override;
    void showLayer() override { _events.showLayer(); }

    // One operation; a scope opened inside another joins the outer one.
    class Scope {
    public:
        explicit Scope(SaveOnce& once) : _once(once) { ++_once._depth; }
        ~Scope() { _once.close(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        SaveOnce& _once;
    };

private:
    void close();

    RecordSaver& _saver;
    RecordEvents& _events;
    int _depth = 0;
    bool _saveDue = false;
    bool _noticeDue = false;
};

}  // namespace vex
