// The map's navigation state and the isle star thresholds.
#include <gtest/gtest.h>

#include "app/GameModel/LevelUnlockConfig.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/Struct/StructUserData.h"

namespace vex {
namespace {

// Checks the rules behind map navigation on plain objects, without a scene: the stars each isle's
// gate asks for, the tag to locate, when the name entry is due, and the isle of a level. Cases
// that need a player record or a navigation model build new ones, so no flag carries over. Tags 1
// to 15 are the level nodes of an isle and 16 is its gate.
TEST(LevelUnlockConfigTest, ThresholdsByIsle) {
    const struct {
        int isle, stars;
    } cases[] = {{1, 36},   {2, 75},   {3, 115},  {4, 148},  {5, 188},  {6, 234},  {7, 256},
                 {8, 278},  {9, 300},  {10, 320}, {11, 338}, {12, 354}, {13, 369}, {14, 384},
                 {100, 369 + 15 * 87}};
    // Past isle 13 the threshold grows by 15 per isle: isle 100 is 87 further on, so 369 + 15 * 87
    // = 1674.
    for (const auto& c : cases) EXPECT_EQ(LevelUnlockConfig::get(c.isle), c.stars) << "isle " << c.isle;
}

// The thresholds can be asked for in two places, and a change to one has to be made in the other.
TEST(LevelUnlockConfigTest, AgreesWithThePlayerRecordsGateCheck) {
    for (int isle = 1; isle <= LevelUnlockConfig::ISLES; ++isle)
        EXPECT_EQ(LevelUnlockConfig::get(isle), StructUserData::unlockStars(isle)) << "isle " << isle;
}

struct TagCase {
    const char* what;
    int locate;
    int curLevel;
    bool gate;
    bool moveToNext;
    int tag;
};

// The tag is the level's place on its isle, plus one when moving on: 20 gives 5, or 6. After an
// isle's last level that step reaches 16. A waiting gate gives 16 without moving on only if the
// located level is the current one.
TEST(MapChangeModelTest, LevelTagByLocateLevelGateAndMoveToNext) {
    const TagCase cases[] = {
        {"after a reset", -1, 1, false, false, 14},
        {"gate waiting, staying", 15, 15, true, false, 16},
        {"gate waiting, moving on", 15, 15, true, true, 16},
        {"isle's last level, no gate", 15, 15, false, false, 15},
        {"isle's last level replayed, moving on", 30, 40, false, true, 16},
        {"isle's last level replayed with a gate elsewhere", 30, 45, true, true, 16},
        {"an isle's last level not current keeps its node", 30, 45, true, false, 15},
        {"moving on inside an isle", 20, 25, false, true, 6},
        {"staying inside an isle", 20, 25, false, false, 5},
        {"first level of an isle", 16, 16, false, false, 1},
    };
    for (const TagCase& c : cases) {
        StructUserData user;
        user.setCurLevel(c.curLevel);
        user.setLock(c.gate);
        MapChangeModel nav;
        // For -1 the setter is not called, so the case covers the model's own starting state.
        if (c.locate != -1) nav.setLocateLevel(c.locate);
        nav.setMoveToNextEnabled(c.moveToNext);
        EXPECT_EQ(nav.getLevelTag(user), c.tag) << c.what;
    }
}

// Each flag is first set to true, so the checks cannot pass on untouched defaults.
TEST(MapChangeModelTest, ResetClearsEverything) {
    MapChangeModel nav;
    nav.setLocateLevel(12);
    nav.setNeedShowStart(true);
    nav.setMoveToNextEnabled(true);
    nav.setUnlockAnimationEnabled(true);
    nav.resetData();
    EXPECT_EQ(nav.getLocateLevel(), -1);
    EXPECT_EQ(nav.getMoveToLevel(), 0);
    EXPECT_FALSE(nav.needShowStart());
    EXPECT_FALSE(nav.isMoveToNextEnabled());
    EXPECT_FALSE(nav.isUnlockAnimationEnabled());
}

TEST(MapChangeModelTest, NameEntryIsDueOnlyOnTheWayFromLevelFiveToSix) {
    const struct {
        int locate, curLevel;
        bool shown, due;
    } cases[] = {{5, 6, false, true}, {5, 6, true, false}, {5, 5, false, false}, {6, 6, false, false}, {4, 6, false, false}};
    for (const auto& c : cases) {
        StructUserData user;
        user.setCurLevel(c.curLevel);
        if (c.shown) user.editGuideFinish();
        MapChangeModel nav;
        nav.setLocateLevel(c.locate);
        EXPECT_EQ(nav.isEditGuideBoxShow(user), c.due) << c.locate << " -> " << c.curLevel << " shown " << c.shown;
    }
}

// Fifteen levels make an isle, so 15 is still on isle 1 and 16 begins isle 2. The unset level -1
// falls on isle 1.
TEST(MapChangeModelTest, IsleOfALevel) {
    const struct {
        int level, isle;
    } cases[] = {{1, 1}, {15, 1}, {16, 2}, {30, 2}, {195, 13}, {-1, 1}};
    for (const auto& c : cases) EXPECT_EQ(MapChangeModel::isleOf(c.level), c.isle) << c.level;
}

}  // namespace
}  // namespace vex
