// Obstacles on the level screen: a delivered carrot is counted and its cell
// refills once the carrot has flown; a web on a new cell is one more target.
#include "LevelFixture.h"

#include "app/board/BoardObstacles.h"
#include "app/define/ObsCollection.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using O = ObsCollection;

TEST_F(LevelTest, CarrotOnItsExitIsCountedAndItsCellRefills) {
    BackGround* s = open(config({{"target", list(nlohmann::json::array({O::carrot, 2}))},
                                 {"obstruct", list(nlohmann::json::array({{{"type", O::carrot}, {"count", 1}}, cell(2, 0)}))},
                                 {"box", list(cell(2, 0))}}));
    ASSERT_TRUE(settle()) << s->LogicLayer->toText();
    EXPECT_EQ(s->targets().find(O::carrot)->num, 1);
    // The cell refilled from above, and the carrot still owed came in at the top.
    const LogicLayer& board = *s->LogicLayer;
    EXPECT_EQ(board.getCarrotCount(), 1);
    EXPECT_EQ(board.obj({2, 4}).type, O::carrot);
    for (int x = 0; x < board.getWidth(); ++x)
        for (int y = 0; y < board.getHeight(); ++y) EXPECT_TRUE(board.obj({x, y}).notNULL()) << x << "," << y;
}

TEST_F(LevelTest, WebOnANewCellRaisesItsTarget) {
    BackGround* s = open(config({{"target", list(nlohmann::json::array({O::spidernetwhite, 1}))},
                                 {"ground", list(nlohmann::json::array({{{"type", O::spidernetwhite}, {"count", 2}}, cell(0, 0)}))}}));
    ASSERT_TRUE(settle());
    LogicLayer& board = *s->LogicLayer;
    probe(board)._mode.spidernet = ModeState::wait;
    board.obstacles().SpiderConquer();
    EXPECT_EQ(board.pos({1, 0}).spiderCount + board.pos({0, 1}).spiderCount, 1);
    EXPECT_EQ(s->targets().find(O::spidernetwhite)->num, 2);
}

}  // namespace
}  // namespace vex::test
