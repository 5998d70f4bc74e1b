#include "libs/resource/ResourceKey.h"

#include "libs/LibsGlobals.h"
#include "libs/resource/ResourceManager.h"

namespace vex {

RefPtr<Sprite> ResourceKey::getSprite(const std::string& name) {
    auto& manager = libs().ResourceManager;
    return manager ? manager->getSprite(name, this) : nullptr;
}

RefPtr<SpriteFrame> ResourceKey::getSpriteFrame(const std::string& name) {
    auto& manager = libs().ResourceManager;
    return manager ? manager->getSpriteFrame(name, this) : nullptr;
}

RefPtr<Scale9Sprite> ResourceKey::getScale9Sprite(const std::string& name, const Rect& capInsets) {
    auto& manager = libs().ResourceManager;
    return manager ? manager->getScale9Sprite(name, this, capInsets) : nullptr;
}

RAudio* ResourceKey::getAudio(const std::string& name) {
    auto& manager = libs().ResourceManager;
    return manager ? manager->getAudioResouce(name, this) : nullptr;
}

}  // namespace vex
