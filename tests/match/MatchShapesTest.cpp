// Every match shape with its special, the cell it lands on and its points;
// two matches from one swap and the multiplier; combo sounds.
#include "match/MatchFixture.h"

#include <cctype>

#include "app/board/BoardMatch.h"
#include "app/define/AudioType.h"
#include "support/BoardProbe.h"

namespace vex::test {

namespace {

// One board with one starting cell. With cells at 0 the test stops after the count, so specialAt,
// kind and base are not read; with kind at 0 specialAt is not read either.
struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;  // 7 x 7, top first
    LevelCell from;                 // where the match is looked for
    // May be fewer than the cats drawn: the plus of five by five has 9, of which 7 are marked.
    int cells;                      // pieces marked
    LevelCell specialAt;
    int kind;   // special kind made, 0 none
    int base;   // points at the first match of a turn
};

// The result depends on the starting cell as well as on the shape. The five on a column of three
// marks 7 cells both times, but from the foot (3,2) it makes kind 3 for 90 points and from the
// crossing (3,4) kind 4 for 120. Started at (1,3), the five with one above and one below marks
// only its row, though its middle column is three long. A change in the search order will show up
// in these pairs first.
const ShapeCase kShapes[] = {
    {"straight three", {"-------", "-------", "-------", "-------", "-------", "-------", "-111---"}, {1, 0}, 3, {1, 0}, 0, 30},
    {"four in a row from its right end", {"-------", "-------", "-------", "-------", "-------", "-------", "-1111--"}, {4, 0}, 4, {1, 0}, 2, 50},
    {"four in a row from an inner cell", {"-------", "-------", "-------", "-------", "-------", "-------", "-1111--"}, {2, 0}, 4, {2, 0}, 2, 50},
    {"four in a column from its bottom end", {"-------", "-------", "--1----", "--1----", "--1----", "--1----", "-------"}, {2, 1}, 4, {2, 4}, 1, 50},
    {"straight five", {"-------", "-------", "-------", "-------", "-------", "-------", "-11111-"}, {3, 0}, 5, {3, 0}, 4, 100},
    {"straight five from its left end", {"-------", "-------", "-------", "-------", "-------", "-------", "-11111-"}, {1, 0}, 5, {1, 0}, 4, 100},
    {"row of six takes five, left cells first", {"-------", "-------", "-------", "-------", "-------", "-------", "111111-"}, {5, 0}, 5, {1, 0}, 4, 100},
    {"L from the corner", {"-------", "-------", "-------", "-------", "-1-----", "-1-----", "-111---"}, {1, 0}, 5, {1, 0}, 3, 70},
    {"T under its middle", {"-------", "-------", "-------", "-------", "--1----", "--1----", "-111---"}, {1, 0}, 5, {1, 0}, 3, 70},
    {"four with a side pair", {"-------", "-------", "-------", "-------", "-1-----", "-1-----", "-1111--"}, {2, 0}, 6, {2, 0}, 3, 80},
    {"plus of five by five from its crossing", {"-------", "---1---", "---1---", "-11111-", "---1---", "---1---", "-------"}, {3, 3}, 7, {3, 3}, 4, 120},
    {"row of three crossed by a column of five", {"-------", "--1----", "--1----", "-111---", "--1----", "--1----", "-------"}, {2, 3}, 7, {2, 3}, 4, 120},
    {"five on a column of three, from the column's foot", {"-------", "-------", "-11111-", "---1---", "---1---", "-------", "-------"}, {3, 2}, 7, {3, 2}, 3, 90},
    {"five on a column of three, from the crossing", {"-------", "-------", "-11111-", "---1---", "---1---", "-------", "-------"}, {3, 4}, 7, {3, 4}, 4, 120},
    {"five with one above and one below its middle", {"-------", "-------", "---1---", "-11111-", "---1---", "-------", "-------"}, {1, 3}, 5, {1, 3}, 4, 100},
    {"two in a line is no match", {"-------", "-------", "-------", "-------", "-------", "-------", "-11----"}, {1, 0}, 0, {1, 0}, 0, 0},
};

class MatchShapes : public MatchTest, public ::testing::WithParamInterface<ShapeCase> {};

}  // namespace

