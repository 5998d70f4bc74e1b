/*
 * Forwards each getter to the manager held by libs(), passing this key so that the manager can
 * check it and bind it to the record behind the name. The key itself keeps no list of what it
 * obtained; the records hold the key instead. While libs() has no manager, each getter gives null.
 */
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

RefPtr<LabelAtlas> ResourceKey::getLabelAtlas(const std::string& name, const std::string& text, int itemWidth,
                                              int itemHeight, int startChar) {
    auto& manager = libs().ResourceManager;
    return manager ? manager->getLabelAtlas(name, this, text, itemWidth, itemHeight, startChar) : nullptr;
}

RefPtr<LabelBMFont> ResourceKey::getLabelBMFont(const std::string& name, const std::string& text,
                                                TextHAlign alignment, float width) {
    auto& manager = libs().ResourceManager;
    return manager ? manager->getLabelBMFont(name, this, text, alignment, width) : nullptr;
}

RefPtr<SkeletonAnimation> ResourceKey::getSkeletonAnimation(const std::string& name) {
    auto& manager = libs().ResourceManager;
    return manager ? manager->getSkeletonAnimation(name, this) : nullptr;
}

// The pointer is borrowed from the manager's record, which goes when its last key is unbound, so
// an owner must not use it after releasing this key.
RAudio* ResourceKey::getAudio(const std::string& name) {
    auto& manager = libs().ResourceManager;
    return manager ? manager->getAudioResouce(name, this) : nullptr;
}

}  // namespace vex
