/*
 * Works in two steps: layout breaks the text into measured lines and fixes the content size, then
 * render draws those lines into an image. layout splits at line breaks, and wrapParagraph fills
 * lines from tokens up to the width limit. The lines, the sizes and a copy of the style stay in
 * the object, so render needs a successful layout first. The UTF-8 helpers walk the text by lead
 * byte, which keeps well-formed characters whole when a line is cut.
 */
#include "engine/media/TextLayout.h"

#include "engine/core/base/Log.h"
#include "engine/media/Font.h"
#include "engine/media/Image.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vex {
namespace {

constexpr int kMaxTextureSide = 4096;

// Covers the CJK blocks, kana, Hangul syllables and full-width forms, plus everything from 0x20000
// up. Emoji such as 0x1f600 fall outside, so they stay joined to the word around them.
bool breaksAnywhere(uint32_t cp) {
    return (cp >= 0x2e80 && cp <= 0x9fff) || (cp >= 0xac00 && cp <= 0xd7af) || (cp >= 0xf900 && cp <= 0xfaff) ||
           (cp >= 0xff00 && cp <= 0xffef) || cp >= 0x20000;
}

// Splits a paragraph into runs that must stay on one line: a word with its
// trailing spaces, or a single CJK character.
std::vector<std::string> tokens(const std::string& s) {
    // "ab  cd" gives "ab  " and "cd". Leading spaces, or spaces after a CJK character, form a
    // token of their own. Joined together, the tokens give back the whole paragraph.
    std::vector<std::string> out;
    std::string cur;
    bool curSpaceTail = false;
    size_t i = 0;
    while (i < s.size()) {
        // The lead byte may promise more bytes than are left; the cap stops at the end of the
        // text.
        size_t n = std::min(TextLayout::utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
        std::string ch = s.substr(i, n);
        uint32_t cp = TextLayout::decodeUtf8(ch).front();
        i += n;
        if (cp == ' ' || cp == '\t') {
            cur += ch;
            curSpaceTail = true;
            continue;
        }
        if (breaksAnywhere(cp)) {
            // The word in progress has to go out first to keep the order of the text.
            if (!cur.empty()) out.push_back(cur);
            out.push_back(ch);
            cur.clear();
            curSpaceTail = false;
            continue;
        }
        // Spaces do not end a token; the first other character after them does.
        if (curSpaceTail) {
            out.push_back(cur);
            cur.clear();
            curSpaceTail = false;
        }
        cur += ch;
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

// Source-over of a white-on-alpha glyph surface, tinted, into the image.
void blend(Image& out, SDL_Surface* glyphs, int ox, int oy, const uint8_t color[4]) {
    // This makes a new surface with bytes in R, G, B, A order, so offset 3 below is the alpha. It
    // is freed here, while glyphs stays the caller's.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    SDL_LockSurface(s);
    auto& px = out.pixels();
    for (int y = 0; y < s->h; ++y) {
        int ty = oy + y;
        // Rows and columns outside the image are dropped, which is how text larger than its box
        // gets clipped.
        if (ty < 0 || ty >= out.height()) continue;
        const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= out.width()) continue;
            // Only the glyph's alpha is read; the tint comes from color, whose own alpha scales
            // it.
            float a = src[x * 4 + 3] / 255.0f * color[3] / 255.0f;
            if (a <= 0) continue;
            uint8_t* d = &px[(size_t(ty) * out.width() + tx) * 4];
            float da = d[3] / 255.0f;
            float oa = a + da * (1 - a);
            for (int c = 0; c < 3; ++c) {
                float sc = color[c] / 255.0f, dc = d[c] / 255.0f;
                // The image holds plain, not premultiplied, colour, hence the division by oa.
                // White at alpha 128 over opaque black gives a = 0.502, oa = 1 and a stored value
                // of 128.
                float v = oa > 0 ? (sc * a + dc * da * (1 - a)) / oa : 0;
                d[c] = uint8_t(std::lround(v * 255));
            }
            d[3] = uint8_t(std::lround(oa * 255));
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

}  // namespace

size_t TextLayout::utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xc0 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf7) return 4;
    // A stray continuation byte or an invalid lead counts as one byte, so a loop over the text
    // still moves on.
    return 1;
}

std::vector<uint32_t> TextLayout::decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t n = utf8Length(c);
        if (n == 1) {
            out.push_back(c < 0x80 ? c : 0xfffd);
            ++i;
            continue;
        }
        if (i + n > text.size()) {
            out.push_back(0xfffd);
            break;
        }
        // Keeps the payload bits of the lead byte: 5, 4 or 3 bits for lengths 2, 3 and 4. The
        // bytes e4 b8 ad give 0x4, then 0x138, then 0x4e2d.
        uint32_t cp = c & (0x7f >> n);
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xc0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        out.push_back(ok ? cp : 0xfffd);
        // After a bad sequence only the lead is skipped, so e4 41 42 decodes to U+FFFD, 'A', 'B'.
        i += ok ? n : 1;
    }
    return out;
}

