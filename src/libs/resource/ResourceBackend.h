#pragma once
// What the resource records ask of the engine: the texture and frame caches,
// the audio engine's preloads and the skeletal-data cache. The engine backend
// serves the real caches; tests give a fake.
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

#include "engine/core/scene/Ref.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"

namespace vex {

class ResourceBackend {
public:
    virtual ~ResourceBackend() = default;

    // The texture of an image file, added to the texture cache; null when
    // it cannot be read.
    virtual RefPtr<Texture2D> addImage(const std::string& path) = 0;
    virtual void removeTexture(Texture2D* texture) = 0;
    // Adds every frame of a sheet file over the texture.
    virtual bool addSpriteFrames(const std::string& plist, Texture2D* texture) = 0;
    virtual void removeSpriteFrames(const std::string& plist) = 0;
    virtual RefPtr<SpriteFrame> getSpriteFrame(const std::string& name) = 0;

    virtual void preloadMusic(const std::string& path) = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void unloadEffect(const std::string& path) = 0;

    // Skeletal-animation data by id, counted by the cache; null when it
    // cannot be read.
    virtual std::shared_ptr<const SkeletonData> addSpineData(const std::string& id) = 0;
    virtual void removeSpineData(const std::string& id) = 0;
};

}  // namespace vex
