/*
 * Draws a sprite frame as one textured quad and redoes as little work as possible between draws.
 * Texture setters wrap the texture in a frame and go through setSpriteFrame, which copies the
 * rectangle, rotation and offset; setTextureRect can then replace those copies while the frame
 * still supplies the texture. Setters only mark the quad stale. refreshQuad later computes
 * node-space corners and texture coordinates, and draw turns them into world vertices in a kept
 * command.
 */
#include "engine/media/Sprite.h"

#include "engine/media/PremultipliedColor.h"

#include "engine/core/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

#include <utility>

namespace vex {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

RefPtr<Sprite> Sprite::create() { return RefPtr<Sprite>(new Sprite()); }

RefPtr<Sprite> Sprite::create(const std::string& file) {
    // "#coin.png" looks up the cached frame "coin.png" instead of opening a file.
    if (!file.empty() && file[0] == '#') return createWithSpriteFrameName(file.substr(1));
    RefPtr<Sprite> s = create();
    if (!s->setTexture(file)) return nullptr;
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    RefPtr<Sprite> s = create();
    s->setTexture(texture);
    return s;
}

RefPtr<Sprite> Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    RefPtr<Sprite> s = create();
    s->setSpriteFrame(SpriteFrame::create(texture, rect, rotated, Vec2::ZERO, rect.size).get());
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    RefPtr<Sprite> s = create();
    s->setSpriteFrame(frame);
    return s;
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        Log::warn("no sprite frame named " + name);
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    _frame = frame;
    _rect = frame->getRect();
    _rotated = frame->isRotated();
    _offset = frame->getOffset();
    // Set here because setContentSize marks the quad only when the size differs, and a new frame
    // may have the same size as the old one.
    _quadDirty = true;
    markDrawChanged();
    // An unnamed frame leaves the id alone, which lets the file name stored by setTexture survive
    // this call.
    if (!frame->getName().empty()) _imageId = frame->getName();
    setContentSize(frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) return;
    Rect r(0, 0, float(texture->getPixelsWide()), float(texture->getPixelsHigh()));
    RefPtr<SpriteFrame> f = SpriteFrame::create(texture, r);
    if (!texture->getFileName().empty()) _imageId = texture->getFileName();
    setSpriteFrame(f.get());
}

