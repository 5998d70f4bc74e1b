#pragma once
// A standalone image and its texture.
#include <string>

#include "engine/media/LabelAtlas.h"
#include "engine/media/LabelBMFont.h"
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
    // A character-atlas label whose character map is this image's file,
    // whatever name was asked for; none without a texture.
    RefPtr<LabelAtlas> getLabelAtlas(const std::string& text, int itemWidth, int itemHeight, int startChar) const;
    RefPtr<LabelBMFont> getLabelBMFont(const std::string& text, TextHAlign alignment, float width) const;

private:
    ImageEntry _imageConfig;
};

}  // namespace vex
