#pragma once
// How the media classes find and read files: through the search paths.
#include <cstdint>
#include <string>
#include <vector>

namespace vex {

class MediaFiles {
public:
    // The full path of a file found through the search paths, "" when none.
    static std::string fullPath(const std::string& name);
    static bool readBytes(const std::string& fullPath, std::vector<uint8_t>& out);
    static bool readText(const std::string& fullPath, std::string& out);
    // The folder part of a path, with its trailing '/', "" when none.
    static std::string folderOf(const std::string& path);
};

}  // namespace vex
