// Over many turns of a shipped level with portals, removed pieces and their
// portal copies leave the piece layer and their armatures go back to the pools.
#include "LevelFixture.h"

#include "app/MyApp.h"
#include "app/armatures/BaseNode.h"
#include "app/level/LevelScript.h"
#include "app/sprites/BoardNodeAdapter.h"

namespace vex::test {
namespace {

class PieceRecyclingTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        appGlobals().gameApp = std::make_unique<MyApp>();  // the game has started
    }
    LevelScript::Frames run = [](uint64_t n) { frames(static_cast<int>(n)); };
};

TEST_F(PieceRecyclingTest, PieceLayerAndLentArmaturesStayBoundedOverManySwaps) {
    std::string why;
    ASSERT_TRUE(LevelScript::level("6", run, why)) << why;
    ASSERT_TRUE(settle());
    vex::LogicLayer& board = *level()->LogicLayer;
    Node* layer = engineNodeOf(board.white());
    ASSERT_NE(layer, nullptr);
    const size_t views = layer->getChildren().size();
    std::vector<std::pair<LevelCell, LevelCell>> moves;
    for (int turn = 1; turn <= 16; ++turn) {
        board.findMoves(moves);
        ASSERT_FALSE(moves.empty());
        ASSERT_TRUE(board.trySwap(moves.front().first, moves.front().second));
        ASSERT_TRUE(settle()) << "turn " << turn;
        size_t shown = 0;
        for (Node* c : layer->getChildren())
            if (auto* v = dynamic_cast<BaseNode*>(c)) shown += v->getContentArmature() != nullptr;
        EXPECT_EQ(layer->getChildren().size(), views) << "turn " << turn;
        EXPECT_EQ(armatureManager().lentOut(), shown) << "turn " << turn << ": every lent armature shows a piece";
    }
}

}  // namespace
}  // namespace vex::test
