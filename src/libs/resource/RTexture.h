#pragma once
// A record that holds one texture.
#include <string>

#include "engine/core/math/Rect.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "libs/resource/ResourceBackend.h"
#include "libs/resource/ResourceBindableByKey.h"

namespace vex {

class RTexture : public ResourceBindableByKey {
public:
    explicit RTexture(ResourceBackend& backend) : _backend(backend) {}

    // Keeps the new texture (none allowed) and lets go of the old one.
    void setTexture(Texture2D* texture) { _texture = texture; }
    Texture2D* getTexture() const { return _texture.get(); }

    virtual RefPtr<SpriteFrame> getSpriteFrame(const std::string& name);
    // Takes the texture out of the texture cache, then lets go of it.
    void releaseResource() override;

protected:
    ResourceBackend& _backend;
    RefPtr<Texture2D> _texture;
};

}  // namespace vex
