// The deer of a holiday board: appearing, climbing, escaping, the stage
// clear and the large deer above the board, on boards of nine and fewer rows.
#include <algorithm>
#include <cmath>
#include <optional>

#include "MatchFixture.h"
#include "app/board/BoardDeer.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using Cells = std::vector<LevelCell>;

// Each axis is compared on its own with a strict limit of 0.001, enough to absorb the float
// rounding of a view that was moved there step by step.
bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

// Common ground of the deer tests: lay out a board with carrots() or build(), mark deer with
// makeDeer(), start a move with climb() or a turn, then read the result back through deer() and
// the host's call log.
class DeerTest : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        host.levelKind = LevelServices::HOLIDAY;
    }
    // A board of carrots (which never match), `w` wide and `h` high, with a
    // dog at every given cell.
    void carrots(int w, int h, const Cells& dogs, const std::vector<LevelCell>& stones = {}) {
        // Rows are listed from the top while y counts from the bottom, so a cell goes to rows[h -
        // 1 - y]: with h = 5, y = 3 is rows[1]. Stones are written last and win over a dog on the
        // same cell. Cells must lie on the board, as nothing checks the indexes.
        std::vector<std::string> rows(h, std::string(w, 'x'));
        for (LevelCell c : dogs) rows[h - 1 - c.y][c.x] = '2';
        for (LevelCell c : stones) rows[h - 1 - c.y][c.x] = '#';
        build(rows);
    }
    // Marks pieces that are already there, so the board has to be built first; a later build needs
    // its deer marked again.
    void makeDeer(const Cells& cells) {
        for (LevelCell c : cells) at(c.x, c.y).changeToDeer(false);
    }
    // Lists columns from left to right and, inside a column, from the bottom up. Expected lists
    // must use this order: deer given as (2,0), (0,4) come back as (0,4), (2,0).
    Cells deer() {
        Cells out;
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y)
                if (at(x, y).isDeer()) out.push_back({x, y});
        return out;
    }
    // Puts the mode into its waiting state by hand, then starts the deer move without playing a
    // turn. The state turning to done later tells the test that the move has ended.
    void climb() {
        probe(board)._mode.deer = ModeState::wait;
        board->deer().checkDeer();
    }
    // Matches the whole recorded string, not a part of it, so "target 30" is not found when the
    // log holds "target 30 uncounted".
    bool called(const std::string& what) const {
        return std::find(host.calls.begin(), host.calls.end(), what) != host.calls.end();
    }
};

// The cells of `before` get a dog first and are then made deer. `after` must be in the order of
// deer(), and `escapes` decides both the expected end frame and whether the popup comes.
struct ClimbCase {
    const char* name;
    int height;
    int stage;
    Cells before;
    std::vector<LevelCell> stones;
    Cells after;
    bool escapes;
};

TEST_F(DeerTest, DeerClimbOrEscapeByStage) {
    // The top row is height - 1, so 8 or 4 here. Stage 3 takes a deer from y = 0 to 2 and from 6
    // to 8, while from 7 stage 4 has room for one step and ends on 8. A stone right above a deer
    // counts like the top row.
    const ClimbCase cases[] = {
        {"stage 1 climbs one cell", 9, 1, {{1, 0}}, {}, {{1, 1}}, false},
        {"two stacked deer both rise", 9, 2, {{1, 0}, {1, 1}}, {}, {{1, 1}, {1, 2}}, false},
        {"from stage 3 they climb twice", 9, 3, {{1, 0}}, {}, {{1, 2}}, false},
        {"stage 3, two below the top, reaches the top row", 9, 3, {{1, 6}}, {}, {{1, 8}}, false},
        {"stage 4, one below the top, stops on the top row", 9, 4, {{0, 7}}, {}, {{0, 8}}, false},
        {"on the top row it escapes", 9, 1, {{1, 8}}, {}, {{1, 8}}, true},
        {"five rows: one climb left", 5, 1, {{1, 3}}, {}, {{1, 4}}, false},
        {"five rows: stage 3 stops on the top row", 5, 3, {{2, 3}}, {}, {{2, 4}}, false},
        {"five rows: the top row escapes", 5, 2, {{0, 4}}, {}, {{0, 4}}, true},
        {"an escape holds every other climb", 5, 3, {{2, 0}, {0, 4}}, {}, {{0, 4}, {2, 0}}, true},
        {"under a stone that closes the column", 5, 1, {{1, 1}}, {{1, 2}}, {{1, 1}}, true},
    };
    for (const ClimbCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.deerLevel = c.stage;
        carrots(3, c.height, c.before, c.stones);
        makeDeer(c.before);
        climb();
        // No frame has run yet: the cells already hold the final layout when checkDeer() returns,
        // and what follows in the frames below is the movement of the views.
        EXPECT_EQ(deer(), c.after);
        EXPECT_EQ(board->isDeerDead(), c.escapes);
        // The move ends with its last step: the escape's jump, or the rematch after the climb.
        const int last = c.escapes ? 36 : 42;
        // Brackets the end of the move. A climb is still waiting after 41 frames and done after
        // 43, an escape after 35 and 37, which leaves a frame of slack for float rounding.
        frames(last - 1);
        EXPECT_EQ(probe(board)._mode.deer, ModeState::wait);
        frames(2);
        EXPECT_EQ(probe(board)._mode.deer, ModeState::done);
        if (!c.escapes) {
            // Gravity follows the rematch.
            EXPECT_GT(probe(board)._enableFill, 0.f);
            EXPECT_LE(probe(board)._enableFill, BoardDeer::FALL_AFTER_CLIMB);
            for (LevelCell d : c.after) EXPECT_TRUE(near(at(d.x, d.y).obj->getPosition(), board->cellCenter(d.x, d.y)));
        }
        // The end of the escape's jump is too early for the popup, since the large deer has to run
        // off first. The 300 frames below leave time for that, and after a climb they show that no
        // popup follows.
        EXPECT_EQ(called("addLayerDeer"), false);
        frames(300);
        EXPECT_EQ(called("addLayerDeer"), c.escapes);
    }
}

