// A tournament board on the real level screen: its water fills the pool, the
// board wins five moves and runs its pool road with the game's own water,
// pool and fish views; a drained bottle opens the water power show.
#include "LevelFixture.h"

#include "app/GameManager/ConstantsManager.h"
#include "app/define/ObsCollection.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "app/sprites/SpriteHost.h"
#include "app/sprites/poolSprite.h"
#include "app/sprites/waterSprite.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using O = ObsCollection;

nlohmann::json placed(int type, int count, int x, int y) {
    return nlohmann::json::array({{{"type", type}, {"count", count}}, {{"x", x}, {"y", y}}});
}

class TournamentBoardTest : public LevelTest {
protected:
    // A source beside the pool in the lower right, a pipe under rock beside
    // the source, and a fish in the middle; a level without a tutorial.
    BackGround* openBoard() {
        return open(config({{"target", list(nlohmann::json::array({O::fish, 3}))},
                            {"obstruct", list(placed(O::fish, 1, 2, 2))},
                            {"ground", list(placed(O::water, 2, 2, 1), placed(O::water, 1, 1, 1),
                                            placed(O::pool, 1, 3, 0))}},
                           1002));
    }
    template <class T>
    static int countOf(Node* root) {
        int n = dynamic_cast<T*>(root) ? 1 : 0;
        for (Node* c : root->getChildren()) n += countOf<T>(c);
        return n;
    }
};

TEST_F(TournamentBoardTest, FilledPoolWinsFiveMovesAndTakesTheBoardThroughItsRoad) {
    BackGround* s = openBoard();
    ASSERT_TRUE(s);
    LogicLayer* board = s->LogicLayer.get();
    ASSERT_EQ(s->getModeByLevel(), BackGround::TOURNAMENT);
    auto* source = dynamic_cast<waterSprite*>(engineNodeOf(board->pos({2, 1}).bub.get()));
    auto* rock = dynamic_cast<waterSprite*>(engineNodeOf(board->pos({1, 1}).bub.get()));
    auto* pool = dynamic_cast<poolSprite*>(engineNodeOf(board->pos({3, 0}).bub.get()));
    ASSERT_TRUE(source && rock && pool);
    const RefPtr<poolSprite> poolHeld(pool);
    frames(2);
    EXPECT_TRUE(source->isWater());
    EXPECT_EQ(rock->getState(), waterSprite::ROCK);
    EXPECT_EQ(pool->getState(), poolSprite::FILLED);

    // The first drop's settle ends a turn, which finds the pool filled.
    const int moves = s->getMoveCount();
    for (int i = 0; i < 60 * 30 && probe(board)._gameState != GameState::waitPool; ++i) frames(1);
    EXPECT_EQ(probe(board)._gameState, GameState::waitPool);
    EXPECT_EQ(s->getMoveCount(), moves + 5);
    EXPECT_NE(board->obj({2, 2}).type, O::fish);
    for (LevelCell c : {LevelCell{3, 0}, LevelCell{4, 0}, LevelCell{3, 1}, LevelCell{4, 1}}) {
        EXPECT_FALSE(board->pos(c)._isPool);
        EXPECT_TRUE(board->pos(c).isMovable());
    }
    seconds(3.0);
    EXPECT_FALSE(poolHeld->getParent());  // shrunk away with its shine
    // A run of one board has no next board: the same board plays on.
    EXPECT_EQ(s->LogicLayer.get(), board);
    EXPECT_EQ(probe(board)._gameState, GameState::start);
    EXPECT_TRUE(probe(board)._inputOn);
}

TEST_F(TournamentBoardTest, DrainedBottleOpensTheWaterPowerOverTheCurtain) {
    BackGround* s = openBoard();
    ASSERT_TRUE(s);
    EXPECT_FALSE(customManager().getLayerByTag(ConstantsManager::layerGrey));
    // The bottle's drain ends through the sprite host.
    SpriteHost::get().playWater();
    frames(1);
    EXPECT_TRUE(customManager().getLayerByTag(ConstantsManager::layerGrey));
    seconds(4.5);  // the show ends by itself and lowers the curtain
    EXPECT_FALSE(customManager().getLayerByTag(ConstantsManager::layerGrey));
}

}  // namespace
}  // namespace vex::test
