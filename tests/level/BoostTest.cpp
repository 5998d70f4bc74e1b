// The boost bar and the boosts on the level screen: slots by level, the
// arc, taps that arm, use, release and switch, buying with diamonds, free
// uses first, dimming, and the start boosts.
#include "LevelFixture.h"

#include "app/define/ObsCollection.h"
#include "app/define/ToolType.h"
#include "app/level/LevelBoosts.h"
#include "engine/core/event/EventDispatcher.h"

namespace vex::test {
namespace {

using T = ToolType;
using O = ObsCollection;

// Checks the slot table and prices without a screen, then works the boost bar on an opened level.
// The screen tests put stock or curLevel into UserData, open the level with play, and tap slots
// and cells in world coordinates. One tap can change the slot, the bar's chosen tool, the dimming
// and the board's z order together, so these are read side by side. isFinish is true for a slot at
// rest and false while its boost is armed.
TEST(BoostBarLayout, SlotsByLevel) {
    struct Case {
        // With level 5, curLevel 9 gives three locks and curLevel 11 opens the first slot, so
        // curLevel decides there; level 1003 has all three open even at curLevel 1.
        int level, curLevel;
        std::vector<int> slots;
    } cases[] = {
        {5, 9, {T::lock, T::lock, T::lock}},
        {5, 11, {T::forceremove, T::lock, T::lock}},
        {14, 15, {T::forceremove, T::rearrange, T::lock}},
        {20, 16, {T::forceremove, T::rearrange, T::arrowsetting}},
        {1003, 1, {T::forceremove, T::rearrange, T::arrowsetting}},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelBoosts::barLayout(c.level, c.curLevel), c.slots) << c.curLevel;
    EXPECT_EQ(LevelBoosts::priceOf(T::rearrange), 100);
    EXPECT_EQ(LevelBoosts::priceOf(T::forceremove), 120);
    EXPECT_EQ(LevelBoosts::priceOf(T::arrowsetting), 120);
}

class BoostTest : public LevelTest {
protected:
    BackGround* play(int curLevel = 20) {
        std::string why;
        UserData().setCurLevel(curLevel);
        BackGround* s = open(config({}, 30));
        // EXPECT_TRUE and not ASSERT_TRUE, because the ASSERT macros work only in functions that
        // return void.
        EXPECT_TRUE(settle());
        return s;
    }
    static Vec2 centreOf(Node* n) {
        Size c = n->getContentSize();
        return n->convertToWorldSpace(Vec2(c.width / 2, c.height / 2));
    }
    static void tapAt(Vec2 p) { tap(p.x, p.y); }
    static Vec2 cellAt(BackGround* s, int x, int y) {
        return s->LogicLayer->convertToWorldSpace(s->LogicLayer->cellCenter(x, y));
    }
};

TEST_F(BoostTest, SlotsLieOnAShallowArc) {
    BackGround* s = play();
    SlideToolBar* bar = s->toolBar;
    ASSERT_EQ(bar->toolNum, 3);
    const float outer = bar->tool(1)->getPositionY();
    EXPECT_NEAR(bar->tool(2)->getPositionY() - outer, 3.36f, 0.01f);
    EXPECT_NEAR(bar->tool(3)->getPositionY(), outer, 0.01f);
    EXPECT_NEAR(bar->tool(2)->getPositionX(), Director::getInstance()->getVisibleSize().width / 2, 0.01f)
        << "the middle slot is at the screen's centre";
    bar->setPositionX(bar->getPositionX() - 40.f);
    EXPECT_NEAR(bar->tool(2)->getPositionY() - bar->tool(1)->getPositionY(), 3.36f, 0.01f);
}

// Arm by a tap on the slot, release by a second tap, use by a tap on the
// board; a tap beside the board releases and spends nothing.
TEST_F(BoostTest, ArrowsettingArmsUsesAndReleases) {
    UserData().addTool(T::arrowsetting, 2);
    BackGround* s = play();
    toolSprite* slot = s->toolBar->getToolByType(T::arrowsetting);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->getToolNum(), 2);

