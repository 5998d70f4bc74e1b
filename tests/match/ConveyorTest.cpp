// Conveyor loops carrying their cells' contents one step a turn.
#include <cmath>
#include <map>

#include "MatchFixture.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using Loop = std::vector<LevelCell>;

// Builds boards with closed conveyor loops and checks what one move does to pieces, floors, views
// and the match that follows. loops() links the cells through the build callback, and move()
// starts a single step without a turn around it. Contents change cells within that call, while the
// streak mode stays at wait until frames have played out the slide; only then is the board matched
// again. Pieces and cells are compared by address, which tells a moved piece from a new one of the
// same type.
bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f; }

class ConveyorTest : public MatchTest {
protected:
    // Each loop's cells link to the next one, the last back to the first.
    static std::function<void(LogicLayer&)> loops(std::vector<Loop> all,
                                                  std::function<void(LogicLayer&)> more = {}) {
        // Both arguments are captured by value, so the returned callback stays valid after the
        // caller's temporary lists are gone.
        return [all, more](LogicLayer& b) {
            for (const Loop& loop : all)
                for (size_t i = 0; i < loop.size(); ++i) {
                    const LevelCell next = loop[(i + 1) % loop.size()];
                    // The link is stored as one number, x + y * width: on a board 4 wide the next
                    // cell (2, 1) is 2 + 1 x 4 = 6. The width must come from the board being
                    // built.
                    b.setGround(O::streak, next.x + next.y * b.getWidth(), loop[i]);
                }
            if (more) more(b);
        };
    }
    // Runs the move alone, as the obstacle step starts it.
    void move() {
        // The mode must be wait before the move, as the tests read its change to done as the end
        // of the slide.
        probe(board)._mode.streak = ModeState::wait;
        probe(board)._conveyor.moveStreak();
    }
    Vec2 centre(LevelCell c) { return board->cellCenter(c.x, c.y); }
};

struct LoopCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Loop> loops;
};

TEST_F(ConveyorTest, EveryLoopCarriesItsPiecesOneCellForward) {
    const LoopCase cases[] = {
        {"a loop of two cells swaps them", {"x12x"}, {{{1, 0}, {2, 0}}}},
        {"a square loop turns by one", {"x21x", "x34x"}, {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}}},
        {"a loop with a jump link back", {"123x"}, {{{0, 0}, {1, 0}, {2, 0}}}},
        {"two separate loops in one move", {"12x34", "xxxxx"}, {{{0, 1}, {1, 1}}, {{3, 1}, {4, 1}, {4, 0}, {3, 0}}}},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.rows, true, loops(c.loops));
        // Remembers which piece object stood in each cell. Types would not do, since several cells
        // hold carrots.
        std::map<std::pair<int, int>, StructObjInfo*> before;
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y) before[{x, y}] = &at(x, y);
        move();
        std::map<std::pair<int, int>, bool> onLoop;
        for (const Loop& loop : c.loops)
            for (LevelCell cell : loop) onLoop[{cell.x, cell.y}] = true;
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y)
                if (!onLoop[std::make_pair(x, y)]) {
                    // make_pair is needed inside the macro: a comma within braces would be read as
                    // the start of another macro argument.
                    EXPECT_EQ(&at(x, y), before[std::make_pair(x, y)]) << "off the loop " << x << "," << y;
                }
        for (const Loop& loop : c.loops)
            for (size_t i = 0; i < loop.size(); ++i) {
                // The last cell wraps to the first. In the loop of three, i = 2 gives (2 + 1) % 3
                // = 0, so the piece at (2, 0) goes to (0, 0) though the two cells do not touch.
                const LevelCell from = loop[i], to = loop[(i + 1) % loop.size()];
                StructObjInfo& moved = at(to.x, to.y);
                EXPECT_EQ(&moved, before[std::make_pair(from.x, from.y)]) << from.x << "," << from.y;
                // The piece carries its own cell number, which must follow the move; otherwise the
                // piece and the board would disagree about where it is.
                EXPECT_EQ(moved.getId().x, to.x);
                EXPECT_EQ(moved.getId().y, to.y);
                // The view slid into its new cell, across a jump link too.
                ASSERT_TRUE(moved.obj);
                EXPECT_TRUE(near(moved.obj->getPosition(), centre(to))) << to.x << "," << to.y;
            }
        EXPECT_EQ(probe(board)._mode.streak, ModeState::wait);
        // One second is longer than the slide, so the mode must have reached done by then.
        frames(60);
        EXPECT_EQ(probe(board)._mode.streak, ModeState::done);
    }
}

