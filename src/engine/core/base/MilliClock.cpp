/*
 * Returns milliseconds from the steady clock or from summed frame times. The two have unrelated
 * starting points, so readings compare only within one mode.
 */
#include "engine/core/base/MilliClock.h"

#include <chrono>
#include <cmath>

namespace vex {

MilliClock& MilliClock::getInstance() {
    static MilliClock instance;
    return instance;
}

int64_t MilliClock::now() const {
    if (_followsReal)
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    // Rounding happens only on reading: three frames of 0.0004 s give 1, not 0.
    return static_cast<int64_t>(std::llround(_gameSeconds * 1000.0));
}

void MilliClock::setFollowsRealClock(bool follows) { _followsReal = follows; }

void MilliClock::onFrame(double dt) { _gameSeconds += dt; }

}  // namespace vex
