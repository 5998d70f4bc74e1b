// The frame loop: the hint timer, voice banners and the gate, settling and
// the turn end, the hang guard, the dump section, and replays by seed.
#include "match/MatchFixture.h"

#include <algorithm>

#include "app/define/AudioType.h"
#include "engine/core/runner/SceneDump.h"
#include "support/BoardProbe.h"

namespace vex::test {

// The edge case is a countdown that ends on exactly 0. It has to fire on the step down to 0,
// because a timer that merely stands at 0 means held, as the next test shows.
TEST_F(MatchTest, HintTimerFiresWhenItsCountdownLandsOnZero) {
    build({"-----", "-----", "-----", "-----", "-----"});
    probe(board)._checkCounter = 2.f * DT;  // two frames land exactly on 0
    frames(2);
    EXPECT_EQ(probe(board)._checkCounter, 8.f);  // fired; this board has no move, so it holds at 8
    frames(30);
    EXPECT_EQ(probe(board)._checkCounter, 8.f);
}

TEST_F(MatchTest, HintTimerSetToZeroOnPurposeStaysHeld) {
    build({"-----", "-----", "-----", "-----", "-----"});
    probe(board)._checkCounter = 0.f;
    frames(30);
    EXPECT_EQ(probe(board)._checkCounter, 0.f);
}

// 0.05 s are three frames at 60 per second, and the fourth allows for rounding. The move is (3,0)
// with (2,0), which lines up three in the bottom row; 9999 then keeps the hint from firing again.
TEST_F(MatchTest, HintTimerShowsAMoveAndHolds) {
    build({"-----", "-----", "-----", "-----", "11-1-"});
    probe(board)._checkCounter = 0.05f;
    frames(4);
    EXPECT_EQ(probe(board)._checkCounter, 9999.f);
}

// The match count of the turn is set by hand and read when gravity finds the board settled. Five
// gives the first banner, and the count returns to 0 so that the next settle does not play it
// again.
TEST_F(MatchTest, FiveMatchesOfATurnPlayTheFirstBannerAndHoldTheGate) {
    build({"-----", "-----", "-----", "-----", "-----"});
    probe(board)._fallTime = 5;
    probe(board)._enableFill = -1.f;  // gravity runs and finds the board settled
    frames(1);
    EXPECT_EQ(host.audioCount(AudioType::nice), 1);
    EXPECT_EQ(probe(board)._enableFill, LogicLayer::GATE_BANNER);
    EXPECT_EQ(probe(board)._fallTime, 0);
    // The banner keeps the gate at its own value for about 0.7 s: still held after 41 more frames,
    // handed over to the settled value by the 43rd.
    frames(41);
    EXPECT_EQ(probe(board)._enableFill, LogicLayer::GATE_BANNER);
    frames(2);
    EXPECT_EQ(probe(board)._enableFill, LogicLayer::GATE_SETTLED);
}

// One match below the first banner's limit: no sound, and the gate goes straight to the settled
// value in the same frame.
TEST_F(MatchTest, FourMatchesPlayNoBanner) {
    build({"-----", "-----", "-----", "-----", "-----"});
    probe(board)._fallTime = 4;
    probe(board)._enableFill = -1.f;
    frames(1);
    EXPECT_TRUE(host.audio.empty());
    EXPECT_EQ(probe(board)._enableFill, LogicLayer::GATE_SETTLED);
}

// A gate value written while the banner plays must go on counting down, and the banner's end must
// not overwrite it. The 60 frames cover both the 0.22 s and the banner's length.
TEST_F(MatchTest, GateGivenDuringABannerIsKept) {
    build({"-----", "-----", "-----", "-----", "-----"});
    probe(board)._fallTime = 6;
    probe(board)._enableFill = -1.f;
    frames(1);
    EXPECT_EQ(host.audioCount(AudioType::great), 1);
    probe(board)._enableFill = 0.22f;  // an obstacle's move
    frames(1);
    EXPECT_LT(probe(board)._enableFill, 0.22f);
    frames(60);
    EXPECT_EQ(probe(board)._enableFill, LogicLayer::GATE_SETTLED);  // its own settle, not the banner's
}

// The swap turns 11-1- into three in a row. After the settle the level goes on: state back to
// start, input open, and the hint timer restarted at 4.
TEST_F(MatchTest, SettledTurnAsksTheLevelScreenAndGoesOn) {
    build({"-----", "-----", "-----", "-----", "11-1-"});
    ASSERT_TRUE(swapAndSettle({3, 0}, {2, 0}));
    EXPECT_EQ(probe(board)._gameState, GameState::start);
    EXPECT_TRUE(host.input);
    EXPECT_EQ(probe(board)._checkCounter, 4.f);
    EXPECT_TRUE(probe(board)._enablePreSave);
}

TEST_F(MatchTest, LostLevelOpensTheOutOfMovesOffer) {
    build({"-----", "-----", "-----", "-----", "11-1-"});
    host.gameOver = true;
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    // Stops in the frame that reaches the offer's state, so the 13 frames below count from there;
    // 300 frames are the limit if it is never reached.
    for (int i = 0; i < 300 && probe(board)._gameState != GameState::waitEndBuy; ++i) frames(1);
    EXPECT_EQ(probe(board)._gameState, GameState::waitEndBuy);
    EXPECT_EQ(probe(board)._checkCounter, 999.f);
    frames(13);
    // Counts the calls instead of looking for one, since the offer and later the result must be
    // opened once and not again on following frames.
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "addLayerEndBuy"), 1);
    board->endGame();
    frames(20);
    EXPECT_EQ(probe(board)._gameState, GameState::finishGame);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "showEndLayer"), 1);
}

