/*
 * Keeps a text and its style, lays them out at once on a change and renders the pixels only when
 * drawn. Setters end in relayout, which updates the content size and marks the texture stale; draw
 * then renders it anew and submits one quad. Several changes between two frames thus cost several
 * layouts but a single rendering.
 */
#include "engine/media/Label.h"

#include "engine/media/PremultipliedColor.h"

#include "engine/media/Image.h"

#include <cmath>

namespace vex {

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

RefPtr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                   const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    RefPtr<Label> l(new Label());
    l->_text = text;
    l->_style.font = fontFile;
    // Rounded to whole pixels and at least 1, so 0.4 becomes 1.
    l->_style.size = std::max(1, int(std::lround(fontSize)));
    l->_style.boxWidth = std::max(0.f, dimensions.width);
    l->_style.boxHeight = std::max(0.f, dimensions.height);
    l->_style.hAlign = hAlign;
    l->_style.vAlign = vAlign;
    l->relayout();
    return l;
}

RefPtr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                          const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    return createWithTTF(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

void Label::relayout() {
    // The content size comes from this layout, so it must run first. Callers can read the new size
    // right after a setter, before any drawing.
    _layout.layout(_text, _style);
    setContentSize(Size(float(_layout.width()), float(_layout.height())));
    _textureDirty = true;
    markDrawChanged();
}

void Label::setString(const std::string& text) {
    // An unchanged text keeps its layout and texture, which makes it cheap to set the same string
    // every frame.
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setFontSize(float size) {
    _style.size = std::max(1, int(std::lround(size)));
    relayout();
}

void Label::setFontName(const std::string& font) {
    _style.font = font;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    // Infinite, NaN and negative widths all become 0.
    _style.maxLineWidth = std::isfinite(width) ? std::max(0.f, width) : 0.f;
    relayout();
}

void Label::setDimensions(float width, float height) {
    _style.boxWidth = std::isfinite(width) ? std::max(0.f, width) : 0.f;
    _style.boxHeight = std::isfinite(height) ? std::max(0.f, height) : 0.f;
    relayout();
}

void Label::setAlignment(TextHAlign h, TextVAlign v) {
    _style.hAlign = h;
    _style.vAlign = v;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlign h) { setAlignment(h, _style.vAlign); }

void Label::setVerticalAlignment(TextVAlign v) { setAlignment(_style.hAlign, v); }

void Label::setTextColor(const Color4B& c) {
    _style.color[0] = c.r;
    _style.color[1] = c.g;
    _style.color[2] = c.b;
    _style.color[3] = c.a;
    // This colour is part of the style, so a change needs a new layout and texture; the colour
    // that draw takes from the node goes only into the vertices.
    relayout();
}

Color4B Label::getTextColor() const { return Color4B(_style.color[0], _style.color[1], _style.color[2], _style.color[3]); }

void Label::enableOutline(const Color4B& c, int width) {
    _style.outline = std::max(0, width);
    _style.outlineColor[0] = c.r;
    _style.outlineColor[1] = c.g;
    _style.outlineColor[2] = c.b;
    _style.outlineColor[3] = c.a;
    relayout();
}

void Label::enableShadow(const Color4B& c, const Size& offset) {
    _style.shadow = true;
    // Whole pixels, with halves rounded away from zero: 1.5 gives 2 and -1.5 gives -2.
    _style.shadowDx = int(std::lround(offset.width));
    _style.shadowDy = int(std::lround(offset.height));
    _style.shadowColor[0] = c.r;
    _style.shadowColor[1] = c.g;
    _style.shadowColor[2] = c.b;
    _style.shadowColor[3] = c.a;
    relayout();
}

void Label::disableEffects() {
    // Only the width and the switch are reset; the effect colours and the shadow offset stay in
    // the style.
    _style.outline = 0;
    _style.shadow = false;
    relayout();
}

void Label::draw(Renderer& renderer, const AffineTransform& transform) {
    // Returns with the stale mark still set, so a later draw with a real renderer makes the
    // texture.
    if (renderer.isHeadless()) return;
    // A texture without a handle lost it with its renderer: render it again.
    if (_textureDirty || (_texture && !_texture->getHandle())) {
        Image image;
        if (_layout.render(image)) {
            if (_texture)
                _texture->updateWithImage(image, false);
            else
                _texture = Texture2D::createWithImage(image, false);
        } else {
            // Nothing could be rendered, so the old texture must not go on showing. The mark is
            // cleared below all the same, and the next try waits for another relayout.
            _texture = nullptr;
        }
        _textureDirty = false;
    }
    if (!_texture) return;
    // Corners run along the bottom edge, then the top. Image rows start at the top, so v is 1 at y
    // = 0: corner 2 lies at (0, height) and takes u = 0, v = 0, the start of the first row.
    const Size& s = getContentSize();
    float xs[4] = {0, s.width, 0, s.width};
    float ys[4] = {0, 0, s.height, s.height};
    float us[4] = {0, 1, 0, 1};
    float vs[4] = {1, 1, 0, 0};
    Color4B color = premultipliedColor(*this);
    QuadCommand cmd;
    cmd.texture = _texture.get();
    cmd.program = getShaderProgram();
    cmd.uniforms = &getUniforms();
    cmd.blend = _blend;
    for (int i = 0; i < 4; ++i) {
        // The corners are transformed here, so the command carries finished positions.
        Vec2 w = transform.apply(Vec2(xs[i], ys[i]));
        cmd.vertices[i] = QuadVertex{w.x, w.y, color, us[i], vs[i]};
    }
    renderer.drawQuad(cmd);
}

}  // namespace vex
