// The level screen's end test on a holiday board: a stage whose moves are
// spent begins the next stage with its moves and a board clear; a deer that
// escapes ends the board through the out-of-moves offer.
#include "LevelFixture.h"
#include "app/armatures/BaseNode.h"
#include "app/armatures/BaseNodeView.h"
#include "app/MyTool/NodeButton.h"
#include "app/layers/maskLayer.h"
#include "app/level/layerDeer.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

// Plays a live 6 by 6 board and checks how deer enter, climb, escape and carry over from one stage
// to the next. Tests plant or wipe deer flags directly, then call changeDeer themselves or make a
// real swap and let the board run its turn. New deer are expected in row 0 and escape past row
// getHeight() - 1, so the helpers count the bottom row apart from the whole board. The delay
// changeDeer returns also tells what it did: 0 when the guide took the turn, above 0 when deer
// were placed.
class HolidayStageTest : public LevelTest {
protected:
    // The board is settled before it is handed out, because callers plant deer and swap at once. A
    // failed settle is only recorded here, so the pointer still goes back and callers check it
    // themselves.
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
        for (int x = 0; x < b.getWidth(); ++x)
            for (int y = 0; y < b.getHeight(); ++y) n += b.obj({x, y}).isDeer();
        return n;
    }
    // Plays the first move found whose two cells both lie outside avoidColumn, and returns false
    // when there is none. With avoidColumn 0, a swap of (0,3) and (1,3) is skipped because one end
    // touches the column.
    static bool swapOnce(LogicLayer& b, std::optional<int> avoidColumn = std::nullopt) {
        std::vector<std::pair<LevelCell, LevelCell>> moves;
        b.findMoves(moves);
        for (const auto& [a, c] : moves)
            if (!avoidColumn || (a.x != *avoidColumn && c.x != *avoidColumn)) return b.trySwap(a, c);
        return false;
    }
    // Only the flag is written, so boards that opened with deer start a check from a known count
    // of zero.
    static void clearDeer(LogicLayer& b) {
        for (int x = 0; x < b.getWidth(); ++x)
            for (int y = 0; y < b.getHeight(); ++y) b.obj({x, y})._isDeer = false;
    }
    static int bottomDeer(LogicLayer& b) {
        int n = 0;
        for (int x = 0; x < b.getWidth(); ++x) n += b.obj({x, 0}).isDeer();
        return n;
    }
    // Only direct children of the board's node are counted, and a board without an engine node
    // counts as 0.
    static int masks(LogicLayer& b) {
        int n = 0;
        if (Node* board = engineNodeOf(b.boardView()))
            for (Node* c : board->getChildren()) n += dynamic_cast<maskLayer*>(c) != nullptr;
        return n;
    }
    // Null means no popup is open, which lets a test poll this frame by frame and use it again to
    // see that the popup closed.
    static layerDeer* deerPopup() {
        for (Node* c : running()->getChildren())
            if (auto* p = dynamic_cast<layerDeer*>(c)) return p;
        return nullptr;
    }
    // The assert leaves only this helper, so a caller goes on after a null button.
    static void press(NodeButton* button) {
        ASSERT_NE(button, nullptr);
        const Rect box = button->getBoundingBox();
        // getBoundingBox is in the parent's space, so the parent does the conversion to world
        // space.
        const Vec2 p = button->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
        tap(p.x, p.y);
        seconds(0.7);
        frames(2);
    }
};

