#pragma once
// Writes RGBA pixels as a PNG file (stored, uncompressed deflate).
#include <cstdint>
#include <string>
#include <vector>

namespace vex {

class PngWriter {
public:
    // rgba: width * height * 4 bytes, top row first. Written atomically.
    static bool write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
    static std::vector<uint8_t> encode(int width, int height, const std::vector<uint8_t>& rgba);

private:
    PngWriter() = delete;
};

}  // namespace vex
