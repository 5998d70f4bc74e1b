#pragma once
// Where the isle map goes when the player comes back to it: the level it
// centres on, and whether it then unlocks, moves on or opens a start dialog.
namespace vex {

class StructUserData;

class MapChangeModel {
public:
    static constexpr int LEVELS_PER_ISLE = 15;
    // The map child of the next-isle door or gate.
    static constexpr int GATE_TAG = 16;

    MapChangeModel() { resetData(); }

    void resetData();
    void setLocateLevel(int level) { _locateLevel = level; }
    int getLocateLevel() const { return _locateLevel; }
    int getMoveToLevel() const { return _locateLevel + 1; }
    void setNeedShowStart(bool on) { _showStartEnable = on; }
    bool needShowStart() const { return _showStartEnable; }
    void setMoveToNextEnabled(bool on) { _moveToNextEnable = on; }
    bool isMoveToNextEnabled() const { return _moveToNextEnable; }
    void setUnlockAnimationEnabled(bool on) { _unlockAnimationEnable = on; }
    bool isUnlockAnimationEnabled() const { return _unlockAnimationEnable; }

    // 1..15 a level node of the locate level's isle, 16 the gate.
    int getLevelTag() const;
    int getLevelTag(const StructUserData& user) const;
    // The first-run name entry is due instead of the start dialog of level 6.
    bool isEditGuideBoxShow() const;
    bool isEditGuideBoxShow(const StructUserData& user) const;

    // The isle of a level, 1 for level 1 to 15.
    static int isleOf(int level) { return level >= 1 ? (level - 1) / LEVELS_PER_ISLE + 1 : 1; }

private:
    int _locateLevel = -1;
    bool _showStartEnable = false;
    bool _moveToNextEnable = false;
    bool _unlockAnimationEnable = false;
};

// The one instance (made on first use when start-up has not made it).
MapChangeModel& mapChangeModel();
void installMapChangeModel();

}  // namespace vex
