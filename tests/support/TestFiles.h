#pragma once
// Small file helpers shared by the test suites.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vex::testfiles {

// The whole file as bytes; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace vex::testfiles
