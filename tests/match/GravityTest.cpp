// Straight and diagonal falls, portals, spawns, the carried column queues,
// the first drop's gate and settling with cells nothing can reach.
#include "match/MatchFixture.h"

#include <cmath>
#include "support/BoardProbe.h"

namespace vex::test {

// The same three by three board is built twice, once with an empty cell in the middle and once
// full: the gate starts at 0.3 s with something to fill and at 0.1 s without.
TEST_F(MatchTest, FirstDropWaitsLongerWhenACellIsEmpty) {
    build({"---", "-.-", "---"}, false);
    board->beganFall();
    EXPECT_FLOAT_EQ(probe(board)._enableFill, 0.3f);
    build({"---", "---", "---"}, false);
    board->beganFall();
    EXPECT_FLOAT_EQ(probe(board)._enableFill, 0.1f);
}

TEST_F(MatchTest, StraightFallPassesOneCellInAQuarterSecond) {
    build({"---", "---", "-.-"}, false);
    // The pointer follows the piece, not the cell. When at(1, 0) returns this address, the piece
    // has been handed to the lower cell, even though its view is still on the way.
    StructObjInfo* falling = &at(1, 1);
    probe(board)._enableFill = -1.f;  // gravity at once
    int frame = 0;
    while (&at(1, 0) != falling && frame < 10) frames(1), ++frame;
    ASSERT_EQ(&at(1, 0), falling);
    int travel = 0;
    while (!falling->fillDone && travel < 60) frames(1), ++travel;
    // 1024 x 0.5 x t^2 = 32 units at t = 0.25 s: 15 frames, arriving in the 16th.
    EXPECT_GE(travel, 14);
    EXPECT_LE(travel, 16);
    ASSERT_TRUE(runUntilSettled());
    // Compared exactly: a landed piece is set onto the cell centre, so no rest of the last step
    // may remain.
    EXPECT_EQ(falling->getPosition().y, board->cellCenter(1, 0).y);
}

namespace {
// A view whose landing bounce plays until the test ends it.
class BouncingView : public PieceView {
public:
    bool bouncing = true;
    // Answers for the landing bounce's tag alone, so the flag decides how long the piece counts as
    // bouncing without any real action running.
    bool hasActionByTag(int tag) const override { return bouncing && tag == StructObjInfo::JUMP_ACTION_TAG; }
};
}  // namespace

// Separates two moments: fillDone means the piece has reached its cell, fallFinish that it has
// landed. The second must wait for the view's bounce, here for three frames and then until the
// flag drops.
TEST_F(MatchTest, ArrivedPieceLandsOnlyOnceItsBounceHasEnded) {
    build({"---", "---", "-.-"}, false);
    StructObjInfo* falling = &at(1, 1);
    auto view = std::make_shared<BouncingView>();
    view->setNodeType(falling->type);
    falling->obj = view;
    probe(board)._enableFill = -1.f;
    for (int frame = 0; frame < 60 && !falling->fillDone; ++frame) frames(1);
    ASSERT_TRUE(falling->fillDone);
    frames(3);
    EXPECT_FALSE(falling->fallFinish) << "a bouncing view is not landed";
    view->bouncing = false;
    frames(1);
    EXPECT_TRUE(falling->fallFinish);
    EXPECT_EQ(falling->getPosition().y, board->cellCenter(1, 0).y);
}

TEST_F(MatchTest, PiecesAboveARemovedColumnFallAsOneBlock) {
    build({"-", "-", "-", "2", "2", "2"}, true);
    // Spawns are taken in this order and the first falls deepest: cat to y = 3, dog to 4, cat to
    // 5, above the three old pieces that drop to 0, 1 and 2.
    host.spawns = {O::cat, O::dog, O::cat};
    StructObjInfo* a = &at(0, 3);
    StructObjInfo* b = &at(0, 4);
    ASSERT_TRUE(probe(board)._match.singleMatch({0, 0}));
    probe(board)._enableFill = 0.f;
    // Negative means not measured yet. The first frame with both pieces falling sets the distance,
    // and later frames must keep it, so the upper piece neither lags nor catches up.
    float gap = -1.f;
    for (int i = 0; i < 30; ++i) {
        frames(1);
        if (!a->fillDone && !b->fillDone) {
            const float g = b->getPosition().y - a->getPosition().y;
            if (gap < 0.f) gap = g;
            EXPECT_NEAR(g, gap, 0.01f);
        }
    }
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(&at(0, 0), a) << board->toText();
    EXPECT_EQ(&at(0, 1), b);
    EXPECT_EQ(type(0, 3), O::cat);
    EXPECT_EQ(type(0, 5), O::cat);
    EXPECT_EQ(host.spawned, 3);
}

// The hole at (1,1) blocks the straight way into (1,0), leaving the two upper neighbours. The side
// is remembered in `prefer` and changes after a slide, so a column beside the hole is not drained
// alone.
TEST_F(MatchTest, CellUnderAHoleFillsDiagonallyRightThenLeft) {
    build({"---", "-#-", "-.-"}, false);
    StructObjInfo* right = &at(2, 1);
    board->beganFall();
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(&at(1, 0), right);
    EXPECT_FALSE(board->pos({1, 0}).prefer);
    // Take it away again: the next comes from the upper left.
    StructObjInfo* left = &at(0, 1);
    // Removes a piece without a match: it is flagged as gone, queued for return, and the gate set
    // to 0 lets gravity run next.
    at(1, 0).toSetOff = true;
    probe(board)._runBackArray.push_back(&at(1, 0));
    probe(board)._enableFill = 0.f;
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(&at(1, 0), left);
    EXPECT_TRUE(board->pos({1, 0}).prefer);
}

// Holes surround the one empty cell and no piece can enter it. Settling must accept the gap,
// otherwise the turn would wait for a fill that never comes.
TEST_F(MatchTest, CellNothingCanReachStaysEmptyAndTheBoardSettles) {
    build({"###", "#.#"}, false);
    board->beganFall();
    ASSERT_TRUE(runUntilSettled(600));
    EXPECT_TRUE(at(1, 0).isNULL());
    EXPECT_EQ(host.spawned, 0);
}

TEST_F(MatchTest, PortalCarriesAPieceToItsExitWithACopyAtTheEntry) {
    // Column 0 drains through a portal from (0,0) into (2,2), the top of
    // column 2 (which then is no spawn cell).
    build({"---", "---", "---"}, false, [](LogicLayer& b) { b.setConnect({0, 0}, {2, 2}); });
    EXPECT_FALSE(board->pos({2, 2}).isTop);
    board->beganFall();
    ASSERT_TRUE(runUntilSettled());
    // The piece on the entry cell goes through first and so ends at the bottom of column 2. The
    // two above it follow, and three spawns refill column 0.
    StructObjInfo* traveller = &at(0, 0);
    for (int y = 0; y < 3; ++y) {
        at(2, y).toSetOff = true;
        probe(board)._runBackArray.push_back(&at(2, y));
    }
    probe(board)._enableFill = 0.f;
    bool sawCopy = false;
    for (int i = 0; i < 40 && !sawCopy; ++i) {
        frames(1);
        // The copy exists just while the piece passes through, so frames are run singly to catch
        // it. By then the piece itself already stands in the exit's column.
        sawCopy = traveller->clone != nullptr;
        if (sawCopy) {
            EXPECT_NEAR(traveller->getPosition().x, board->cellCenter(2, 0).x, 0.01f);
        }
    }
    EXPECT_TRUE(sawCopy);
    ASSERT_TRUE(runUntilSettled());
    // Everything of column 0 went through; column 0 refilled from its spawn cell.
    EXPECT_EQ(&at(2, 0), traveller);
    EXPECT_EQ(host.spawned, 3);
}

// Column 1 has one carried entry and one empty cell. The entry fills it with its type and arrow
// kept, and the host is not asked for a spawn.
TEST_F(MatchTest, TopSpawnTakesTheCarriedQueueFirst) {
    build({"-.-", "---", "---"}, false);
    std::vector<LastConfigEntry> queues[LogicLayer::MAX_COLUMNS];
    queues[1].push_back({O::dog, 1, {1, 0}});
    board->setLastConfig(queues);
    board->beganFall();
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(type(1, 2), O::dog);
    EXPECT_EQ(at(1, 2).arrowType, 1);
    EXPECT_EQ(host.spawned, 0);
}

// Index 0 is the bottom cell. Column 0 gives three entries, while column 1 gives one, because the
// walk ends at the hole and does not resume above it.
TEST_F(MatchTest, CarriedQueuesWalkEachColumnUpFromTheBottom) {
    build({"---", "-#-", "---"}, true);
    board->initLastConfig();
    EXPECT_EQ(probe(board)._lastConfigInfo[0].size(), 3u);
    EXPECT_EQ(probe(board)._lastConfigInfo[1].size(), 1u);  // stops at the hole
    EXPECT_EQ(probe(board)._lastConfigInfo[0][0].type, filler(0, 0));
}

TEST_F(MatchTest, LongDiagonalSlideKeepsAFinitePositiveSpeed) {
    build({"--", "--"}, true);
    StructObjInfo& p = at(0, 1);
    p.setNext(board->cellCenter(1, 0), 1, board->cellCenter(0, 1));
    // Twenty cells of fall on a slide of one cell forces the extreme input. A single step must
    // still move the piece downwards by more than 0 and less than a cell.
    p._dy = 20.f * board->cellSize();  // far past the point where the formula breaks
    const Vec2 before = p.getPosition();
    p.toFall(DT);
    const float moved = before.y - p.getPosition().y;
    EXPECT_GT(moved, 0.f);
    EXPECT_TRUE(std::isfinite(moved));
    EXPECT_LT(moved, board->cellSize());
}

}  // namespace vex::test