TEST_F(MatchTest, WonLevelShowsTheResult) {
    build({"-----", "-----", "-----", "-----", "11-1-"});
    host.gameOver = true;
    host.victory = true;
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    // The end bonus spends the moves left first.
    frames(3000);
    EXPECT_EQ(probe(board)._gameState, GameState::finishGame);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "showEndLayer"), 1);
}

// A settle outside the start state starts no turn-end sequence; the
// tournament waits move on after their pauses.
struct SettleCase {
    const char* name;
    int state;
    int framesBefore;  // the state is kept this long
    int framesAfter;   // and has moved on by then
    int next;
};
// The first two rows bracket a pause: waitIce is still kept after 70 frames and has moved on by
// 74. The last row checks a state that has no follow-up and stays as it is.
const SettleCase kSettles[] = {
    // changeLogic runs in the frame it is reached and ends in finishGame.
    {"waitPool", GameState::waitPool, 23, 26, GameState::finishGame},
    // clearPool likewise goes on to waitPool.
    {"waitIce", GameState::waitIce, 70, 74, GameState::waitPool},
    {"wait", GameState::wait, 120, 121, GameState::wait},
};

class SettleStates : public MatchTest, public ::testing::WithParamInterface<SettleCase> {};

// The state is forced and the gate set below 0, so the first frame already settles the board. That
// frame counts towards framesBefore, hence the minus 1 in the next step.
TEST_P(SettleStates, SettleOutsideTheStartState) {
    const SettleCase& c = GetParam();
    build({"---", "---", "---"});
    probe(board)._gameState = c.state;
    probe(board)._enableFill = -1.f;
    frames(1);
    EXPECT_EQ(probe(board)._enableFill, LogicLayer::GATE_SETTLED);
    frames(c.framesBefore - 1);
    EXPECT_EQ(probe(board)._gameState, c.state);
    frames(c.framesAfter - c.framesBefore);
    EXPECT_EQ(probe(board)._gameState, c.next);
}
// The case name becomes part of the test name, where GoogleTest accepts letters, digits and
// underscores, so names in the table need to be single words and unique.
INSTANTIATE_TEST_SUITE_P(States, SettleStates, ::testing::ValuesIn(kSettles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MatchTest, TurnThatNeverSettlesEndsTheLevel) {
    build({"-----", "-----", "-----", "-----", "-----"});
    // A piece held by nothing that never lets go keeps the board unsettled.
    at(2, 2).toSetOff = true;
    at(2, 2).setRemovable(false);
    probe(board)._enableFill = 0.f;
    // The guard's limit is in seconds and the loop counts frames at 60 per second; ten more cover
    // the truncation and the frames the ending itself takes.
    const int limit = static_cast<int>(board->timings().hangSeconds * 60.f) + 10;
    frames(limit);
    EXPECT_EQ(probe(board)._gameState, GameState::finishGame);
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "showEndLayer"), 1);
    // The guard must hand input back as well, or the screen would stay locked after the level has
    // ended.
    EXPECT_TRUE(host.input);
}

