// The top bar: moves and the timed mode, batched score pop-ups, the star arc
// and the target counts with their flying icons.
#include "LevelFixture.h"

#include "app/define/ObsCollection.h"

namespace vex::test {
namespace {

using O = ObsCollection;

// Checks the level's top bar by calling the board's scoring, move and target methods and reading
// what the hud and the target counter hold afterwards. Much of it turns on the gap between a value
// and its display: points wait in a batch before they join the score, and a target's count drops
// before its label does. Tests therefore often check twice, right after a call and again once
// frames or seconds have run. Countdown and label checks depend on that simulated time.
TEST_F(LevelTest, StarArcMarksAndWhenAStarLights) {
    BackGround* s = open(config({}));
    LevelHud& hud = s->hud();
    ASSERT_EQ(hud.starMarks.size(), 3u);
    // The third star sits at 85 and the others in proportion to their scores: 1000 of 3000 gives
    // 85 / 3 = 28.33, and 2000 gives 56.67.
    EXPECT_NEAR(hud.starMarks[0], 28.33f, 0.01f);
    EXPECT_NEAR(hud.starMarks[1], 56.67f, 0.01f);
    EXPECT_FLOAT_EQ(hud.starMarks[2], 85.f);
    hud.ScoreInc(1000);
    EXPECT_FALSE(hud.litStars[0]) << "exactly the first star score does not light it";
    EXPECT_NEAR(hud.arcValue(), 28.33f, 0.01f);
    hud.ScoreInc(1);
    EXPECT_TRUE(hud.litStars[0]);
    EXPECT_EQ(s->getStarNum(), 1);
    // The score is now 6001, past all three stars in one step, so both remaining stars must light
    // together.
    hud.ScoreInc(5000);
    EXPECT_EQ(s->getStarNum(), 3);
    EXPECT_FLOAT_EQ(hud.arcValue(), 100.f) << "past the third star the ring is full";
    hud.ScoreInc(10);
    EXPECT_FLOAT_EQ(hud.arcValue(), 100.f);
}

// A third star score of 0 never divides: no marks, a full ring.
TEST_F(LevelTest, StarScoresOfZeroGiveAFullRing) {
    BackGround* s = open(config({}));
    LevelHud& hud = s->hud();
    hud.curScore = 0;
    // Opening the board has already laid out marks, so they are dropped before starLine runs again
    // with a third score of 0.
    hud.starMarks.clear();
    hud.litStars = {false, false, false};
    hud.starLine({1000, 2000, 0});
    EXPECT_TRUE(hud.starMarks.empty());
    hud.ScoreInc(500);
    EXPECT_FLOAT_EQ(hud.arcValue(), 100.f);
    EXPECT_TRUE(std::isfinite(hud.arcValue()));
}

TEST_F(LevelTest, PopUpsOfOneCellInOneBatchAddUp) {
    BackGround* s = open(config({}));
    LevelHud& hud = s->hud();
    // Starts from an empty batch at a known phase, in which the first flush only arms and the
    // second one pays out.
    hud.counter = 0;
    hud.showScoreArray.clear();
    const long long before = hud.curScore;
    s->showMatchScore(Vec2(100, 100), 60, O::cat);
    // Half a unit off on both axes still counts as the same cell, so 60 and 40 merge into one
    // entry of 100 that takes the later type.
    s->showMatchScore(Vec2(100.5f, 99.5f), 40, O::dog);
    s->showMatchScore(Vec2(200, 100), 10, O::pig);
    ASSERT_EQ(hud.showScoreArray.size(), 2u);
    EXPECT_EQ(hud.showScoreArray[0].score, 100);
    EXPECT_EQ(hud.showScoreArray[0].type, O::dog);
    EXPECT_EQ(hud.curScore, before) << "points join the score when shown";
    hud.flushScores();  // the frame after a flush only arms the next
    EXPECT_EQ(hud.curScore, before);
    hud.flushScores();
    EXPECT_EQ(hud.curScore, before + 110);
    EXPECT_TRUE(hud.showScoreArray.empty());
    EXPECT_EQ(BackGround::getColorByType(O::dog).g, 243);
    EXPECT_EQ(BackGround::getColorByType(O::fen).r, 3);
}

TEST_F(LevelTest, MovesNeverGoBelowZero) {
    BackGround* s = open(config({{"move", 20}}));
    const int carrotMoves = s->count;
    // Taking 25 from 20 would give -5; the moves stop at 0 and the change counter stays as it was.
    s->setMoveCountDec(25);
    EXPECT_EQ(s->getMoveCount(), 0);
    EXPECT_EQ(s->count, carrotMoves) << "a refused decrease is no move change";
    EXPECT_TRUE(s->isGameOver());
    EXPECT_FALSE(s->isVictory());
    // A negative decrease adds moves: 0 - (-5) = 5. The change counter rises by one for the call,
    // not by five.
    s->setMoveCountDec(-5, true, true);
    EXPECT_EQ(s->getMoveCount(), 5);
    EXPECT_EQ(s->count, carrotMoves + 1);
    EXPECT_EQ(s->hud().MoveCount->getString(), "5");
}

TEST_F(LevelTest, TimedBoardCountsDownAndEndsAtTheNextCheck) {
    BackGround* s = open(config({{"mode", 1}, {"move", 90}}));
    EXPECT_FALSE(s->enableDecMove());
    EXPECT_EQ(s->hud().MoveCount->getString(), "01:30");
    EXPECT_EQ(LevelHud::convertToTime(59.9f), "00:59");
    seconds(1.0);
    EXPECT_EQ(s->getMoveCount(), 90) << "no countdown before play starts";
    ASSERT_TRUE(settle());
    EXPECT_FALSE(s->isGameOver());
    seconds(30.0);
    // 90 less 30 seconds is 60, and the range below that leaves room for play time that passed
    // while the board settled.
    EXPECT_GT(s->hud().moveCount, 50.f);
    EXPECT_LT(s->hud().moveCount, 60.f);
    EXPECT_EQ(s->hud().MoveCount->getString().substr(0, 3), "00:");
    // Together with the 30 seconds before, this is 92 seconds of play, more than the 90 the board
    // started with.
    seconds(62.0);
    EXPECT_EQ(s->state, BackGround::stop);
    EXPECT_EQ(s->hud().MoveCount->getString(), "00:00");
    EXPECT_TRUE(s->isGameOver());
}

// Counts change at once; the labels follow the flying icons.
TEST_F(LevelTest, TargetCountsAtOnceAndItsLabelFollowsTheIcons) {
    // Five bubble cells along row 0 match the bubble target of 5.
    auto bubble = [](int x) { return nlohmann::json::array({{{"type", O::bubble}, {"count", 1}}, cell(x, 0)}); };
    BackGround* s = open(config({{"target", list(nlohmann::json::array({O::dog, 5}), nlohmann::json::array({O::bubble, 5}))},
                                 {"ground", list(bubble(0), bubble(1), bubble(2), bubble(3), bubble(4))}}));
    TargetCounter& t = s->targets();
    ASSERT_TRUE(settle());
    for (int i = 0; i < 3; ++i) s->DecTarget(O::dog, Vec2(100, 300), nullptr, 0.f, 1, false);
    EXPECT_EQ(t.find(O::dog)->num, 2);
    EXPECT_EQ(t.find(O::dog)->shown, 5);
    seconds(1.5);
    EXPECT_EQ(t.find(O::dog)->shown, 2);
    EXPECT_EQ(t.find(O::dog)->numCount->getString(), "2");

    for (int left : {4, 3, 2, 1}) {
        // No time is stepped in this loop: a bubble's label must drop within the call itself,
        // unlike the dog's above.
        s->DecTarget(O::bubble, Vec2(), nullptr, 0.f, 1, false);
        EXPECT_EQ(t.find(O::bubble)->shown, left);
    }
    s->DecTarget(O::bubble, Vec2(), nullptr, 0.f, 1, false);
    EXPECT_TRUE(t.find(O::bubble)->ticked);
    // At zero the tick replaces the number label, so numCount is null and a further decrease,
    // which takes num to -1, must cope without it.
    EXPECT_EQ(t.find(O::bubble)->numCount, nullptr);
    s->DecTarget(O::bubble, Vec2(), nullptr, 0.f, 1, false);
    EXPECT_EQ(t.find(O::bubble)->num, -1);
    EXPECT_TRUE(t.find(O::bubble)->ticked);

    EXPECT_FALSE(s->achiveTarget());
    s->disableAddHat();
    s->DecTarget(O::dog, Vec2(), nullptr, 0.f, 1, false);
    EXPECT_EQ(t.find(O::dog)->num, 2) << "nothing counts while counting is off";
    s->enableAddHat();
    s->DecTarget(O::dog, Vec2(), nullptr, 0.f, 1, false);
    s->DecTarget(O::dog, Vec2(), nullptr, 0.f, 1, false);
    // The score is read first because achiveTarget changes it: once it finds the targets met, it
    // lifts a lower score to 1000.
    EXPECT_LT(s->getScore(), 1000);
    EXPECT_TRUE(s->achiveTarget());
    EXPECT_EQ(s->getScore(), 1000) << "met targets raise the score to the first star";
    EXPECT_FALSE(s->hud().litStars[0]);
}

TEST_F(LevelTest, FishCountUpAndDoubleFromDeerStageThree) {
    BackGround* s = open(config({{"target", list(nlohmann::json::array({O::fish, 10}))}}, 1002));
    TargetCounter& t = s->targets();
    // A fish target counts upwards from 0, so the 10 in the config does not appear as a remaining
    // count.
    EXPECT_EQ(t.find(O::fish)->num, 0);
    EXPECT_EQ(t.find(O::fish)->totalCount, 0);
    s->DecTarget(O::fish, Vec2(), nullptr, 0.f, 1, true);
    EXPECT_EQ(t.find(O::fish)->num, 1);
    s->_deerLevel = 3;
    s->DecTarget(O::fish, Vec2(), nullptr, 0.f, 1, true);
    // One fish before stage three adds 1 and one at stage three adds 2, which makes 3.
    EXPECT_EQ(t.find(O::fish)->num, 3);
    EXPECT_FALSE(s->achiveTarget()) << "tournament boards never end by targets";
}

TEST_F(LevelTest, FishDropsLeaveOneEveryTenthOfASecond) {
    BackGround* s = open(config({}, 1002));
    ASSERT_NE(s->_bottle, nullptr);
    s->setEnableCollect(false);
    s->collectFish(Vec2(50, 50));
    // While collecting is off a drop is discarded, not queued for later.
    EXPECT_TRUE(s->_fishArray.empty());
    s->setEnableCollect(true);
    for (int i = 0; i < 10; ++i) s->collectFish(Vec2(50, 50));
    frames(1);
    EXPECT_EQ(s->_fishArray.size(), 9u) << "the first leaves in the next frame";
    seconds(0.5);
    // At one per tenth of a second, 0.5 seconds takes about five of the nine; the bound leaves
    // room for one more.
    EXPECT_GE(s->_fishArray.size(), 3u);
    seconds(0.8);
    EXPECT_TRUE(s->_fishArray.empty()) << s->_fishArray.size() << " time " << s->_time;
}

}  // namespace
}  // namespace vex::test

