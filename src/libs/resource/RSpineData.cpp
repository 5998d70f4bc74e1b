/*
 * Swaps and releases skeletal data so that each id taken from the backend is given back once.
 */
#include "libs/resource/RSpineData.h"

namespace vex {

void RSpineData::initSpineData(const SpineEntry& entry) {
    // Copied before the entry is overwritten, as the old id is needed for the removal.
    std::string previousId = _spineDataConfig.id;
    bool hadData = _spineData != nullptr;
    _spineDataConfig = entry;
    // The new data is taken before the old is let go.
    std::shared_ptr<const SkeletonData> data = _backend.addSpineData(entry.id);
    if (hadData) _backend.removeSpineData(previousId);
    _spineData = std::move(data);
}

RefPtr<SkeletonAnimation> RSpineData::getSkeletonAnimation() const {
    if (!_spineData) return nullptr;
    return SkeletonAnimation::createWithData(_spineData);
}

void RSpineData::releaseResource() {
    if (_spineData) _backend.removeSpineData(_spineDataConfig.id);
    // Cleared so that a second release removes nothing.
    _spineData = nullptr;
}

}  // namespace vex
