/*
 * Sets a flag for each request made while _depth is above zero; the outermost close sends what is
 * due, the save before the notice.
 */
#include "app/Struct/SaveOnce.h"

namespace vex {

void SaveOnce::saveData() {
    if (_depth > 0)
        _saveDue = true;
    else
        _saver.saveData();
}

void SaveOnce::updateMainFrame() {
    if (_depth > 0)
        _noticeDue = true;
    else
        _events.updateMainFrame();
}

void SaveOnce::close() {
    if (--_depth > 0) return;
    // The flags are copied and cleared first, so a request made during the calls below is not
    // wiped.
    const bool save = _saveDue;
    const bool notice = _noticeDue;
    _saveDue = false;
    _noticeDue = false;
    if (save) _saver.saveData();
    if (notice) _events.updateMainFrame();
}

}  // namespace vex
