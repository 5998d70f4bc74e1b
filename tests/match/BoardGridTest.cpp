// The grid's records: where each cell's records are kept, what set-up past
// a column's height does, and the exchange of two cells' pieces.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/board/BoardGrid.h"

namespace vex {
namespace {

// A w x h grid whose piece of (x, y) has type 10 * x + y, with `extra`
// cells more offered to column 0.
void setUp(BoardGrid& grid, int w, int h, int extra = 0) {
    grid.resize(w, h);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h + (x == 0 ? extra : 0); ++y) {
            auto piece = std::make_unique<StructObjInfo>();
            piece->type = 10 * x + y;
            piece->setId({x, y});
            auto cell = std::make_unique<StructPosInfo>();
            cell->initPosDef(x, y);
            grid.addCell(x, std::move(piece), std::move(cell));
        }
}

TEST(BoardGrid, CellsKeptColumnAfterColumn) {
    struct Case {
        int w, h, extra;
    };
    for (Case c : {Case{1, 1, 0}, Case{3, 2, 0}, Case{9, 9, 0}, Case{4, 3, 2}, Case{2, 32, 5}}) {
        BoardGrid grid;
        setUp(grid, c.w, c.h, c.extra);
        ASSERT_EQ(grid.width(), c.w);
        ASSERT_EQ(grid.height(), c.h);
        const std::unique_ptr<StructObjInfo>* pieces = grid.pieceColumn(0);
        const std::unique_ptr<StructPosInfo>* cells = grid.cellColumn(0);
        for (int x = 0; x < c.w; ++x)
            for (int y = 0; y < c.h; ++y) {
                const size_t i = static_cast<size_t>(x * c.h + y);
                // A scan of whole columns reads each cell's records in turn.
                ASSERT_EQ(pieces[i].get(), &grid.obj(x, y)) << c.w << "x" << c.h << " at " << x << "," << y;
                ASSERT_EQ(cells[i].get(), &grid.pos(x, y));
                EXPECT_EQ(grid.pieceColumn(x)[y].get(), &grid.obj(x, y));
                // Cells offered past a column's height take no other cell's place.
                EXPECT_EQ(grid.obj(x, y).type, 10 * x + y);
                EXPECT_EQ(grid.pos(x, y).center, (LevelCell{x, y}));
            }
    }
}

TEST(BoardGrid, SetUpAgainKeepsNothingOfTheLastBoard) {
    BoardGrid grid;
    setUp(grid, 9, 9);
    grid.obj(2, 3).type = 99;
    setUp(grid, 3, 4);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 4; ++y) EXPECT_EQ(grid.obj(x, y).type, 10 * x + y);
    EXPECT_FALSE(grid.isValid(3, 0));
    EXPECT_FALSE(grid.isValid(0, 4));
}

TEST(BoardGrid, ExchangeMovesPiecesAndTheirCells) {
    BoardGrid grid;
    setUp(grid, 3, 3);
    StructObjInfo* a = &grid.obj(0, 2);
    StructObjInfo* b = &grid.obj(2, 1);
    StructPosInfo* cell = &grid.pos(0, 2);
    grid.exChange({0, 2}, {2, 1});
    EXPECT_EQ(&grid.obj(0, 2), b);
    EXPECT_EQ(&grid.obj(2, 1), a);
    EXPECT_EQ(grid.pieceColumn(0)[2].get(), b);
    EXPECT_EQ(b->getId(), (LevelCell{0, 2}));
    EXPECT_EQ(a->getId(), (LevelCell{2, 1}));
    EXPECT_EQ(&grid.pos(0, 2), cell) << "cells stay where they are";
    // Off the board: nothing moves.
    for (LevelCell off : {LevelCell{3, 0}, LevelCell{0, 3}, LevelCell{-1, 1}}) {
        grid.exChange({1, 1}, off);
        grid.exChange(off, {1, 1});
        EXPECT_EQ(grid.obj(1, 1).type, 11);
    }
}

// The grid's copy of every cell's movable flag against the cells' own.
void expectMovableCopy(const BoardGrid& grid, const char* after) {
    for (int x = 0; x < grid.width(); ++x)
        for (int y = 0; y < grid.height(); ++y)
            EXPECT_EQ(grid.movableColumn(0)[x * grid.height() + y], grid.pos(x, y).isMovable())
                << "after " << after << " at " << x << "," << y;
}

TEST(BoardGrid, MovableCopyFollowsEveryChangeOfTheCells) {
    BoardGrid grid;
    setUp(grid, 3, 3);
    expectMovableCopy(grid, "set-up");
    struct Step {
        const char* what;
        std::function<void(BoardGrid&)> run;
    };
    const Step steps[] = {
        {"held still", [](BoardGrid& g) { g.pos(1, 1).setMovable(false); }},
        {"held still keeping matches", [](BoardGrid& g) { g.pos(2, 0).setMovable(false, true); }},
        {"a net", [](BoardGrid& g) { g.pos(0, 2).setLock(1, false); }},
        {"the net taken", [](BoardGrid& g) { g.pos(0, 2).unLock(); }},
        {"a box", [](BoardGrid& g) { g.pos(0, 0).setMovable(false); }},
        {"a conveyor step", [](BoardGrid& g) { g.pos(1, 1).exchangeInfo(g.pos(1, 2)); }},
        {"a conveyor step back", [](BoardGrid& g) { g.pos(1, 2).exchangeInfo(g.pos(1, 1)); }},
        {"an exchange of pieces", [](BoardGrid& g) { g.exChange({0, 0}, {2, 2}); }},
        {"let go", [](BoardGrid& g) { g.pos(1, 1).setMovable(true); }},
    };
    for (const Step& s : steps) {
        s.run(grid);
        expectMovableCopy(grid, s.what);
    }
    EXPECT_FALSE(grid.pos(2, 0).isMovable());
    // A board set up again copies its own cells, not the last board's.
    setUp(grid, 2, 2);
    expectMovableCopy(grid, "set-up again");
    EXPECT_TRUE(grid.movableColumn(0)[0]);
}

}  // namespace
}  // namespace vex
