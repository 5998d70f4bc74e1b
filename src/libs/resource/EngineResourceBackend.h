/*
 * Lets resource records reach textures, sprite frames, sounds and skeletal data through the
 * ResourceBackend interface, so they do not name the engine's singletons themselves. It has no
 * fields, so separate instances act on the same caches.
 */
#pragma once
// The resource backend over the engine's own caches.
#include <functional>
#include <string>

#include "libs/resource/ResourceBackend.h"

namespace vex {

class EngineResourceBackend : public ResourceBackend {
public:
    RefPtr<Texture2D> addImage(const std::string& path) override;
    void removeTexture(Texture2D* texture) override;
    bool addSpriteFrames(const std::string& plist, Texture2D* texture) override;
    void removeSpriteFrames(const std::string& plist) override;
    RefPtr<SpriteFrame> getSpriteFrame(const std::string& name) override;
    void preloadMusic(const std::string& path) override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    // The id, not the returned pointer, is what removeSpineData() needs later.
    std::shared_ptr<const SkeletonData> addSpineData(const std::string& id) override;
    void removeSpineData(const std::string& id) override;
};

}  // namespace vex
