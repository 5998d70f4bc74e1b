/*
 * Measures the milliseconds between a start and an end call with the same tag; starting a tag
 * again overwrites its earlier start.
 */
#include "libs/util/ProfileTimer.h"

#include "engine/core/base/Log.h"
#include "libs/util/Util.h"

namespace vex {

void ProfileTimer::startTimer(const std::string& tag) {
    Log::debug("Profile##start " + tag);
    _starts[tag] = Util::getCurrentMilliSeconds();
}

int64_t ProfileTimer::endTimer(const std::string& tag) {
    auto it = _starts.find(tag);
    if (it == _starts.end()) return -1;
    int64_t spent = Util::getCurrentMilliSeconds() - it->second;
    // The entry is used up, so ending the tag again without a new start gives -1.
    _starts.erase(it);
    Log::debug("Profile##End " + tag + " time=" + std::to_string(spent));
    return spent;
}

}  // namespace vex
