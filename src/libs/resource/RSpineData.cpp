#include "libs/resource/RSpineData.h"

namespace vex {

void RSpineData::initSpineData(const SpineEntry& entry) {
    _spineDataConfig = entry;
    RefPtr<Ref> data = _backend.addSpineData(entry.id);
    _spineData = data;
}

void RSpineData::releaseResource() {
    if (_spineData) _backend.removeSpineData(_spineDataConfig.id);
    _spineData = nullptr;
}

}  // namespace vex
