#pragma once
// A sprite sheet description in the plist XML format (format 0 to 3): the
// frames by name and the sheet's texture file.
#include <string>
#include <vector>

namespace vex {

struct SheetFrameRecord {
    std::string name;
    // Rectangle in the texture, in pixels, y down; width and height as drawn
    // (unrotated).
    float x = 0, y = 0, width = 0, height = 0;
    bool rotated = false;
    // Offset of the trimmed rectangle's centre from the source's centre, y up.
    float offsetX = 0, offsetY = 0;
    float sourceWidth = 0, sourceHeight = 0;
};

class SheetFile {
public:
    // Parses the XML text. On failure returns false with a reason and keeps
    // nothing.
    bool parse(const std::string& xml, std::string* why = nullptr);

    const std::vector<SheetFrameRecord>& frames() const { return _frames; }
    // `metadata.textureFileName` (or `realTextureFileName`), "" when absent.
    const std::string& textureFileName() const { return _textureFileName; }
    int format() const { return _format; }

    // "{a,b}" and "{{a,b},{c,d}}" as the sheets write them.
    static bool parsePair(const std::string& text, float& a, float& b);
    static bool parseRect(const std::string& text, float& x, float& y, float& w, float& h);

private:
    std::vector<SheetFrameRecord> _frames;
    std::string _textureFileName;
    int _format = 0;
};

}  // namespace vex
