// Board geometry, links, fall columns and the faults of set-up: fall
// columns rebuilt on a second set-up, a portal's stale link, entries off
// the board.
#include "match/MatchFixture.h"

#include <algorithm>

#include "app/board/BoardView.h"
#include "support/BoardProbe.h"

namespace vex::test {

TEST_F(MatchTest, BoardIsCentredOnTheScreen) {
    build({"---------", "---------", "---------", "---------", "---------", "---------", "---------",
           "---------", "---------"},
          false);
    // Nine columns and nine rows put the middle cell (4, 4) exactly on the centre point.
    EXPECT_EQ(board->cellCenter(4, 4), Vec2(270, 480));
    build({"--------", "--------"}, false);
    // With eight columns no cell is central, so the point halfway between columns 3 and 4 has to
    // land on x = 270.
    EXPECT_FLOAT_EQ((board->cellCenter(3, 0).x + board->cellCenter(4, 0).x) / 2.f, 270.f);
    // An offset of 15 on both axes still hits the cell, while 17 to the left of column 0 gives
    // column -1: a point off the board is reported as an off-board cell, not clamped to the
    // nearest one.
    EXPECT_EQ(board->getChoosedObj(board->cellCenter(2, 1) + Vec2(15, -15)), (LevelCell{2, 1}));
    EXPECT_EQ(board->getChoosedObj(board->cellCenter(0, 0) - Vec2(17, 0)), (LevelCell{-1, 0}));
}

TEST_F(MatchTest, BoardOutsideTheLinkedModesHasNoLinksNorSpawns) {
    board = LogicLayer::create(&host);
    host.board = board.get();
    // The mode is written before the board is sized, since the links are read straight after
    // setWidthAndHeight.
    probe(board).mode = 1;
    board->setWidthAndHeight(3, 3);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            EXPECT_FALSE(board->pos({x, y}).up);
            EXPECT_FALSE(board->pos({x, y}).down);
            EXPECT_FALSE(board->pos({x, y}).isTop);
        }
}

TEST_F(MatchTest, FenceEntriesNameEdgesAndASecondOneRemovesTheFence) {
    build({"---", "---", "---"}, false, [](LogicLayer& b) {
        b.setGround(O::line, 3, {1, 0});  // top of (1,0)
        b.setGround(O::line, 1, {1, 1});  // bottom of (1,1): the same edge
        b.setGround(O::line, 2, {0, 2});  // right of (0,2)
    });
    // An edge is stored once, under the cell above it or to its right. The top of (1, 0) and the
    // bottom of (1, 1) both land in _rowInfo[1][1], so the second entry toggles the first away;
    // the right side of (0, 2) is _lineInfo[1][2].
    EXPECT_FALSE(probe(board)._rowInfo[1][1]->isLineBlocked());
    EXPECT_TRUE(probe(board)._lineInfo[1][2]->isLineBlocked());
}

TEST_F(MatchTest, ConveyorCountNamesACellRowByRow) {
    build({"---------", "---------", "---------"}, false,
          [](LogicLayer& b) { b.setGround(O::streak, 12, {0, 0}); });
    // On nine columns, 12 = 1 * 9 + 3, which is column 3 of row 1, counted from the bottom row.
    EXPECT_EQ(board->pos({0, 0})._next, &board->pos({3, 1}));
    EXPECT_EQ(board->pos({3, 1})._pre, &board->pos({0, 0}));
}

TEST_F(MatchTest, StonesAreNoFallColumnBaseButTheCellAboveIs) {
    build({"---", "---", "#--"}, false);
    // The first layer holds the cells where a fall column starts at the bottom. Rows are given top
    // first, so the stone is (0, 0) and (0, 1) takes over as base.
    const auto& base = probe(board)._baseArray.front();
    auto has = [&](LevelCell c) { return std::find(base.begin(), base.end(), c) != base.end(); };
    EXPECT_FALSE(has({0, 0}));
    EXPECT_TRUE(has({0, 1}));
    EXPECT_TRUE(has({1, 0}));
}

TEST_F(MatchTest, FallColumnsAreRebuiltOnASecondSetUp) {
    build({"----", "----", "----", "----"}, false);
    board->setWidthAndHeight(2, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 2; ++y) board->setObstruct(filler(x, y), 0, {x, y}, true);
    board->initDir();
    board->initPositionInfo();
    size_t cells = 0;
    for (const auto& layer : probe(board)._baseArray)
        for (LevelCell c : layer) {
            EXPECT_TRUE(board->isValid(c));
            ++cells;
        }
    // Layers left from the 4x4 board would push the count past 2 * 2 or bring in cells that are no
    // longer valid.
    EXPECT_EQ(cells, 4u);
}

TEST_F(MatchTest, PortalCutsTheStaleLinkOfTheCellAboveItsExit) {
    // A portal from (0,2) into (2,1): (2,2) used to feed (2,1).
    build({"---", "---", "---"}, false, [](LogicLayer& b) { b.setConnect({0, 2}, {2, 1}); });
    EXPECT_FALSE(board->pos({2, 2}).down);
    const auto& base = probe(board)._baseArray.front();
    // With its down link cut, (2, 2) has nothing to fall into and must start a fall column itself.
    EXPECT_NE(std::find(base.begin(), base.end(), LevelCell{2, 2}), base.end());
    // The cell refills and the board settles after a removal there.
    board->beganFall();
    ASSERT_TRUE(runUntilSettled());
    // The removal is staged by hand: the piece is flagged, queued in _runBackArray, and the fill
    // delay zeroed before frames run.
    at(2, 2).toSetOff = true;
    probe(board)._runBackArray.push_back(&at(2, 2));
    probe(board)._enableFill = 0.f;
    ASSERT_TRUE(runUntilSettled());
    EXPECT_TRUE(at(2, 2).notNULL());
}

