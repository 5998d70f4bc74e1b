#pragma once
// Strict readers for option values and script words: the whole text must be
// the number, or the read fails.
#include <cstdint>
#include <string>
#include <vector>

namespace vex {

class Arguments {
public:
    static bool toDouble(const std::string& text, double& out);  // finite only
    static bool toUnsigned(const std::string& text, uint64_t& out);
    static bool toInt(const std::string& text, long long& out);
    static std::string trim(const std::string& text);
    static std::vector<std::string> words(const std::string& line);

private:
    Arguments() = delete;
};

}  // namespace vex
