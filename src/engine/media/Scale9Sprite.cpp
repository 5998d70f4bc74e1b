/*
 * Draws a sprite frame as a grid of 3 by 3 cells: the corners keep their size while the edges and
 * the middle stretch to the content size. The create functions all lead to setSpriteFrame, which
 * stores the frame with its insets and resets the content size. Draw derives the grid from the
 * insets and the current content size, so resizing the node needs no extra step here. Each visible
 * cell becomes one quad, with frameUv turning frame pixels into texture coordinates.
 */
#include "engine/media/Scale9Sprite.h"

#include "engine/media/PremultipliedColor.h"

#include "engine/core/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

#include <algorithm>

namespace vex {

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
}

RefPtr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    // A leading '#' picks a cached frame instead of an image file: "#button.png" looks up
    // "button.png".
    if (!file.empty() && file[0] == '#') return createWithSpriteFrameName(file.substr(1), capInsets);
    Texture2D* t = TextureCache::getInstance().addImage(file);
    if (!t) return nullptr;
    RefPtr<SpriteFrame> f =
        SpriteFrame::create(t, Rect(0, 0, float(t->getPixelsWide()), float(t->getPixelsHigh())));
    f->setName(file);
    return createWithSpriteFrame(f.get(), capInsets);
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return nullptr;
    RefPtr<Scale9Sprite> s(new Scale9Sprite());
    s->setSpriteFrame(frame, capInsets);
    return s;
}

RefPtr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* f = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!f) {
        Log::warn("no sprite frame named " + name);
        return nullptr;
    }
    return createWithSpriteFrame(f, capInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return;
    _frame = frame;
    _originalSize = frame->getRect().size;
    _imageId = frame->getName();
    setCapInsets(capInsets);
    // Replaces any size set earlier, so a caller who wants a stretched size has to set it after
    // changing the frame.
    setContentSize(_originalSize);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    _capInsets = capInsets;
    markDrawChanged();
}

void Scale9Sprite::frameUv(float fx, float fy, float& u, float& v) const {
    Texture2D* t = _frame->getTexture();
    // A divisor of 1 stands in when there is no texture or it has no size, which avoids a division
    // by zero.
    float tw = t && t->getPixelsWide() > 0 ? float(t->getPixelsWide()) : 1.f;
    float th = t && t->getPixelsHigh() > 0 ? float(t->getPixelsHigh()) : 1.f;
    const Rect& r = _frame->getRect();
    // A rotated frame takes up its height across and its width down in the texture. For a 30x40
    // frame at (10, 20), the frame's top-left maps to texture pixel (50, 20) and its bottom-right
    // to (10, 50).
    if (_frame->isRotated()) {
        // Turned clockwise in the texture: frame x runs down, frame y runs left.
        u = (r.origin.x + r.size.height - fy) / tw;
        v = (r.origin.y + fx) / th;
    } else {
        u = (r.origin.x + fx) / tw;
        v = (r.origin.y + fy) / th;
    }
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!_frame) return;
    float W = _originalSize.width, H = _originalSize.height;
    if (W <= 0 || H <= 0) return;
    float left, top, cw, ch;
    // Insets that are zero throughout count as not given, and the frame is cut into equal thirds.
    if (_capInsets.size.width <= 0 && _capInsets.size.height <= 0 && _capInsets.origin.x == 0 &&
        _capInsets.origin.y == 0) {
        left = W / 3;
        top = H / 3;
        cw = W / 3;
        ch = H / 3;
    } else {
        // The origin is clamped first and the size then limited to what remains, so right and
        // bottom cannot turn negative. In a frame 30 wide, origin 20 with width 15 gives a middle
        // of 10 and a right column of 0.
        left = std::clamp(_capInsets.origin.x, 0.f, W);
        top = std::clamp(_capInsets.origin.y, 0.f, H);
        cw = std::clamp(_capInsets.size.width, 0.f, W - left);
        ch = std::clamp(_capInsets.size.height, 0.f, H - top);
    }
    float right = W - left - cw, bottom = H - top - ch;
    // Frame columns and rows (pixels from the frame's top-left).
    float fxs[4] = {0, left, left + cw, W};
    float fys[4] = {0, top, top + ch, H};
    // Node columns (x from the left) and rows (y from the top, then flipped).
    const Size& size = getContentSize();
    float sx = 1, sy = 1;
    // When the node is too small for both fixed columns or rows, they shrink to share the space.
    // Two columns of 10 in a node 10 wide scale by 0.5 and leave no middle; at width 100 the
    // column edges are 0, 10, 90 and 100.
    if (left + right > size.width && left + right > 0) sx = size.width / (left + right);
    if (top + bottom > size.height && top + bottom > 0) sy = size.height / (top + bottom);
    float nxs[4] = {0, left * sx, size.width - right * sx, size.width};
    float nys[4] = {0, top * sy, size.height - bottom * sy, size.height};

    Color4B color = premultipliedColor(*this);
    QuadCommand cmd;
    cmd.texture = _frame->getTexture();
    cmd.program = getShaderProgram();
    cmd.uniforms = &getUniforms();
    cmd.blend = _blend;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (nxs[col + 1] - nxs[col] <= 0 || nys[row + 1] - nys[row] <= 0) continue;
            // A cell without source pixels is skipped even if it has room in the node, so insets
            // with an empty middle leave a gap there when the node is stretched.
            if (fxs[col + 1] - fxs[col] <= 0 || fys[row + 1] - fys[row] <= 0) continue;
            // bl, br, tl, tr; node y is up, frame y is down.
            float px[4] = {nxs[col], nxs[col + 1], nxs[col], nxs[col + 1]};
            // Rows count from the top, so they are flipped for the node: in a node 100 high, a top
            // row of 10 covers y 90 to 100. The bottom corners therefore pair with the larger
            // frame y.
            float py[4] = {size.height - nys[row + 1], size.height - nys[row + 1], size.height - nys[row],
                           size.height - nys[row]};
            float fx[4] = {fxs[col], fxs[col + 1], fxs[col], fxs[col + 1]};
            float fy[4] = {fys[row + 1], fys[row + 1], fys[row], fys[row]};
            for (int i = 0; i < 4; ++i) {
                Vec2 w = transform.apply(Vec2(px[i], py[i]));
                QuadVertex& v = cmd.vertices[i];
                v.x = w.x;
                v.y = w.y;
                v.color = color;
                frameUv(fx[i], fy[i], v.u, v.v);
            }
            renderer.drawQuad(cmd);
        }
    }
}

}  // namespace vex
