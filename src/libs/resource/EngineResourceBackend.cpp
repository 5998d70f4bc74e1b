/*
 * Forwards each backend call to the engine's singleton caches and audio engine, keeping no state
 * of its own. What is loaded is therefore shared with other users of those caches, and removing it
 * here affects them too.
 */
#include "libs/resource/EngineResourceBackend.h"

#include "engine/anim/SkeletonDataCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/base/Log.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"

namespace vex {

RefPtr<Texture2D> EngineResourceBackend::addImage(const std::string& path) {
    // The RefPtr gives the caller a reference of its own, apart from the cache's.
    return RefPtr<Texture2D>(TextureCache::getInstance().addImage(path));
}

void EngineResourceBackend::removeTexture(Texture2D* texture) { TextureCache::getInstance().removeTexture(texture); }

// The caller passes the texture it already holds; RPlist uses the one from its image record and
// logs a warning when this returns false.
bool EngineResourceBackend::addSpriteFrames(const std::string& plist, Texture2D* texture) {
    return SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist, texture);
}

void EngineResourceBackend::removeSpriteFrames(const std::string& plist) {
    SpriteFrameCache::getInstance().removeSpriteFramesFromFile(plist);
}

RefPtr<SpriteFrame> EngineResourceBackend::getSpriteFrame(const std::string& name) {
    return RefPtr<SpriteFrame>(SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

void EngineResourceBackend::preloadMusic(const std::string& path) {
    AudioEngine::getInstance()->preloadBackgroundMusic(path);
}

void EngineResourceBackend::preloadEffect(const std::string& path) { AudioEngine::getInstance()->preloadEffect(path); }

void EngineResourceBackend::unloadEffect(const std::string& path) { AudioEngine::getInstance()->unloadEffect(path); }

// RSpineData pairs each successful call with one removeSpineData() for the same id.
std::shared_ptr<const SkeletonData> EngineResourceBackend::addSpineData(const std::string& id) {
    return SkeletonDataCache::getInstance()->retainData(id);
}

void EngineResourceBackend::removeSpineData(const std::string& id) { SkeletonDataCache::getInstance()->releaseData(id); }

}  // namespace vex
