/*
 * Lays text out from a parsed bitmap font and draws one quad per visible glyph from the font's
 * page textures. Creation loads the font and all its pages before the first relayout, and text,
 * width and alignment setters run relayout again. That method turns the text into positioned
 * glyphs in node space and sets the content size. Drawing only transforms and colours the stored
 * glyphs, so a change that affects positions must go through relayout.
 */
#include "engine/media/LabelBMFont.h"

#include "engine/media/PremultipliedColor.h"

#include "engine/core/base/Log.h"
#include "engine/media/MediaFiles.h"
#include "engine/media/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace vex {

LabelBMFont::LabelBMFont() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

RefPtr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                        TextHAlign alignment) {
    std::string full = MediaFiles::fullPath(fntFile);
    std::string source;
    if (full.empty() || !MediaFiles::readText(full, source)) {
        Log::error("bitmap font not found: " + fntFile);
        return nullptr;
    }
    auto font = std::make_shared<BMFontFile>();
    std::string why;
    if (!font->parse(source, &why)) {
        Log::error("bad bitmap font " + fntFile + ": " + why);
        return nullptr;
    }
    RefPtr<LabelBMFont> l(new LabelBMFont());
    std::string folder = MediaFiles::folderOf(fntFile);
    for (const std::string& page : font->pages()) {
        // Page names come from the font's own text and are joined to its folder. The test is
        // broad: ".." anywhere in the name is refused, even in "a..b.png".
        if (page.find("..") != std::string::npos || (!page.empty() && page[0] == '/')) {
            Log::error("bitmap font " + fntFile + " names a page outside its folder: " + page);
            return nullptr;
        }
        Texture2D* t = TextureCache::getInstance().addImage(folder + page);
        // One failed page gives up the whole label. Skipping it instead would shift the later
        // pages, and glyphs find their texture by page number.
        if (!t) return nullptr;
        l->_pages.push_back(t);
    }
    l->_font = font;
    l->_fntFile = fntFile;
    l->_text = text;
    // A negative or non-finite width becomes 0, which turns wrapping off.
    l->_width = std::isfinite(width) ? std::max(0.f, width) : 0.f;
    l->_alignment = alignment;
    l->relayout();
    return l;
}

void LabelBMFont::setString(const std::string& text) {
    _text = text;
    relayout();
}

void LabelBMFont::setWidth(float width) {
    _width = std::isfinite(width) ? std::max(0.f, width) : 0.f;
    relayout();
}

void LabelBMFont::setAlignment(TextHAlign alignment) {
    _alignment = alignment;
    relayout();
}

