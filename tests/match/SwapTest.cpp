// Swap input and resolution: a swap without a match goes back for free, a
// fence bumps and the same touch may still swap elsewhere, the gate values.
#include "match/MatchFixture.h"

#include "app/board/BoardSwap.h"
#include "app/define/AudioType.h"
#include "support/BoardProbe.h"

namespace vex::test {

TEST_F(MatchTest, SwapWithoutMatchGoesBackAndCostsNoMove) {
    build({"-----", "-----", "-----", "-----", "-----"});
    const std::string before = board->toText();
    StructObjInfo* a = &at(1, 1);
    ASSERT_TRUE(board->trySwap({1, 1}, {2, 1}));
    EXPECT_FALSE(host.input);
    EXPECT_EQ(&at(2, 1), a);  // exchanged at once
    // A second drag in the same touch does nothing.
    board->swaps().drag({2, 1}, {2, 2});
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(board->toText(), before);
    EXPECT_EQ(&at(1, 1), a);
    EXPECT_EQ(host.moves, 20);
    EXPECT_LE(probe(board)._checkCounter, 5.f);  // counting down to the hint
    EXPECT_GT(probe(board)._checkCounter, 4.5f);
    EXPECT_EQ(host.audioCount(AudioType::move), 2);
    EXPECT_TRUE(host.input);
}

TEST_F(MatchTest, SwapBackTurnsInputOnAfterItsPause) {
    build({"-----", "-----", "-----", "-----", "-----"});
    ASSERT_TRUE(board->trySwap({1, 1}, {2, 1}));
    // 0.16 s to the resolution, then 0.11 s to input.
    frames(10);
    EXPECT_FALSE(host.input);
    frames(6);
    EXPECT_FALSE(host.input);
    frames(1);
    EXPECT_TRUE(host.input);
}

TEST_F(MatchTest, FenceBumpsThenTheSameTouchSwapsElsewhere) {
    build({"-----", "-----", "--1--", "11-1-", "--1--"}, true,
          [](LogicLayer& b) { b.setGround(O::line, 2, {1, 1}); });  // right of (1,1)
    const std::string before = board->toText();
    EXPECT_FALSE(board->trySwap({2, 1}, {1, 1}));  // blocked by the fence
    EXPECT_EQ(board->toText(), before);
    EXPECT_FALSE(host.input);
    EXPECT_TRUE(probe(board)._enableMove);
    frames(13);
    EXPECT_FALSE(host.input);
    frames(2);
    EXPECT_TRUE(host.input);
    // Same touch: the drag goes on to another side neighbour.
    board->swaps().drag({2, 1}, {3, 1});
    EXPECT_FALSE(probe(board)._enableMove);
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(host.moves, 19);
}

TEST_F(MatchTest, MatchedSwapOpensTheGateAtPointThree) {
    build({"-----", "-----", "-----", "-----", "11-1-"}, true);
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    // The dragged piece ends the row of three; resolution 0.16 s later.
    int frame = 0;
    while (probe(board)._matchType == MatchType::notMatch && frame < 30) frames(1), ++frame;
    ASSERT_EQ(probe(board)._matchType, MatchType::normalMatch);
    frames(1);
    EXPECT_NEAR(probe(board)._enableFill, 0.3f - DT, 1e-4);
    EXPECT_EQ(host.moves, 19);
    EXPECT_EQ(probe(board)._checkCounter, 999.f);
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(probe(board)._enableFill, LogicLayer::GATE_SETTLED);
    EXPECT_EQ(probe(board)._checkCounter, 4.f);
}

TEST_F(MatchTest, DragOntoAHoleOrAnImmovablePieceDoesNothing) {
    build({"-----", "-----", "-----", "-#C--", "-----"});
    EXPECT_FALSE(board->trySwap({0, 1}, {1, 1}));
    EXPECT_FALSE(board->trySwap({3, 1}, {2, 1}));
    EXPECT_FALSE(board->trySwap({0, 0}, {1, 1}));  // diagonal
    EXPECT_FALSE(board->trySwap({4, 0}, {5, 0}));  // off the board
    EXPECT_TRUE(host.input);
}

TEST_F(MatchTest, SpecialsSwappedPendAsACombination) {
    build({"-----", "-----", "-----", "-----", "-----"});
    at(1, 1).setArrowType(1);
    at(2, 1).setArrowType(2);
    ASSERT_TRUE(board->twoPointMatch({1, 1}, {2, 1}));
    EXPECT_EQ(probe(board)._matchType, MatchType::lineAndLine);
    EXPECT_TRUE(host.scores.empty());  // no ordinary matches looked for
}

TEST_F(MatchTest, SwapReArmsDoneObstacleModes) {
    build({"-----", "-----", "-----", "-----", "G----"});
    ASSERT_EQ(probe(board)._mode.grass, ModeState::done);  // the first drop leaves them done
    board->trySwap({2, 2}, {3, 2});
    frames(11);
    EXPECT_EQ(probe(board)._mode.grass, ModeState::doing);
}

}  // namespace vex::test

namespace vex::test {

TEST_F(MatchTest, TouchDraggedIntoASideNeighbourSwaps) {
    build({"-----", "-----", "-----", "-----", "11-1-"});
    Director* d = Director::getInstance();
    const Vec2 from = board->cellCenter(3, 0);
    d->handleTouch(Director::TouchPhase::Began, 0, from);
    d->handleTouch(Director::TouchPhase::Moved, 0, from + Vec2(-10, 0));  // still in its cell
    EXPECT_TRUE(probe(board)._enableMove);
    d->handleTouch(Director::TouchPhase::Moved, 0, board->cellCenter(2, 0) + Vec2(0, 5));
    EXPECT_FALSE(probe(board)._enableMove);
    d->handleTouch(Director::TouchPhase::Ended, 0, board->cellCenter(2, 0));
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(host.moves, 19);
}

TEST_F(MatchTest, SetUpAgainDropsTheSwapInFlight) {
    build({"-----", "-----", "-----", "-----", "11-1-"});
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    board->setWidthAndHeight(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) board->setObstruct(filler(x, y), 0, {x, y}, true);
    board->initDir();
    board->initPositionInfo();
    frames(30);
    EXPECT_FALSE(board->swaps().pending());
    EXPECT_EQ(host.moves, 20);
}

}  // namespace vex::test
