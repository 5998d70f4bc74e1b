#pragma once
// Runs the native replies on the test's thread until a condition holds, with
// a bounded wait so a lost reply fails the test instead of hanging it.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/PlatformLoop.h"

namespace vex::test {

inline bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (true) {
        PlatformLoop::pump();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Pumps until no native request is in flight.
inline bool pumpAll(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    return pumpUntil([] { return PlatformLoop::inFlight() == 0; }, limit);
}

}  // namespace vex::test
