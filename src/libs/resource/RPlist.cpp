/*
 * Ties a sheet's frames to the image record that supplies their texture. Binding a key reaches
 * both records, and unbinding goes through the manager for the image.
 */
#include "libs/resource/RPlist.h"

#include <vector>

#include "engine/core/base/Log.h"
#include "libs/resource/ResourceManager.h"
#include "libs/util/Util.h"

namespace vex {

void RPlist::initPlist(const PlistEntry& entry, std::shared_ptr<RImage> image) {
    if (_loaded && _plistConfig.id == entry.id) return;
    _plistConfig = entry;
    _image = std::move(image);
    setTexture(_image ? _image->getTexture() : nullptr);
    // Set before the texture check, so a sheet without an image is not set up again for the same
    // id.
    _loaded = true;
    if (!_texture) {
        Log::warn("RPlist: no image for " + entry.id);
        return;
    }
    if (!_backend.addSpriteFrames(entry.id, _texture.get())) Log::warn("RPlist: cannot read " + entry.id);
}

void RPlist::bindKey(ResourceKey* key) {
    if (!key) return;
    RTexture::bindKey(key);
    if (_image) _image->bindKey(key);
}

void RPlist::unbindKey(ResourceKey* key) {
    if (!hasKey(key)) return;
    // Unbinding may drop the last reference to the key, which is still needed for the image below.
    RefPtr<ResourceKey> hold(key);
    RTexture::unbindKey(key);
    _manager.unbindKeyFromResource(_plistConfig.imageId, key);
}

void RPlist::unbindAllKeys() {
    // A copy that holds references, so the loop does not depend on _keys while records are being
    // unbound.
    std::vector<RefPtr<ResourceKey>> keys;
    for (auto& entry : _keys) keys.push_back(entry.second);
    for (auto& key : keys) _manager.unbindKeyFromResource(_plistConfig.imageId, key.get());
    RTexture::unbindAllKeys();
}

RefPtr<SpriteFrame> RPlist::getSpriteFrame(const std::string& name) {
    if (auto frame = _backend.getSpriteFrame(name)) return frame;
    std::string bare = Util::getFileNameFromPath(name);
    if (auto frame = _backend.getSpriteFrame(_manager.getLocalizedResourceId(bare))) return frame;
    return _backend.getSpriteFrame(bare);
}

void RPlist::releaseResource() {
    // Frames go first, while the texture they refer to is still held.
    if (_loaded) _backend.removeSpriteFrames(_plistConfig.id);
    RTexture::releaseResource();
}

}  // namespace vex
