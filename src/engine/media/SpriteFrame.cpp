/*
 * Both factories end in the longer form; the short one describes an unrotated, untrimmed frame
 * whose original size is its rectangle's. The name stays empty until setName.
 */
#include "engine/media/SpriteFrame.h"

namespace vex {

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect) {
    return create(texture, rect, false, Vec2::ZERO, rect.size);
}

RefPtr<SpriteFrame> SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                        const Size& originalSize) {
    RefPtr<SpriteFrame> f(new SpriteFrame());
    f->_texture = texture;
    f->_rect = rect;
    f->_rotated = rotated;
    f->_offset = offset;
    f->_originalSize = originalSize;
    return f;
}

}  // namespace vex