void TextLayout::wrapParagraph(const std::string& para, const Font& font, float limit) {
    // Without a limit the paragraph stays one line and keeps its trailing spaces.
    if (limit <= 0) {
        _lines.push_back({para, font.measure(para)});
        return;
    }
    std::string line;
    for (const std::string& tok : tokens(para)) {
        std::string candidate = line + tok;
        // Trailing spaces are left out of the measure, so a space hanging over the limit does not
        // push its word down. An empty line takes the token whatever its width, which avoids a
        // blank line before a long word.
        if (line.empty() || font.measure(trimRight(candidate)) <= limit) {
            line = candidate;
        } else {
            std::string done = trimRight(line);
            _lines.push_back({done, font.measure(done)});
            line = tok;
        }
        // A single word wider than the limit is cut between characters.
        while (font.measure(trimRight(line)) > limit && TextLayout::decodeUtf8(line).size() > 1) {
            size_t cut = 0, i = 0;
            while (i < line.size()) {
                size_t n = std::min(utf8Length(static_cast<unsigned char>(line[i])), line.size() - i);
                // The first character is accepted even when it alone is too wide. Each cut
                // therefore removes at least one character, and the outer loop comes to an end.
                if (cut > 0 && font.measure(line.substr(0, i + n)) > limit) break;
                i += n;
                cut = i;
            }
            if (cut >= line.size()) break;
            std::string head = line.substr(0, cut);
            _lines.push_back({head, font.measure(head)});
            line = line.substr(cut);
        }
    }
    // Also reached for an empty paragraph, so a blank line in the text keeps its height.
    std::string done = trimRight(line);
    _lines.push_back({done, font.measure(done)});
}

bool TextLayout::layout(const std::string& utf8, const TextStyle& style) {
    _style = style;
    _lines.clear();
    // Reset before the font lookup, so after a failure the size is 0 and render returns false.
    _width = _height = _lineHeight = _textWidth = 0;
    Font* font = Font::get(style.font, style.size, style.outline);
    if (!font) return false;
    _lineHeight = font->lineSkip();
    // The box width wins over maxLineWidth as the wrapping limit.
    float limit = style.boxWidth > 0 ? style.boxWidth : style.maxLineWidth;
    size_t start = 0;
    while (true) {
        size_t nl = utf8.find('\n', start);
        std::string para = utf8.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        wrapParagraph(para, *font, limit);
        // The check comes after the wrap, so "a\n" yields two lines, the second one empty.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    for (const Line& l : _lines) _textWidth = std::max(_textWidth, l.width);
    int shadowW = style.shadow ? std::abs(style.shadowDx) : 0;
    int shadowH = style.shadow ? std::abs(style.shadowDy) : 0;
    // Empty text still holds one empty line, but has no size of its own; only a box gives it one.
    if (!utf8.empty()) {
        _width = _textWidth + shadowW;
        _height = int(_lines.size()) * _lineHeight + shadowH;
    }
    // A box replaces the measured size, shadow room included; 100.2 becomes 101 pixels.
    if (style.boxWidth > 0) _width = int(std::ceil(style.boxWidth));
    if (style.boxHeight > 0) _height = int(std::ceil(style.boxHeight));
    return true;
}

bool TextLayout::render(Image& out) const {
    if (_width <= 0 || _height <= 0) return false;
    // Larger than any texture a phone GPU takes.
    if (_width > kMaxTextureSide || _height > kMaxTextureSide) {
        Log::warn("label of " + std::to_string(_width) + "x" + std::to_string(_height) + " is too large to draw");
        return false;
    }
    out.assign(_width, _height, std::vector<uint8_t>(size_t(_width) * _height * 4, 0));
    Font* font = Font::get(_style.font, _style.size, 0);
    Font* outlined = _style.outline > 0 ? Font::get(_style.font, _style.size, _style.outline) : nullptr;
    if (!font) return false;
    int shadowW = _style.shadow ? std::abs(_style.shadowDx) : 0;
    int shadowH = _style.shadow ? std::abs(_style.shadowDy) : 0;
    int areaW = _width - shadowW, areaH = _height - shadowH;
    int textH = int(_lines.size()) * _lineHeight;
    int top = 0;
    // Text taller than the area gives a negative top: 80 in 50 starts at -15 and loses as much
    // above as below.
    if (_style.vAlign == TextVAlign::Center) top = (areaH - textH) / 2;
    if (_style.vAlign == TextVAlign::Bottom) top = areaH - textH;
    // Shadow towards +x and -y (down) needs room on the right and bottom.
    int baseX = (_style.shadow && _style.shadowDx < 0) ? shadowW : 0;
    // Style offsets count y upwards while image rows run down. With shadowDy = 3 the text moves
    // down to row 3 and its shadow lands on row 0.
    int baseY = (_style.shadow && _style.shadowDy > 0) ? shadowH : 0;
    SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < _lines.size(); ++i) {
        const Line& l = _lines[i];
        if (l.text.empty()) continue;
        int x = 0;
        if (_style.hAlign == TextHAlign::Center) x = (areaW - l.width) / 2;
        if (_style.hAlign == TextHAlign::Right) x = areaW - l.width;
        int y = top + int(i) * _lineHeight;
        SDL_Surface* body = TTF_RenderUTF8_Blended(font->handle(), l.text.c_str(), white);
        SDL_Surface* ring = outlined ? TTF_RenderUTF8_Blended(outlined->handle(), l.text.c_str(), white) : nullptr;
        int o = _style.outline;
        // Painted from back to front: shadow, outline, then body. The shadow takes the outline's
        // shape when there is one.
        if (_style.shadow) {
            SDL_Surface* shape = ring ? ring : body;
            int inset = ring ? 0 : o;
            if (shape) blend(out, shape, baseX + x + inset + _style.shadowDx, baseY + y + inset - _style.shadowDy, _style.shadowColor);
        }
        if (ring) blend(out, ring, baseX + x, baseY + y, _style.outlineColor);
        // The outlined glyphs reach o pixels further on each side, so the body moves in by o to
        // sit in their middle.
        if (body) blend(out, body, baseX + x + (ring ? o : 0), baseY + y + (ring ? o : 0), _style.color);
        if (body) SDL_FreeSurface(body);
        if (ring) SDL_FreeSurface(ring);
    }
    return true;
}

}  // namespace vex