    tapAt(centreOf(slot));
    EXPECT_FALSE(slot->isFinish()) << "armed";
    EXPECT_TRUE(slot->isChoosed());
    EXPECT_EQ(s->toolBar->getChoosedTool(), slot);
    EXPECT_NE(customManager().getToolGray(), nullptr);
    // masked counts from 0 while tool(i) counts from 1: arrowsetting is the third slot, so its own
    // entry is masked[2] and must stay clear.
    EXPECT_TRUE(s->toolBar->masked[0]) << "other kinds are dimmed";
    EXPECT_EQ(s->LogicLayer->getLocalZOrder(), 8) << "the board stands above the boost curtain";
    EXPECT_FALSE(s->toolBar->masked[2]);

    tapAt(centreOf(slot));
    EXPECT_TRUE(slot->isFinish()) << "a second tap releases";
    EXPECT_EQ(s->LogicLayer->getLocalZOrder(), 3);
    EXPECT_FALSE(slot->isChoosed());
    EXPECT_EQ(customManager().getToolGray(), nullptr);
    EXPECT_FALSE(s->toolBar->masked[0]);

    tapAt(centreOf(slot));
    ASSERT_FALSE(slot->isFinish());
    tapAt(Vec2(20.f, 480.f));  // beside the board
    EXPECT_TRUE(slot->isFinish());
    EXPECT_EQ(slot->getToolNum(), 2);

