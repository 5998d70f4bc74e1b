/*
 * Removes the held texture from the cache; a repeated release does nothing.
 */
#include "libs/resource/RTexture.h"

namespace vex {

RefPtr<SpriteFrame> RTexture::getSpriteFrame(const std::string&) { return nullptr; }

void RTexture::releaseResource() {
    if (_texture) _backend.removeTexture(_texture.get());
    _texture = nullptr;
}

}  // namespace vex