TEST_F(MatchTest, PortalExitWithANeighbourBelowFlowsDownwards) {
    build({"---", "---", "---"}, false, [](LogicLayer& b) { b.setConnect({0, 0}, {2, 1}); });
    EXPECT_EQ(board->pos({2, 1}).dir, 1);
}

TEST_F(MatchTest, EntriesOffTheBoardAreLeftOut) {
    build({"---", "---", "---"}, false, [](LogicLayer& b) {
        b.setStone(3, 0);
        b.setStone(-1, 2);
        b.setObstruct(O::cat, 0, {5, 5}, true);
        b.setGround(O::bubble, 1, {0, 3});
        // A 3x3 board has cells 0 to 8, so 40 names none.
        b.setGround(O::streak, 40, {0, 0});  // next cell off the board
        b.setGround(O::pool, 1, {2, 2});     // pool past the last column
        b.setConnect({0, 0}, {0, -1});
        b.setFallDownPos({9, 9});
        b.setBox({3, 3});
    });
    EXPECT_EQ(board->getWidth(), 3);
    EXPECT_FALSE(board->pos({0, 0})._next);
    EXPECT_FALSE(board->pos({2, 2})._isPool);
    // The refused portal out of (0, 0) must not have cost that cell its ordinary link.
    EXPECT_TRUE(board->pos({0, 0}).up);
    board->beganFall();
    EXPECT_TRUE(runUntilSettled());
}

TEST_F(MatchTest, SpawnCellCutsItsUpLink) {
    build({"---", "---", "---"}, false, [](LogicLayer& b) { b.setFallDownPos({1, 1}); });
    EXPECT_TRUE(board->pos({1, 1}).isTop);
    // The link is cut from both ends, so the cell above no longer feeds the spawn cell.
    EXPECT_FALSE(board->pos({1, 1}).up);
    EXPECT_FALSE(board->pos({1, 2}).down);
}

TEST_F(MatchTest, BordersOfAFullBoardAndOfAHole) {
    build({"---", "---", "---"}, false);
    BoardView& v = board->view();
    // The number belongs to a grid corner and sums the board cells around it: upper left 1, upper
    // right 2, lower right 4, lower left 8. Corner (0, 0) touches just its upper right cell,
    // giving 2; (1, 0) has two cells above, 1 + 2 = 3.
    EXPECT_EQ(v.borderNumber(0, 0), 2);
    EXPECT_EQ(v.borderNumber(3, 0), 1);
    EXPECT_EQ(v.borderNumber(3, 3), 8);
    EXPECT_EQ(v.borderNumber(0, 3), 4);
    EXPECT_EQ(v.borderNumber(1, 0), 3);
    EXPECT_EQ(v.borderNumber(1, 3), 12);
    EXPECT_EQ(v.borderNumber(0, 1), 6);
    EXPECT_EQ(v.borderNumber(3, 1), 9);
    build({"---", "-#-", "---"}, false);
    BoardView& h = board->view();
    // The hole is the upper right cell of this corner, so 15 - 2 = 13.
    EXPECT_EQ(h.borderNumber(1, 1), 13);
    EXPECT_EQ(h.borderNumber(2, 1), 14);
    EXPECT_EQ(h.borderNumber(2, 2), 7);
    EXPECT_EQ(h.borderNumber(1, 2), 11);
    // Two cells meeting diagonally need two pieces, each the number of a corner with a single
    // hole: 7 lacks 8 and 13 lacks 2, and the bits they share are 5.
    EXPECT_EQ(BoardView::piecesFor(5), (std::vector<int>{7, 13}));
    EXPECT_EQ(BoardView::piecesFor(10), (std::vector<int>{11, 14}));
    EXPECT_TRUE(BoardView::piecesFor(15).empty());
    build({"#-", "-#"}, false);
    EXPECT_EQ(board->view().borderNumber(1, 1), 10);
    EXPECT_EQ(BoardView::squareShader(0, 0), "green");
    EXPECT_EQ(BoardView::squareShader(1, 0), "white");
}

TEST_F(MatchTest, ModesOfObstaclesOnTheBoard) {
    build({"G--", "-R-", "---"}, false);
    EXPECT_EQ(probe(board)._mode.grass, ModeState::doing);
    EXPECT_EQ(probe(board)._mode.rat, ModeState::doing);
    EXPECT_EQ(probe(board)._mode.streak, ModeState::disable);
    board->beganFall();
    // No frame runs in between, so beganFall itself moves grass on from doing.
    EXPECT_EQ(probe(board)._mode.grass, ModeState::done);
}

}  // namespace vex::test

namespace vex::test {

TEST_F(MatchTest, LinksThatLoopDoNotHangTheSetUp) {
    // (0, 2) ordinarily feeds (0, 1), so this portal back up makes the two feed each other.
    // Following links without a stop would never end; three cells can fill at most three layers.
    build({"-", "-", "-"}, false, [](LogicLayer& b) { b.setConnect({0, 1}, {0, 2}); });
    EXPECT_LE(probe(board)._baseArray.size(), 3u);
}

}  // namespace vex::test
