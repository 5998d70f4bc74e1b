#pragma once
// Whether a GL ES 2 context is current on this thread. Media classes upload
// to the GPU only while it is; headless runs never make one.
#include <string>

namespace vex {

class GlDevice {
public:
    static bool active();
    static void setActive(bool active);
    // Logs and returns false when glGetError reports an error.
    static bool check(const char* where);
    // Bumped each time the GL objects were lost and rebuilt.
    static unsigned generation();
    static void nextGeneration();
};

}  // namespace vex
