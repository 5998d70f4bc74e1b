/*
 * Draws a string as one textured quad per byte, each cut from a grid of equal cells in the
 * character map. Creation makes sure that at least one whole cell fits the image, which keeps the
 * column and row counts in draw above zero. Text and margin changes go through updateSize for the
 * content size, while the quads are worked out afresh in draw.
 */
#include "engine/media/LabelAtlas.h"

#include "engine/media/PremultipliedColor.h"

#include "engine/core/base/Log.h"
#include "engine/media/TextureCache.h"

namespace vex {

RefPtr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                      int itemHeight, int startCharMap) {
    Texture2D* t = TextureCache::getInstance().addImage(charMapFile);
    if (!t) return nullptr;
    if (itemWidth <= 0 || itemHeight <= 0 || itemWidth > t->getPixelsWide() || itemHeight > t->getPixelsHigh()) {
        Log::error("character map " + charMapFile + " does not hold cells of " + std::to_string(itemWidth) + "x" +
                   std::to_string(itemHeight));
        return nullptr;
    }
    RefPtr<LabelAtlas> l(new LabelAtlas());
    l->_texture = t;
    l->_charMapFile = charMapFile;
    l->_itemWidth = itemWidth;
    l->_itemHeight = itemHeight;
    l->_startChar = startCharMap;
    l->_text = text;
    l->updateSize();
    return l;
}

void LabelAtlas::updateSize() {
    markDrawChanged();
    float n = float(_text.size());
    // The margin counts only between characters: three of width 10 with margin -2 give 30 - 4 =
    // 26. A sum pushed below zero by the margin ends as width 0.
    float w = n > 0 ? n * _itemWidth + (n - 1) * _margin : 0.f;
    setContentSize(Size(w > 0 ? w : 0.f, float(_itemHeight)));
}

void LabelAtlas::setString(const std::string& text) {
    _text = text;
    updateSize();
}

void LabelAtlas::setMargin(float margin) {
    _margin = margin;
    updateSize();
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!_texture || _text.empty()) return;
    int tw = _texture->getPixelsWide(), th = _texture->getPixelsHigh();
    int columns = tw / _itemWidth, rows = th / _itemHeight;
    Color4B color = premultipliedColor(*this);
    QuadCommand cmd;
    cmd.texture = _texture.get();
    cmd.program = getShaderProgram();
    cmd.uniforms = &getUniforms();
    cmd.blend = _blend;
    for (size_t i = 0; i < _text.size(); ++i) {
        // The unsigned cast keeps bytes above 127 positive. With start 48 and 10 columns, byte 65
        // gives index 17, so column 7 of row 1. A byte outside the grid draws nothing but still
        // leaves its gap, because x follows i.
        int index = int(static_cast<unsigned char>(_text[i])) - _startChar;
        if (index < 0 || index >= columns * rows) continue;
        float cx = float(index % columns * _itemWidth), cy = float(index / columns * _itemHeight);
        float u0 = cx / tw, u1 = (cx + _itemWidth) / tw;
        float v0 = cy / th, v1 = (cy + _itemHeight) / th;
        float x0 = float(i) * (_itemWidth + _margin), x1 = x0 + _itemWidth;
        float xs[4] = {x0, x1, x0, x1};
        float ys[4] = {0, 0, float(_itemHeight), float(_itemHeight)};
        float us[4] = {u0, u1, u0, u1};
        // Texture v runs down while node y runs up, so the two bottom corners take v1.
        float vs[4] = {v1, v1, v0, v0};
        for (int k = 0; k < 4; ++k) {
            Vec2 w = transform.apply(Vec2(xs[k], ys[k]));
            cmd.vertices[k] = QuadVertex{w.x, w.y, color, us[k], vs[k]};
        }
        renderer.drawQuad(cmd);
    }
}

}  // namespace vex
