#pragma once
// A bitmap font description in the AngelCode text format (.fnt): line
// height, pages and glyphs by code point.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace vex {

struct BMFontGlyph {
    int x = 0, y = 0, width = 0, height = 0;
    int xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

class BMFontFile {
public:
    // Parses the text. On failure returns false with a reason.
    bool parse(const std::string& text, std::string* why = nullptr);

    int lineHeight() const { return _lineHeight; }
    int base() const { return _base; }
    const std::vector<std::string>& pages() const { return _pages; }
    const BMFontGlyph* glyph(unsigned codePoint) const;
    int kerning(unsigned first, unsigned second) const;
    size_t glyphCount() const { return _glyphs.size(); }

private:
    int _lineHeight = 0;
    int _base = 0;
    std::vector<std::string> _pages;
    std::map<unsigned, BMFontGlyph> _glyphs;
    std::map<std::pair<unsigned, unsigned>, int> _kernings;
};

}  // namespace vex
