#pragma once
// A standalone image and its texture.
#include <string>

#include "libs/resource/RTexture.h"
#include "libs/resource/ResourceTable.h"

namespace vex {

class RImage : public RTexture {
public:
    explicit RImage(ResourceBackend& backend) : RTexture(backend) {}

    // Loads the image file `id` into the texture cache and keeps its texture.
    void initImage(const ImageEntry& entry);
    const ImageEntry& config() const { return _imageConfig; }
    std::string getResAliasName() const override { return _imageConfig.id; }

    // A frame covering the whole texture, whatever the name; none without a texture.
    RefPtr<SpriteFrame> getSpriteFrame(const std::string& name) override;
    // The font file beside the image: the id cut before "png", then "fnt".
    std::string bmFontFile() const;

private:
    ImageEntry _imageConfig;
};

}  // namespace vex