TEST_P(MatchShapes, SpecialPlaceAndScore) {
    const ShapeCase& c = GetParam();
    build(c.rows);
    // The match is looked for directly, without a swap, so it is the first of its turn and its
    // points come unmultiplied.
    const bool found = probe(board)._match.singleMatch(c.from);
    EXPECT_EQ(found, c.cells > 0);
    // The queue holds one entry for each marked piece, including the cell where the new special
    // stands.
    EXPECT_EQ(static_cast<int>(probe(board)._runBackArray.size()), c.cells);
    if (c.cells == 0) return;
    ASSERT_EQ(host.scores.size(), 1u);
    EXPECT_EQ(host.scores[0].points, c.base);
    if (c.kind == 0) {
        // A plain three must leave no special anywhere, so all 49 cells are looked at and not just
        // the matched ones.
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 7; ++y) EXPECT_EQ(at(x, y).arrowType, 0);
    } else {
        EXPECT_EQ(at(c.specialAt.x, c.specialAt.y).arrowType, c.kind);
        EXPECT_GT(at(c.specialAt.x, c.specialAt.y).justMatch, 0.f);
    }
    // The special survives the hit queued for its own cell; the rest go.
    ASSERT_TRUE(runUntilSettled());
    // The special is looked for in the cell where it was made. For the four in a column that is
    // still (2,4), although the cats at (2,1) to (2,3) below it were matched, so this check relies
    // on nothing falling after a direct singleMatch.
    if (c.kind != 0) {
        EXPECT_EQ(at(c.specialAt.x, c.specialAt.y).arrowType, c.kind);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MatchShapes, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // A comma followed by a blank gives two underscores, as in
                             // "row_of_six_takes_five__left_cells_first". Two cases must not end
                             // up with the same name.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// For kinds 3 and 4 each cell beyond five adds 10: kind 3 goes 70, 80, 90, 100 for 5 to 8 cells,
// and kind 4 goes from 100 at 5 to 120 at 7. The 8-cell case is not among the board shapes above.
TEST_F(MatchTest, ScoreRuleForLargerShapes) {
    EXPECT_EQ(BoardMatch::baseScore(3, 0), 30);
    EXPECT_EQ(BoardMatch::baseScore(4, 1), 50);
    EXPECT_EQ(BoardMatch::baseScore(5, 4), 100);
    EXPECT_EQ(BoardMatch::baseScore(7, 4), 120);
    EXPECT_EQ(BoardMatch::baseScore(5, 3), 70);
    EXPECT_EQ(BoardMatch::baseScore(6, 3), 80);
    EXPECT_EQ(BoardMatch::baseScore(7, 3), 90);
    EXPECT_EQ(BoardMatch::baseScore(8, 3), 100);
}

// The starting cell (4,0) already carries kind 1, so the kind 2 earned by four in a row has to
// land on another cell, here (1,0).
TEST_F(MatchTest, StartingSpecialPutsTheNewSpecialOnTheFirstPlainCell) {
    build({"-------", "-------", "-------", "-------", "-------", "-------", "-1111--"});
    at(4, 0).setArrowType(1);
    ASSERT_TRUE(probe(board)._match.singleMatch({4, 0}));
    EXPECT_EQ(at(1, 0).arrowType, 2);
}

// Swapping the bottom pair completes two columns at once: cats at x = 2 and dogs at x = 3, each
// from y = 0 to 2. Each is worth 30, and the second counts double, hence 60. The swap costs one
// move, not one per match.
TEST_F(MatchTest, TwoMatchesOfOneSwapCountOneThenTwo) {
    build({"-----", "-----", "--12-", "--12-", "--21-"});
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    ASSERT_TRUE(runUntilSettled());
    // At least two, since pieces that drop afterwards may match again and add scores behind these.
    ASSERT_GE(host.scores.size(), 2u);
    // The dragged cat's match at its new cell comes first.
    EXPECT_EQ(host.scores[0].type, O::cat);
    EXPECT_EQ(host.scores[0].points, 30);
    EXPECT_EQ(host.scores[1].type, O::dog);
    EXPECT_EQ(host.scores[1].points, 60);
    EXPECT_EQ(host.moves, 19);
    // Both three-piece matches fall in the combo window's first moment:
    // each queues its sound, and both read the count when they play.
    EXPECT_EQ(host.audioCount(AudioType::Combo2), 2);
    EXPECT_EQ(probe(board)._fallTime, 0);
}

TEST_F(MatchTest, FencesAroundMatchedCellsLoseOneStage) {
    build({"-----", "-----", "-----", "-----", "111--"}, true, [](LogicLayer& b) {
        // For a fence the second argument picks the side (3 top, 4 left, 1 bottom); it is not a
        // layer count as it is for the net or the bubble.
        b.setGround(O::line, 3, {0, 0});  // top of (0,0)
        b.setGround(O::line, 4, {0, 0});  // left border of (0,0)
        b.setGround(O::line, 1, {1, 0});  // bottom border of (1,0)
    });
    ASSERT_TRUE(probe(board)._match.singleMatch({0, 0}));
    frames(1);
    // Horizontal fences are stored under the cell above them, so the top of (0,0) is
    // _rowInfo[0][1], while the bottom of (1,0) is _rowInfo[1][0]. Each of the three fences
    // borders a single matched cell and so loses a single stage, also where it lies on the board's
    // edge.
    EXPECT_EQ(probe(board)._rowInfo[0][1]->_lineState, 2);
    EXPECT_EQ(probe(board)._lineInfo[0][0]->_lineState, 2);
    EXPECT_EQ(probe(board)._rowInfo[1][0]->_lineState, 2);
}

}  // namespace vex::test
