/*
 * Loads one image through the backend and makes frames and labels from it. A failed load is only
 * logged and leaves the record without a texture, which the frame and atlas getters answer with
 * null.
 */
#include "libs/resource/RImage.h"

#include "engine/core/base/Log.h"

namespace vex {

void RImage::initImage(const ImageEntry& entry) {
    _imageConfig = entry;
    RefPtr<Texture2D> texture = _backend.addImage(entry.id);
    if (!texture) Log::warn("RImage: cannot load " + entry.id);
    // The local RefPtr keeps the texture alive until setTexture() has taken its own reference.
    setTexture(texture.get());
}

RefPtr<SpriteFrame> RImage::getSpriteFrame(const std::string&) {
    if (!_texture) return nullptr;
    Size size = _texture->getContentSize();
    auto frame = SpriteFrame::create(_texture.get(), Rect(0, 0, size.width, size.height));
    frame->setName(_imageConfig.id);
    return frame;
}

RefPtr<LabelAtlas> RImage::getLabelAtlas(const std::string& text, int itemWidth, int itemHeight,
                                         int startChar) const {
    if (!_texture) return nullptr;
    RefPtr<LabelAtlas> label = LabelAtlas::create(text, _imageConfig.id, itemWidth, itemHeight, startChar);
    if (!label) return nullptr;
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return label;
}

// Works from the font file alone, so it does not check the texture.
RefPtr<LabelBMFont> RImage::getLabelBMFont(const std::string& text, TextHAlign alignment, float width) const {
    return LabelBMFont::create(text, bmFontFile(), width, alignment);
}

std::string RImage::bmFontFile() const {
    // "ui/font.png" is cut to "ui/font." and gives "ui/font.fnt"; an id without "png", such as
    // "font", also gives "font.fnt".
    auto at = _imageConfig.id.find("png");
    std::string head = at == std::string::npos ? _imageConfig.id + "." : _imageConfig.id.substr(0, at);
    return head + "fnt";
}

}  // namespace vex