// Reaching the top row is not yet an escape: the first move takes the deer from y = 3 to 4 and
// leaves it alive, and the second finds it on the top row and lets it go.
TEST_F(DeerTest, ADeerOneClimbFromTheTopEscapesOnTheNextTurn) {
    carrots(3, 5, {{1, 3}});
    makeDeer({{1, 3}});
    climb();
    frames(60);
    EXPECT_FALSE(board->isDeerDead());
    EXPECT_EQ(deer(), (Cells{{1, 4}}));
    climb();
    EXPECT_TRUE(board->isDeerDead());
    EXPECT_EQ(deer(), (Cells{{1, 4}}));
}

// One call of changeDeer() on a two-row board. `already` holds deer marked beforehand, `before`
// may be empty and otherwise changes the board or host just ahead of the call, and `delay` is the
// expected return value.
struct PlaceCase {
    const char* name;
    const char* bottom;
    int stage;
    Cells already;
    std::function<void(LogicLayer&, ScriptedHost&)> before;
    int deerAfter;
    float delay;
    bool counting;  // target counting switched on
};

TEST_F(DeerTest, DeerAppearInTheBottomRow) {
    auto shovel = [](LogicLayer& b, ScriptedHost&) { probe(b)._forceRemove = true; };
    auto stageClear = [](LogicLayer& b, ScriptedHost&) {
        probe(b)._isClearAll = true;
        probe(b)._isDeerClear = true;
    };
    auto ordinary = [](LogicLayer&, ScriptedHost& h) { h.levelKind = LevelServices::ORDINARY; };
    // Stage 4 on "2S3" wants four deer but has three pieces, so all three are taken, the super
    // piece included. With nothing to take the delay is 0, yet counting is still switched on; the
    // refused turns leave it off.
    const PlaceCase cases[] = {
        {"stage 1 places one", "23452", 1, {}, {}, 1, BoardDeer::APPEAR_DELAY, true},
        {"stage 4 places four", "23452", 4, {}, {}, 4, BoardDeer::APPEAR_DELAY, true},
        {"a super piece only when the animals run out", "2S3", 4, {}, {}, 3, BoardDeer::APPEAR_DELAY, true},
        {"a deer taken again stays one deer", "23", 3, {{0, 0}}, {}, 2, BoardDeer::APPEAR_DELAY, true},
        {"nothing to take", "xxx", 2, {}, {}, 0, 0.f, true},
        {"not after a shovel turn", "23452", 2, {}, shovel, 0, 0.f, false},
        {"not at the end of a stage's turn", "23452", 2, {}, stageClear, 0, 0.f, false},
        {"not on another kind of board", "23452", 2, {}, ordinary, 0, 0.f, false},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.levelKind = LevelServices::HOLIDAY;
        host.deerLevel = c.stage;
        build({std::string(std::string(c.bottom).size(), 'x'), c.bottom});
        makeDeer(c.already);
        if (c.before) c.before(*board, host);
        // Cleared right before the call, so a true value afterwards comes from changeDeer()
        // itself. The two flags checked at the end must be down after the call, or they would also
        // block the next turn's deer.
        host.hatCounting = false;
        EXPECT_FLOAT_EQ(board->changeDeer(), c.delay);
        const Cells now = deer();
        EXPECT_EQ(static_cast<int>(now.size()), c.deerAfter);
        for (LevelCell d : now) EXPECT_EQ(d.y, 0);
        EXPECT_EQ(host.hatCounting, c.counting);
        EXPECT_FALSE(probe(board)._forceRemove);
        EXPECT_FALSE(probe(board)._isDeerClear);
    }
}

