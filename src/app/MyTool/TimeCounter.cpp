/*
 * Measures the milliseconds since the last mark and logs those above a threshold.
 */
#include "app/MyTool/TimeCounter.h"

#include "engine/core/base/Log.h"
#include "engine/core/base/MilliClock.h"

namespace vex {

void TimeCounter::mark(const std::string& label) {
    curTime = MilliClock::getInstance().now();
    // An empty label keeps the earlier marker.
    if (!label.empty()) marker = label;
}

int64_t TimeCounter::getDiff() const { return MilliClock::getInstance().now() - curTime; }

void TimeCounter::printDiff(const std::string& label) const {
    int64_t diff = getDiff();
    // Strictly greater: at dt 0, a difference of 0 is not logged.
    if (diff > dt) Log::debug((label.empty() ? marker : label) + " " + std::to_string(diff));
}

void TimeCounter::printTime() {
    // Restarts the measurement as well.
    mark();
    Log::debug("curTime " + std::to_string(curTime));
}

}  // namespace vex
