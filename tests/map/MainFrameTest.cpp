// The main frame: icon columns and badges by the record, the timer, the
// change of isle behind the clouds and its touches.
#include "map/MapFixture.h"

#include "app/GameManager/RequestManager.h"
#include "app/sprites/topfactorSprite.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/media/LabelAtlas.h"
#include "libs/screen/Screen.h"

namespace vex::test {
namespace {

using Phase = Director::TouchPhase;
using F = layerMainFrame;
// Factor for the column offsets below, so that the expected gaps follow the screen's scale.
const float s = static_cast<float>(Screen::getScaleRatio());

// Reads a column from front to back, counting from 1 as the array does. The order is kept, so
// comparing two results checks the icons' order as well as their presence.
std::vector<int> tags(const Array<RefPtr<Node>>& column) {
    std::vector<int> out;
    for (int i = 1; i <= column.getObjCounts(); ++i) out.push_back(column.getAtFromFront(i).value()->getTag());
    return out;
}

TEST_F(MapTest, IconColumnsFollowTheRecord) {
    const struct {
        const char* what;
        int curLevel;
        // The dungeons icon needs both a current level above 15 and a known week: 16 with the week
        // has it, 15 with the week and 40 without it do not.
        bool weekKnown, tasksClaimed, packTaken;
        std::vector<int> up;
    } cases[] = {
        {"a new player", 1, false, false, false, {F::TAG_NEWBIE, F::TAG_NEWBIEPACK, F::TAG_DIAMONDPACK}},
        {"level 16 with the week known", 16, true, false, false,
         {F::TAG_DUNGEONS, F::TAG_NEWBIE, F::TAG_NEWBIEPACK, F::TAG_DIAMONDPACK}},
        {"level 15 with the week known", 15, true, false, false, {F::TAG_NEWBIE, F::TAG_NEWBIEPACK, F::TAG_DIAMONDPACK}},
        {"level 40 before the week is known", 40, false, false, false,
         {F::TAG_NEWBIE, F::TAG_NEWBIEPACK, F::TAG_DIAMONDPACK}},
        {"tasks claimed, pack taken", 40, false, true, true, {F::TAG_DIAMONDPACK}},
    };
    for (const auto& c : cases) {
        progress(c.curLevel);
        UserData().getAdvInfo()._startTime = c.weekKnown ? 1700000000 : -1;
        // Claimed tasks and the taken pack are applied but never undone in this loop, so the case
        // that uses them has to come last.
        if (c.tasksClaimed) UserData().setTaskState(std::vector<int>(StructUserData::TASK_COUNT, 0));
        if (c.packTaken) UserData().acceptNewBiePack();
        layerMainFrame* frame = openFrame(MapChangeModel::isleOf(c.curLevel));
        EXPECT_EQ(tags(frame->upIcons()), c.up) << c.what;
        EXPECT_EQ(tags(frame->downIcons()), (std::vector<int>{F::TAG_MAIL, F::TAG_SIGNIN, F::TAG_FRIEND})) << c.what;
        // Every refresh gives the same columns, without a duplicate icon.
        customManager().updateMainFrameIcon();
        customManager().updateMainFrameIcon();
        EXPECT_EQ(tags(frame->upIcons()), c.up) << c.what;
        // Counts the icons among the frame's own children, which would reveal an old icon that
        // left its column but stayed on screen. The timer is excluded because its tag falls in the
        // same range.
        int icons = 0;
        for (Node* child : frame->getChildren()) icons += child->getTag() >= F::TAG_MAIL && child->getTag() <= F::TAG_DIAMONDPACK &&
                                                         child->getTag() != F::TAG_TIME;
        // The 3 are the icons of the lower column, which are the same in every case: a new player
        // has 3 + 3 = 6.
        EXPECT_EQ(icons, static_cast<int>(c.up.size()) + 3) << c.what;
        frame->removeFromParent(true);
    }
}

TEST_F(MapTest, ColumnsHangUnderTheirCountersAndOverlap) {
    layerMainFrame* frame = openFrame(1);
    // The two measuring points: the middle of a node's lower edge and the middle of its upper
    // edge, both from its bounding box.
    auto bottom = [](Node* n) { return Vec2(n->getBoundingBox().getMidX(), n->getBoundingBox().getMinY()); };
    auto top = [](Node* n) { return Vec2(n->getBoundingBox().getMidX(), n->getBoundingBox().getMaxY()); };
    const struct {
        const Array<RefPtr<Node>>* column;
        int counter;
        float dx, overlap;
    } columns[] = {{&frame->upIcons(), F::TAG_ENERGY, -30.f, 10.f}, {&frame->downIcons(), F::TAG_DIAMOND, 30.f, 15.f}};
    for (const auto& c : columns) {
        // The first icon's top lies 30 units below the counter's bottom, shifted 30 to the left
        // under energy and 30 to the right under diamonds.
        Vec2 want = bottom(frame->counter(c.counter)) + Vec2(c.dx * s, -30.f * s);
        for (int i = 1; i <= c.column->getObjCounts(); ++i) {
            Node* icon = c.column->getAtFromFront(i).value().get();
            EXPECT_NEAR(top(icon).x, want.x, 1e-3) << "icon " << icon->getTag();
            EXPECT_NEAR(top(icon).y, want.y, 1e-3) << "icon " << icon->getTag();
            // Y grows upwards, so adding the overlap puts the next icon's top above this one's
            // bottom, by 10 units in one column and 15 in the other.
            want = bottom(icon) + Vec2(0.f, c.overlap * s);
        }
    }
}

TEST_F(MapTest, BadgesShowTheirCountsAndHideAtZero) {
    progress(20);
    // The badge counts tasks in state 1: two of the six here, so 2. Those in state 2 are open but
    // not done and add nothing.
    UserData().setTaskState({1, 1, 2, 2, 2, 2});
    layerMainFrame* frame = openFrame(2);
    EXPECT_EQ(frame->badgeOf(F::TAG_NEWBIE), 2);
    EXPECT_EQ(frame->badgeOf(F::TAG_MAIL), 0) << "no request";
    auto player = std::make_shared<playerInfo>();
    player->setGameId("p1");
    requestManager().addRequest(player, 1);
    customManager().updateMainFrameIcon();
    EXPECT_EQ(frame->badgeOf(F::TAG_MAIL), 1);

    UserData().setTaskState({2, 2, 2, 2, 2, 2});
    customManager().updateMainFrameIcon();
    EXPECT_EQ(frame->badgeOf(F::TAG_NEWBIE), 0) << "tasks open, none done";
    // A count of zero hides the badge only; the icon stays while tasks are open.
    EXPECT_NE(frame->getChildByTag(F::TAG_NEWBIE), nullptr);
}

TEST_F(MapTest, TimerStartsAtThirtyMinutesThenShowsTheRecordsTime) {
    auto frame = layerMainFrame::create(true, 1);
    ASSERT_NE(frame->timeLabel(), nullptr);
    EXPECT_EQ(frame->timeLabel()->getString(), F::FIRST_TIME_TEXT);
    running()->addChild(frame.get());
    frames(1);
    EXPECT_EQ(frame->timeLabel()->getString(), "") << "full energy";
    ASSERT_TRUE(UserData().costEnergy());
    DeviceClock::getInstance().advance(1.0);  // the text is asked once a second
    frames(1);
    // Just the length is checked, since the digits depend on the clock.
    EXPECT_EQ(frame->timeLabel()->getString().size(), 5u) << frame->timeLabel()->getString();
    EXPECT_EQ(frame->counter(F::TAG_ENERGY)->getNumber(), UserData().getHeart());
    EXPECT_LT(UserData().getHeart(), StructUserData::MAX_HEART);
}

TEST_F(MapTest, IsleChangeRunsBehindTheCloudsWithTouchesOff) {
    // Level 40 is on isle 3, which covers 31 to 45. Neither isle visited here holds it, so no
    // glide follows the change and touches return as soon as the clouds are done.
    progress(40);
    mapChangeModel().setMoveToNextEnabled(true);
    mapChangeModel().setNeedShowStart(true);
    layerMainFrame* frame = openFrame(1);
    EXPECT_EQ(frame->map->getMapType(), 1);
    frame->moveToNextMap();
    // Touches go off and both pending flags are dropped at the call itself, before a single frame
    // has run.
    EXPECT_FALSE(dispatching());
    EXPECT_FALSE(mapChangeModel().isMoveToNextEnabled());
    EXPECT_FALSE(mapChangeModel().needShowStart());
    // The isle is swapped in the middle of the change: by 0.55 s the new map is there but touches
    // are still off, and the second 0.55 s ends it.
    seconds(0.55);
    EXPECT_EQ(frame->map->getMapType(), 2);
    EXPECT_FALSE(dispatching());
    seconds(0.55);
    EXPECT_TRUE(dispatching()) << "the isle does not hold the current level: no glide";
    frame->moveToPreviousMap();
    seconds(1.1);
    EXPECT_EQ(frame->map->getMapType(), 1);
}

TEST_F(MapTest, NoIsleBeyondTheEnds) {
    const struct {
        int isle;
        bool next;
    } cases[] = {{13, true}, {1, false}};
    for (const auto& c : cases) {
        // Thirteen isles of 15 levels make 195, so every level is unlocked and the lack of a
        // further isle is the only thing to stop the move.
        progress(195);
        mapChangeModel().setMoveToNextEnabled(true);
        layerMainFrame* frame = openFrame(c.isle);
        // A refused move must do nothing at all: touches stay on, no change begins and the Next
        // flag keeps its value.
        c.next ? frame->moveToNextMap() : frame->moveToPreviousMap();
        EXPECT_TRUE(dispatching());
        EXPECT_FALSE(frame->isChangingIsle());
        EXPECT_TRUE(mapChangeModel().isMoveToNextEnabled()) << "no flag changes";
        frame->removeFromParent(true);
    }
}

TEST_F(MapTest, TouchesComeBackWhenTheFrameLeavesBehindTheClouds) {
    progress(40);
    layerMainFrame* frame = openFrame(1);
    frame->moveToNextMap();
    // At 0.2 s the change is still under way. If the frame left now without turning dispatch on
    // again, no later touch would be heard.
    seconds(0.2);
    ASSERT_FALSE(dispatching());
    frame->removeFromParent(true);
    EXPECT_TRUE(dispatching());
}

TEST_F(MapTest, ACounterTouchEndingOffTheControlsOpensNothing) {
    layerMainFrame* frame = openFrame(1);
    topfactorSprite* coin = frame->counter(F::TAG_COIN);
    // The position is in the parent's coordinates and is converted there; the finger then goes
    // half the counter's height lower.
    const Vec2 at = coin->getParent()->convertToWorldSpace(coin->getPosition()) - Vec2(0.f, coin->getContentSize().height / 2);
    finger(Phase::Began, 0, at);
    EXPECT_FALSE(frame->map->getTouchListener()->isEnabled()) << "the map rests while a control is pressed";
    // The release point is away from the counter, so nothing opens, but the map must get its
    // listener back all the same.
    finger(Phase::Ended, 0, Vec2(150.f, 100.f));
    EXPECT_TRUE(frame->map->getTouchListener()->isEnabled());
    EXPECT_EQ(frame->map->touchNum, 0) << "the map keeps no finger of that touch";
    EXPECT_EQ(customManager().getLayerGray(), nullptr);

    // The same press released on the counter opens the coin shop, which shows that the release
    // point decided the first result.
    finger(Phase::Began, 0, at);
    finger(Phase::Ended, 0, at);
    EXPECT_NE(customManager().getLayerByTag(ConstantsManager::layerCoinShop), nullptr);
    EXPECT_TRUE(frame->onKeyBackClicked()) << "the back key stops here";
}

}  // namespace
}  // namespace vex::test
