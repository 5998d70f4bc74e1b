// What boosts and powers do to the board.
#include <algorithm>
#include <set>

#include "engine/core/base/ErrorHandler.h"
#include "match/MatchFixture.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

// Builds small boards, applies one boost or board power and checks the cells, the gate and the
// input flag at set points in the game's time. Results that hold at once, such as a refused shovel
// or clearAll(), are checked straight after the call; timed effects are reached with frames(), at
// 60 frames a second. Powers that choose at random are run over fixed seeds, so a failing seed,
// printed with the message, can be replayed.
class BoostsTest : public MatchTest {
protected:
    void place(LevelCell c, int type, int arrow) { board->setObstruct(type, arrow, c, false); }
    int specials() {
        int n = 0;
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y) n += at(x, y).isSpecial();
        return n;
    }
};

TEST_F(BoostsTest, ShovelAcceptsAndRefusesByPiece) {
    struct Case {
        const char* name;
        char piece;
        bool accepted;
    };
    const Case cases[] = {{"animal", '1', true}, {"cabbage", 'C', true}, {"grass", 'G', true},
                          {"rat", 'R', true},    {"fish", 'F', true},    {"ice", 'I', true},
                          {"super", 'S', true},  {"stone", '#', false},  {"carrot", 'x', false},
                          {"changeBall", 'B', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string mid = "-----";
        // The middle string of five is y = 2 counted from either end, so the piece stands at (2,
        // 2), the cell the shovel is aimed at.
        mid[2] = c.piece;
        build({"-----", "-----", mid, "-----", "-----"});
        EXPECT_EQ(board->forceRemove(2, 2), c.accepted);
        EXPECT_TRUE(probe(board)._forceRemove);  // also when refused
    }
}

TEST_F(BoostsTest, ShovelTakesAnAnimalAtItsEventThenStopsInputAndOpensTheGate) {
    build({"-----", "-----", "--1--", "-----", "-----"});
    ASSERT_TRUE(board->forceRemove(2, 2));
    EXPECT_EQ(probe(board)._mode.checkcat, ModeState::doing);
    EXPECT_TRUE(at(2, 2).notNULL());
    frames(26);  // the shovel's event after 0.4 s, the hit in the next frame
    EXPECT_TRUE(at(2, 2).isNULL());
    frames(31);
    EXPECT_FALSE(host.input);
    // An upper bound, not an exact value, because the gate counts down and its start falls
    // somewhere inside the 31 frames just run.
    EXPECT_LE(probe(board)._enableFill, 0.15f);
}

TEST_F(BoostsTest, ShovelOnANettedAnimalTakesOneNetLayer) {
    build({"-----", "-----", "--1--", "-----", "-----"}, true,
          [](LogicLayer& b) { b.setGround(O::spidernet, 1, {2, 2}); });
    ASSERT_TRUE(board->forceRemove(2, 2));
    frames(30);
    EXPECT_TRUE(at(2, 2).notNULL());
    // The net had one layer, so the hit is used up on it: lockCount goes from 1 to 0 and the
    // animal under it stays.
    EXPECT_EQ(board->pos({2, 2}).lockCount, 0);
}

TEST_F(BoostsTest, ShovelOnALineSpecialSetsItOff) {
    build({"-----", "-----", "-----", "-----", "-----"});
    place({2, 2}, O::cat, 1);
    ASSERT_TRUE(board->forceRemove(2, 2));
    frames(30);
    // Arrow 1 is a line along the row, so the whole of y = 2 is emptied, not just the cell the
    // shovel hit.
    for (int x = 0; x < 5; ++x) EXPECT_TRUE(at(x, 2).isNULL()) << x;
}

TEST_F(BoostsTest, ShovelOnASuperStartsItsCollectorAndTurnsAChangeBallBesideIt) {
    build({"-----", "-----", "-SB--", "-----", "-----"});
    ASSERT_TRUE(board->forceRemove(1, 2));
    frames(27);
    // The collector is registered about 0.45 s after the call; the ball at (2, 2) needs a few more
    // frames to turn, hence the second wait.
    EXPECT_EQ(probe(board)._superKey.size(), 1u);
    frames(3);
    EXPECT_EQ(type(2, 2), O::special);
}

TEST_F(BoostsTest, ArrowPairWithTwoPlainAnimalsTurnsBoth) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Random::getInstance().seed(seed);
        // Just two plain animals, at (0, 1) and (2, 1), stand among carrots, so both must be
        // picked whatever the seed; the seed can only change what each turns into.
        build({"xxx", "1x2", "xxx"});
        board->initTwo(Vec2());
        EXPECT_EQ(specials(), 2) << seed;
        EXPECT_TRUE(at(0, 1).isCross() || at(2, 1).isCross());
    }
}