bool Sprite::setTexture(const std::string& file) {
    Texture2D* t = TextureCache::getInstance().addImage(file);
    if (!t) return false;
    setTexture(t);
    // Set after the call above, which may have stored the texture's own file name, so the id is
    // the path the caller asked for.
    _imageId = file;
    return true;
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) { setTextureRect(rect, rotated, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    _rect = rect;
    _rotated = rotated;
    _offset = Vec2::ZERO;
    _quadDirty = true;
    markDrawChanged();
    setContentSize(untrimmedSize);
}

void Sprite::setContentSize(const Size& size) {
    const Size& old = getContentSize();
    // Compared before the base class takes the new size. The quad is centred in the content size,
    // so a change moves its corners.
    if (old.width != size.width || old.height != size.height) _quadDirty = true;
    Node::setContentSize(size);
}

void Sprite::getQuad(Vec2 corners[4], float uv[4][2]) const {
    refreshQuad();
    for (int i = 0; i < 4; ++i) {
        corners[i] = _quadCorners[i];
        uv[i][0] = _quadUv[i][0];
        uv[i][1] = _quadUv[i][1];
    }
}

void Sprite::refreshQuad() const {
    _quadLayout = Texture2D::layoutVersion();
    _drawable = _frame && _rect.size.width > 0 && _rect.size.height > 0;
    Texture2D* t = getTexture();
    int texW = t ? t->getPixelsWide() : 0, texH = t ? t->getPixelsHigh() : 0;
    // A frame can be shared and have its texture swapped without marking this sprite, so the
    // texture and its pixel size are compared as well as the flag.
    if (!_quadDirty && t == _quadTexture && texW == _quadTextureW && texH == _quadTextureH) return;
    _quadDirty = false;
    _commandStale = true;
    _quadTexture = t;
    _quadTextureW = texW;
    _quadTextureH = texH;
    Vec2* corners = _quadCorners;
    float (*uv)[2] = _quadUv;
    const Size& cs = getContentSize();
    // Centres the rectangle in the content size, then shifts it by the trim offset. Content 100 by
    // 50, rectangle 80 by 40 and offset (5, -3) give x from 15 to 95 and y from 2 to 42.
    float x0 = (cs.width - _rect.size.width) * 0.5f + _offset.x;
    float y0 = (cs.height - _rect.size.height) * 0.5f + _offset.y;
    float x1 = x0 + _rect.size.width, y1 = y0 + _rect.size.height;
    // Mirrors the trimmed area about the content's centre: 15 to 95 in a width of 100 becomes 5 to
    // 85. This only moves the quad; the swap of texture coordinates below mirrors the picture
    // itself.
    if (_flipX) {
        float fx0 = cs.width - x1, fx1 = cs.width - x0;
        x0 = fx0;
        x1 = fx1;
    }
    if (_flipY) {
        float fy0 = cs.height - y1, fy1 = cs.height - y0;
        y0 = fy0;
        y1 = fy1;
    }
    corners[0] = Vec2(x0, y0);
    corners[1] = Vec2(x1, y0);
    corners[2] = Vec2(x0, y1);
    corners[3] = Vec2(x1, y1);

    // A size of 1 stands in for a missing texture so the divisions below stay defined.
    float tw = texW > 0 ? float(texW) : 1.f;
    float th = texH > 0 ? float(texH) : 1.f;
    // Corner order: bl, br, tl, tr. Texture v grows downwards.
    float bl[2], br[2], tl[2], tr[2];
    if (_rotated) {
        // Stored turned 90 degrees clockwise: the sprite's left edge is the
        // texture rectangle's top edge.
        float l = _rect.origin.x / tw, r = (_rect.origin.x + _rect.size.height) / tw;
        // Width and height trade places in the texture: an 80 by 40 sprite covers 40 pixels across
        // and 80 down.
        float top = _rect.origin.y / th, bottom = (_rect.origin.y + _rect.size.width) / th;
        bl[0] = l; bl[1] = top;
        br[0] = l; br[1] = bottom;
        tl[0] = r; tl[1] = top;
        tr[0] = r; tr[1] = bottom;
    } else {
        float l = _rect.origin.x / tw, r = (_rect.origin.x + _rect.size.width) / tw;
        float top = _rect.origin.y / th, bottom = (_rect.origin.y + _rect.size.height) / th;
        bl[0] = l; bl[1] = bottom;
        br[0] = r; br[1] = bottom;
        tl[0] = l; tl[1] = top;
        tr[0] = r; tr[1] = top;
    }
    // Swapping whole corners, not u or v values, makes the flip work for rotated frames too.
    if (_flipX) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (_flipY) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    const float* src[4] = {bl, br, tl, tr};
    for (int i = 0; i < 4; ++i) {
        uv[i][0] = src[i][0];
        uv[i][1] = src[i][1];
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
    // Two cheap comparisons spare an unchanged sprite the full check in refreshQuad.
    if (_quadDirty || _quadLayout != Texture2D::layoutVersion()) refreshQuad();
    if (!_drawable) return;
    const Color4B color = premultipliedColor(*this);
    // World vertices are recomputed only when the quad, transform or premultiplied colour differs
    // from the last draw.
    if (_commandStale || !(transform == _drawnTransform) || color.r != _drawnColor.r || color.g != _drawnColor.g ||
        color.b != _drawnColor.b || color.a != _drawnColor.a) {
        _commandStale = false;
        _drawnTransform = transform;
        _drawnColor = color;
        _command.texture = const_cast<Texture2D*>(_quadTexture);
        for (int i = 0; i < 4; ++i) {
            Vec2 w = transform.apply(_quadCorners[i]);
            QuadVertex& v = _command.vertices[i];
            v.x = w.x;
            v.y = w.y;
            v.color = color;
            v.u = _quadUv[i][0];
            v.v = _quadUv[i][1];
        }
    }
    // Refreshed on each draw, since changes to the program, uniforms or blend mode do not mark the
    // command stale.
    _command.program = getShaderProgram();
    _command.uniforms = &getUniforms();
    _command.blend = _blend;
    renderer.drawQuad(_command);
}

}  // namespace vex
