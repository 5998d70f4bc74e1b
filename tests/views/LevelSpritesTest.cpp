/*
 * Checks the boost slots and the water bottle of the level screen against a host that stands in
 * for the player record and the board. A slot reads its counts from the host when a tool is set
 * and writes spent uses back. The bottle keeps a target level, which inc() raises at once, and a
 * shown level that follows over the frames; clear() works only when the shown level is full. Host
 * counters add up within a test, so later checks expect running totals or compare with an earlier
 * value.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ViewsFixture.h"
#include "app/define/AudioType.h"
#include "app/define/ToolType.h"
#include "app/sprites/bottleSprite.h"
#include "app/sprites/toolSprite.h"
#include "engine/core/event/Touch.h"
#include "libs/resource/ResourceName.h"

namespace vex::test {
namespace {

using T = ToolType;

class LevelSprites : public ViewsTest {
protected:
    // The host's counts are filled in before setTool(), which takes the slot's numbers from them.
    RefPtr<toolSprite> slot(int code, int owned, int limited = 0) {
        host->owned[code] = owned;
        host->limited[code] = limited;
        RefPtr<toolSprite> s = toolSprite::create();
        scene->addChild(s.get());
        s->setTool(code);
        return s;
    }
    // Spends one use the way the slot expects it: getToolNum() reports only the kind of use now
    // being spent, and setting one less charges that kind.
    void use(toolSprite* s) { s->setToolNum(s->getToolNum() - 1); }
};

// With 2 free, 1 limited and 5 owned uses, the number shown runs 2, 1, 1, 5, 4. The second 1 is
// the limited boost, so the marks and the host's counts are needed to tell the kinds apart.
TEST_F(LevelSprites, SlotSpendsFreeThenLimitedThenOwned) {
    RefPtr<toolSprite> s = slot(T::forceremove, 5, 1);
    s->setFree(2);
    EXPECT_EQ(s->getToolNum(), 2);
    ASSERT_TRUE(s->getChildByTag(toolSprite::FREE_MARK_TAG));
    ASSERT_TRUE(s->getChildByTag(toolSprite::LIMIT_MARK_TAG));

    use(s.get());
    EXPECT_EQ(s->getToolNum(), 1);
    EXPECT_TRUE(s->getChildByTag(toolSprite::FREE_MARK_TAG));
    use(s.get());
    EXPECT_EQ(s->getChildByTag(toolSprite::FREE_MARK_TAG), nullptr);
    EXPECT_EQ(s->getToolNum(), 1) << "the limited boost";
    EXPECT_EQ(host->limited[T::forceremove], 1);

    use(s.get());
    EXPECT_EQ(host->limited[T::forceremove], 0) << "spent in the player record";
    EXPECT_EQ(s->getChildByTag(toolSprite::LIMIT_MARK_TAG), nullptr);
    EXPECT_EQ(host->owned[T::forceremove], 5) << "free and limited uses leave the owned count";
    EXPECT_EQ(s->getToolNum(), 5);

    use(s.get());
    EXPECT_EQ(s->getToolNum(), 4);
    EXPECT_EQ(host->owned[T::forceremove], 4);
}

TEST_F(LevelSprites, SetToolWritesTheOwnedCountBack) {
    // Cleared before slot(), because the one save expected below comes from the setTool() call
    // inside it.
    host->saves = 0;
    RefPtr<toolSprite> s = slot(T::rearrange, 3);
    EXPECT_EQ(host->saves, 1) << "written and saved even when unchanged";
    EXPECT_EQ(host->owned[T::rearrange], 3);
    EXPECT_EQ(s->toolNumLabel->getString(), "3");

    RefPtr<toolSprite> none = slot(T::arrowsetting, 0);
    EXPECT_EQ(none->toolNumLabel->getString(), "/");
    EXPECT_TRUE(none->toolNumGray->isVisible());
    EXPECT_FALSE(none->toolNumback->isVisible());
    none->setToolNum(3);
    EXPECT_EQ(none->toolNumLabel->getString(), "3");
    EXPECT_FALSE(none->toolNumGray->isVisible());
    EXPECT_TRUE(none->toolNumback->isVisible());
    // An absent count and a negative one differ: the first leaves 3 in place, while the second is
    // raised to 0 and written to the record.
    none->setToolNum(std::nullopt);
    EXPECT_EQ(none->getToolNum(), 3) << "no count changes nothing";
    none->setToolNum(-2);
    EXPECT_EQ(none->getToolNum(), 0);
    EXPECT_EQ(host->owned[T::arrowsetting], 0);
}

// All three kinds of use are present, so an absent count taken for zero would show up in whichever
// kind it was charged to.
TEST_F(LevelSprites, AbsentCountChangesNoBranch) {
    RefPtr<toolSprite> s = slot(T::arrowsetting, 2, 1);
    s->setFree(1);
    s->setToolNum(std::nullopt);
    EXPECT_EQ(s->getFreeNum(), 1);
    EXPECT_EQ(s->getLimitNum(), 1);
    EXPECT_EQ(host->limited[T::arrowsetting], 1);
}

TEST_F(LevelSprites, FreeUsesGivenAfterSetToolStay) {
    RefPtr<toolSprite> s = slot(T::rearrange, 4);
    s->setFree(1);
    s->setTool(T::rearrange);  // shown again: the free use is kept
    // The free use is reported ahead of the 4 owned ones, and setting the tool again must neither
    // drop it nor add it to the owned count.
    EXPECT_EQ(s->getToolNum(), 1);
    EXPECT_EQ(host->owned[T::rearrange], 4);
}

// finishOperation(false) starts a choice and true ends it. Starting also raises the board to z 8,
// stops the reminder and marks the slot as chosen; ending takes the board back to z 3. The free
// rearrange leaves addToolGray at 0, and the owned forceremove brings it to 1.
TEST_F(LevelSprites, OnlyAnAimedOwnedBoostDimsTheScreen) {
    RefPtr<toolSprite> free = slot(T::rearrange, 0);
    free->setFree(1);
    free->finishOperation(false);
    EXPECT_FALSE(free->isFinish());
    EXPECT_TRUE(free->getChildByTag(toolSprite::CHOOSE_TAG));
    EXPECT_EQ(host->count("addToolGray"), 0);
    EXPECT_EQ(host->count("board z 8"), 1);
    EXPECT_EQ(host->count("stopRemind"), 1);
    EXPECT_EQ(host->count("chooseTool 1 on"), 1);

    free->finishOperation(true);
    EXPECT_TRUE(free->isFinish());
    EXPECT_EQ(free->getChildByTag(toolSprite::CHOOSE_TAG), nullptr);
    EXPECT_EQ(host->count("removeToolGray"), 1);
    EXPECT_EQ(host->count("checkCounter 4"), 1);
    EXPECT_EQ(host->count("board z 3"), 1);
    EXPECT_EQ(host->count("chooseTool 1 off"), 1);

    RefPtr<toolSprite> owned = slot(T::forceremove, 2);
    owned->finishOperation(false);
    EXPECT_EQ(host->count("addToolGray"), 1);
}

TEST_F(LevelSprites, LockSlotShakesItsLock) {
    RefPtr<toolSprite> lock = slot(T::lock, 0);
    EXPECT_EQ(lock->toolNumback, nullptr);
    EXPECT_EQ(host->saves, 0) << "a lock has no count";
    // The touch is given in world coordinates, so a point just inside the slot is converted first.
    RefPtr<Touch> touch = Touch::create(0, lock->convertToWorldSpace(Vec2(5, 5)));
    EXPECT_TRUE(lock->onTouchBegan(touch.get(), nullptr));
    lock->onTouchEnded(touch.get(), nullptr);
    ASSERT_TRUE(lock->tool);
    EXPECT_TRUE(lock->tool->getActionByTag(toolSprite::SHAKE_ACTION_TAG));
    frames(30);
    EXPECT_NEAR(lock->tool->getRotation(), 0.f, 1e-3);
}

TEST_F(LevelSprites, SlotWithoutCountersShowsOnlyItsIcon) {
    host->owned[T::rearrange] = 2;
    RefPtr<toolSprite> s = toolSprite::create(false);
    s->setTool(T::rearrange, true);
    EXPECT_EQ(s->toolNumback, nullptr);
    // Two are owned, but a slot made without counters reports 0 and must not write that 0 back to
    // the record.
    EXPECT_EQ(s->getToolNum(), 0);
    EXPECT_EQ(host->saves, 0);
}

class Bottle : public LevelSprites {
protected:
    RefPtr<bottleSprite> make() {
        RefPtr<bottleSprite> b = bottleSprite::create(key.get());
        scene->addChild(b.get(), 8);
        return b;
    }
    void SetUp() override {
        LevelSprites::SetUp();
        // GTEST_SKIP in a base SetUp() returns only from that function, so this check is needed to
        // stop here as well.
        if (IsSkipped()) return;
        key = libs().ResourceManager->createResourceKey();
    }
    RefPtr<ResourceKey> key;
};

// Each drain raises the clear count, which makes the next fill slower. In the first fill an inc(3)
// adds 0.03, so 33 calls give 0.99 and the 34th would pass 1 and is held at exactly 1.0. By the
// sixth fill it takes 200 calls.
TEST_F(Bottle, FillsFewerFishAfterEachDrainAndNothingAfterTheSixth) {
    RefPtr<bottleSprite> b = make();
    const int drops[] = {34, 40, 50, 67, 100, 200};
    for (int fill = 0; fill < 6; ++fill) {
        SCOPED_TRACE("fill " + std::to_string(fill + 1));
        ASSERT_EQ(b->getClearTime(), fill);
        for (int i = 1; i < drops[fill]; ++i) b->inc(3);
        EXPECT_LT(b->getDest(), 1.0);
        b->inc(3);
        EXPECT_EQ(b->getDest(), 1.0);
        // The target is full at once, but the shown level still has to climb, and isFull() waits
        // for it. At half a level per second that is about 120 frames, within the limit of 200.
        ASSERT_TRUE(runUntil([&] { return b->isFull(); }, 200)) << "the bottle counts as full";
        EXPECT_EQ(b->getCur(), 1.0);
        EXPECT_FALSE(b->getBottle()->isVisible());
        ASSERT_TRUE(b->getShine());
        // Earlier fills have already counted, so the end of this drain is seen as one more than
        // the number before clear().
        int waters = host->count("playWater");
        b->clear();
        EXPECT_FALSE(b->touchesOn());
        EXPECT_EQ(host->audioCount(AudioType::waterDrop), fill + 1);
        ASSERT_TRUE(runUntil([&] { return host->count("playWater") == waters + 1; }, 120));
        EXPECT_TRUE(b->touchesOn());
        EXPECT_EQ(b->getDest(), 0.0);
        EXPECT_TRUE(b->getBottle()->isVisible());
    }
    // Six drains are done by now, and from here inc() must leave the target at zero however often
    // it is called.
    for (int i = 0; i < 500; ++i) b->inc(3);
    EXPECT_EQ(b->getDest(), 0.0);
}

TEST_F(Bottle, FillingTakesHalfALevelPerSecond) {
    RefPtr<bottleSprite> b = make();
    // The shown level rises 0.5 in the first 60 frames. The last 0.01 takes only a moment of the
    // next 60, and the level must then stop at the target without passing it. A level of 0.51 is
    // not full.
    for (int i = 0; i < 17; ++i) b->inc(3);  // 0.51
    frames(60);
    EXPECT_NEAR(b->getCur(), 0.5, 1e-6);
    frames(60);
    EXPECT_NEAR(b->getCur(), b->getDest(), 1e-9);
    EXPECT_FALSE(b->isFull());
}

TEST_F(Bottle, WaterAddedWhileDrainingIsLost) {
    RefPtr<bottleSprite> b = make();
    for (int i = 0; i < 34; ++i) b->inc(3);
    ASSERT_TRUE(runUntil([&] { return b->isFull(); }, 200));
    b->clear();
    frames(10);
    // The drain is still running after 10 frames, and its end sets the target to zero, so this
    // amount does not carry over into the next fill.
    b->inc(3);
    ASSERT_TRUE(runUntil([&] { return b->isUp(); }, 120));
    EXPECT_EQ(b->getDest(), 0.0);
    b->clear();  // not full: nothing
    EXPECT_EQ(b->getClearTime(), 1);
}

TEST_F(Bottle, BadAmountsAddNothing) {
    RefPtr<bottleSprite> b = make();
    // Besides negative, zero and NaN amounts, a huge finite one is dropped whole; it does not
    // count as a full bottle.
    for (double n : {-3.0, 0.0, std::nan(""), 1e300}) b->inc(n);
    EXPECT_EQ(b->getDestUnits(), 0);
}

TEST_F(Bottle, TapOnANotFullBottleShakesAndTips) {
    RefPtr<bottleSprite> b = make();
    RefPtr<Touch> touch = Touch::create(0, b->getBottle()->convertToWorldSpace(Vec2(10, 10)));
    EXPECT_TRUE(b->onTouchBegan(touch.get(), nullptr));
    b->onTouchEnded(touch.get(), nullptr);
    EXPECT_EQ(host->count("tip bottle_tip"), 1);
    EXPECT_FALSE(b->touchesOn());
    EXPECT_FALSE(b->onTouchBegan(touch.get(), nullptr)) << "touches during the shake are ignored";
    // The refused touch is ended anyway, to prove that the end alone gives no second tip while the
    // shake runs.
    b->onTouchEnded(touch.get(), nullptr);
    EXPECT_EQ(host->count("tip bottle_tip"), 1);
    frames(50);
    EXPECT_TRUE(b->touchesOn());
    EXPECT_NEAR(b->getRotation(), 0.f, 1e-3);
}

TEST_F(Bottle, SurfaceFlowCyclesEveryEightSeconds) {
    RefPtr<bottleSprite> b = make();
    // Nine seconds is one past the eight-second cycle, so the offset must have started over and be
    // near 1, not 9.
    frames(60 * 9);
    EXPECT_NEAR(b->getDx(), 1.f, 0.02f);
}

}  // namespace
}  // namespace vex::test
