#pragma once
// One skeletal-animation data set from the skeletal-data cache.
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/scene/Ref.h"
#include "libs/resource/ResourceBackend.h"
#include "libs/resource/ResourceBindableByKey.h"
#include "libs/resource/ResourceTable.h"

namespace vex {

class RSpineData : public ResourceBindableByKey {
public:
    explicit RSpineData(ResourceBackend& backend) : _backend(backend) {}

    // Takes the data of `id`; an earlier data object is let go after the new one is held.
    void initSpineData(const SpineEntry& entry);
    const SpineEntry& config() const { return _spineDataConfig; }
    const std::shared_ptr<const SkeletonData>& getSpineData() const { return _spineData; }
    // A new skeletal-animation node over the held data; none without data.
    RefPtr<SkeletonAnimation> getSkeletonAnimation() const;
    // Removes the data from the cache, then lets go of it.
    void releaseResource() override;

private:
    ResourceBackend& _backend;
    SpineEntry _spineDataConfig;
    std::shared_ptr<const SkeletonData> _spineData;
};

}  // namespace vex
