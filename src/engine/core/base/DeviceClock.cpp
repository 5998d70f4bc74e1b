/*
 * Computes the time as _base plus, in real-clock mode, the steady seconds since _realStart. The
 * system clock is read only once, at construction, so later changes to it do not show.
 */
#include "engine/core/base/DeviceClock.h"

#include <chrono>
#include <cmath>

namespace vex {

namespace {
double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
double systemSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

DeviceClock& DeviceClock::getInstance() {
    static DeviceClock instance;
    return instance;
}

DeviceClock::DeviceClock() : _base(systemSeconds()), _realStart(steadySeconds()) {}

double DeviceClock::realElapsed() const { return _followsReal ? steadySeconds() - _realStart : 0.0; }

double DeviceClock::now() const { return _base + realElapsed(); }

int64_t DeviceClock::nowSeconds() const { return static_cast<int64_t>(std::floor(now())); }

void DeviceClock::setTime(double epochSeconds) {
    _base = epochSeconds;
    _realStart = steadySeconds();
}

void DeviceClock::advance(double seconds) { _base += seconds; }

void DeviceClock::setFollowsRealClock(bool follows) {
    if (follows == _followsReal) return;
    // The time is read before the flag flips, because realElapsed() depends on it. setTime() then
    // restarts from that value, so switching modes makes no jump.
    double current = now();
    _followsReal = follows;
    setTime(current);
}

void DeviceClock::onFrame(double dt) {
    if (!_followsReal) _base += dt;
}

}  // namespace vex
