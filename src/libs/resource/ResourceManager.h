#pragma once
// Owner of the resource records: holds the app-wide resource table, makes
// and registers keys, finds or creates the record behind a name and binds
// the asking key, forgets a record when its last key goes, and loads whole
// resource lists over several frames.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene/Ref.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "libs/resource/RAudio.h"
#include "libs/resource/RImage.h"
#include "libs/resource/RPlist.h"
#include "libs/resource/RSpineData.h"
#include "libs/resource/RTexture.h"
#include "libs/resource/ResourceAsyncLoadTask.h"
#include "libs/resource/ResourceBackend.h"
#include "libs/resource/ResourceKey.h"
#include "libs/resource/ResourceTable.h"
#include "libs/util/ReadonlyTable.h"

namespace vex {

class ResourceManager {
public:
    // The resource kinds as a read-only table.
    static const ReadonlyTable& RES_TYPE();

    // The engine's caches serve the records unless a backend is given.
    explicit ResourceManager(std::shared_ptr<ResourceBackend> backend = nullptr);
    ~ResourceManager();
    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // --- configuration and keys ---
    // The first table given stays; later ones are ignored.
    void loadAppResourceConfig(const ResourceTable& table);
    bool hasResourceConfig() const { return _resConfig.has_value(); }
    RefPtr<ResourceKey> createResourceKey();
    void releaseResourceKey(ResourceKey* key);
    bool isValidKey(ResourceKey* key) const { return key && key->isValid(); }
    void addKey(ResourceKey* key);
    bool containsKey(ResourceKey* key) const;
    size_t keyCount() const { return _resourceKeys.size(); }

    // --- getters behind the key's getters ---
    // A name that no table knows gives a visible placeholder (logged once).
    RefPtr<SpriteFrame> getSpriteFrame(const std::string& name, ResourceKey* key);
    // A sprite of the image or sheet frame; none for an invalid key or a
    // frame that the sheet does not hold.
    RefPtr<Sprite> getSprite(const std::string& name, ResourceKey* key);
    // Cascading opacity is on, so fading the sprite fades its children.
    RefPtr<Scale9Sprite> getScale9Sprite(const std::string& name, ResourceKey* key,
                                         const Rect& capInsets = Rect(0, 0, 0, 0));
    // The record whose texture shows the name, bound to the key; none for an
    // invalid key or an unknown name.
    std::shared_ptr<RTexture> getTextureResource(const std::string& name, ResourceKey* key);
    // Over a standalone image only; none for a sheet frame.
    RefPtr<LabelAtlas> getLabelAtlas(const std::string& name, ResourceKey* key, const std::string& text,
                                     int itemWidth, int itemHeight, int startChar);
    RefPtr<LabelBMFont> getLabelBMFont(const std::string& name, ResourceKey* key, const std::string& text,
                                       TextHAlign alignment = TextHAlign::Center, float width = 0);
    RefPtr<SkeletonAnimation> getSkeletonAnimation(const std::string& name, ResourceKey* key);
    RAudio* getAudioResouce(const std::string& name, ResourceKey* key);
    RSpineData* getSpineDataResource(const std::string& name, ResourceKey* key);
    // The texture shown for names no table knows.
    Texture2D* placeholderTexture();
    bool isKnownImage(const std::string& name) const;

    // --- loading without a node ---
    void loadImage(const std::string& name, ResourceKey* key);
    void bindKeyToResource(const std::string& id, ResourceKey* key, int kind);
    // A sheet loaded before is bound to this key as well (and the line
    // "plist <id> has already been loaded." is logged).
    void loadPlistResource(const std::string& sheetId, ResourceKey* key);
    void loadSpineDataResource(const std::string& id, ResourceKey* key);
    void loadResourceAsync(const ResourceTable& list, std::function<void()> handler, ResourceKey* key);

    // --- unbinding and clearing ---
    void unbindKeyFromResource(const std::string& id, ResourceKey* key);
    void unbindKeyFromAllResources(ResourceKey* key);
    void releaseResourceById(const std::string& id);
    void unbindKeyfromResourceConfig(const ResourceTable& table, ResourceKey* key);
    void clearResourceConfig();
    void resetConfig() { clearResourceConfig(); }
    void cancelAllAsyncLoadTasks();
    void loadSingleImagesResourceConfig(const ResourceTable& table);
    void finalized();
    // One frame step of the loader.
    void update();

    // --- lookups ---
    const ImageEntry* getRImageConfig(const std::string& id) const;
    const PlistEntry* getRPlistConfig(const std::string& id) const;
    const AudioEntry* getRAudioConfig(const std::string& id) const;
    const SpineEntry* getRSpineDataConfig(const std::string& id) const;
    std::string getLocalizationPofix() const { return ""; }
    std::string getLocalizedResourceId(const std::string& id) const;
    static std::string localizeId(const std::string& id, const std::string& suffix);

    // For tests and diagnostics.
    bool hasResource(const std::string& id) const { return _resources.count(id) != 0; }
    size_t resourceCount() const { return _resources.size(); }
    int keyCountOf(const std::string& id) const;
    size_t runningTaskCount() const { return _asyncTasks.size(); }
    size_t queuedTaskCount() const { return _appendingAddTasks.size(); }
    bool isReleasePending(ResourceKey* key) const;
    ResourceBackend& backend() { return *_backend; }

private:
    std::shared_ptr<RTexture> findResource(const std::string& name);
    std::shared_ptr<RPlist> findPlistResource(const std::string& sheetId);
    std::shared_ptr<RAudio> findAudioResource(const std::string& id);
    std::shared_ptr<RSpineData> findSpineDataResource(const std::string& id);
    void logMissing(const std::string& name);
    bool keyUsedByRunningTask(ResourceKey* key) const;
    void forgetKey(ResourceKey* key);

    std::shared_ptr<ResourceBackend> _backend;
    std::optional<ResourceTable> _resConfig;
    std::map<ResourceKey*, RefPtr<ResourceKey>> _resourceKeys;
    std::map<std::string, std::shared_ptr<ResourceBindableByKey>> _resources;
    std::vector<std::shared_ptr<ResourceAsyncLoadTask>> _asyncTasks;
    std::vector<std::shared_ptr<ResourceAsyncLoadTask>> _appendingAddTasks;
    std::map<ResourceKey*, RefPtr<ResourceKey>> _appendingReleaseResKeys;
    std::set<std::string> _missingLogged;
    RefPtr<Texture2D> _placeholder;
};

}  // namespace vex
