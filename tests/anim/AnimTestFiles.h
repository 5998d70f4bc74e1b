#pragma once
// Fixture paths and scratch files for the animation tests.
#include <fstream>
#include <string>

#include "support/ScratchDir.h"

namespace vex::test {

inline std::string animFixture(const std::string& name) { return std::string(VEX_TEST_FIXTURES) + "/anim/" + name; }

inline std::string readFixture(const std::string& name) {
    std::ifstream in(animFixture(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes text to a scratch file of the running test and gives its path.
inline std::string scratchFile(const std::string& name, const std::string& text) {
    std::string path = testfiles::scratchPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace vex::test
