// Two specials swapped together: the centre, the cells emptied, the points
// and the gate each combination sets.
#include <algorithm>
#include <cmath>

#include "app/define/AudioType.h"
#include "match/MatchFixture.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

// Places two specials side by side, or a super beside a plain piece, swaps them and follows the
// combination frame by frame. The gate gives the timing: firstGate() catches the value a
// combination sets, and emptiedWhenGateOpens() then counts empty cells until gravity may refill
// them. Scores are cleared before the swap, so sumOf() sees that combination alone.
class CombosTest : public MatchTest {
protected:
    void open9() { build(std::vector<std::string>(9, "---------")); }
    void place(LevelCell c, int type, int arrow) { board->setObstruct(type, arrow, c, false); }
    int emptied() {
        int n = 0;
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y) n += at(x, y).isNULL();
        return n;
    }
    int sumOf(int points) const {
        int n = 0;
        for (const Score& s : host.scores) n += s.points == points;
        return n;
    }
    // The gate's first value after it leaves its settled value.
    float firstGate(int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (probe(board)._enableFill != LogicLayer::GATE_SETTLED) return probe(board)._enableFill;
        }
        // Reached when the gate never moved within the limit; the settled value then fails the
        // caller's comparison.
        return LogicLayer::GATE_SETTLED;
    }
    // Runs frames until the gate opens (gravity then refills); the cells emptied then.
    int emptiedWhenGateOpens(int limit = 600) {
        int most = 0;
        for (int i = 0; i < limit; ++i) {
            frames(1);
            // The highest count is kept, so cells filled again before the loop ends do not lower
            // the result.
            most = std::max(most, emptied());
            if (probe(board)._enableFill < 0.f) break;
        }
        return most;
    }
};

TEST_F(CombosTest, LineAndLineRunsARowAndAColumnFromTheDraggedCell) {
    open9();
    place({3, 4}, O::cat, 1);
    place({4, 4}, O::dog, 2);
    host.scores.clear();
    ASSERT_TRUE(board->trySwap({3, 4}, {4, 4}));
    EXPECT_NEAR(firstGate(), 0.4f, 0.02f);
    const int cells = emptiedWhenGateOpens();
    EXPECT_EQ(cells, 17);  // row and column of the centre (4, 4)
    // Each line scores 200 + 8 x 30 + 200 = 640, once for the row and once for the column. The
    // cells come to 9 + 9 - 1 = 17, as the centre is shared.
    EXPECT_EQ(sumOf(200 + 8 * 30 + 200), 2);
    EXPECT_EQ(host.audioCount(AudioType::boom_4xiao), 2);
}

TEST_F(CombosTest, LineAndLineInTheCornerStillScoresItsBase) {
    build({"-----", "-----", "-----", "-----", "-----"});
    place({1, 0}, O::cat, 1);
    // Both specials have arrow 1, yet a row and a column are emptied: 5 + 5 - 1 = 9 cells. The
    // arrows do not choose the directions of the pair.
    place({0, 0}, O::dog, 1);
    host.scores.clear();
    ASSERT_TRUE(board->trySwap({1, 0}, {0, 0}));
    EXPECT_EQ(emptiedWhenGateOpens(), 9);
    EXPECT_EQ(sumOf(200 + 4 * 30 + 200), 2);
}

TEST_F(CombosTest, CrossAndCrossHitsTheDiamondOfRadiusFourRingByRing) {
    open9();
    place({3, 4}, O::cat, 3);
    place({4, 4}, O::dog, 3);
    host.scores.clear();
    ASSERT_TRUE(board->trySwap({3, 4}, {4, 4}));
    EXPECT_NEAR(firstGate(), 1.32f, 0.02f);
    const int cells = emptiedWhenGateOpens();
    // The centre and rings of 4, 8, 12 and 16 cells make 41. The centre (4, 4) is the one cell of
    // a 9 x 9 board where the whole diamond fits.
    EXPECT_EQ(cells, 41);
    EXPECT_EQ(sumOf(1000), 1);
    for (int points : {240, 360, 520, 680, 840}) EXPECT_EQ(sumOf(points), 1) << points;
    EXPECT_EQ(host.audioCount(AudioType::doublecross), 1);
}

TEST_F(CombosTest, CrossAndLineOnTheBottomRowRunsTwoRowsThenThreeColumns) {
    open9();
    place({3, 0}, O::cat, 3);
    place({4, 0}, O::dog, 1);
    host.scores.clear();
    ASSERT_TRUE(board->trySwap({3, 0}, {4, 0}));
    // The gate keeps its settled value until the column lines fire.
    EXPECT_NEAR(firstGate(), 0.3f, 0.02f);
    const int cells = emptiedWhenGateOpens();
    // Rows 0 and 1 (18 cells) and columns 3 to 5 above them (3 x 7).
    EXPECT_EQ(cells, 18 + 21);
    // Six sounds, although only two rows and three columns lie on the board.
    EXPECT_EQ(host.audioCount(AudioType::fourcross), 6);
}

TEST_F(CombosTest, SuperAndSuperSweepsTheWholeBoard) {
    open9();
    place({4, 4}, O::special, 4);
    place({5, 4}, O::special, 4);
    host.scores.clear();
    ASSERT_TRUE(board->trySwap({4, 4}, {5, 4}));
    const int cells = emptiedWhenGateOpens();
    EXPECT_EQ(cells, 81);
    EXPECT_EQ(sumOf(2500), 2);
    // The two supers score 2500 each, which leaves 81 - 2 = 79 cells at 50.
    EXPECT_EQ(sumOf(50), 79);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) EXPECT_FALSE(at(x, y).isSuperMarked());
}

TEST_F(CombosTest, SuperAndPlainCollectsThePartnersKind) {
    open9();
    place({4, 4}, O::special, 4);
    // Read before the swap, since the partner is no longer at (5, 4) afterwards. The count that
    // follows includes the partner itself.
    const int kind = type(5, 4);
    int ofKind = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) ofKind += type(x, y) == kind;
    host.scores.clear();
    ASSERT_TRUE(board->trySwap({5, 4}, {4, 4}));
    frames(30);
    ASSERT_EQ(probe(board)._superKey.size(), 1u);
    EXPECT_EQ(probe(board)._superKey[0].type, kind);
    // The collector's entry is removed when it has finished, so the scores are complete only once
    // the list is empty.
    for (int i = 0; i < 600 && !probe(board)._superKey.empty(); ++i) frames(1);
    EXPECT_EQ(sumOf(25), ofKind);
    EXPECT_EQ(sumOf(300), 1);
}

}  // namespace
}  // namespace vex::test