    tapAt(centreOf(slot));
    ASSERT_FALSE(slot->isFinish());
    int x = 0, y = 0;
    // Looks for the first normal piece in the 5 by 5 corner. The inner break leaves y below 5,
    // which ends the outer loop with x still on the hit; if there is none, x reaches 5 and the
    // assertion below stops the test before a wrong cell is tapped.
    for (; x < 5; ++x) {
        for (y = 0; y < 5; ++y)
            if (s->LogicLayer->obj({x, y}).isNormal()) break;
        if (y < 5) break;
    }
    ASSERT_LT(x, 5);
    tapAt(cellAt(s, x, y));
    EXPECT_TRUE(s->LogicLayer->obj({x, y}).isSpecial());
    EXPECT_GE(s->LogicLayer->obj({x, y}).arrowType, 1);
    EXPECT_LE(s->LogicLayer->obj({x, y}).arrowType, 3);
    EXPECT_TRUE(slot->isFinish());
    EXPECT_EQ(slot->getToolNum(), 1);
    EXPECT_EQ(UserData().getToolNum(T::arrowsetting), 1);
    // The states count from 0, so task 5 is at index 4.
    EXPECT_EQ(UserData().getTaskState()[4], 1) << "newcomer task 5 done";
}

TEST_F(BoostTest, TappingAnotherSlotSwitches) {
    UserData().addTool(T::arrowsetting, 1);
    UserData().addTool(T::forceremove, 1);
    BackGround* s = play();
    toolSprite* arrow = s->toolBar->getToolByType(T::arrowsetting);
    toolSprite* scoop = s->toolBar->getToolByType(T::forceremove);
    tapAt(centreOf(arrow));
    ASSERT_FALSE(arrow->isFinish());
    tapAt(centreOf(scoop));
    EXPECT_TRUE(arrow->isFinish());
    EXPECT_FALSE(scoop->isFinish());
    EXPECT_EQ(s->toolBar->getChoosedTool(), scoop);
    EXPECT_TRUE(s->hasChoosedTool());
}

TEST_F(BoostTest, BuyingWithTooFewAndWithEnoughDiamonds) {
    BackGround* s = play();
    toolSprite* slot = s->toolBar->getToolByType(T::rearrange);
    ASSERT_EQ(slot->getToolNum(), 0);
    // 99 is one short of the 100 that priceOf gives for rearrange. The one diamond added later
    // makes exactly the price, which buys three uses and leaves 0.
    UserData().addDiamond(99);
    tapAt(centreOf(slot));
    EXPECT_EQ(slot->getToolNum(), 0);
    EXPECT_EQ(UserData().getDiamond(), 99);
    EXPECT_TRUE(slot->isFinish());
    bool offer = false;
    for (Node* c : running()->getChildren()) offer = offer || c->getTag() == ConstantsManager::layerGrey;
    EXPECT_TRUE(offer) << "the diamond pack offer opened over the curtain";

    UserData().addDiamond(1);
    // Called directly instead of by a tap, as nothing here has closed the offer that the first tap
    // opened.
    EXPECT_TRUE(s->boosts().buyTool(slot));
    EXPECT_EQ(slot->getToolNum(), 3);
    EXPECT_EQ(UserData().getDiamond(), 0);
    EXPECT_EQ(UserData().getToolNum(T::rearrange), 3);
}

TEST_F(BoostTest, FreeUsesGoFirst) {
    UserData().addTool(T::rearrange, 2);
    BackGround* s = play();
    toolSprite* slot = s->toolBar->getToolByType(T::rearrange);
    // While a free use is left, getToolNum gives the free count, 1, and not the stock of 2. The
    // tap uses up the free one, so the slot goes back to 2 and UserData is untouched.
    s->toolBar->setCurFreeTool(T::rearrange, 1);
    EXPECT_EQ(slot->getToolNum(), 1);
    tapAt(centreOf(slot));
    EXPECT_EQ(slot->getFreeNum(), 0);
    EXPECT_EQ(slot->getToolNum(), 2);
    EXPECT_EQ(UserData().getToolNum(T::rearrange), 2);
    EXPECT_EQ(UserData().getTaskState()[3], 1) << "newcomer task 4 done";
}

TEST_F(BoostTest, LockSlotsAreNeverChosenAndDimLikeOthers) {
    BackGround* s = play(9);
    for (int i = 1; i <= 3; ++i) {
        tapAt(centreOf(s->toolBar->tool(i)));
        EXPECT_EQ(s->toolBar->getChoosedTool(), nullptr);
    }
    // No slot here holds rearrange, so choosing it dims all three.
    customManager().chooseTool(T::rearrange, true);
    EXPECT_EQ(s->toolBar->masked, (std::vector<bool>{true, true, true}));
    customManager().chooseTool(T::rearrange, false);
    EXPECT_EQ(s->toolBar->masked, (std::vector<bool>{false, false, false}));
}

TEST_F(BoostTest, SwapStartReleasesOrArmsTheChosenSlot) {
    UserData().addTool(T::arrowsetting, 1);
    BackGround* s = play();
    toolSprite* slot = s->toolBar->getToolByType(T::arrowsetting);
    EXPECT_FALSE(s->hasChoosedTool());
    s->noUseTool();  // nothing chosen: nothing happens
    // Setting the field without a tap leaves the slot chosen but not armed. The next noUseTool
    // therefore arms it, and the one after that finds it armed and releases it.
    s->toolBar->choosedTool = slot;
    s->noUseTool();
    EXPECT_FALSE(slot->isFinish());
    EXPECT_TRUE(s->hasChoosedTool());
    s->noUseTool();
    EXPECT_TRUE(slot->isFinish());
    EXPECT_FALSE(slot->isChoosed());
}

// Start boosts: input is held off while they play; the moves grow by 5
// about 1.5 s after the banner closed; play starts 1.6 s after it.
TEST_F(BoostTest, StartBoostsHoldInputOffWhileTheyPlay) {
    UserData().setCurLevel(20);
    UserData().addTempTool(T::moveadd5, 1);
    UserData().addTempTool(T::rearrange, 1);
    BackGround* s = open(config({{"move", 20}}, 30));
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    seconds(2.8);  // entrance, 2 s, fade
    ASSERT_EQ(banner(s), nullptr);
    // The stored boost is already spent here, although its five moves are not added until later:
    // the count still reads 20.
    EXPECT_EQ(UserData().getTempToolNum(T::moveadd5), 0);
    EXPECT_FALSE(events->isEnabled());
    EXPECT_EQ(s->getMoveCount(), 20);
    seconds(1.6);
    EXPECT_EQ(s->getMoveCount(), 25);
    // The start boost rearrange is not played at once but becomes a free use on its slot.
    EXPECT_EQ(s->toolBar->getToolByType(T::rearrange)->getFreeNum(), 1);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(events->isEnabled()) << "back once the board's first turn settled";
}

}  // namespace
}  // namespace vex::test
