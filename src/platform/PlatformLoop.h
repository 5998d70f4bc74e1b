#pragma once
// The frame loop's one call into the native layer: runs, on the game's
// thread, every HTTP reply and download result that has arrived.
#include <cstddef>

namespace vex {

class PlatformLoop {
public:
    // Once per frame; returns how many replies ran.
    static std::size_t pump();
    // Requests handed to the native managers whose reply has not run yet.
    static std::size_t inFlight();
};

}  // namespace vex
