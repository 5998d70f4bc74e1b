#pragma once
// Decoded RGBA8 pixels of a PNG or JPG file, and the size read from a file's
// header without decoding it.
#include <cstdint>
#include <string>
#include <vector>

namespace vex {

class Image {
public:
    // Width and height from the PNG or JPEG header in `bytes`.
    static bool readSize(const std::vector<uint8_t>& bytes, int& width, int& height, std::string* why = nullptr);

    // Decodes `bytes` (PNG or JPEG) into tightly packed RGBA8 rows, top row first.
    bool decode(const std::vector<uint8_t>& bytes, std::string* why = nullptr);
    void assign(int width, int height, std::vector<uint8_t> rgba);

    // Writes RGBA8 rows, top row first, as a PNG file.
    static bool savePng(const std::string& path, int width, int height, const uint8_t* rgba, std::string* why = nullptr);
    bool savePng(const std::string& path, std::string* why = nullptr) const;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    std::vector<uint8_t>& pixels() { return _pixels; }
    bool empty() const { return _pixels.empty(); }

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace vex