TEST_F(BoostsTest, ArrowPairWithFewerThanTwoReportsAndChangesNothing) {
    build({"xxx", "1xx", "xxx"});
    // The report count is shared by the whole test program, so the test compares it with its value
    // before the call instead of with zero.
    const int before = ErrorHandler::reportedCount();
    board->initTwo(Vec2());
    EXPECT_EQ(ErrorHandler::reportedCount(), before + 1);
    EXPECT_EQ(specials(), 0);
}

TEST_F(BoostsTest, ClearAllEndsOnPiecesNoHitTakes) {
    // A carrot, a changeBall and a two-layer cabbage: the pass finishes.
    build({"x-B", "-C-", "---"});
    host.scores.clear();
    board->clearAll();
    EXPECT_EQ(type(0, 2), O::carrot);
    EXPECT_EQ(type(2, 2), O::changeBall);
    EXPECT_TRUE(at(1, 1).isNULL());  // both cabbage layers
    EXPECT_FALSE(host.input);
    // Exact equality works here because no frame has run since clearAll() set the gate.
    EXPECT_EQ(probe(board)._enableFill, 0.5f);
}

TEST_F(BoostsTest, ClearAllTakesTheAnimalAndOneMoreBubbleLayer) {
    build({"---", "---", "---"}, true, [](LogicLayer& b) { b.setGround(O::bubble, 2, {1, 1}); });
    board->clearAll();
    // Two layers were set and none is left, so a single call reaches the floor twice.
    EXPECT_EQ(board->pos({1, 1}).backCount, 0);
}

TEST_F(BoostsTest, AllSpecialTurnsTheCentreAtOnceAndTheCornersAfterFourRings) {
    build(std::vector<std::string>(9, "---------"));
    board->allSpecial();
    EXPECT_TRUE(at(4, 4).isSpecial());
    EXPECT_FALSE(at(0, 0).isSpecial());
    // The corner is four rings from the centre of a 9 x 9 board. It is still plain after 23 frames
    // (0.38 s) and special after 26 (0.43 s).
    frames(23);
    EXPECT_FALSE(at(0, 0).isSpecial());
    frames(3);
    EXPECT_TRUE(at(0, 0).isSpecial());
    EXPECT_TRUE(at(8, 8).isSpecial());
    EXPECT_FALSE(at(0, 0).isSuper());
}

TEST_F(BoostsTest, RandomInAreaGivesDistinctNumbers) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::getInstance().seed(seed);
        std::vector<int> v = LogicLayer::getRandomInArea(3, 3);
        // The order is random, so the list is sorted first; three numbers out of three must then
        // be exactly 1, 2, 3.
        std::sort(v.begin(), v.end());
        EXPECT_EQ(v, (std::vector<int>{1, 2, 3}));
        std::vector<int> w = LogicLayer::getRandomInArea(9, 3);
        EXPECT_EQ(std::set<int>(w.begin(), w.end()).size(), 3u);
    }
    // Asking for five numbers out of two gives two, not repeats and not an endless search for
    // more.
    EXPECT_EQ(LogicLayer::getRandomInArea(2, 5).size(), 2u);
}

TEST_F(BoostsTest, RearrangeBoostOnADeadBoardGivesTheListenerBack) {
    build({"xxx", "1x2", "xxx"});
    ASSERT_TRUE(board->touchListener());
    // One cat and one dog can never form a line, so the rearrange fails with -1; the listener must
    // still be enabled, or the player could not touch the board again.
    EXPECT_EQ(board->reArrange(LogicLayer::REARRANGE_BOOST), -1);
    EXPECT_TRUE(board->touchListener()->isEnabled());
}

}  // namespace
}  // namespace vex::test
