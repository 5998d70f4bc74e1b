// Hits passed on to the neighbours of matched cells, by obstacle kind; locks
// that absorb a hit; the award of per-hit points.
#include "match/MatchFixture.h"

#include <cctype>
#include "support/BoardProbe.h"

namespace vex::test {

namespace {

// One row is one run of ByObstacleKind. Where removed is true the test returns before it reads
// typeAfter and countAfter, so those rows just carry 0 in both.
struct NeighbourCase {
    const char* name;
    char obstacle;   // fixture letter, placed at (2,1) above the match
    int matchKind;   // the kind of the three matched below it
    int waitFrames;  // frames after the match before looking
    bool removed;    // the neighbour has gone
    int typeAfter;   // else its type
    int countAfter;  // and its count
};

// The fixture builds a cabbage with 2 layers, so one hit leaves 1. The two rat rows beside cats
// bracket the paw: at 60 frames a second the rat is still there after 20 frames (about 0.33 s) and
// gone after 40 (about 0.67 s). A shorter or longer paw timing may need new frame counts here.
const NeighbourCase kNeighbours[] = {
    {"cabbage loses one layer", 'C', O::cat, 1, false, O::cabbage, 1},
    {"grass goes", 'G', O::cat, 1, true, 0, 0},
    {"ice goes", 'I', O::dog, 1, true, 0, 0},
    {"fish goes", 'F', O::dog, 1, true, 0, 0},
    {"rat beside dogs stays", 'R', O::dog, 40, false, O::rat, 1},
    {"rat beside cats waits for the paw", 'R', O::cat, 20, false, O::rat, 1},
    {"rat beside cats is caught after the paw", 'R', O::cat, 40, true, 0, 0},
    {"changeBall takes the matched kind", 'B', O::dog, 2, false, O::dog, 1},
};

class NeighbourHits : public MatchTest, public ::testing::WithParamInterface<NeighbourCase> {};

}  // namespace

TEST_P(NeighbourHits, ByObstacleKind) {
    const NeighbourCase& c = GetParam();
    // The kind becomes a fixture digit, so it must lie in 1 to 6. O::cat gives "-111-", whose
    // middle cell (2,0) is right under the obstacle at (2,1).
    std::string match = "-" + std::string(3, static_cast<char>('0' + c.matchKind)) + "-";
    std::string above = "--" + std::string(1, c.obstacle) + "--";
    build({"-----", "-----", "-----", above, match});
    ASSERT_TRUE(probe(board)._match.singleMatch({1, 0}));
    frames(c.waitFrames);  // the gate stays shut: nothing falls
    if (c.removed) {
        EXPECT_TRUE(at(2, 1).isNULL());
        return;
    }
    ASSERT_TRUE(at(2, 1).notNULL());
    EXPECT_EQ(at(2, 1).type, c.typeAfter);
    EXPECT_EQ(at(2, 1).count, c.countAfter);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NeighbourHits, ::testing::ValuesIn(kNeighbours), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest takes only letters, digits and underscores in a parameter name, so "ice goes"
    // becomes "ice_goes". The names must also stay distinct after this. The cast is needed because
    // isalnum is undefined for negative char values.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// The five cats form an L, and the cabbage at (2,1) touches two of them, (1,1) and (2,0). It must
// still go from 2 layers to 1, not to 0, and pay its 100 points once.
TEST_F(MatchTest, CabbageBesideSeveralMatchedCellsLosesOneLayer) {
    build({"-----", "-----", "-1---", "-1C--", "-111-"});
    ASSERT_TRUE(probe(board)._match.singleMatch({1, 0}));
    frames(1);
    EXPECT_EQ(at(2, 1).count, 1);
    int hits = 0;
    for (const auto& call : host.calls) hits += call == "piece score 100";
    EXPECT_EQ(hits, 1);
}

// Each call names the cell to the right of an obstacle: (2,1) for the cabbage at (1,1), (2,0) for
// the grass at (1,0). No frames run, so only the toSetOff mark is compared, not a removal.
TEST_F(MatchTest, SpecialHitsReachGrassButNotCabbage) {
    build({"-----", "-----", "-----", "-C---", "-G---"});
    probe(board)._hits.roundCheck(2, 1, {false, true, false});
    probe(board)._hits.roundCheck(2, 0, {false, true, false});
    EXPECT_FALSE(at(1, 1).toSetOff);
    EXPECT_TRUE(at(1, 0).toSetOff);
}

// The cabbage at (1,1) touches just one matched cell, the netted (1,0), so any layer it lost would
// have come through the net. The net itself drops from 2 to 1.
TEST_F(MatchTest, MatchedPieceUnderANetStaysAndShieldsItsNeighbours) {
    build({"-----", "-----", "-----", "-C---", "-111-"}, true,
          [](LogicLayer& b) { b.setGround(O::spidernet, 2, {1, 0}); });
    // The address is kept so that the later check proves the same object stayed, not that another
    // cat took its place.
    StructObjInfo* netted = &at(1, 0);
    // The netted cell cannot move, but its piece still matches where it stands.
    ASSERT_TRUE(probe(board)._match.singleMatch({2, 0}));
    probe(board)._enableFill = 0.3f;
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(&at(1, 0), netted);
    EXPECT_EQ(at(1, 0).type, O::cat);
    EXPECT_EQ(board->pos({1, 0}).lockCount, 1);
    EXPECT_EQ(at(1, 1).count, 2);  // the cabbage beside the net is not hit
}

// The net takes the hit, so the line piece keeps its arrowType and nothing enters _specialArray,
// the queue a removed line piece goes to in RemovedLinePieceQueuesItsEffect.
TEST_F(MatchTest, LinePieceUnderANetDoesNotFire) {
    build({"-----", "-----", "-----", "-----", "-111-"}, true,
          [](LogicLayer& b) { b.setGround(O::spidernet, 1, {1, 0}); });
    at(1, 0).setArrowType(1);
    ASSERT_TRUE(probe(board)._match.singleMatch({2, 0}));
    probe(board)._enableFill = 0.3f;
    frames(1);
    EXPECT_TRUE(probe(board)._specialArray.empty());
    EXPECT_EQ(at(1, 0).arrowType, 1);
}

TEST_F(MatchTest, RemovedLinePieceQueuesItsEffect) {
    build({"-----", "-----", "-----", "-----", "-111-"});
    at(3, 0).setArrowType(1);
    // No match runs here, so the mark is set by hand before runBack, which empties the cell at
    // once without a frame.
    at(3, 0).toSetOff = true;
    probe(board)._hits.runBack(&at(3, 0));
    ASSERT_EQ(probe(board)._specialArray.size(), 1u);
    EXPECT_EQ(probe(board)._specialArray[0].type, 1);
    EXPECT_EQ(probe(board)._specialArray[0].x, 3);
    EXPECT_TRUE(at(3, 0).isNULL());
    EXPECT_FALSE(at(3, 0).isFillAble());  // until its removal view has gone
}

TEST_F(MatchTest, BubbleUnderAMatchedPieceLosesALayerFor1000) {
    build({"-----", "-----", "-----", "-----", "-111-"}, true,
          [](LogicLayer& b) { b.setGround(O::bubble, 2, {2, 0}); });
    ASSERT_TRUE(probe(board)._match.singleMatch({1, 0}));
    frames(1);
    EXPECT_EQ(board->pos({2, 0}).backCount, 1);
    bool scored = false;
    // The match's own points are recorded in the same list, so the 1000 is searched for instead of
    // being expected at a fixed index.
    for (const Score& s : host.scores) scored |= s.points == 1000;
    EXPECT_TRUE(scored);
}

// The corner (0,0) reaches two cabbages, (1,0) and (0,1); the corner (2,2) reaches (1,2) and
// (2,1); (-1,5) reaches none. That makes the 4 queued entries expected at the end, and the lookups
// outside the board must answer false.
TEST_F(MatchTest, NeighbourChecksStayOnTheBoard) {
    build({"CCC", "C1C", "CCC"});
    probe(board)._hits.roundCheck(0, 0, {true, true, true}, O::cat);
    probe(board)._hits.roundCheck(2, 2, {true, true, true}, O::cat);
    probe(board)._hits.roundCheck(-1, 5, {true, true, true}, O::cat);
    EXPECT_FALSE(probe(board)._match.singleMatch({-1, 0}));
    EXPECT_FALSE(probe(board)._match.singleMatch({3, 3}));
    EXPECT_FALSE(board->grid().validPair(3, 0, O::cat));
    EXPECT_FALSE(probe(board)._match.isAroundMatch({0, 9}));
    EXPECT_EQ(probe(board)._runBackArray.size(), 4u);
}

}  // namespace vex::test
