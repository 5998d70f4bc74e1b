/*
 * Checks the figures BoardFacts works out from a level: line swaps, conveyor loops, the water
 * channel, piece sources and straight links. Each test fills a LevelDefinition in memory, builds a
 * LevelGrid from it and compares what BoardFacts returns for that grid. The board helper turns
 * rows of text into holes, animals and nets; conveyors, water, links and entry cells have no
 * letter, so the tests write them into the definition before the grid is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFacts.h"
#include "LevelGrid.h"
#include "app/MyTool/LevelDefinition.h"
#include "app/define/ObsCollection.h"

namespace vex {
namespace {

using O = ObsCollection;

// A board from rows of text, top row first: D dog, O ox, R rabbit, K duck,
// lower case the same under a net, # a hole, . a cell filled at random.
LevelDefinition board(const std::vector<std::string>& rows) {
    // The first row sets the width, so there must be at least one row and the others must be as
    // long as it.
    LevelDefinition d;
    d.height = static_cast<int>(rows.size());
    d.width = static_cast<int>(rows[0].size());
    for (int r = 0; r < d.height; ++r) {
        // Level rows count from the bottom: with four rows, text row 0 becomes y 3 and text row 3
        // becomes y 0.
        int y = d.height - 1 - r;
        for (int x = 0; x < d.width; ++x) {
            char ch = rows[static_cast<size_t>(r)][static_cast<size_t>(x)];
            LevelCell c{x, y};
            if (ch == '#') d.stone.push_back(c);
            if (ch == '.' || ch == '#') continue;
            // A lower case letter is raised to its capital for the switch, so 'd' places the same
            // dog as 'D' and then adds a net on that cell.
            bool netted = ch >= 'a' && ch <= 'z';
            switch (netted ? ch - 'a' + 'A' : ch) {
                case 'D': d.obstruct.push_back({O::dog, 0, c}); break;
                case 'O': d.obstruct.push_back({O::ox, 0, c}); break;
                case 'R': d.obstruct.push_back({O::rabbit, 0, c}); break;
                case 'K': d.obstruct.push_back({O::duck, 0, c}); break;
                default: ADD_FAILURE() << "no piece " << ch;
            }
            if (netted) d.ground.push_back({O::spidernet, 1, c});
        }
    }
    return d;
}

TEST(BoardFacts, CountsTheSwapsThatMakeALine) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int swaps;
        bool fullyPlaced;
    };
    // A swap counts once however many lines it makes: in a_column the top swap completes both the
    // dogs and the oxen, yet the count is 1. Holes and netted pieces leave a board fully placed;
    // only a cell filled at random does not.
    const Case cases[] = {
        {"one_in_a_row", {"DDOD"}, 1, true},
        {"both_ways_along_a_row", {"DODD", "OKRK"}, 1, true},
        {"a_column", {"OD", "DO", "DO"}, 1, true},
        {"netted_piece_cannot_move", {"DDOd"}, 0, true},
        {"hole_breaks_the_line", {"D#OD"}, 0, true},
        {"random_cells_make_no_line", {"DD.D"}, 0, false},
        {"one_swap_among_many", {"DDODR", "KROKK"}, 1, true},
        // One swap down the third column, one along the bottom row.
        {"two_swaps", {"DDOR", "KKDK"}, 2, true},
    };
    for (const auto& c : cases) {
        LevelDefinition d = board(c.rows);
        LevelGrid grid(d);
        BoardFacts facts(grid);
        EXPECT_EQ(facts.lineSwaps(), c.swaps) << c.name;
        EXPECT_EQ(facts.fullyPlaced(), c.fullyPlaced) << c.name;
    }
}

TEST(BoardFacts, SplitsConveyorsIntoLoops) {
    struct Case {
        const char* name;
        std::vector<std::pair<LevelCell, LevelCell>> steps;  // cell -> next
        std::vector<int> loops;
    };
    const Case cases[] = {
        {"ring_of_four", {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}}, {4}},
        {"two_pairs", {{{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}, {{3, 2}, {3, 3}}, {{3, 3}, {3, 2}}}, {2, 2}},
        // A row closed by a jump from its last cell back to its first.
        {"row_closed_by_a_jump", {{{0, 2}, {1, 2}}, {{1, 2}, {2, 2}}, {{2, 2}, {0, 2}}, {{0, 0}, {1, 0}}, {{1, 0}, {0, 0}}},
         {3, 2}},
        {"diagonal_corner", {{{0, 0}, {1, 1}}, {{1, 1}, {0, 1}}, {{0, 1}, {0, 0}}}, {3}},
    };
    for (const auto& c : cases) {
        LevelDefinition d = board({"....", "....", "....", "...."});
        // A conveyor item's count is the index of the next cell, row by row from the bottom: on
        // this board of width 4, a step to (1, 1) is stored as 5.
        for (const auto& [cell, next] : c.steps) d.ground.push_back({O::streak, next.y * d.width + next.x, cell});
        LevelGrid grid(d);
        auto conveyors = BoardFacts(grid).conveyors();
        // The streamed text is evaluated only when the check fails, so faults[0] is not read from
        // an empty list.
        EXPECT_TRUE(conveyors.faults.empty()) << c.name << ": " << conveyors.faults[0].text;
        // The sizes are compared in order, so {3, 2} would not match {2, 3}.
        EXPECT_EQ(conveyors.loops, c.loops) << c.name;
    }
}

TEST(BoardFacts, MeasuresTheWaterChannelAndWhatCoversIt) {
    LevelDefinition d = board({".....", ".....", ".....", "....."});
    // The pool also covers (4, 0), (3, 1) and (4, 1), so the channel's last cell (2, 1) lies
    // beside it.
    d.ground = {{O::pool, 1, {3, 0}}, {O::water, 2, {0, 3}}, {O::water, 1, {1, 3}},
                {O::water, 1, {2, 3}}, {O::water, 1, {2, 2}}, {O::water, 1, {2, 1}}};
    d.obstruct = {{O::ice, 2, {1, 3}}, {O::fish, 1, {2, 1}}, {O::ice, 1, {0, 0}}};
    LevelGrid grid(d);
    auto water = BoardFacts(grid).water();
    EXPECT_TRUE(water.faults.empty()) << water.faults[0].text;
    // Four of the five water cells count; the source, water/2, is left out.
    EXPECT_EQ(water.channel, 4);
    // The ice at (1, 3) counts as one cell despite its 2, the fish at (2, 1) is the other, and the
    // ice at (0, 0) is off the channel.
    EXPECT_EQ(water.covered, 2);
}

// Boards the reader would refuse: the facts still name the fault.
TEST(BoardFacts, NamesEveryPoolButTheFirstAndAPoolReachingOffTheBoard) {
    struct Case {
        const char* name;
        std::vector<LevelPlaced> pools;
        BoardFault fault;
    };
    const Case cases[] = {
        {"second_pool", {{O::pool, 1, {3, 0}}, {O::pool, 1, {0, 0}}},
         {"ground item 7", "another pool; ground item 1 is the board's pool"}},
        {"third_pool", {{O::pool, 1, {3, 0}}, {O::pool, 1, {0, 0}}, {O::pool, 1, {3, 2}}},
         {"ground item 8", "another pool; ground item 1 is the board's pool"}},
        {"pool_off_the_right", {{O::pool, 1, {4, 0}}}, {"ground item 1", "pool cell (5, 0) lies off the board"}},
        {"pool_off_the_top", {{O::pool, 1, {3, 3}}}, {"ground item 1", "pool cell (3, 4) lies off the board"}},
    };
    for (const auto& c : cases) {
        LevelDefinition d = board({".....", ".....", ".....", "....."});
        // The first pool is item 1 and the water items 2 to 6, so pools inserted after them become
        // items 7 and 8.
        d.ground = {c.pools[0], {O::water, 2, {0, 3}}, {O::water, 1, {1, 3}},
                    {O::water, 1, {2, 3}}, {O::water, 1, {2, 2}}, {O::water, 1, {2, 1}}};
        d.ground.insert(d.ground.end(), c.pools.begin() + 1, c.pools.end());
        LevelGrid grid(d);
        auto water = BoardFacts(grid).water();
        bool named = false;
        std::string all;
        for (const auto& f : water.faults) {
            // One matching fault is enough: third_pool also holds the second pool, whose own fault
            // may stand beside the expected one.
            named = named || (f.item == c.fault.item && f.text == c.fault.text);
            all += f.item + ": " + f.text + "\n";
        }
        EXPECT_TRUE(named) << c.name << ": " << c.fault.item << ": " << c.fault.text << "\ngot:\n" << all;
    }
}

TEST(BoardFacts, CountsTheCellsWhereNewPiecesAppear) {
    // Top row: a hole and a link target drop out; an entry cell under the hole counts.
    LevelDefinition d = board({"#....", ".....", ".....", "....."});
    // Of the five top cells, (0, 3) is the hole and (3, 3) the link target; the three left and the
    // entry cell (0, 2) make 4.
    d.connect = {{{4, 1}, {3, 3}}};
    d.fall = {{0, 2}};
    LevelGrid grid(d);
    EXPECT_EQ(BoardFacts(grid).pieceSources(), 4);
}

TEST(BoardFacts, CountsLinksStraightDownAcrossHoles) {
    struct Case {
        const char* name;
        LevelLink link;
        int straight;
    };
    // Holes fill column 1 in rows 1 and 2.
    const Case cases[] = {
        {"down_across_the_holes", {{1, 3}, {1, 0}}, 1},
        {"down_across_an_open_cell", {{2, 3}, {2, 1}}, 0},
        {"up_across_the_holes", {{1, 0}, {1, 3}}, 0},
        {"into_another_column", {{1, 3}, {2, 0}}, 0},
    };
    // Only a link that runs down its own column with nothing but holes between its ends counts;
    // (2, 3) to (2, 1) fails because (2, 2) is open.
    for (const auto& c : cases) {
        LevelDefinition d = board({"....", ".#..", ".#..", "...."});
        d.connect = {c.link};
        LevelGrid grid(d);
        EXPECT_EQ(BoardFacts(grid).straightLinks(), c.straight) << c.name;
    }
}

}  // namespace
}  // namespace vex
