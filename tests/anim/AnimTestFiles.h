#pragma once
// Fixture paths and scratch files for the animation tests.
#include <fstream>
#include <string>

namespace vex::test {

inline std::string animFixture(const std::string& name) { return std::string(VEX_TEST_FIXTURES) + "/anim/" + name; }

inline std::string readFixture(const std::string& name) {
    std::ifstream in(animFixture(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes text to a scratch file under the build folder and gives its path.
inline std::string scratchFile(const std::string& name, const std::string& text) {
    std::string path = std::string(VEX_BINARY_DIR) + "/anim_" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

}  // namespace vex::test
