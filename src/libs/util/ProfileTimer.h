#pragma once
// Measures spans by tag with the app's millisecond clock, for diagnostics.
#include <cstdint>
#include <map>
#include <string>

namespace vex {

class ProfileTimer {
public:
    void startTimer(const std::string& tag);
    // The milliseconds since startTimer of the tag; -1 for a tag not started.
    int64_t endTimer(const std::string& tag);

private:
    std::map<std::string, int64_t> _starts;
};

}  // namespace vex
