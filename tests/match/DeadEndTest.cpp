// The move finder: which boards are dead, which move is hinted, and what
// the reshuffle leaves.
#include <algorithm>

#include "app/board/BoardDeadEnd.h"
#include "match/MatchFixture.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using Cells = std::vector<LevelCell>;

struct DeadCase {
    const char* name;
    std::vector<std::string> rows;
    std::function<void(LogicLayer&)> extra;
    bool dead;
    Cells move;  // the hinted move, in the finder's order
};

bool sameCells(Cells a, Cells b) {
    auto key = [](LevelCell c) { return c.x * 100 + c.y; };
    auto less = [&](LevelCell p, LevelCell q) { return key(p) < key(q); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

class DeadEnd : public MatchTest, public ::testing::WithParamInterface<DeadCase> {};

const DeadCase kDead[] = {
    {"fillers alone", {"-----", "-----", "-----", "-----", "-----"}, {}, true, {}},
    {"two supers side by side", {"xxxx", "xSSx", "xxxx"}, {}, true, {}},
    {"super beside a line special",
     {"-----", "-----", "-S---", "-----", "-----"},
     [](LogicLayer& b) { b.setObstruct(O::cat, 1, {2, 2}, true); },
     false,
     {{1, 2}, {2, 2}}},
    {"two line specials of different kinds",
     {"-----", "-----", "-----", "-----", "-----"},
     [](LogicLayer& b) {
         b.setObstruct(O::cat, 1, {1, 2}, true);
         b.setObstruct(O::dog, 2, {1, 3}, true);
     },
     false,
     {{1, 2}, {1, 3}}},
    {"pair, gap, third in a row", {"-----", "-----", "-----", "-----", "11-1-"}, {}, false, {{0, 0}, {1, 0}, {3, 0}}},
    {"gap cell holds a stone", {"-----", "-----", "-----", "-----", "11#1-"}, {}, true, {}},
    {"fence between the gap and the third",
     {"-----", "-----", "-----", "-----", "11-1-"},
     [](LogicLayer& b) { probe(b)._lineInfo[3][0]->setLineBlock(true); },
     true,
     {}},
    {"fence between the pair and the gap",
     {"-----", "-----", "-----", "-----", "11-1-"},
     [](LogicLayer& b) { probe(b)._lineInfo[2][0]->setLineBlock(true); },
     false,
     {{0, 0}, {1, 0}, {3, 0}}},
    // (0, 0) has a row pair with its third beside the gap and a split pair
    // in its column: the split pair, later in the list, is hinted.
    {"latest pattern of the first cell wins",
     {"-----", "-----", "1----", "21---", "11---"},
     {},
     false,
     {{0, 0}, {0, 2}, {1, 1}}},
    {"a closed empty cell is not a move", {"-###-", "--.--", "-----", "-----", "-----"}, {}, true, {}},
    // Under a hole, with pieces above-left and above-right that no slide can bring.
    {"an empty cell fenced on both sides is not a move",
     {"--#--", "--.--", "-----", "-----", "-----"},
     [](LogicLayer& b) {
         probe(b)._lineInfo[2][3]->setLineBlock(true);
         probe(b)._lineInfo[3][3]->setLineBlock(true);
     },
     true,
     {}},
    {"an empty cell whose diagonal pieces stand on fences is not a move",
     {"--#--", "--.--", "-----", "-----", "-----"},
     [](LogicLayer& b) {
         probe(b)._rowInfo[1][4]->setLineBlock(true);
         probe(b)._rowInfo[3][4]->setLineBlock(true);
     },
     true,
     {}},
    {"an empty cell fenced on the side of its only diagonal piece is not a move",
     {"--##-", "--.--", "-----", "-----", "-----"},
     [](LogicLayer& b) { probe(b)._lineInfo[2][3]->setLineBlock(true); },
     true,
     {}},
};

TEST_P(DeadEnd, FinderAnswersAndHints) {
    const DeadCase& c = GetParam();
    build(c.rows, true, c.extra);
    EXPECT_EQ(board->deathCheck(true), c.dead);
    if (!c.dead) {
        EXPECT_TRUE(sameCells(board->deadEnd().lastMove(), c.move));
        EXPECT_EQ(probe(board)._checkCounter, 9999.f);
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, DeadEnd, ::testing::ValuesIn(kDead),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(MatchTest, AnEmptyCellThatCanStillFillCountsAsAMove) {
    build({"-----", "-----", "-----", "-----", "-----"}, false,
          [](LogicLayer& b) { b.setObstruct(O::empty, 0, {2, 4}, true); });
    EXPECT_FALSE(board->deathCheck(false));
    // Under a hole and fenced on its left: the piece above-right still slides in.
    build({"--#--", "--.--", "-----", "-----", "-----"}, false,
          [](LogicLayer& b) { probe(b)._lineInfo[2][3]->setLineBlock(true); });
    EXPECT_FALSE(board->deathCheck(false));
}

TEST_F(MatchTest, EvenBoardsAreSearchedFromTheTopOfTheLastColumn) {
    // Moves at (0, 0) and at (7, 6) with (7, 7) and (7, 4): the even board begins with index 62.
    std::vector<std::string> rows(8, "--------");
    rows[7 - 0] = "11-1----";
    rows[7 - 7] = "-------2";
    rows[7 - 6] = "-------2";
    rows[7 - 4] = "-------2";
    build(rows);
    EXPECT_FALSE(board->deathCheck(false));
    ASSERT_FALSE(board->deadEnd().lastMove().empty());
    EXPECT_EQ(board->deadEnd().lastMove()[0].x, 7);
}

// Boards up to and past the height the finder keeps in row words, wide and
// narrow, checked in turn: the only move, at the top row or the top of the
// first column, or at the right edge, is found; fillers alone are dead.
TEST_F(MatchTest, TallWideAndNarrowBoardsInTurnKeepTheirAnswers) {
    enum Move { NONE, TOP_ROW, TOP_OF_COLUMN };
    struct Case {
        int width, height;
        Move move;
        int x;  // the move's first column
    } cases[] = {
        {9, 9, TOP_ROW, 5},  {3, 3, NONE, 0},          {5, 32, TOP_ROW, 0}, {5, 32, TOP_OF_COLUMN, 0},
        {2, 2, NONE, 0},     {5, 33, TOP_ROW, 1},      {5, 33, TOP_OF_COLUMN, 4}, {4, 40, TOP_OF_COLUMN, 0},
        {9, 40, NONE, 0},    {9, 31, TOP_OF_COLUMN, 8}, {1, 1, NONE, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " move " + std::to_string(c.move));
        std::vector<std::string> rows(static_cast<size_t>(c.height), std::string(static_cast<size_t>(c.width), '-'));
        const int top = c.height - 1;
        Cells move;
        if (c.move == TOP_ROW) {
            rows[0].replace(static_cast<size_t>(c.x), 4, "11-1");
            move = {{c.x, top}, {c.x + 1, top}, {c.x + 3, top}};
        } else if (c.move == TOP_OF_COLUMN) {
            for (int y : {top, top - 1, top - 3}) rows[static_cast<size_t>(top - y)][static_cast<size_t>(c.x)] = '1';
            move = {{c.x, top - 1}, {c.x, top}, {c.x, top - 3}};
        }
        build(rows);
        EXPECT_EQ(board->deathCheck(false), c.move == NONE);
        if (c.move != NONE) { EXPECT_TRUE(sameCells(board->deadEnd().lastMove(), move)); }
    }
}

TEST_F(MatchTest, ReshuffleLeavesNoLineOfThreeAndAMove) {
    build({"------", "------", "------", "------", "------", "------"});
    ASSERT_TRUE(board->deathCheck(false));
    EXPECT_EQ(board->reArrange(LogicLayer::REARRANGE_BOOST), 0);
    EXPECT_FALSE(board->deathCheck(false));
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y) EXPECT_FALSE(probe(board)._match.isAroundMatch({x, y})) << x << "," << y;
    EXPECT_GE(board->deadEnd().lastPasses(), 2);  // the placed pieces stay in the first pass
}

TEST_F(MatchTest, ReshuffleThatCannotWorkEndsWithTheListenerBackAndNothingMoved) {
    // Three cats that no arrangement of their cells lines up.
    build({"xxxxx", "1x1x1"});
    const std::string before = board->toText();
    ASSERT_TRUE(board->touchListener());
    EXPECT_EQ(board->reArrange(LogicLayer::REARRANGE_BOOST), -1);
    EXPECT_EQ(board->deadEnd().lastPasses(), BoardDeadEnd::MAX_PASSES);
    EXPECT_EQ(board->toText(), before);
    EXPECT_TRUE(board->touchListener()->isEnabled());
    EXPECT_FALSE(board->isEndShown());  // the boost's road shows no result
}

}  // namespace
}  // namespace vex::test