// In three rows the deer at y = 1 is one climb below the top row. The first call shows the guide
// and returns 0 without placing anything; the second places one deer in the bottom row, making
// two.
TEST_F(DeerTest, TheGuideTakesTheTurnOfADeerAboutToEscapeOnce) {
    host.deerGuideSeen = false;
    build({"xxx", "x2x", "232"});
    makeDeer({{1, 1}});
    EXPECT_FLOAT_EQ(board->changeDeer(), 0.f);
    EXPECT_TRUE(called("deer guide"));
    EXPECT_EQ(deer(), (Cells{{1, 1}}));
    // Emptied so that the check below sees the second call alone and not the guide logged by the
    // first.
    host.calls.clear();
    EXPECT_FLOAT_EQ(board->changeDeer(), BoardDeer::APPEAR_DELAY);
    EXPECT_FALSE(called("deer guide"));
    EXPECT_EQ(deer().size(), 2u);
}

// With a fourth row the same deer is two climbs from the top. Deer are placed as usual and the
// guide stays unseen, so it is still available for a later turn.
TEST_F(DeerTest, NoGuideWhileEveryDeerIsFarFromTheTop) {
    host.deerGuideSeen = false;
    build({"xxx", "xxx", "x2x", "232"});
    makeDeer({{1, 1}});
    EXPECT_FLOAT_EQ(board->changeDeer(), BoardDeer::APPEAR_DELAY);
    EXPECT_FALSE(host.deerGuideSeen);
}

struct TopCase {
    const char* name;
    int height;
    Cells deer;
    std::optional<LevelCell> top;
};

TEST_F(DeerTest, TheTopDeerIsTheOneNearestTheTop) {
    // A deer qualifies on the top row or one below it: y = 7 of nine rows does, y = 6 does not.
    // Among those the higher wins, then the smaller x.
    const TopCase cases[] = {
        {"one climb from the top", 9, {{1, 7}}, LevelCell{1, 7}},
        {"on the top row", 5, {{2, 4}}, LevelCell{2, 4}},
        {"two climbs away", 9, {{1, 6}}, std::nullopt},
        {"the leftmost on a tie", 5, {{2, 3}, {0, 3}}, LevelCell{0, 3}},
        {"the higher one wins", 5, {{0, 1}, {2, 4}}, LevelCell{2, 4}},
        {"the highest in its column", 5, {{1, 1}, {1, 3}}, LevelCell{1, 3}},
        {"no deer", 5, {}, std::nullopt},
    };
    for (const TopCase& c : cases) {
        SCOPED_TRACE(c.name);
        carrots(3, c.height, c.deer);
        makeDeer(c.deer);
        const std::optional<LevelCell> top = board->deer().getTopDeerGrid();
        // An assertion, because the comparison below dereferences both values and needs them to be
        // present together.
        ASSERT_EQ(top.has_value(), c.top.has_value());
        if (top) {
            EXPECT_EQ(*top, *c.top);
        }
    }
}

TEST_F(DeerTest, TheLargeDeerWaitsAboveTheTopRowAndFollowsTheHighestDeer) {
    carrots(5, 5, {{4, 0}});
    ASSERT_TRUE(probe(board)._curDeer);
    BoardNodeView& large = *probe(board)._curDeer;
    const Vec2 corner = board->cellCenter(0, 4);
    EXPECT_FLOAT_EQ(large.getPosition().y, corner.y + BoardDeer::LARGE_LIFT * host.screenScale());
    makeDeer({{4, 0}});
    const float x0 = large.getPosition().x;
    frames(1);
    // One cell every 0.3 s, facing the way it goes.
    EXPECT_NEAR(large.getPosition().x - x0, board->cellSize() / 0.3f * DT, 1e-3);
    EXPECT_FLOAT_EQ(large.getScaleX(), -BoardDeer::LARGE_SCALE);
    const float y0 = large.getPosition().y;
    // Even from column 0 the way to column 4 is four cells at 0.3 s, so 1.2 s or 72 frames; 120
    // leave time to arrive and turn.
    frames(120);
    EXPECT_NEAR(large.getPosition().x, board->cellCenter(4, 0).x, 1.f);
    EXPECT_FLOAT_EQ(large.getPosition().y, y0);

    // Standing over its deer it faces the middle column of this board.
    struct Facing {
        int column;
        float scaleX;
    };
    // A negative scale faces right. Column 1 is left of the middle column 2 and looks right,
    // column 3 looks left, and the middle itself keeps the positive scale.
    const Facing facing[] = {{1, -BoardDeer::LARGE_SCALE}, {3, BoardDeer::LARGE_SCALE}, {2, BoardDeer::LARGE_SCALE}};
    for (const Facing& f : facing) {
        SCOPED_TRACE(f.column);
        // The deer of the round before is unmarked first; otherwise two deer would share row 2 and
        // the one to follow would depend on the tie.
        for (LevelCell d : deer()) at(d.x, d.y)._isDeer = false;
        makeDeer({{f.column, 2}});
        frames(120);
        EXPECT_NEAR(large.getPosition().x, board->cellCenter(f.column, 0).x, 1.f);
        EXPECT_FLOAT_EQ(large.getScaleX(), f.scaleX);
    }
}