TEST_F(MatchTest, SceneDumpHasTheBoardSection) {
    // Rows are given from the top, so the hole is cell (0,0). The dump lists cells from the bottom
    // row up, index = y * 2 + x: (1,0) is cells[1] and (1,1) is cells[3].
    build({"--", "#-"}, true, [](LogicLayer& b) {
        b.setGround(O::bubble, 2, {1, 0});
        b.setGround(O::line, 2, {0, 1});
        b.setGround(O::spidernet, 1, {1, 1});
        b.setGround(O::streak, 3, {0, 1});  // on to cell (1, 1)
    });
    nlohmann::json d = SceneDump::dump();
    ASSERT_TRUE(d.contains("board"));
    const auto& b = d["board"];
    EXPECT_EQ(b["width"], 2);
    EXPECT_EQ(b["height"], 2);
    EXPECT_EQ(b["state"], "start");
    EXPECT_EQ(b["input"], true);
    EXPECT_EQ(b["moves"], 20);
    ASSERT_EQ(b["cells"].size(), 4u);
    EXPECT_EQ(b["cells"][0]["hole"], true);
    EXPECT_EQ(b["cells"][1]["grounds"]["bubble"], 2);
    EXPECT_EQ(b["cells"][2]["type"], filler(0, 1));
    EXPECT_EQ(b["cells"][2]["special"], 0);
    EXPECT_EQ(b["cells"][2]["count"], 1);
    EXPECT_EQ(b["cells"][2]["grounds"]["conveyor"], nlohmann::json::array({1, 1}));
    EXPECT_EQ(b["cells"][3]["locks"]["net"], 1);
    EXPECT_EQ(b["cells"][3]["x"], 1);
    EXPECT_EQ(b["cells"][3]["y"], 1);
    EXPECT_EQ(b["level"], 0);
    EXPECT_TRUE(b.contains("score"));
    ASSERT_EQ(b["fences"].size(), 1u);
    EXPECT_EQ(b["fences"][0]["vertical"], true);
    EXPECT_EQ(b["fences"][0]["hits"], 3);
    // The section must disappear together with the board, so the fixture's pointer is cleared and
    // the scene emptied before dumping again.
    board = nullptr;
    scene->removeAllChildren();
    EXPECT_FALSE(SceneDump::dump().contains("board"));
}

TEST_F(MatchTest, SameSeedSameSwapsSameBoard) {
    // Plays up to eight turns from a fresh host and returns the final board as text, with the
    // score through the pointer. Whatever differs between two runs must come from the seed.
    auto run = [&](uint64_t seed, long long* score) {
        host = ScriptedHost();
        host.spawnFallback = 0;
        host.random.seed(seed);
        build({"-------", "-------", "-------", "-------", "-------", "-------", "-------"});
        // The moves are picked with a generator of their own, so choosing one does not use up
        // numbers from the host's sequence that feeds the spawns.
        Random pick(seed + 1);
        std::vector<std::pair<LevelCell, LevelCell>> moves;
        // Random spawns give moves soon; the filler itself has none, so open it with one swap.
        at(0, 0).changeTo(O::cat);
        at(1, 0).changeTo(O::cat);
        at(3, 0).changeTo(O::cat);
        for (int turn = 0; turn < 8; ++turn) {
            board->findMoves(moves);
            if (moves.empty()) break;
            auto m = moves[pick.below(moves.size())];
            EXPECT_TRUE(swapAndSettle(m.first, m.second));
        }
        *score = host.score;
        return board->toText();
    };
    long long s1 = 0, s2 = 0, s3 = 0;
    const std::string a = run(11, &s1);
    const std::string b = run(11, &s2);
    const std::string c = run(12, &s3);
    EXPECT_EQ(a, b);
    EXPECT_EQ(s1, s2);
    // Rules out that the runs agree merely because no match was ever made.
    EXPECT_GT(s1, 0);
    // Board and score are joined, so the other seed has to differ in at least one of the two, not
    // in both.
    EXPECT_NE(a + std::to_string(s1), c + std::to_string(s3));
}

}  // namespace vex::test
