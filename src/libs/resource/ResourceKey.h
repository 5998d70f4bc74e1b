#pragma once
// The handle through which an owner (scene, layer, sprite, the game object)
// obtains resources by name. Resources are counted per key and freed when no
// key holds them. Only ResourceManager::createResourceKey makes a usable key;
// every getter of an invalid key gives nothing.
#include <string>

#include "engine/core/math/Rect.h"
#include "engine/core/scene/Ref.h"
#include "engine/media/TextLayout.h"

namespace vex {

class LabelAtlas;
class LabelBMFont;
class RAudio;
class SkeletonAnimation;
class Scale9Sprite;
class Sprite;
class SpriteFrame;

class ResourceKey : public Ref {
public:
    static RefPtr<ResourceKey> create() { return RefPtr<ResourceKey>(new ResourceKey()); }

    bool isValid() const { return _valid; }
    void setValid(bool valid) { _valid = valid; }

    // A new sprite of the named image or sheet frame.
    RefPtr<Sprite> getSprite(const std::string& name);
    RefPtr<SpriteFrame> getSpriteFrame(const std::string& name);
    // Cap insets in points (artwork pixels times the screen scale).
    RefPtr<Scale9Sprite> getScale9Sprite(const std::string& name, const Rect& capInsets = Rect(0, 0, 0, 0));
    // A character-atlas label over the named standalone image; startChar is
    // the code of the first character of the strip ('0' or '/').
    RefPtr<LabelAtlas> getLabelAtlas(const std::string& name, const std::string& text, int itemWidth,
                                     int itemHeight, int startChar);
    RefPtr<LabelBMFont> getLabelBMFont(const std::string& name, const std::string& text,
                                       TextHAlign alignment = TextHAlign::Center, float width = 0);
    RefPtr<SkeletonAnimation> getSkeletonAnimation(const std::string& name);
    // The audio record of a sound file, bound to this key.
    RAudio* getAudio(const std::string& name);

protected:
    ResourceKey() = default;

private:
    bool _valid = false;
};

}  // namespace vex
