/*
 * Stands in for the engine's resource side, all in memory. A test fills in the sheet and
 * missing-file tables, hands the object to a resource manager, and afterwards reads the call log
 * or the tables. Loads and removals take effect at once, so the tables are exact after each frame.
 */
#pragma once
// A resource backend that keeps its own texture and frame tables and
// records every call, so tests can see what the records ask of the engine.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "libs/resource/ResourceBackend.h"

namespace vex {

class FakeResourceBackend : public ResourceBackend {
public:
    // Frame names each sheet file adds.
    std::map<std::string, std::vector<std::string>> sheetFrames;
    // For these paths addImage returns null, though the attempt is still logged.
    std::set<std::string> missingFiles;

    std::map<std::string, RefPtr<Texture2D>> textures;
    std::map<std::string, RefPtr<SpriteFrame>> frames;
    // Sound calls change these sets but add nothing to the log.
    std::set<std::string> music, effects;
    std::vector<std::string> calls;

    RefPtr<Texture2D> addImage(const std::string& path) override {
        calls.push_back("addImage " + path);
        if (missingFiles.count(path)) return nullptr;
        // A second load of a path returns the same texture, yet it is logged again, so repeated
        // requests stay visible.
        auto& texture = textures[path];
        if (!texture) {
            texture = Texture2D::createWithSize(32, 16);
            // removeTexture finds the table entry by this path.
            texture->setSourcePath(path);
        }
        return texture;
    }
    void removeTexture(Texture2D* texture) override {
        if (!texture) return;
        calls.push_back("removeTexture " + texture->getSourcePath());
        textures.erase(texture->getSourcePath());
    }
    bool addSpriteFrames(const std::string& plist, Texture2D* texture) override {
        calls.push_back("addSpriteFrames " + plist);
        // A sheet with no entry in sheetFrames adds no frames and still reports success. A name
        // that already exists gets the newer frame.
        for (const auto& name : sheetFrames[plist]) frames[name] = SpriteFrame::create(texture, Rect(0, 0, 8, 8));
        return true;
    }
    void removeSpriteFrames(const std::string& plist) override {
        calls.push_back("removeSpriteFrames " + plist);
        for (const auto& name : sheetFrames[plist]) frames.erase(name);
    }
    RefPtr<SpriteFrame> getSpriteFrame(const std::string& name) override {
        auto it = frames.find(name);
        return it == frames.end() ? nullptr : it->second;
    }
    void preloadMusic(const std::string& path) override { music.insert(path); }
    void preloadEffect(const std::string& path) override { effects.insert(path); }
    void unloadEffect(const std::string& path) override { effects.erase(path); }
    std::shared_ptr<const SkeletonData> addSpineData(const std::string& id) override {
        calls.push_back("addSpineData " + id);
        // The smallest skeleton used here has no slots and no animations, and it is parsed anew on
        // each call.
        return SkeletonData::parse(R"({"version": 1, "sheet": "s.plist", "slots": [], "animations": []})",
                                   id + ".json", nullptr);
    }
    void removeSpineData(const std::string& id) override { calls.push_back("removeSpineData " + id); }

    bool hasFrame(const std::string& name) const { return frames.count(name) != 0; }
    bool hasTexture(const std::string& path) const { return textures.count(path) != 0; }
};

}  // namespace vex
