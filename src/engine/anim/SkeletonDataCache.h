#pragma once
// Skeletal data sets by id, counted per id: retainData loads the set on its
// first call, releaseData forgets it when the count returns to 0. Nodes made
// from a set keep their own share of it, so they go on drawing after the
// cache has let it go. An id names the file "<id>.json" (or the id itself
// when it ends in ".json").
#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace vex {

class SkeletonDataCache {
public:
    static SkeletonDataCache* getInstance();
    static void destroyInstance();

    // Nothing, with a logged reason, when the file is missing or malformed;
    // the count is then unchanged.
    std::shared_ptr<const SkeletonData> retainData(const std::string& id);
    void releaseData(const std::string& id);
    // Without counting; nothing when not loaded.
    std::shared_ptr<const SkeletonData> getData(const std::string& id) const;
    int getRetainCount(const std::string& id) const;

    static std::string filePathFor(const std::string& id);

private:
    struct Held {
        std::shared_ptr<const SkeletonData> data;
        int count = 0;
    };
    SkeletonDataCache() = default;
    std::map<std::string, Held> _sets;
};

}  // namespace vex
