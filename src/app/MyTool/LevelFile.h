#pragma once
// Reads the text of one level file from disk, at most MAX_BYTES of it: a
// folder, a device or a longer file is refused with a short reason.
#include <cstddef>
#include <string>

namespace vex {

class LevelFile {
public:
    // Far above any board's definition, even written out with indents.
    static constexpr std::size_t MAX_BYTES = 1 << 20;

    struct Read {
        std::string text;
        std::string error;  // "" when read: "is a directory", ...
        bool ok() const { return error.empty(); }
    };

    static Read read(const std::string& path);
};

}  // namespace vex