// Works in two passes: first the code points are split into lines, then each line is measured and
// its glyphs placed. Alignment needs the widest line, so no glyph can be placed before all lines
// are measured.
void LabelBMFont::relayout() {
    markDrawChanged();
    _glyphs.clear();
    if (!_font) return;
    std::vector<uint32_t> cps = TextLayout::decodeUtf8(_text);
    auto advance = [&](uint32_t cp) {
        const BMFontGlyph* g = _font->glyph(cp);
        return g ? float(g->xAdvance) : 0.f;
    };
    // Break into lines of code points.
    std::vector<std::vector<uint32_t>> lines(1);
    float lineWidth = 0;
    for (uint32_t cp : cps) {
        if (cp == '\n') {
            lines.emplace_back();
            lineWidth = 0;
            continue;
        }
        auto& line = lines.back();
        float a = advance(cp);
        // A space never forces a break, as trailing spaces are trimmed later. The test for an
        // empty line gives a glyph wider than the limit a line of its own instead of breaking
        // forever before it. Kerning is not counted here, only in the measuring below.
        if (_width > 0 && lineWidth + a > _width && !line.empty() && cp != ' ') {
            auto space = std::find(line.rbegin(), line.rend(), uint32_t(' '));
            std::vector<uint32_t> carry;
            // The word begun after the last space moves down and that space is dropped. With width
            // 50 and advances of 10, "aaa bbb" overflows at the second b: "aaa" stays and the new
            // line starts with the carried b. Without a space to break at, the line is cut right
            // before this character.
            if (space != line.rend() && space.base() != line.end()) {
                carry.assign(space.base(), line.end());
                line.erase(space.base() - 1, line.end());
            }
            lines.emplace_back(carry);
            lineWidth = 0;
            for (uint32_t c : carry) lineWidth += advance(c);
        }
        lines.back().push_back(cp);
        lineWidth += a;
    }
    float lh = float(_font->lineHeight());
    std::vector<float> widths;
    float maxWidth = 0;
    for (auto& line : lines) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        float w = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            w += advance(line[i]);
            if (i + 1 < line.size()) w += float(_font->kerning(line[i], line[i + 1]));
        }
        widths.push_back(w);
        maxWidth = std::max(maxWidth, w);
    }
    // The box can be wider than the requested width, as when a single glyph exceeds it. Taking the
    // larger value keeps the alignment offsets from going negative.
    float boxWidth = _width > 0 ? std::max(_width, maxWidth) : maxWidth;
    float height = lh * float(lines.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        float pen = 0;
        if (_alignment == TextHAlign::Center) pen = (boxWidth - widths[li]) / 2;
        if (_alignment == TextHAlign::Right) pen = boxWidth - widths[li];
        // Lines are placed downwards from the top in a y-up space: three lines of height 20 have
        // their tops at 60, 40 and 20.
        float top = height - lh * float(li);
        const auto& line = lines[li];
        for (size_t i = 0; i < line.size(); ++i) {
            const BMFontGlyph* g = _font->glyph(line[i]);
            if (!g) continue;
            // A glyph with no area, or whose page has no texture, draws nothing but still moves
            // the pen. Draw relies on this check when it indexes _pages.
            if (g->width > 0 && g->height > 0 && size_t(g->page) < _pages.size()) {
                Texture2D* t = _pages[size_t(g->page)].get();
                float tw = std::max(1, t->getPixelsWide()), th = std::max(1, t->getPixelsHigh());
                Glyph out;
                out.page = g->page;
                out.x = pen + float(g->xOffset);
                out.w = float(g->width);
                out.h = float(g->height);
                // The font's y offset runs down from the line top, and the result is the bottom
                // edge: top 60, offset 4 and height 12 give 44.
                out.y = top - float(g->yOffset) - out.h;
                out.u0 = float(g->x) / tw;
                out.u1 = float(g->x + g->width) / tw;
                out.v0 = float(g->y) / th;
                out.v1 = float(g->y + g->height) / th;
                _glyphs.push_back(out);
            }
            pen += float(g->xAdvance);
            if (i + 1 < line.size()) pen += float(_font->kerning(line[i], line[i + 1]));
        }
    }
    // Empty text still makes one empty line, so its height has to be set to 0 here.
    setContentSize(Size(boxWidth, _text.empty() ? 0.f : height));
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& transform) {
    Color4B color = premultipliedColor(*this);
    QuadCommand cmd;
    cmd.program = getShaderProgram();
    cmd.uniforms = &getUniforms();
    cmd.blend = _blend;
    for (const Glyph& g : _glyphs) {
        cmd.texture = _pages[size_t(g.page)].get();
        float xs[4] = {g.x, g.x + g.w, g.x, g.x + g.w};
        float ys[4] = {g.y, g.y, g.y + g.h, g.y + g.h};
        float us[4] = {g.u0, g.u1, g.u0, g.u1};
        float vs[4] = {g.v1, g.v1, g.v0, g.v0};
        for (int k = 0; k < 4; ++k) {
            Vec2 w = transform.apply(Vec2(xs[k], ys[k]));
            cmd.vertices[k] = QuadVertex{w.x, w.y, color, us[k], vs[k]};
        }
        renderer.drawQuad(cmd);
    }
}

}  // namespace vex
