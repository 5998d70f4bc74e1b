#pragma once
// One skeletal-animation data set from the skeletal-data cache.
#include "engine/core/Ref.h"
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
    Ref* getSpineData() const { return _spineData.get(); }
    // Removes the data from the cache, then lets go of it.
    void releaseResource() override;

private:
    ResourceBackend& _backend;
    SpineEntry _spineDataConfig;
    RefPtr<Ref> _spineData;
};

}  // namespace vex
