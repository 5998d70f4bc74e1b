// The turn end's road through its states: a plain turn, a reshuffle, a won
// level with its end bonus, a lost level and a board that cannot be reshuffled.
#include <algorithm>

#include "app/board/BoardSwap.h"
#include "match/MatchFixture.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

class StatesTest : public MatchTest {
protected:
    // The states passed through, each once per stay, over up to n frames.
    std::vector<int> road(int n, int until) {
        std::vector<int> out{probe(board)._gameState};
        for (int i = 0; i < n; ++i) {
            frames(1);
            if (probe(board)._gameState != out.back()) out.push_back(probe(board)._gameState);
            if (probe(board)._gameState == until && i > 0) break;
        }
        return out;
    }
    int count(const std::string& call) const { return int(std::count(host.calls.begin(), host.calls.end(), call)); }
    int scoresOf(int points) const {
        int n = 0;
        for (const Score& s : host.scores) n += s.points == points;
        return n;
    }
};

using G = GameState;

TEST_F(StatesTest, PlainTurnSearchesAndPlaysOn) {
    searchMoves = true;
    // A second move stands in column 4, out of the falling columns.
    build({"----2", "----2", "-----", "----2", "11-1-"});
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    // The settle sets checkAfterMatch and the machine leaves it in the same frame.
    const std::vector<int> expected = {G::start, G::checkAfterMatchDone, G::checkDeath, G::gameOverCheck, G::start};
    std::vector<int> got = road(600, G::gameOverCheck);
    frames(1);
    got.push_back(probe(board)._gameState);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(probe(board)._checkCounter, 4.f);
    EXPECT_TRUE(host.input);
}

TEST_F(StatesTest, DeadBoardIsReshuffledAndPlayGoesOn) {
    searchMoves = true;
    host.calls.clear();
    // Column 0 drops three cells; carrots refill it and no move is left.
    build({"x----", "x----", "1----", "4----", "1----", "1----"});
    ASSERT_TRUE(board->trySwap({0, 2}, {0, 3}));
    std::vector<int> got = road(900, G::waitRearrange);
    ASSERT_EQ(got.back(), G::waitRearrange);
    got = road(900, G::start);
    EXPECT_EQ(got, (std::vector<int>{G::waitRearrange, G::gameOverCheck, G::start}));
    EXPECT_EQ(count("showNoMove"), 1);
    EXPECT_FALSE(board->deathCheck(false));
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 6; ++y)
            if (O::isAnimal(type(x, y))) {
                EXPECT_FALSE(probe(board)._match.isAroundMatch({x, y})) << x << "," << y;
            }
    EXPECT_FALSE(board->isEndShown());
}

TEST_F(StatesTest, DeadBoardFoundAfterTheClearedPiecesFlightsIsReshuffled) {
    searchMoves = true;
    // The line under the holes and the fish it breaks leave four cells
    // nothing refills; the fish still flies to the counter when the turn's
    // search runs.
    build({"#####", "F2232", "-----", "-----", "-----"});
    ASSERT_TRUE(board->trySwap({3, 3}, {4, 3}));
    std::vector<int> got = road(900, G::waitRearrange);
    ASSERT_EQ(got.back(), G::waitRearrange) << "the board would wait for a move it does not offer";
    EXPECT_EQ(std::count(got.begin(), got.end(), G::checkDeath), 1);
    EXPECT_FALSE(host.input) << "no swap during the reshuffle";
    got = road(900, G::start);
    EXPECT_EQ(got.back(), G::start);
    EXPECT_EQ(count("showNoMove"), 1);
    EXPECT_FALSE(board->deathCheck(false));
    EXPECT_TRUE(host.input);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(type(x, 3), -1) << "column " << x << " stays empty";
    frames(300);
    EXPECT_EQ(probe(board)._gameState, G::start) << "one reshuffle only";
    EXPECT_EQ(count("showNoMove"), 1);
}

