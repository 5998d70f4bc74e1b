#pragma once
// Lays a UTF-8 text out in lines for a TrueType label: explicit line breaks,
// wrapping at a width (between words, or between any two CJK characters),
// alignment inside a fixed box; and draws it into an RGBA image.
#include <cstdint>
#include <string>
#include <vector>

namespace vex {

class Font;
class Image;

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextStyle {
    std::string font;  // file or font name
    int size = 12;
    uint8_t color[4] = {255, 255, 255, 255};
    int outline = 0;
    uint8_t outlineColor[4] = {0, 0, 0, 255};
    bool shadow = false;
    int shadowDx = 0, shadowDy = 0;  // y up
    uint8_t shadowColor[4] = {0, 0, 0, 255};
    float maxLineWidth = 0;          // 0: no wrapping
    float boxWidth = 0, boxHeight = 0;  // 0: fits the text
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
};

class TextLayout {
public:
    struct Line {
        std::string text;
        int width = 0;
    };

    // Measures and breaks the text; false when no font could be opened.
    bool layout(const std::string& utf8, const TextStyle& style);

    const std::vector<Line>& lines() const { return _lines; }
    // The label's content size: the box when one is given, else the text's.
    int width() const { return _width; }
    int height() const { return _height; }
    int lineHeight() const { return _lineHeight; }

    // Draws the laid-out text into `out`, sized as the content; false for an
    // empty content.
    bool render(Image& out) const;

    // Code points of a UTF-8 text; a malformed byte counts as one U+FFFD.
    static std::vector<uint32_t> decodeUtf8(const std::string& text);
    static size_t utf8Length(unsigned char lead);

private:
    void wrapParagraph(const std::string& para, const Font& font, float limit);

    TextStyle _style;
    std::vector<Line> _lines;
    int _width = 0;
    int _height = 0;
    int _lineHeight = 0;
    int _textWidth = 0;
};

}  // namespace vex
