#pragma once
// The device's clock, in seconds since the epoch. `--clock` sets its start.
// Headless it advances only with game time (the Director's frames); in a
// window it follows the real clock from its start. Tests may set it.
#include <cstdint>

namespace vex {

class DeviceClock {
public:
    static DeviceClock& getInstance();

    double now() const;
    int64_t nowSeconds() const;

    // Makes now() return seconds from this moment on.
    void setTime(double epochSeconds);
    // Moves the clock forward (or back, with a negative value).
    void advance(double seconds);
    // true: now() runs with the real clock; false: only advance() moves it.
    void setFollowsRealClock(bool follows);
    bool followsRealClock() const { return _followsReal; }
    // Called by the Director after every frame.
    void onFrame(double dt);

private:
    DeviceClock();
    double realElapsed() const;

    double _base = 0.0;        // the clock's value at _realStart
    double _realStart = 0.0;   // steady clock seconds when _base was set
    bool _followsReal = false;
};

}  // namespace vex