TEST_F(DeerTest, AfterAnEscapeTheLargeDeerRunsOffAndThePopupLeadsToTheOffer) {
    carrots(3, 5, {{2, 4}});
    makeDeer({{2, 4}});
    frames(120);
    const float x = probe(board)._curDeer->getPosition().x;
    climb();
    EXPECT_FALSE(probe(board)._enableDeerMove);
    EXPECT_FLOAT_EQ(probe(board)._curDeer->getScaleX(), -BoardDeer::LARGE_SCALE);
    // Off the right side at the pace it follows the deer.
    const float d = Director::getInstance()->getVisibleSize().width + BoardDeer::RUN_EXTRA - x;
    // The cast drops the fraction of a frame, so the popup is checked two frames before the
    // computed moment and two after it.
    const int runFrames = static_cast<int>(d / board->cellSize() * BoardDeer::CELL_SECONDS / DT);
    frames(runFrames - 2);
    EXPECT_FALSE(called("addLayerDeer"));
    frames(4);
    EXPECT_TRUE(called("addLayerDeer"));
    ASSERT_TRUE(host.deerPopupClose);
    host.deerPopupClose();
    EXPECT_EQ(probe(board)._gameState, GameState::checkEndBuy);
    // The top deer is no longer followed.
    EXPECT_FALSE(board->deer().getTopDeerGrid().has_value());
}

// Swapping (2,0) with (3,0) lines up three cats in the bottom row.
const std::vector<std::string> TURN_BOARD = {"-----", "-----", "-----", "1121-"};

// Stage 3 is where deer climb two cells in a turn, and the count must still be three, not six. The
// extra 120 frames show that nothing more is placed and that the new deer do not climb before the
// next turn.
TEST_F(DeerTest, EachTurnPlacesTheStagesDeerOnceEvenFromStageThree) {
    for (int stage : {1, 3}) {
        SCOPED_TRACE(stage);
        host.deerLevel = stage;
        build(TURN_BOARD);
        ASSERT_TRUE(deer().empty());
        ASSERT_TRUE(swapAndSettle({2, 0}, {3, 0}));
        EXPECT_EQ(static_cast<int>(deer().size()), stage);
        frames(120);
        EXPECT_EQ(static_cast<int>(deer().size()), stage);
        for (LevelCell d : deer()) EXPECT_EQ(d.y, 0);
        EXPECT_TRUE(host.input);
    }
}

TEST_F(DeerTest, AStageClearEmptiesTheBoardWithoutCountingHatsThenPlacesTheNewStage) {
    build(TURN_BOARD);
    makeDeer({{4, 2}});
    bool cleared = false;
    host.onGameOverAsked = [this, &cleared] {
        // The refilled board settles and may ask again, so the clear is started once; a repeat
        // would empty the board anew.
        if (cleared) return;
        cleared = true;
        host.deerLevel = 2;
        host.spawnFallback = 0;
        board->DeerClear();
    };
    ASSERT_TRUE(board->trySwap({2, 0}, {3, 0}));
    // Runs frame by frame and stops in the frame of the question, so that the 110 frames below are
    // counted from the clear's start: about 1.83 s, just short of the 2 s.
    for (int i = 0; i < 600 && !cleared; ++i) frames(1);
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(host.hatCounting);
    EXPECT_FALSE(host.input);
    // The climbed deer is still there until the clear, 2 s after the banner.
    frames(110);
    EXPECT_EQ(deer().size(), 1u);
    EXPECT_FALSE(host.input);
    ASSERT_TRUE(runUntilSettled());
    EXPECT_TRUE(called("target 30 uncounted"));
    EXPECT_FALSE(called("target 30"));
    EXPECT_TRUE(host.hatCounting);
    // Two deer, both in row 0, are the new stage's; the old one had been marked at y = 2 and went
    // with the clear.
    const Cells placed = deer();
    EXPECT_EQ(placed.size(), 2u);
    for (LevelCell d : placed) EXPECT_EQ(d.y, 0);
}

}  // namespace
}  // namespace vex::test
