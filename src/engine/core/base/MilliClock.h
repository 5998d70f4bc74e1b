#pragma once
// A monotonic millisecond counter for measuring spans (throttles, time
// outs). Headless it counts game time; in a window, real time.
#include <cstdint>

namespace vex {

class MilliClock {
public:
    static MilliClock& getInstance();

    int64_t now() const;
    void setFollowsRealClock(bool follows);
    // Called by the Director after every frame.
    void onFrame(double dt);
    // For tests: moves the game-time counter.
    void advance(double seconds) { onFrame(seconds); }

private:
    MilliClock() = default;
    double _gameSeconds = 0.0;
    bool _followsReal = false;
};

}  // namespace vex