// The guide points at a deer one climb or less from the top, once per player;
// no deer appear in the turn it shows.
TEST_F(HolidayStageTest, TheDeerGuideShowsOnceForADeerNearTheTop) {
    struct Case {
        const char* name;
        bool seenBefore;
        int climbsLeft;
        bool shows;
    };
    const Case cases[] = {
        {"one climb left", false, 1, true},
        {"on the top row", false, 0, true},
        {"two climbs left", false, 2, false},
        {"already seen", true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Showing the guide sets this player flag, so each case writes its own value or an earlier
        // case would decide it.
        UserData().getChristmasInfo().setGuided(c.seenBefore);
        BackGround* s = start();
        ASSERT_TRUE(s);
        LogicLayer& b = *s->LogicLayer;
        clearDeer(b);
        // On 6 rows, one climb left is row 4, none is row 5 and two is row 3.
        b.obj({2, b.getHeight() - 1 - c.climbsLeft}).changeToDeer(false);
        const float delay = b.changeDeer();
        EXPECT_EQ(masks(b), c.shows ? 1 : 0);
        EXPECT_EQ(UserData().getChristmasInfo().isGuided(), c.shows || c.seenBefore);
        EXPECT_FLOAT_EQ(delay, c.shows ? 0.f : 0.2f);
        EXPECT_EQ(bottomDeer(b), c.shows ? 0 : 1);
    }
}

TEST_F(HolidayStageTest, TheDeerGuideGoesAtATouchAndDoesNotComeBack) {
    UserData().getChristmasInfo().setGuided(false);
    BackGround* s = start();
    ASSERT_TRUE(s);
    LogicLayer& b = *s->LogicLayer;
    clearDeer(b);
    b.obj({2, b.getHeight() - 2}).changeToDeer(false);
    b.changeDeer();
    ASSERT_EQ(masks(b), 1);
    tap(5.f, 5.f);
    frames(2);
    EXPECT_EQ(masks(b), 0);
    // The next turn's deer appear as usual, with no second guide.
    EXPECT_FLOAT_EQ(b.changeDeer(), 0.2f);
    EXPECT_EQ(masks(b), 0);
    EXPECT_EQ(bottomDeer(b), 1);
}

TEST_F(HolidayStageTest, SpentMovesBeginTheNextStageWithAClearAndItsDeer) {
    BackGround* s = start();
    ASSERT_TRUE(s);
    LogicLayer& b = *s->LogicLayer;
    EXPECT_EQ(s->getDeerLevel(), 1);
    EXPECT_EQ(s->getMoveCount(), BackGround::DEER_MOVES[0]);
    EXPECT_GT(deerCount(b), 0);
    // With one move left, the single swap below spends the last one and triggers the end test.
    s->hud().moveCount = 1.f;
    ASSERT_TRUE(swapOnce(b));
    ASSERT_TRUE(settle());
    EXPECT_EQ(s->getDeerLevel(), 2);
    EXPECT_EQ(s->getMoveCount(), BackGround::DEER_MOVES[1]);
    EXPECT_TRUE(s->isHatAddable());
    EXPECT_FALSE(b.isDeerDead());
    // The clear took every deer; the new stage places two.
    EXPECT_EQ(deerCount(b), 2);
    for (int x = 0; x < b.getWidth(); ++x)
        for (int y = 1; y < b.getHeight(); ++y) EXPECT_FALSE(b.obj({x, y}).isDeer()) << x << "," << y;
}

TEST_F(HolidayStageTest, FromStageThreeNewDeerCarryTheDoubleClimbMark) {
    BackGround* s = start();
    ASSERT_TRUE(s);
    LogicLayer& b = *s->LogicLayer;
    for (int stage : {2, 3}) {
        SCOPED_TRACE(stage);
        for (int x = 0; x < b.getWidth(); ++x)
            for (int y = 0; y < b.getHeight(); ++y) b.obj({x, y})._isDeer = false;
        // The stage is set directly, so no moves have to be spent to reach it.
        s->_deerLevel = stage;
        ASSERT_GT(b.changeDeer(), 0.f);
        int marked = 0, deer = 0;
        for (int x = 0; x < b.getWidth(); ++x) {
            const StructObjInfo& p = b.obj({x, 0});
            if (!p.isDeer()) continue;
            ++deer;
            auto* view = dynamic_cast<BaseNodeView*>(p.obj.get());
            ASSERT_TRUE(view);
            // The mark belongs to the view's base node, not to the board cell, hence the cast
            // above.
            marked += view->baseNode()->getDoubleMark() != nullptr;
        }
        EXPECT_EQ(deer, stage);
        // Stage 2 gives two deer and no marks; stage 3 gives three deer, all marked.
        EXPECT_EQ(marked, stage >= 3 ? stage : 0);
    }
}

TEST_F(HolidayStageTest, AnEscapedDeerEndsTheBoardThroughTheOffer) {
    BackGround* s = start();
    ASSERT_TRUE(s);
    LogicLayer& b = *s->LogicLayer;
    // The deer stands on the top row, so its next climb leaves the board. The swap then avoids
    // column 0 to keep the move itself from touching it.
    b.obj({0, b.getHeight() - 1}).changeToDeer(false);
    ASSERT_TRUE(swapOnce(b, 0));
    // The deer popup comes first; the offer waits for it to close.
    for (int i = 0; i < 60 * 30 && !deerPopup(); ++i) frames(1);
    ASSERT_NE(deerPopup(), nullptr);
    seconds(1.0);
    EXPECT_NE(probe(b)._gameState, GameState::checkEndBuy);
    EXPECT_NE(probe(b)._gameState, GameState::waitEndBuy);
    press(deerPopup()->button(layerDeer::OK_TAG));
    EXPECT_EQ(deerPopup(), nullptr);
    bool offered = false;
    for (int i = 0; i < 60 * 30 && !offered; ++i) {
        // The state is read before a frame is stepped, so the loop stops on the very frame the
        // offer is up.
        offered = probe(b)._gameState == GameState::waitEndBuy;
        if (!offered) frames(1);
    }
    EXPECT_TRUE(offered) << GameState::name(probe(b)._gameState);
    EXPECT_TRUE(b.isDeerDead());
    EXPECT_TRUE(s->isGameOver());
}

}  // namespace
}  // namespace vex::test
