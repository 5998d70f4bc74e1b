#pragma once
// A level node of the isle map: its picture by lock and current level, its
// number and its stars. It takes no touches itself: the map tests its hit
// area on a tap.
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StoredUserRecord.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class levelSprite : public NodeButton {
public:
    enum class Look { Blue, Current, Grey };
    static constexpr int PULSE_ACTION_TAG = 0x1e01;
    static constexpr int NUMBER_TAG = 1;
    static constexpr int STAR_TAG = 2;  // tags 2, 3, 4 for the three stars

    static Look lookFor(const LevelEntry& entry, int level, int curLevel, bool gateFlag);

    static RefPtr<levelSprite> create();

    void setLevel(int level) { this->level = level; }
    int getLevel() const { return level; }
    // The look of the record, with islocked taken from it.
    void setLock(const LevelEntry& entry);
    bool isLocked() const { return islocked; }
    void lock();
    // The unlock armature over the node; the unlocked look at its "chuxian".
    void unLock();
    Look getLook() const { return _look; }
    int shownStars() const { return _stars; }

    void cleanup() override;
    const char* typeName() const override { return "LevelSprite"; }

    int level = 0;
    bool islocked = true;
    Node* back = nullptr;

protected:
    levelSprite();

private:
    void show(Look look, int stars);

    RefPtr<ResourceKey> _resKey;
    Look _look = Look::Grey;
    int _stars = 0;
};

}  // namespace vex
