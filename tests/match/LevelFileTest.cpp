// A board from a level file plays swaps to settled; the generated timings
// file holds the lengths the board runs with.
#include "match/MatchFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/MyTool/LevelConfig.h"
#include "app/MyTool/SpawnPool.h"
#include "app/board/BoardTimings.h"

namespace vex::test {

namespace {
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    pooled.random.seed(5);
    board = LogicLayer::create(&pooled);
    pooled.board = board.get();
    board->applyLevel(config);
    scene->addChild(board.get());
    EXPECT_EQ(board->width, config.width);
    EXPECT_EQ(board->getCarrotCount(), 1);
    board->beganFall();
    auto settled = [&] {
        for (int i = 0; i < 6000; ++i) {
            frames(1);
            if (board->isSettled() && board->_gameState == GameState::start && pooled.input) return true;
        }
        return false;
    };
    ASSERT_TRUE(settled());
    std::vector<std::pair<LevelCell, LevelCell>> moves;
    int turns = 0;
    for (; turns < 5; ++turns) {
        board->findMoves(moves);
        if (moves.empty()) break;
        ASSERT_TRUE(board->trySwap(moves.front().first, moves.front().second));
        ASSERT_TRUE(settled()) << board->toText();
    }
    EXPECT_GT(turns, 0);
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
}

}  // namespace vex::test
