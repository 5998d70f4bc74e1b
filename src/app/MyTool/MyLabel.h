#pragma once
// The game's text label: drawn at half the scale its owner asks for, so
// font sizes and widths are in the label's own units. "" as font file gives
// the system font "ArialRoundedMTBold".
//
// setScale(s) seen through MyLabel sets the node scale 0.5 x s; actions and
// code that hold the label as a plain Node set the node scale itself.
#include <string>
#include <vector>

#include "engine/media/Label.h"

namespace vex {

class ShaderProgram;

// The teal of the texts on the game's light panels, and the brown of its
// popup titles and counts.
inline constexpr Color3B TEXT_COLOUR(6, 99, 119);
inline constexpr Color3B TEXT_BROWN(120, 70, 30);

class MyLabel : public Label {
public:
    static constexpr float _localScale = 0.5f;
    static constexpr bool _isFont = true;
    static constexpr const char* SYSTEM_FONT = "ArialRoundedMTBold";

    static RefPtr<MyLabel> create(const std::string& text, const std::string& fontFile, float fontSize);

    // Node scale = 0.5 x s.
    void setScale(double s);
    void setColor(const Color3B& color) override;
    // Ignores program; takes the font variant of key's shader.
    void setGLProgram(ShaderProgram* program, const std::string& key);
    void setOutline(const Color4B& color, int width);
    void setAlignment(TextHAlign h, TextVAlign v) { Label::setAlignment(h, v); }
    void setDimensions(const Size& size) { Label::setDimensions(size); }

    // The lines of `text` in `fontFile` at `fontSize` that each stay within
    // `maxWidth` as a label draws them in its parent: broken at blanks, and
    // between two wide characters, which need none. A word wider than
    // `maxWidth` keeps a line of its own.
    static std::vector<std::string> wrapLines(const std::string& text, const std::string& fontFile, float fontSize,
                                              float maxWidth);
    // The first n characters of text (UTF-8 lead bytes give the lengths).
    static std::string getStringFormat(const std::string& text, int n);
    // Shortens the shown text: without a width, to 8 characters and "...".
    void convertString();
    void convertString(float maxWidth);
    // Shrinks the label (never grows it) so that it is drawn at most maxWidth
    // wide in its parent.
    void fitWidth(float maxWidth);

    // The font shader key for a button shader key; "" when it has none.
    static std::string fontShaderKey(const std::string& key);

    const char* typeName() const override { return "MyLabel"; }
    // Adds "fontSize": the font size as drawn on the screen, in design points.
    void dumpExtra(nlohmann::json& entry) const override;

protected:
    MyLabel() = default;
};

}  // namespace vex
