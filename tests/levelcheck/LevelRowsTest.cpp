/*
 * Holds the rows file named by VEX_LEVEL_ROWS to known totals and catalogue rules, and tests the
 * row parser on short texts of its own. The tests over the shipped rows share one parsed Result,
 * read at first use and kept for the whole run. TheShippedRowsRead is where reading errors of that
 * file show; the other tests over it go straight to its rows. The parser tests call
 * LevelRows::parse and need no file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>

#include "LayoutFacts.h"
#include "LevelRows.h"
#include "app/define/ObsCollection.h"

namespace vex {
namespace {

using O = ObsCollection;

// The local static is filled by the first call, whichever test makes it, so these tests can run
// alone or in any order and the file is read once per process.
const LevelRows::Result& shippedRows() {
    static const LevelRows::Result rows = LevelRows::read(VEX_LEVEL_ROWS);
    return rows;
}

TEST(LevelRows, TheShippedRowsRead) {
    const auto& rows = shippedRows();
    EXPECT_TRUE(rows.ok()) << rows.errors[0];
    std::set<int> numbers;
    for (const auto& r : rows.rows) numbers.insert(r.level);
    std::set<int> given;
    // Levels 8, 9 and 80 to 99 are gaps, so this loop gives 83 numbers; with the 90, 7 and 5 of
    // the loops below the set holds 185. Adding or dropping a level in the rows means changing
    // these ranges too.
    for (int n = 1; n <= 105; ++n)
        if ((n < 8 || n > 9) && (n < 80 || n > 99)) given.insert(n);
    for (int n = 106; n <= 195; ++n) given.insert(n);
    for (int n = 1001; n <= 1007; ++n) given.insert(n);
    for (int n = 2001; n <= 2005; ++n) given.insert(n);
    EXPECT_EQ(numbers, given);
}

// The figures the later isles' catalogue gives over all its rows.
TEST(LevelRows, TheLaterIslesAddUp) {
    int bubbleLevels = 0, mostHoles = 0, mostPieces = 0, mostGrounds = 0, mostSpawns = 0, mostLinks = 0, mostExits = 0;
    std::set<int> withMostLinks;
    for (const auto& r : shippedRows().rows) {
        if (r.level < 106 || r.level > 195) continue;
        // The comparison adds 1 for a bubble target and 0 for another kind, which counts levels as
        // long as a row names bubble once among its targets.
        for (const auto& t : r.targets) bubbleLevels += t.first == O::bubble;
        int pieces = 0, grounds = 0;
        // The key is kind and count, the value a number of cells, so "cabbage/2: 3" adds 3 here
        // and not 6.
        for (const auto& [k, n] : r.contents) pieces += n;
        for (const auto& [k, n] : r.grounds) grounds += n;
        mostHoles = std::max(mostHoles, r.holes);
        mostPieces = std::max(mostPieces, pieces);
        mostGrounds = std::max(mostGrounds, grounds);
        mostSpawns = std::max(mostSpawns, r.entries);
        mostExits = std::max(mostExits, r.exits);
        // The order of these three steps matters: the set is cleared while mostLinks still holds
        // the old maximum, then the maximum moves, then ties are added. With links 8, 9, 9 the
        // first 9 drops the level with 8 and both levels with 9 stay. Raising the maximum first
        // would keep the set from being cleared at all.
        if (r.links > mostLinks) withMostLinks.clear();
        mostLinks = std::max(mostLinks, r.links);
        if (r.links == mostLinks) withMostLinks.insert(r.level);
        // Named links and spawn points agree with their counts.
        if (r.linkCells) { EXPECT_EQ(static_cast<int>(r.linkCells->size()), r.links) << r.level; }
        // The cell lists are optional facts; a row that names none is held to nothing here, while
        // one that names them must name as many as its count field says.
        if (r.spawnCells) { EXPECT_EQ(static_cast<int>(r.spawnCells->size()), r.entries) << r.level; }
        if (r.exitCells) { EXPECT_EQ(static_cast<int>(r.exitCells->size()), r.exits) << r.level; }
        if (r.exitOrder) { EXPECT_EQ(static_cast<int>(r.exitOrder->size()), r.exits) << r.level; }
        if (r.holeCells) { EXPECT_EQ(static_cast<int>(r.holeCells->size()), r.holes) << r.level; }
        // Named cells of a kind agree with the kind's count.
        for (const CellFact& f : r.placed) {
            // A named cell gives only its kind, not the list it belongs to, so the kind picks
            // between grounds and contents. A kind missing from this choice is looked up in
            // contents.
            const auto& list = f.kind == O::bubble || f.kind == O::spidernet || f.kind == O::spidernetwhite ||
                                       f.kind == O::line || f.kind == O::streak
                                   ? r.grounds
                                   : r.contents;
            // Rows give streak without a count, as in "streak: 4", and the parser files it under
            // ANY_COUNT, so the lookup has to use that key as well.
            int count = f.kind == O::streak ? LevelRow::ANY_COUNT : f.count;
            // A kind and count the row does not list stands for 0 cells, so naming even one cell
            // of it fails below.
            int given = list.count({f.kind, count}) ? list.at({f.kind, count}) : 0;
            // An "all" fact names the full set of cells and must match the number; an "at" fact
            // may name just some of them, so it only must not exceed it.
            if (f.exact) {
                EXPECT_EQ(static_cast<int>(f.cells.size()), given) << r.level << " " << O::nameOf(f.kind);
            }
            else
                EXPECT_LE(static_cast<int>(f.cells.size()), given) << r.level << " " << O::nameOf(f.kind);
        }
    }
    EXPECT_EQ(bubbleLevels, 68);
    EXPECT_EQ(mostHoles, 31);
    EXPECT_EQ(mostPieces, 71);
    EXPECT_EQ(mostGrounds, 97);
    EXPECT_EQ(mostSpawns, 10);
    EXPECT_EQ(mostLinks, 9);
    // Five levels share the maximum of 9 links, which is why a set is kept and not one level
    // number.
    EXPECT_EQ(withMostLinks, (std::set<int>{106, 108, 122, 178, 188}));
    EXPECT_EQ(mostExits, 9);
}

// Adds up the cells of one kind whatever their count: "bubble/1: 1, bubble/2: 1" gives 2. A kind
// that is not in the list gives 0.
int cellsOf(const std::map<std::pair<int, int>, int>& list, int code) {
    int n = 0;
    for (const auto& [key, cells] : list)
        if (key.first == code) n += cells;
    return n;
}

// The rows keep the rules their levels keep: a slip in a row shows here.
TEST(LevelRows, EveryRowKeepsTheCatalogueRules) {
    for (const auto& r : shippedRows().rows) {
        std::string level = "level " + std::to_string(r.level);
        int percents = 0;
        for (const auto& s : r.spawn) percents += s.second;
        EXPECT_EQ(percents, 100) << level;
        EXPECT_GE(r.spawn.size(), 4u) << level;
        EXPECT_LE(r.spawn.size(), 6u) << level;
        // Star scores must be above zero and strictly rising, so two equal scores fail.
        EXPECT_TRUE(r.stars[0] > 0 && r.stars[0] < r.stars[1] && r.stars[1] < r.stars[2]) << level;
        EXPECT_GE(r.targets.size(), 1u) << level;
        EXPECT_LE(r.targets.size(), 3u) << level;
        EXPECT_LE(r.width, 9) << level;
        // The strict comparison leaves at least one cell that is neither a hole nor an entry.
        EXPECT_LT(r.holes + r.entries, r.width * r.height) << level;
        // Set when carrot is among the targets and compared with the exits after the loop: a
        // carrot target needs an exit, and a row with exits needs a carrot target.
        bool carrots = false;
        for (const auto& [code, count] : r.targets) {
            if (code == O::carrot) {
                carrots = true;
                // The contents may hold fewer carrots than the target asks for, but not more,
                // unlike the exact matches below.
                EXPECT_LE(cellsOf(r.contents, O::carrot), count) << level;
            }
            // The target counts cells, not layers: a bubble/2 cell adds 1, like a bubble/1 cell.
            if (code == O::bubble) { EXPECT_EQ(cellsOf(r.grounds, O::bubble), count) << level; }
            if (code == O::spidernetwhite) { EXPECT_EQ(cellsOf(r.grounds, O::spidernetwhite), count) << level; }
            if (code == O::cabbage || code == O::rat) { EXPECT_EQ(cellsOf(r.contents, code), count) << level; }
        }
        EXPECT_EQ(carrots, r.exits > 0) << level;
        // Each number is the length of one loop, and together they must use up the streak cells:
        // "loops 2 2" goes with "streak: 4".
        if (r.loops) {
            EXPECT_EQ(std::accumulate(r.loops->begin(), r.loops->end(), 0), cellsOf(r.grounds, O::streak)) << level;
        }
        if (r.straight) { EXPECT_LE(*r.straight, r.links) << level; }
        // The channel length is the number of water/1 cells; without that entry it must be 0,
        // since at() on a missing key would throw.
        if (r.channel) { EXPECT_EQ(*r.channel, r.grounds.count({O::water, 1}) ? r.grounds.at({O::water, 1}) : 0) << level; }
    }
}

// Of the first catalogue's 152 links, 126 run straight down their column across holes.
TEST(LevelRows, LinksAddUpOverTheCatalogue) {
    int links = 0;
    int straight = 0;
    for (const auto& r : shippedRows().rows) {
        // These two lines leave out levels 106 to 999 and those above 2000, so of the shipped rows
        // 1 to 105 and 1001 to 1007 are summed.
        if (r.level > 105 && r.level < 1000) continue;
        if (r.level > 2000) continue;
        links += r.links;
        // A row with links has to state its straight count; otherwise value_or(0) would quietly
        // count them as not straight and only the total would be off.
        if (r.links > 0) { EXPECT_TRUE(r.straight.has_value()) << "level " << r.level; }
        straight += r.straight.value_or(0);
    }
    EXPECT_EQ(links, 152);
    EXPECT_EQ(straight, 126);
}

// The comment and the blank line before the row must be skipped. The row breaks catalogue rules on
// purpose of coverage alone: it spawns two kinds and gives channel 6 without water, and still
// parses, so those rules are held by EveryRowKeepsTheCatalogueRules and not by the parser.
TEST(LevelRows, ReadsEveryField) {
    auto rows = LevelRows::parse(
        "# comment\n"
        "\n"
        "7 | 8 x 9 | 35 | 1200 / 2400 / 3600 | dog x 45, duck x 4 | dog 20, ox 80 | 9 | cabbage/2: 3 | "
        "bubble/1: 5, streak: 4 | 1 | 9 | 0 | swaps 3, loops 2 2, channel 6, covered 5, sources 7, straight 8\n");
    ASSERT_TRUE(rows.ok()) << rows.errors[0];
    ASSERT_EQ(rows.rows.size(), 1u);
    const LevelRow& r = rows.rows[0];
    EXPECT_EQ(r.level, 7);
    EXPECT_EQ(r.width, 8);
    EXPECT_EQ(r.height, 9);
    EXPECT_EQ(r.moves, 35);
    EXPECT_EQ(r.stars, (std::array<int, 3>{1200, 2400, 3600}));
    EXPECT_EQ(r.targets, (std::vector<std::pair<int, int>>{{O::dog, 45}, {O::duck, 4}}));
    EXPECT_EQ(r.spawn, (std::vector<std::pair<int, int>>{{O::dog, 20}, {O::ox, 80}}));
    EXPECT_EQ(r.holes, 9);
    EXPECT_EQ(r.contents, (std::map<std::pair<int, int>, int>{{{O::cabbage, 2}, 3}}));
    // The streak entry has no "/count" and gets ANY_COUNT as the second half of its key; for
    // cabbage the same omission is an error.
    EXPECT_EQ(r.grounds,
              (std::map<std::pair<int, int>, int>{{{O::bubble, 1}, 5}, {{O::streak, LevelRow::ANY_COUNT}, 4}}));
    EXPECT_EQ(r.entries, 1);
    EXPECT_EQ(r.links, 9);
    EXPECT_EQ(r.exits, 0);
    EXPECT_EQ(r.swaps, 3);
    EXPECT_EQ(r.loops, (std::vector<int>{2, 2}));
    EXPECT_EQ(r.channel, 6);
    EXPECT_EQ(r.covered, 5);
    EXPECT_EQ(r.sources, 7);
    EXPECT_EQ(r.straight, 8);
}

// Commas part the facts and also stand inside a cell such as (4,8), so this row checks that the
// two uses are told apart.
TEST(LevelRows, ReadsNamedCellFacts) {
    auto rows = LevelRows::parse(
        "7 | 9 x 9 | 35 | 1200 / 2400 / 3600 | dog x 45 | dog 20, ox 80 | 2 | carrot/1: 1 | - | 1 | 1 | 2 | "
        "at carrot/1 (4,8), all carrot/1 (4,8), stone (0,0) (8,0), fall (4,7), box (2,0) (3,0), exits (3,0) (2,0), "
        "connect (1,2)>(1,0), mirror -pieces -exits, turn holes links, sealed (1,1) (2,1)\n");
    ASSERT_TRUE(rows.ok()) << rows.errors[0];
    const LevelRow& r = rows.rows[0];
    ASSERT_EQ(r.placed.size(), 2u);
    EXPECT_EQ(r.placed[0].kind, O::carrot);
    EXPECT_FALSE(r.placed[0].exact);
    EXPECT_TRUE(r.placed[1].exact);
    EXPECT_EQ(r.placed[1].cells, (std::vector<LevelCell>{{4, 8}}));
    EXPECT_EQ(r.holeCells, (std::vector<LevelCell>{{0, 0}, {8, 0}}));
    EXPECT_EQ(r.spawnCells, (std::vector<LevelCell>{{4, 7}}));
    // "box" fills exitCells and "exits" fills exitOrder. The row gives the same two cells in
    // opposite orders, so a mix-up of the two, or sorting exitOrder, would show.
    EXPECT_EQ(r.exitCells, (std::vector<LevelCell>{{2, 0}, {3, 0}}));
    EXPECT_EQ(r.exitOrder, (std::vector<LevelCell>{{3, 0}, {2, 0}}));
    ASSERT_TRUE(r.linkCells);
    ASSERT_EQ(r.linkCells->size(), 1u);
    EXPECT_EQ((*r.linkCells)[0].from, (LevelCell{1, 2}));
    EXPECT_EQ((*r.linkCells)[0].to, (LevelCell{1, 0}));
    // Names with a minus are taken away from the full set of lists, while plain names, as in the
    // turn fact below, build the set from nothing.
    EXPECT_EQ(r.mirror, LayoutFacts::ALL & ~LayoutFacts::PIECES & ~LayoutFacts::EXITS);
    EXPECT_EQ(r.turn, LayoutFacts::HOLES | LayoutFacts::LINKS);
    EXPECT_EQ(r.sealed, (std::vector<LevelCell>{{1, 1}, {2, 1}}));
}

TEST(LevelRows, NamesTheLineAndFieldOfABadRow) {
    // Twelve fields without the level number, so a case puts its own number in front; with " |
    // extra" behind it that makes the 14 of the first case. The last character is the "-" of the
    // empty facts field, which substr cuts off to make room for a fact.
    const std::string good = "9 x 9 | 10 | 1 / 2 / 3 | dog x 5 | dog 100 | 0 | - | - | 0 | 0 | 0 | -";
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {std::string("2 | ") + good + " | extra", "line 1: 14 fields, not 13"},
        {"2 | 9 x 9 | ten | 1 / 2 / 3 | dog x 5 | dog 100 | 0 | - | - | 0 | 0 | 0 | -",
         "line 1: moves: \"ten\" is not a whole number"},
        {"2 | 9 x 9 | 10 | 1 / 2 | dog x 5 | dog 100 | 0 | - | - | 0 | 0 | 0 | -", "line 1: stars: not s1 / s2 / s3"},
        {"2 | 9 x 9 | 10 | 1 / 2 / 3 | wolf x 5 | dog 100 | 0 | - | - | 0 | 0 | 0 | -",
         "line 1: targets: \"wolf\" is no kind"},
        {"2 | 9 x 9 | 10 | 1 / 2 / 3 | dog x 5 | dog 100 | 0 | cabbage: 3 | - | 0 | 0 | 0 | -",
         "line 1: contents: \"cabbage: 3\" lacks its count, as in kind/count: cells"},
        {"2 | 9 x 9 | 10 | 1 / 2 / 3 | dog x 5 | dog 100 | 0 | - | bubble/1: 2, bubble/1: 3 | 0 | 0 | 0 | -",
         "line 1: grounds: \"bubble/1\" given twice"},
        {"2 | 9 x 9 | 10 | 1 / 2 / 3 | dog x 5 | dog 100 | 0 | - | - | 0 | 0 | 0 | turns 3",
         "line 1: facts: \"turns\" is no fact the checker knows"},
        {std::string("2 | ") + good.substr(0, good.size() - 1) + "at cabbage/2 (4 4)",
         "line 1: facts: \"(4\" is not a cell (x,y)"},
        {std::string("2 | ") + good.substr(0, good.size() - 1) + "stone", "line 1: facts: \"stone\" names no cells"},
        {std::string("2 | ") + good.substr(0, good.size() - 1) + "mirror rows", "line 1: facts: \"rows\" is no list of a layout"},
        {std::string("2 | ") + good.substr(0, good.size() - 1) + "connect (1,2)-(1,0)",
         "line 1: facts: \"(1,2)-(1,0)\" lacks \">\""},
        {std::string("3 | ") + good + "\n2 | " + good, "line 2: level 2 does not follow level 3"},
    };
    for (const auto& c : cases) {
        auto rows = LevelRows::parse(c.text);
        ASSERT_FALSE(rows.ok()) << c.text;
        // Only the first error is compared, so a case may cause further ones.
        EXPECT_EQ(rows.errors[0], c.error) << c.text;
    }
}

}  // namespace
}  // namespace vex
