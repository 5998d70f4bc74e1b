// A board from a level file plays swaps to settled; the generated timings
// file holds the lengths the board runs with.
#include "match/MatchFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/MyTool/LevelConfig.h"
#include "app/MyTool/SpawnPool.h"
#include "app/board/BoardTimings.h"
#include "support/BoardProbe.h"

namespace vex::test {

namespace {
// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error, so the caller has to notice it.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Draws new pieces from the level's own pool, so the spawns and spawnFallback of ScriptedHost play
// no part. The draw uses the host's seeded generator, which makes a run repeatable.
class PoolHost : public ScriptedHost {
public:
    SpawnPool pool;
    int createObjType() override {
        ++spawned;
        return pool.draw(random);
    }
};
}  // namespace

TEST_F(MatchTest, LevelFilePlaysSwapsToSettled) {
    auto parsed = LevelDefinition::parse(readFile(std::filesystem::path(VEX_TEST_FIXTURES) / "levels/levelConfig_1.json"));
    ASSERT_TRUE(parsed.ok());
    LevelConfig config(parsed.definition, 1);
    PoolHost pooled;
    pooled.pool = SpawnPool(config.fallTypeAndProp);
    // Two spawn kinds: many seeds cascade until the hang guard; this one settles.
    pooled.random.seed(4);
    Random::getInstance().seed(1);  // the start reshuffle draws from the game's generator
    board = LogicLayer::create(&pooled);
    // DecTarget needs this link back to the board to delay a removal by its timing; without it the
    // removal callback would run at once.
    pooled.board = board.get();
    ASSERT_TRUE(board->setUpLevel(config));
    scene->addChild(board.get());
    EXPECT_EQ(board->getWidth(), config.width);
    EXPECT_EQ(board->getCarrotCount(), 1);
    board->beganFall();
    auto settled = [&] {
        // At 60 frames a second the limit is 100 seconds of play, so a board that never comes to
        // rest fails the test instead of blocking it.
        for (int i = 0; i < 6000; ++i) {
            frames(1);
            if (board->waitsForSwap()) return true;
        }
        return false;
    };
    ASSERT_TRUE(settled());
    std::vector<std::pair<LevelCell, LevelCell>> moves;
    int turns = 0;
    for (; turns < 5; ++turns) {
        board->findMoves(moves);
        // searchMoves is false in this test, so the fixture skips the turn end's move search and a
        // dead board is not reshuffled. An empty list can therefore occur, and it ends the loop
        // before turns is raised.
        if (moves.empty()) break;
        ASSERT_TRUE(board->trySwap(moves.front().first, moves.front().second));
        ASSERT_TRUE(settled()) << board->toText();
    }
    EXPECT_GT(turns, 0);
    // The 20 is the starting count of ScriptedHost, not a number read from the level. Each swap
    // costs one move, so five turns leave 15.
    EXPECT_EQ(pooled.moves, 20 - turns);
    // Holes stay holes.
    EXPECT_EQ(board->obj({0, 4}).type, O::stone);
}

TEST(BoardTimingsFile, GeneratedFileHoldsTheDefaults) {
    const auto path = std::filesystem::path(VEX_DATA_DIR) / "res/anim/board_timings.json";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    auto doc = nlohmann::json::parse(readFile(path));
    BoardTimings defaults;
    EXPECT_FLOAT_EQ(doc["removal"].get<float>(), defaults.removal);
    EXPECT_FLOAT_EQ(doc["removalSlow"].get<float>(), defaults.removalSlow);
    EXPECT_FLOAT_EQ(doc["paw"].get<float>(), defaults.paw);
    EXPECT_FLOAT_EQ(doc["hangSeconds"].get<float>(), defaults.hangSeconds);
    // Naming std::pair in the first entry fixes the element type for the brace-only entries after
    // it. A key absent from the file reads as null, and get<float>() then throws, so a renamed
    // timing fails the test too.
    for (auto [key, value] : {std::pair{"beam", defaults.beam}, {"crossShowEvent", defaults.crossShowEvent},
                              {"crossShowLength", defaults.crossShowLength}, {"sweepVanish", defaults.sweepVanish},
                              {"sweepStart", defaults.sweepStart}, {"sweepLength", defaults.sweepLength},
                              {"bonusStars", defaults.bonusStars}, {"bonusBanner", defaults.bonusBanner},
                              {"shovelEvent", defaults.shovelEvent}, {"ratJumpStart", defaults.ratJumpStart},
                              {"ratJumpEnd", defaults.ratJumpEnd}, {"grassMove", defaults.grassMove},
                              {"grassHide", defaults.grassHide}, {"grassLength", defaults.grassLength}})
        EXPECT_FLOAT_EQ(doc[key].get<float>(), value) << key;
}

// A level file played with the whole turn end to its result: won with the
// end bonus, or lost through the declined offer.
TEST_F(MatchTest, LevelFilePlaysToItsEndBothWays) {
    auto parsed = LevelDefinition::parse(readFile(std::filesystem::path(VEX_TEST_FIXTURES) / "levels/levelConfig_1.json"));
    ASSERT_TRUE(parsed.ok());
    LevelConfig config(parsed.definition, 1);
    // Has to be set before frames run: it stops the fixture from jumping over the checkDeath
    // state, so the board does its real move search at each turn end.
    searchMoves = true;
    // Both passes seed the two generators alike and choose moves by the same rule; the value that
    // sets them apart is the victory flag given before the third swap.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        PoolHost pooled;
        pooled.pool = SpawnPool(config.fallTypeAndProp);
        // The level spawns two kinds only: on many seeds a cascade never ends and
        // the hang guard ends the level; this one settles after every turn.
        pooled.random.seed(7);
        Random::getInstance().seed(1);  // the start reshuffle draws from the game's generator
        board = LogicLayer::create(&pooled);
        pooled.board = board.get();
        ASSERT_TRUE(board->setUpLevel(config));
        scene->addChild(board.get());
        board->beganFall();
        auto playOn = [&] {
            for (int i = 0; i < 6000; ++i) {
                frames(1);
                // The last turn ends in one of these two states and not in a wait for a swap, so
                // testing waitsForSwap alone would use up the frames and report a failure.
                if (probe(board)._gameState == GameState::finishGame || probe(board)._gameState == GameState::waitEndBuy)
                    return true;
                if (board->waitsForSwap()) return true;
            }
            return false;
        };
        ASSERT_TRUE(playOn());
        std::vector<std::pair<LevelCell, LevelCell>> moves;
        for (int turn = 0; turn < 3; ++turn) {
            board->findMoves(moves);
            ASSERT_FALSE(moves.empty()) << board->toText();
            // Set before the swap because the board asks the host about the end while that swap's
            // turn is played out. On turns 0 and 1 the answer is still no and play goes on.
            if (turn == 2) pooled.gameOver = true, pooled.victory = won;
            ASSERT_TRUE(board->trySwap(moves.front().first, moves.front().second));
            ASSERT_TRUE(playOn()) << board->toText();
        }
        // A lost game halts in waitEndBuy until the offer is answered; endGame declines it and
        // lets the board go on to finishGame.
        if (!won) {
            ASSERT_EQ(probe(board)._gameState, GameState::waitEndBuy);
            board->endGame();
        }
        for (int i = 0; i < 600 && probe(board)._gameState != GameState::finishGame; ++i) frames(1);
        // Half a second more after the end, so that a second showEndLayer would show up in the
        // count below.
        frames(30);
        EXPECT_EQ(probe(board)._gameState, GameState::finishGame);
        EXPECT_EQ(std::count(pooled.calls.begin(), pooled.calls.end(), "showEndLayer"), 1);
        if (won) {
            // Three swaps leave 17 of the 20 moves, and the end bonus must use up all of those.
            EXPECT_EQ(pooled.moves, 0);
        }
        // The board holds a pointer to pooled, which dies at the end of this pass, so the board is
        // taken off the scene and released first.
        scene->removeChild(board.get());
        board = nullptr;
    }
}

}  // namespace vex::test
