#pragma once
// What a finished level tells the map it goes back to: move on from the
// located level, play the unlock animation, open the next level's start
// dialog. The map installs its own navigation state; until then the flags
// are kept here.
namespace vex {

class MapRoadFlags {
public:
    virtual ~MapRoadFlags() = default;
    virtual void setMoveToNextEnabled(bool on) { _moveToNext = on; }
    virtual bool isMoveToNextEnabled() const { return _moveToNext; }
    virtual void setUnlockAnimationEnabled(bool on) { _unlockAnimation = on; }
    virtual bool isUnlockAnimationEnabled() const { return _unlockAnimation; }
    virtual void setNeedShowStart(bool on) { _needShowStart = on; }
    virtual bool isNeedShowStart() const { return _needShowStart; }

    // The installed navigation state (null restores the kept flags).
    static void install(MapRoadFlags* flags);

private:
    bool _moveToNext = false;
    bool _unlockAnimation = false;
    bool _needShowStart = false;
};

MapRoadFlags& mapRoadFlags();

}  // namespace vex