namespace vex::test {
namespace {

// The back key and the pause button pause; the button is ignored while a
// boost is armed or a pause popup is open.
TEST_F(LevelTest, BackKeyAndPauseButtonPause) {
    BackGround* s = open(config({}));
    ASSERT_TRUE(settle());
    customManager().addToolGray();
    // The point is the button's centre in its own space, so the button converts it, not its
    // parent.
    Vec2 p = s->hud().pauseButton->convertToWorldSpace(Vec2(s->hud().pauseButton->getContentSize().width / 2,
                                                           s->hud().pauseButton->getContentSize().height / 2));
    tap(p.x, p.y);
    seconds(0.3);
    EXPECT_EQ(s->state, BackGround::start) << "ignored while the boost curtain is up";
    customManager().removeToolGray();
    tap(p.x, p.y);
    seconds(0.3);
    EXPECT_EQ(s->state, BackGround::pause);
    EXPECT_NE(customManager().getLayerByTag(ConstantsManager::layerPause), nullptr);
    backKey();  // the popup takes the key first
    seconds(1.0);
    EXPECT_EQ(customManager().getLayerByTag(ConstantsManager::layerPause), nullptr);
    // Puts the board back in play so that the second back key meets a running level with no popup
    // over it.
    s->resume();
    EXPECT_EQ(s->state, BackGround::start);
    backKey();
    EXPECT_EQ(s->state, BackGround::pause);
    EXPECT_NE(customManager().getLayerByTag(ConstantsManager::layerPause), nullptr);
}

}  // namespace
}  // namespace vex::test
