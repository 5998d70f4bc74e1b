/*
 * Draws text at half scale and offers the measuring, wrapping and shortening that go with it. Text
 * is walked by UTF-8 lead bytes, so cuts fall between characters. Widths come in two kinds:
 * fitWidth and wrapLines work with the width drawn in the parent, while convertString compares the
 * unscaled content width.
 */
#include "app/MyTool/MyLabel.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "app/AppGlobals.h"
#include "app/GameManager/ShaderManager.h"

namespace vex {

namespace {

// Bytes of the character whose lead byte is c.
size_t charLength(unsigned char c) {
    // Continuation bytes, zero and bytes above 247 count as one character of one byte, so a loop
    // that steps by this length moves on even through malformed text.
    if (c >= 1 && c <= 127) return 1;
    if (c >= 192 && c <= 223) return 2;
    if (c >= 224 && c <= 239) return 3;
    if (c >= 240 && c <= 247) return 4;
    return 1;
}

size_t countChars(const std::string& text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count) i += charLength(static_cast<unsigned char>(text[i]));
    return count;
}

}  // namespace

RefPtr<MyLabel> MyLabel::create(const std::string& text, const std::string& fontFile, float fontSize) {
    RefPtr<MyLabel> label(new MyLabel());
    label->setFontName(fontFile.empty() ? SYSTEM_FONT : fontFile);
    label->setFontSize(fontSize);
    label->setString(text);
    label->Node::setScale(_localScale);
    return label;
}

void MyLabel::setScale(double s) { Node::setScale(static_cast<float>(_localScale * s)); }

// A label drawn 200 wide at node scale 0.5 with maxWidth 150 gets scale 0.375. A later setScale
// replaces the shrunken scale, so fit after scaling.
void MyLabel::fitWidth(float maxWidth) {
    const float drawn = getContentSize().width * getScaleX();
    if (drawn > maxWidth && drawn > 0 && maxWidth > 0) Node::setScale(getScaleX() * maxWidth / drawn);
}

std::vector<std::string> MyLabel::wrapLines(const std::string& text, const std::string& fontFile, float fontSize,
                                           float maxWidth) {
    std::vector<std::string> words;
    // Cuts the text into pieces that may not be broken: a run of ASCII up to a blank or a wide
    // character, or one wide character. Blanks that follow stay with their piece, so joining the
    // pieces gives back the text.
    for (size_t i = 0; i < text.size();) {
        size_t end = i + std::min(charLength(static_cast<unsigned char>(text[i])), text.size() - i);
        if (static_cast<unsigned char>(text[i]) < 0x80)
            while (end < text.size() && text[end] != ' ' && static_cast<unsigned char>(text[end]) < 0x80) ++end;
        while (end < text.size() && text[end] == ' ') ++end;
        words.push_back(text.substr(i, end - i));
        i = end;
    }
    // For a string of blanks the search gives npos, and adding 1 wraps it to 0, so the whole
    // string is erased.
    auto trimmed = [](std::string s) { return s.erase(s.find_last_not_of(' ') + 1); };
    auto width = [&](const std::string& s) {
        return create(s, fontFile, fontSize)->getContentSize().width * _localScale;
    };
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : words) {
        // The test for an empty line lets an overlong word start its line without an empty line
        // being pushed before it.
        if (!trimmed(line).empty() && width(trimmed(line + word)) > maxWidth) {
            lines.push_back(trimmed(line));
            line = word;
        } else {
            line += word;
        }
    }
    if (!trimmed(line).empty()) lines.push_back(trimmed(line));
    return lines;
}

void MyLabel::dumpExtra(nlohmann::json& entry) const {
    Label::dumpExtra(entry);
    const AffineTransform t = getNodeToWorldTransform();
    // The length of the transformed vertical axis is the total scale through all parents, whatever
    // the rotation. It is rounded to hundredths.
    entry["fontSize"] = std::round(getFontSize() * std::hypot(t.c, t.d) * 100.f) / 100.f;
}

void MyLabel::setColor(const Color3B& color) { setTextColor(Color4B(color.r, color.g, color.b, 255)); }

std::string MyLabel::fontShaderKey(const std::string& key) {
    if (key == "ButtonClickedGrey") return "ButtonClickedGreyFont";
    if (key == "ButtonGray") return "LabelGray";
    if (key == "default") return "defaultFont";
    return "";
}

void MyLabel::setGLProgram(ShaderProgram*, const std::string& key) {
    std::string fontKey = fontShaderKey(key);
    // A shader key without a font variant leaves the label's present shader in place.
    if (fontKey.empty()) return;
    if (ShaderProgram* program = shaderManager().getGLProgram(fontKey)) setShaderProgram(program);
}

void MyLabel::setOutline(const Color4B& color, int width) {
    enableOutline(Color4B(color.r, color.g, color.b, 255), width);
}

std::string MyLabel::getStringFormat(const std::string& text, int n) {
    std::string out;
    size_t pos = 0;
    for (int count = 0; count < n && pos < text.size(); ++count) {
        size_t len = charLength(static_cast<unsigned char>(text[pos]));
        // A lead byte that promises more than the text holds takes what is left.
        len = std::min(len, text.size() - pos);
        out.append(text, pos, len);
        pos += len;
    }
    return out;
}

void MyLabel::convertString() {
    std::string t = getString();
    // Counted in characters, so a short name in wide characters stays whole.
    if (countChars(t) > 8) setString(getStringFormat(t, 8) + "...");
}

void MyLabel::convertString(float maxWidth) {
    // Keeps the full text, because each try below overwrites the shown string.
    std::string t = getString();
    if (getContentSize().width <= maxWidth) return;
    for (int n = 8; n >= 1; --n) {
        setString(getStringFormat(t, n));
        if (getContentSize().width < maxWidth) {
            setString(getStringFormat(t, n) + "...");
            return;
        }
    }
}

}  // namespace vex
