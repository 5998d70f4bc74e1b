#pragma once
// A sprite sheet: its frames in the frame cache and the record of its image.
// The sheet and its image record are bound to the same keys.
#include <memory>
#include <string>

#include "libs/resource/RImage.h"
#include "libs/resource/RTexture.h"
#include "libs/resource/ResourceTable.h"

namespace vex {

class ResourceManager;

class RPlist : public RTexture {
public:
    RPlist(ResourceBackend& backend, ResourceManager& manager) : RTexture(backend), _manager(manager) {}

    // Nothing when this sheet is already set up; else keeps the entry and the
    // image record, takes its texture and adds the sheet's frames.
    void initPlist(const PlistEntry& entry, std::shared_ptr<RImage> image);
    const PlistEntry& config() const { return _plistConfig; }
    RImage* image() const { return _image.get(); }
    std::string getResAliasName() const override { return _plistConfig.id; }

    void bindKey(ResourceKey* key) override;
    void unbindKey(ResourceKey* key) override;
    void unbindAllKeys() override;
    // Frame by name, then by the localized bare file name, then by the bare name.
    RefPtr<SpriteFrame> getSpriteFrame(const std::string& name) override;
    // Removes the sheet's frames from the frame cache, then the texture.
    void releaseResource() override;

private:
    ResourceManager& _manager;
    PlistEntry _plistConfig;
    std::shared_ptr<RImage> _image;
    bool _loaded = false;
};

}  // namespace vex
