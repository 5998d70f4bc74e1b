/*
 * Keeps the map's return instructions in one lazily made instance and turns the locate level into
 * a node tag. The tag depends on the flags set beforehand and, at an isle's last level, on the
 * user's unlock state.
 */
#include "app/GameModel/MapChangeModel.h"

#include <memory>

#include "app/Struct/StructUserData.h"

namespace vex {

namespace {
std::unique_ptr<MapChangeModel>& slot() {
    static std::unique_ptr<MapChangeModel> instance;
    return instance;
}
}  // namespace

MapChangeModel& mapChangeModel() {
    if (!slot()) slot() = std::make_unique<MapChangeModel>();
    return *slot();
}

// Replaces any existing instance, so references taken earlier from mapChangeModel() must not be
// used afterwards.
void installMapChangeModel() { slot() = std::make_unique<MapChangeModel>(); }

void MapChangeModel::resetData() {
    _locateLevel = -1;
    _showStartEnable = false;
    _moveToNextEnable = false;
    _unlockAnimationEnable = false;
}

int MapChangeModel::getLevelTag() const { return getLevelTag(UserData()); }

int MapChangeModel::getLevelTag(const StructUserData& user) const {
    // Adding LEVELS_PER_ISLE before the second remainder keeps levels below 1 in range: level 15
    // gives 15, 16 gives 1, and the unset -1 gives 14.
    int p = ((_locateLevel - 1) % LEVELS_PER_ISLE + LEVELS_PER_ISLE) % LEVELS_PER_ISLE + 1;
    if (p == LEVELS_PER_ISLE && _locateLevel == user.getCurLevel() && user.needUnlock()) return GATE_TAG;
    // From the isle's last node this gives 15 + 1, which is GATE_TAG.
    if (_moveToNextEnable) return p + 1;
    return p;
}

bool MapChangeModel::isEditGuideBoxShow() const { return isEditGuideBoxShow(UserData()); }

bool MapChangeModel::isEditGuideBoxShow(const StructUserData& user) const {
    return user.getCurLevel() == 6 && getMoveToLevel() == 6 && user.isEditGuidePlay();
}

}  // namespace vex
