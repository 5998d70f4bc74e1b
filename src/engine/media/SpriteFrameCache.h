#pragma once
// Sprite frames by name, added a sheet file at a time.
#include <map>
#include <string>

#include "engine/media/SpriteFrame.h"

namespace vex {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // Adds every frame of a plist sheet. The texture is the given one, or the
    // sheet's `textureFileName` beside the plist, or the plist's name with .png.
    // False with a logged reason when the sheet or its image cannot be read;
    // nothing is added then.
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture = nullptr, std::string* why = nullptr);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile, std::string* why = nullptr);
    bool isSheetLoaded(const std::string& plist) const;
    // Removes the frames that the sheet file added.
    void removeSpriteFramesFromFile(const std::string& plist);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();
    size_t count() const { return _frames.size(); }

private:
    bool addSheet(const std::string& plist, Texture2D* texture, const std::string& textureFile, std::string* why);

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    // Frames each sheet added; a name another sheet took over since stays.
    std::map<std::string, std::map<std::string, SpriteFrame*>> _framesBySheet;
};

}  // namespace vex
