#pragma once
// A stopwatch on the millisecond clock; its lines go to the debug log.
#include <cstdint>
#include <string>

namespace vex {

class TimeCounter {
public:
    void mark(const std::string& label = "");
    int64_t getDiff() const;
    void printDiff(const std::string& label = "") const;
    void printTime();
    void setDelta(int64_t ms) { dt = ms; }
    int64_t getDelta() const { return dt; }
    void reset() {
        dt = 0;
        _totalDiff = 0;
    }
    void addDiff() { _totalDiff += getDiff(); }
    int64_t getTotalDiff() const { return _totalDiff; }

    int64_t curTime = 0;
    std::string marker = "diff";
    int64_t dt = 0;

private:
    int64_t _totalDiff = 0;
};

}  // namespace vex
