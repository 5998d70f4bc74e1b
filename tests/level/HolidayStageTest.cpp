// The level screen's end test on a holiday board: a stage whose moves are
// spent begins the next stage with its moves and a board clear; a deer that
// escapes ends the board through the out-of-moves offer.
#include "LevelFixture.h"
#include "app/armatures/BaseNode.h"
#include "app/armatures/BaseNodeView.h"

namespace vex::test {
namespace {

class HolidayStageTest : public LevelTest {
protected:
    BackGround* start() {
        BackGround* s = open(config({{"width", 6},
                                     {"height", 6},
                                     {"target", list(nlohmann::json::array({30, 10}))},
                                     {"fallTypeAndProp", list(nlohmann::json::array({2, 25}), nlohmann::json::array({3, 25}),
                                                              nlohmann::json::array({4, 25}), nlohmann::json::array({5, 25}))}},
                                    2001));
        EXPECT_TRUE(settle());
        return s;
    }
    static int deerCount(LogicLayer& b) {
        int n = 0;
        for (int x = 0; x < b.width; ++x)
            for (int y = 0; y < b.height; ++y) n += b.obj({x, y}).isDeer();
        return n;
    }
    static bool swapOnce(LogicLayer& b, std::optional<int> avoidColumn = std::nullopt) {
        std::vector<std::pair<LevelCell, LevelCell>> moves;
        b.findMoves(moves);
        for (const auto& [a, c] : moves)
            if (!avoidColumn || (a.x != *avoidColumn && c.x != *avoidColumn)) return b.trySwap(a, c);
        return false;
    }
};

TEST_F(HolidayStageTest, SpentMovesBeginTheNextStageWithAClearAndItsDeer) {
    BackGround* s = start();
    ASSERT_TRUE(s);
    LogicLayer& b = *s->LogicLayer;
    EXPECT_EQ(s->getDeerLevel(), 1);
    EXPECT_EQ(s->getMoveCount(), BackGround::DEER_MOVES[0]);
    EXPECT_GT(deerCount(b), 0);
    s->hud().moveCount = 1.f;
    ASSERT_TRUE(swapOnce(b));
    ASSERT_TRUE(settle());
    EXPECT_EQ(s->getDeerLevel(), 2);
    EXPECT_EQ(s->getMoveCount(), BackGround::DEER_MOVES[1]);
    EXPECT_TRUE(s->isHatAddable());
    EXPECT_FALSE(b.isDeerDead());
    // The clear took every deer; the new stage places two.
    EXPECT_EQ(deerCount(b), 2);
    for (int x = 0; x < b.width; ++x)
        for (int y = 1; y < b.height; ++y) EXPECT_FALSE(b.obj({x, y}).isDeer()) << x << "," << y;
}

TEST_F(HolidayStageTest, FromStageThreeNewDeerCarryTheDoubleClimbMark) {
    BackGround* s = start();
    ASSERT_TRUE(s);
    LogicLayer& b = *s->LogicLayer;
    for (int stage : {2, 3}) {
        SCOPED_TRACE(stage);
        for (int x = 0; x < b.width; ++x)
            for (int y = 0; y < b.height; ++y) b.obj({x, y})._isDeer = false;
        s->_deerLevel = stage;
        ASSERT_GT(b.changeDeer(), 0.f);
        int marked = 0, deer = 0;
        for (int x = 0; x < b.width; ++x) {
            const StructObjInfo& p = b.obj({x, 0});
            if (!p.isDeer()) continue;
            ++deer;
            auto* view = dynamic_cast<BaseNodeView*>(p.obj.get());
            ASSERT_TRUE(view);
            marked += view->baseNode()->getDoubleMark() != nullptr;
        }
        EXPECT_EQ(deer, stage);
        EXPECT_EQ(marked, stage >= 3 ? stage : 0);
    }
}

TEST_F(HolidayStageTest, AnEscapedDeerEndsTheBoardThroughTheOffer) {
    BackGround* s = start();
    ASSERT_TRUE(s);
    LogicLayer& b = *s->LogicLayer;
    b.obj({0, b.height - 1}).changeToDeer(false);
    ASSERT_TRUE(swapOnce(b, 0));
    bool offered = false;
    for (int i = 0; i < 60 * 30 && !offered; ++i) {
        frames(1);
        offered = b._gameState == GameState::waitEndBuy;
    }
    EXPECT_TRUE(offered) << GameState::name(b._gameState);
    EXPECT_TRUE(b.isDeerDead());
    EXPECT_TRUE(s->isGameOver());
}

}  // namespace
}  // namespace vex::test
