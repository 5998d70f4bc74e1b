#pragma once

#include <string>
#include <vector>

namespace vex {

// One frame of a sprite sheet: its name in the plist and the look drawn into it.
struct SheetFrame {
    std::string name;
    std::string look;
    int w = 0, h = 0;
    int x = 0, y = 0;  // set by pack()
};

// Packs frames on shelves and writes the sheet as <png> + <plist> (format 2).
class Sheet {
public:
    void add(const std::string& name, const std::string& look, int w, int h);
    bool has(const std::string& name) const;
    // Lays out the frames; returns the sheet's size.
    void pack();
    // Draws the frames and writes both files; the plist names the png by its bare name.
    void write(const std::string& pngPath, const std::string& plistPath) const;
    // The two halves of write(): the picture of every frame, and a plist of
    // the frames from index `first` up to `end` that names `imageName`
    // (sheets that share one picture each list their own frames).
    void writeImage(const std::string& pngPath) const;
    void writePlist(const std::string& plistPath, const std::string& imageName, size_t first, size_t end) const;

    const std::vector<SheetFrame>& frames() const { return frames_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::vector<SheetFrame> frames_;
    int width_ = 0, height_ = 0;
};

}  // namespace vex