TEST_F(StatesTest, SwapBegunWhilePiecesFallIsPlayedOutBeforeTheTurnEnds) {
    searchMoves = true;
    // A dead board whose corner still waits for its piece; the player swaps
    // at each moment of the fall, and the swap makes no line.
    for (int wait = 0; wait <= 40; ++wait) {
        SCOPED_TRACE(wait);
        build({"----.", "-----", "-----", "-----", "-----"}, false);
        board->beganFall();
        probe(board)._gameState = G::start;
        frames(wait);
        if (board->isSettled()) break;
        ASSERT_TRUE(board->trySwap({0, 0}, {1, 0}));
        bool pendingAtReshuffle = false;
        for (int i = 0; i < 900 && probe(board)._gameState != G::waitRearrange; ++i) {
            frames(1);
            if (probe(board)._gameState == G::waitRearrange) pendingAtReshuffle = board->swaps().pending();
        }
        ASSERT_EQ(probe(board)._gameState, G::waitRearrange);
        EXPECT_FALSE(pendingAtReshuffle) << "the reshuffle waits for the swap to go back";
        ASSERT_EQ(road(900, G::start).back(), G::start);
        EXPECT_FALSE(board->deathCheck(false)) << "the reshuffled board keeps its move";
        EXPECT_TRUE(host.input);
    }
}

TEST_F(StatesTest, WonLevelPlaysTheEndBonusThenTheResultOnce) {
    build({"-----", "-----", "-----", "-----", "11-1-"});
    host.gameOver = true;
    host.victory = true;
    host.moves = 5;
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    std::vector<int> got = road(4000, G::finishGame);
    frames(60);
    for (int s : {G::checkBonus, G::bonusOver, G::checkRunBonus, G::bonusOverAgain, G::gameOver, G::finishGame})
        EXPECT_NE(std::find(got.begin(), got.end(), s), got.end()) << GameState::name(s);
    EXPECT_EQ(host.moves, 0);
    EXPECT_EQ(scoresOf(3000), 4);  // the swap spent one of the five
    EXPECT_EQ(count("showEndLayer"), 1);
    EXPECT_EQ(probe(board)._gameState, G::finishGame);
}

TEST_F(StatesTest, LostLevelOpensTheOfferAndEndsWhenItIsDeclined) {
    build({"-----", "-----", "-----", "-----", "11-1-"});
    host.gameOver = true;
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    std::vector<int> got = road(900, G::waitEndBuy);
    EXPECT_EQ(got.back(), G::waitEndBuy);
    EXPECT_EQ(count("addLayerEndBuy"), 0);
    frames(13);
    EXPECT_EQ(count("addLayerEndBuy"), 1);
    EXPECT_TRUE(host.input);
    board->endGame();
    frames(30);
    EXPECT_EQ(probe(board)._gameState, G::finishGame);
    EXPECT_EQ(count("showEndLayer"), 1);
}

TEST_F(StatesTest, BoughtMovesPlayOn) {
    build({"-----", "-----", "-----", "-----", "11-1-"});
    host.gameOver = true;
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    road(900, G::waitEndBuy);
    host.gameOver = false;
    board->continueLayer();
    EXPECT_EQ(probe(board)._gameState, G::start);
}

TEST_F(StatesTest, BoardThatCannotBeReshuffledEndsTheLevelForGood) {
    searchMoves = true;
    // No kind has three pieces: no shuffle can help.
    build({"xxxxx", "xx1xx", "x2xxx", "11-1x"});
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    frames(400);
    EXPECT_EQ(count("showEndLayer"), 1);
    EXPECT_TRUE(board->isEndShown());
    EXPECT_GT(host.moves, 0);
    // The level is over for the board, moves left or not.
    EXPECT_FALSE(board->trySwap({1, 2}, {2, 2}));
    probe(board)._gameState = G::gameOverCheck;
    frames(2);
    EXPECT_EQ(probe(board)._gameState, G::finishGame);
    EXPECT_EQ(count("showEndLayer"), 1);
}

}  // namespace
}  // namespace vex::test
