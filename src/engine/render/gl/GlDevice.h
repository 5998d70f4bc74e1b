#pragma once
// Whether a GL ES 2 context is current on this thread; the GL renderer makes
// GL calls only while it is.
#include <string>

namespace vex {

class GlDevice {
public:
    static bool active();
    static void setActive(bool active);
    // Logs and returns false when glGetError reports an error.
    static bool check(const char* where);
};

}  // namespace vex
