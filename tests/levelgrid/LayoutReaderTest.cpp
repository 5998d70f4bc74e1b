/*
 * Tests the way from layout text to level and back. The first test reads the shared fixture and
 * looks up what its characters and lines became; the second sends a changed layout through
 * LevelFileText, LayoutWriter and LayoutReader and expects the same JSON. The table at the end
 * breaks the fixture in one place per case and compares the full error message with its line and
 * column.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LayoutFixture.h"
#include "LayoutReader.h"
#include "LayoutWriter.h"
#include "LevelFileText.h"
#include "app/define/ObsCollection.h"

namespace vex {
namespace {

using O = ObsCollection;

// Finds the first ground item of a type on a cell, or null. A cell can hold several grounds, even
// two of one type, so the count takes part in the match unless it is negative. The pointer leads
// into d and is valid only while that list is unchanged.
const LevelPlaced* groundAt(const LevelDefinition& d, LevelCell c, int type, int count = -1) {
    auto it = std::find_if(d.ground.begin(), d.ground.end(), [&](const LevelPlaced& g) {
        return g.cell == c && g.type == type && (count < 0 || g.count == count);
    });
    return it == d.ground.end() ? nullptr : &*it;
}

// Looks by cell alone and gives the first match, so type and count are left for the caller to
// compare.
const LevelPlaced* pieceAt(const LevelDefinition& d, LevelCell c) {
    auto it = std::find_if(d.obstruct.begin(), d.obstruct.end(), [&](const LevelPlaced& p) { return p.cell == c; });
    return it == d.obstruct.end() ? nullptr : &*it;
}

TEST(LayoutReader, ReadsEveryCellCharacterAndLine) {
    auto read = LayoutReader::read(test::EVERY_KIND_LAYOUT);
    ASSERT_TRUE(read.ok()) << read.error.message("layout");
    // A reference into read, which must stay alive for the rest of the test.
    const LevelDefinition& d = read.layout->level;
    EXPECT_EQ(d.width, 5);
    EXPECT_EQ(d.height, 4);
    EXPECT_EQ(d.move, 20);
    ASSERT_EQ(d.target.size(), 2u);
    EXPECT_EQ(d.target[1].code, O::carrot);
    EXPECT_EQ(d.fallTypeAndProp[1].code, O::cat);

    ASSERT_EQ(d.stone.size(), 1u);
    EXPECT_EQ(d.stone[0], (LevelCell{2, 3}));
    struct Piece {
        LevelCell cell;
        int type, count;
    };
    // In a cell token the piece is the second and third character, a letter and its count:
    // ".D2.n." at (0,2) is dog with count 2, and its "n" becomes a ground item checked further
    // down. "__" is a piece too, of kind empty.
    for (auto p : {Piece{{0, 3}, O::cat, 1}, Piece{{0, 2}, O::dog, 2}, Piece{{1, 2}, O::cabbage, 3},
                   Piece{{2, 2}, O::empty, 1}, Piece{{1, 1}, O::fish, 1}, Piece{{2, 1}, O::ice, 2},
                   Piece{{1, 0}, O::catstone, 1}, Piece{{2, 0}, O::special, 4}, Piece{{4, 3}, O::changeBall, 1},
                   Piece{{4, 2}, O::gamecoin, 1}, Piece{{4, 1}, O::grass, 1}, Piece{{4, 0}, O::rat, 3}}) {
        const LevelPlaced* placed = pieceAt(d, p.cell);
        ASSERT_NE(placed, nullptr) << p.cell.x << "," << p.cell.y;
        EXPECT_EQ(placed->type, p.type);
        EXPECT_EQ(placed->count, p.count);
    }
    // Bottom rows first, as its file line asks.
    EXPECT_EQ(d.obstruct.front().cell, (LevelCell{1, 0}));
    // "bottom rows 2" starts with row 0, puts at most two items on a line and begins a new line
    // with each board row. The rows hold 3, 3, 4 and 2 pieces from the bottom up, which gives 2 1,
    // 2 1, 2 2 and 2, twelve in all.
    EXPECT_EQ(read.layout->form(LevelList::obstruct).lines, (std::vector<int>{2, 1, 2, 1, 2, 2, 2}));

    // Small and capital letters of a lock or of water differ in the count: "s" makes
    // spidernetwhite 1 and "S" makes 2, "w" makes water 1 and "W" makes 2.
    EXPECT_NE(groundAt(d, {0, 2}, O::spidernet, 1), nullptr);
    EXPECT_NE(groundAt(d, {1, 2}, O::spidernetwhite, 1), nullptr);
    EXPECT_NE(groundAt(d, {2, 2}, O::spidernetwhite, 2), nullptr);
    EXPECT_NE(groundAt(d, {3, 2}, O::bubble, 1), nullptr);
    EXPECT_NE(groundAt(d, {3, 1}, O::bubble, 2), nullptr);
    EXPECT_NE(groundAt(d, {0, 1}, O::water, 1), nullptr);
    EXPECT_NE(groundAt(d, {1, 1}, O::water, 2), nullptr);
    EXPECT_NE(groundAt(d, {0, 0}, O::pool, 1), nullptr);
    // Conveyor counts name the next cell as y * width + x; the jump closes the loop.
    EXPECT_NE(groundAt(d, {3, 3}, O::streak, 2 * 5 + 3), nullptr);
    // The "v" at (3,1) leads one row down to (3,0), so its count is 0 * 5 + 3 = 3. The "*" at
    // (3,0) takes its next cell from the jump line, (3,3), and so counts 18.
    EXPECT_NE(groundAt(d, {3, 1}, O::streak, 0 * 5 + 3), nullptr);
    EXPECT_NE(groundAt(d, {3, 0}, O::streak, 3 * 5 + 3), nullptr);
    // Two fences on cell (1,2) become two line items that differ only in their count, one for each
    // side.
    EXPECT_NE(groundAt(d, {1, 2}, O::line, 1), nullptr);
    EXPECT_NE(groundAt(d, {1, 2}, O::line, 4), nullptr);
    EXPECT_NE(groundAt(d, {4, 0}, O::line, 3), nullptr);

    EXPECT_EQ(d.fall, (std::vector<LevelCell>{{0, 3}, {1, 3}, {3, 3}, {3, 0}}));
    EXPECT_EQ(d.box, (std::vector<LevelCell>{{0, 0}, {3, 0}}));
    ASSERT_EQ(d.connect.size(), 2u);
    EXPECT_EQ(d.connect[1].from, (LevelCell{4, 3}));
    EXPECT_EQ(d.connect[1].to, (LevelCell{0, 1}));
}

// The layout written back from its file makes that file again, whatever
// the file lays out in another order.
TEST(LayoutReader, LayoutOfItsOwnFileMakesTheSameFile) {
    auto read = LayoutReader::read(test::EVERY_KIND_LAYOUT);
    ASSERT_TRUE(read.ok()) << read.error.message("layout");
    // A copy, because its ground list is put in another order below.
    LevelLayout layout = *read.layout;
    // Grounds in an order of their own, two of them on one cell.
    std::reverse(layout.level.ground.begin(), layout.level.ground.end());
    // The line lengths must add up to the list: 4 + 4 + 4 + 3 = 15 ground items, being 8 floors
    // and locks, 4 conveyors and 3 fences. A ground added to the fixture changes this sum.
    layout.form(LevelList::ground) = {true, {4, 4, 4, 3}};
    std::string json = LevelFileText::write(layout);
    ASSERT_TRUE(LevelDefinition::parse(json).ok());

    auto written = LayoutWriter::write(layout);
    ASSERT_TRUE(written.ok()) << written.error;
    // With two fences on one cell the cell alone would not tell which comes first, so the written
    // order has to add kind and count. They stand in reverse here because the list was reversed.
    EXPECT_NE(written.text.find("(1,2)line:4 (1,2)line:1"), std::string::npos) << written.text;
    auto again = LayoutReader::read(written.text);
    ASSERT_TRUE(again.ok()) << again.error.message("layout") << "\n" << written.text;
    // The JSON is compared as text, so item order and line breaks must come back as well as the
    // level itself.
    EXPECT_EQ(LevelFileText::write(*again.layout), json);
}

// One broken layout: what names the case in a failure, text is the whole layout, message the exact
// error expected.
struct BadLayout {
    const char* what;
    std::string text;
    std::string message;
};

class BadLayouts : public ::testing::TestWithParam<BadLayout> {};

TEST_P(BadLayouts, NameTheFaultWithLineAndColumn) {
    const auto& c = GetParam();
    auto read = LayoutReader::read(c.text);
    ASSERT_FALSE(read.ok()) << c.what;
    // "a.txt" is just the name put in front of the message; the layout is read from the string.
    EXPECT_EQ(read.error.message("a.txt"), c.message) << c.what;
}

using test::layoutWith;

INSTANTIATE_TEST_SUITE_P(
    Table, BadLayouts,
    ::testing::Values(
        BadLayout{"unknown piece", layoutWith(".o1...", ".X1..."),
                  "a.txt:9:33: unknown piece 'X1' in cell '.X1...'"},
        BadLayout{"unknown floor", layoutWith(".o1...", ".o1x.."),
                  "a.txt:9:35: unknown floor 'x' in cell '.o1x..'"},
        BadLayout{"short token", layoutWith(".o1...", ".o1.."),
                  "a.txt:9:32: unknown token '.o1..'; a cell is six characters: mark, piece (two), floor, lock, "
                  "conveyor"},
        BadLayout{"row short of a cell", layoutWith(" .o1...\n", "\n"),
                  "a.txt:9:25: row 3 has 4 cells; the size line gives 5"},
        BadLayout{"row with a cell more", layoutWith(" .o1...\n", " .o1... ......\n"),
                  "a.txt:9:39: row 3 has 6 cells; the size line gives 5"},
        BadLayout{"row missing", layoutWith(" 0 E..p.. .z1... .S4... B....* .r3...\n", ""),
                  "a.txt:13:1: expected row 0 of the board (4 rows from line 8)"},
        BadLayout{"rows out of order", layoutWith(" 2 .D2", " 5 .D2"), "a.txt:10:2: row 5 where row 2 comes"},
        BadLayout{"a conveyor's cell named twice", layoutWith("fence (1,2) bottom", "jump (3,0) -> (3,2)"),
                  "a.txt:17:6: cell (3,0) is named twice (its jump is on line 16)"},
        BadLayout{"a fence named twice", layoutWith("fence (4,0) top", "fence (1,2) left"),
                  "a.txt:19:7: the left fence of (1,2) is named twice (line 18)"},
        BadLayout{"an order naming a cell twice", layoutWith("file obstruct: bottom rows 2", "file stone: (2,3) (2,3)"),
                  "a.txt:21:19: cell (2,3) is named twice"},
        BadLayout{"an order naming a cell without an item", layoutWith("file obstruct: bottom rows 2", "file stone: (1,3)"),
                  "a.txt:21:13: the stone list has no item at (1,3)"},
        BadLayout{"an order naming too few", layoutWith("file obstruct: bottom rows 2", "file box: (0,0)"),
                  "a.txt:21:6: names 1 of the list's 2 items"},
        BadLayout{"a link to a hole", layoutWith("-> (1,1)", "-> (2,3)"), "a.txt:14:15: link end (2,3) is a hole"},
        BadLayout{"a link off the board", layoutWith("-> (1,1)", "-> (1,7)"),
                  "a.txt:14:15: cell (1,7) lies off the 5 x 4 board"},
        BadLayout{"a link without its arrow", layoutWith("-> (1,1)", "(1,1)"), "a.txt:14:12: expected link (x,y) -> (x,y)"},
        BadLayout{"not a cell", layoutWith("-> (1,1)", "-> (1;1)"), "a.txt:14:15: '(1;1)' is not a cell (x,y)"},
        BadLayout{"no targets line", layoutWith("targets bubble 2, carrot 1\n", ""),
                  "a.txt:21:1: the layout has no targets line"},
        BadLayout{"two moves lines", layoutWith("moves 20\n", "moves 20\nmoves 30\n"),
                  "a.txt:4:1: a second moves line (the first is line 3)"},
        BadLayout{"a board before its size", layoutWith("size 5 x 4\n", "") + "size 5 x 4\n",
                  "a.txt:7:1: the size line must come before the board"},
        BadLayout{"unknown kind", layoutWith("carrot 1", "carrots 1"), "a.txt:4:19: unknown kind 'carrots'"},
        BadLayout{"not a number", layoutWith("moves 20", "moves twenty"), "a.txt:3:7: 'twenty' is not a whole number"},
        BadLayout{"unknown line", layoutWith("fence (4,0) top", "wall (4,0) top"),
                  "a.txt:19:1: unknown line 'wall'; lines start with size, mode, moves, targets, stars, spawn, board, "
                  "link, jump, fence or file"},
        BadLayout{"unknown fence side", layoutWith("(4,0) top", "(4,0) up"), "a.txt:19:13: unknown side 'up'"},
        BadLayout{"a jump from a cell without one", layoutWith("jump (3,0)", "jump (3,1)"),
                  "a.txt:16:6: cell (3,1) has no jump conveyor '*'"},
        BadLayout{"a jump conveyor without its line", layoutWith("jump (3,0) -> (3,3)\n", ""),
                  "a.txt:12:30: the jump conveyor of (3,0) has no jump line"},
        BadLayout{"a conveyor off the board", layoutWith(".o1...", ".o1..>"),
                  "a.txt:9:37: the conveyor of (4,3) leads off the board"},
        BadLayout{"lines that do not add up", layoutWith("lines 2 2", "lines 2 1"),
                  "a.txt:20:12: the lines hold 3 items; the list has 4"},
        BadLayout{"a channel order of another list", layoutWith("file fall: lines 2 2", "file fall: channel"),
                  "a.txt:20:12: only the ground list runs along the channel"},
        BadLayout{"unknown list", layoutWith("file fall:", "file falls:"),
                  "a.txt:20:6: unknown list 'falls'; lists are stone, obstruct, ground, fall, connect and box"},
        BadLayout{"a level the game refuses", layoutWith("cat 50", "cat 40"),
                  "a.txt: the level file it makes would be refused: rule 1: fallTypeAndProp: percents sum to 90, not "
                  "100"}));

}  // namespace
}  // namespace vex