TEST_F(ConveyorTest, FloorsAndLocksRideWithTheContentWhileExitsAndTilesStay) {
    build({"1x2x"}, true, loops({{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, [](LogicLayer& b) {
              b.setGround(O::bubble, 2, {0, 0});
              b.setGround(O::spidernet, 1, {1, 0});
              b.setGround(O::spidernetwhite, 2, {2, 0});
              b.setBox({3, 0});
          }));
    StructPosInfo* cells[4];
    BoardNodeViewPtr tiles[4];
    for (int x = 0; x < 4; ++x) {
        // These pointers name the cells, not their contents, so after the move the same pointers
        // show what each cell has received.
        cells[x] = &board->pos({x, 0});
        tiles[x] = cells[x]->_dirObj;
        ASSERT_TRUE(tiles[x]);
    }
    // The floor views are kept from before the move, to show that the views themselves travel and
    // are not made anew on the next cell.
    BoardNodeViewPtr bubble = cells[0]->bub, net = cells[1]->lock, web = cells[2]->spider;
    ASSERT_FALSE(cells[1]->isMovable());
    ASSERT_FALSE(cells[2]->isMovable());
    move();

    // Contents shift by one cell: the bubble goes from 0 to 1, the net from 1 to 2 and the web
    // from 2 to 3. Cell 3 had no floor, so cell 0 ends with none.
    EXPECT_EQ(cells[1]->backCount, 2);
    EXPECT_EQ(cells[1]->bub, bubble);
    EXPECT_EQ(cells[0]->backCount, 0);
    EXPECT_EQ(cells[2]->lockCount, 1);
    EXPECT_EQ(cells[2]->lock, net);
    EXPECT_EQ(cells[3]->spiderCount, 2);
    EXPECT_EQ(cells[3]->spider, web);
    EXPECT_TRUE(cells[3]->isLocked());
    // The netted piece stays immovable on its new cell; the cells it left are free.
    EXPECT_FALSE(cells[2]->isMovable());
    EXPECT_FALSE(cells[3]->isMovable());
    // Cell 1 held the net and must be freed when the net leaves. A lock left behind would hold the
    // next piece that comes there.
    EXPECT_TRUE(cells[0]->isMovable());
    EXPECT_TRUE(cells[1]->isMovable());
    EXPECT_FALSE(cells[1]->isLocked());
    // Floor views slide with their content.
    EXPECT_TRUE(near(bubble->getPosition(), centre({1, 0})));
    EXPECT_TRUE(near(net->getPosition(), centre({2, 0})));
    EXPECT_TRUE(near(web->getPosition(), centre({3, 0})));
    // Tiles, links and the exit belong to the cells.
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(cells[x]->_dirObj, tiles[x]);
        EXPECT_EQ(cells[x]->_next, &board->pos({(x + 1) % 4, 0}));
        // The exit stays at x = 3 while the carrot that stood on it moves on to x = 0.
        EXPECT_EQ(cells[x]->isBox(), x == 3);
        EXPECT_EQ(cells[x]->rowInfo, probe(board)._rowInfo[x][0].get());
    }
    // A carrot rides like any piece.
    EXPECT_EQ(type(2, 0), O::carrot);
    EXPECT_EQ(type(0, 0), O::carrot);
}

struct RematchCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<Loop> loops;
    bool matches;
};

TEST_F(ConveyorTest, TheBoardIsMatchedAgainWhenTheSlideEnds) {
    const RematchCase cases[] = {
        {"a line of three made by the move", {"x1x", "121"}, {{{1, 0}, {1, 1}}}, true},
        {"nothing in line", {"x2x", "131"}, {{{1, 0}, {1, 1}}}, false},
    };
    for (const RematchCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.rows, true, loops(c.loops));
        move();
        // The slide ends between frame 48 and frame 50, about 0.8 s. The checks on both sides of
        // that point show that matching waits for the end of the slide.
        frames(48);
        // Nothing is matched while the views slide.
        EXPECT_TRUE(host.scores.empty());
        EXPECT_EQ(probe(board)._mode.streak, ModeState::wait);
        EXPECT_EQ(probe(board)._enableFill, LogicLayer::GATE_SETTLED);
        frames(2);
        EXPECT_EQ(probe(board)._mode.streak, ModeState::done);
        // A match falls after 0.32 s; without one the board settles at once.
        EXPECT_FLOAT_EQ(probe(board)._enableFill, c.matches ? 0.32f : 0.1f);
        frames(120);
        EXPECT_TRUE(board->isSettled());
        int cats = 0;
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y) cats += type(x, y) == O::cat;
        // In the first case the upper cat drops between two others, 1 2 1 becomes 1 1 1, and all
        // three go. In the second a dog comes down, 1 3 1 becomes 1 2 1, and both cats stay.
        EXPECT_EQ(cats, c.matches ? 0 : 2);
        EXPECT_EQ(host.scores.empty(), !c.matches);
    }
}

TEST_F(ConveyorTest, MovesOnceInEachSwappedTurnAndNotAtTheFirstDrop) {
    // Swapping (2,0) with (3,0) lines up three cats; the loop is column 4.
    build({"-----", "-----", "----2", "11213"}, true, loops({{{4, 0}, {4, 1}}}));
    // The two cells hold different types, 3 below and 2 above, so an exchange can be seen.
    const int low = type(4, 0), high = type(4, 1);
    // Two seconds without a swap: the mode reaches done, but the loop has not carried anything.
    frames(120);
    EXPECT_EQ(type(4, 0), low);
    EXPECT_EQ(probe(board)._mode.streak, ModeState::done);
    ASSERT_TRUE(swapAndSettle({2, 0}, {3, 0}));
    // The loop has two cells, so a second move in the same turn would bring both pieces back;
    // finding them exchanged rules that out.
    EXPECT_EQ(type(4, 0), high);
    EXPECT_EQ(type(4, 1), low);
    EXPECT_EQ(probe(board)._mode.streak, ModeState::done);
}

}  // namespace
}  // namespace vex::test
