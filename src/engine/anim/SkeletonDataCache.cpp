/*
 * Shares parsed skeleton data between users by id, with a count of retains for each. The first
 * retainData() reads and parses the file and loads its sheet if needed; later ones only raise the
 * count. Each successful retain needs one releaseData() with the same id string, and the last one
 * drops the entry.
 */
#include "engine/anim/SkeletonDataCache.h"

#include "engine/anim/AnimJson.h"
#include "engine/core/base/Log.h"
#include "engine/media/SpriteFrameCache.h"

namespace vex {
namespace {
std::unique_ptr<SkeletonDataCache>& instanceRef() {
    static std::unique_ptr<SkeletonDataCache> instance;
    return instance;
}
}  // namespace

SkeletonDataCache* SkeletonDataCache::getInstance() {
    auto& instance = instanceRef();
    if (!instance) instance.reset(new SkeletonDataCache());
    return instance.get();
}

void SkeletonDataCache::destroyInstance() { instanceRef().reset(); }

// "hero" becomes "hero.json", while "hero.json" stays as it is.
std::string SkeletonDataCache::filePathFor(const std::string& id) {
    const std::string ext = ".json";
    if (id.size() >= ext.size() && id.compare(id.size() - ext.size(), ext.size(), ext) == 0) return id;
    return id + ext;
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::retainData(const std::string& id) {
    auto it = _sets.find(id);
    if (it != _sets.end()) {
        ++it->second.count;
        return it->second.data;
    }
    std::string path = filePathFor(id), text, why;
    std::shared_ptr<SkeletonData> data;
    if (AnimJson::readFile(path, text, &why)) data = SkeletonData::parse(text, path, &why);
    if (!data) {
        Log::warn("skeleton data " + id + " refused: " + why);
        // Nothing is stored on failure, so no release is owed and the next call tries the file
        // again.
        return nullptr;
    }
    if (!data->sheetPath().empty() && !SpriteFrameCache::getInstance().isSheetLoaded(data->sheetPath())) {
        std::string sheetWhy;
        // A sheet that fails to load is only logged; the data is still kept and returned.
        if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile(data->sheetPath(), static_cast<Texture2D*>(nullptr),
                                                                     &sheetWhy))
            Log::warn("skeleton data " + id + ": sheet " + data->sheetPath() + " not loaded: " + sheetWhy);
    }
    _sets[id] = Held{data, 1};
    return data;
}

void SkeletonDataCache::releaseData(const std::string& id) {
    auto it = _sets.find(id);
    if (it == _sets.end()) return;
    // Erasing drops only the cache's own reference; nodes still holding the shared pointer keep
    // the data alive.
    if (--it->second.count <= 0) _sets.erase(it);
}

// Neither loads nor counts: null unless the id is currently retained.
std::shared_ptr<const SkeletonData> SkeletonDataCache::getData(const std::string& id) const {
    auto it = _sets.find(id);
    return it == _sets.end() ? nullptr : it->second.data;
}

int SkeletonDataCache::getRetainCount(const std::string& id) const {
    auto it = _sets.find(id);
    return it == _sets.end() ? 0 : it->second.count;
}

}  // namespace vex
