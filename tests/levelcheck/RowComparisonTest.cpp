/*
 * Checks how LevelChecker compares a level with its catalogue row. ROW_LEVEL and ROW describe the
 * same level, once as JSON values and once as row text, and the first test shows that they agree.
 * The others change one side, rowLevel the JSON or a text replacement the row, and look for the
 * expected message among the problems. A change to either constant must be made in both.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueLevel.h"
#include "LevelChecker.h"
#include "LevelRows.h"

namespace vex {
namespace {

using test::catalogueLevelWith;

// A level with something in every list, and its row.
const std::pair<const char*, const char*> ROW_LEVEL[] = {
    {"target", "[[9, 2], [2, 5]]"},
    {"fallTypeAndProp", "[[4, 25], [2, 25], [3, 25], [5, 25]]"},
    {"stone", R"([{"x": 0, "y": 3}, {"x": 4, "y": 2}])"},
    {"obstruct", R"([[{"type": 8, "count": 2}, {"x": 1, "y": 1}], [{"type": 3, "count": 1}, {"x": 2, "y": 2}]])"},
    {"ground", R"([[{"type": 9, "count": 1}, {"x": 1, "y": 1}], [{"type": 9, "count": 2}, {"x": 3, "y": 1}],
                  [{"type": 23, "count": 1}, {"x": 0, "y": 0}], [{"type": 23, "count": 0}, {"x": 1, "y": 0}]])"},
    {"fall", R"([{"x": 0, "y": 2}])"},
    {"connect", R"([[{"x": 4, "y": 3}, {"x": 4, "y": 1}]])"},
};
// The facts follow from ROW_LEVEL. The board is 5 wide, so the streak at (0,0) with count 1 leads
// to (1,0), whose count 0 leads back: one loop of 2. The link from (4,3) to (4,1) stays in column
// 4 across the hole at (4,2), which makes it the one straight link.
const char* ROW =
    "500 | 5 x 4 | 10 | 100 / 200 / 300 | bubble x 2, dog x 5 | rabbit 25, dog 25, ox 25, duck 25 | 2 | "
    "cabbage/2: 1, ox/1: 1 | bubble/1: 1, bubble/2: 1, streak: 2 | 1 | 1 | 0 | loops 2, sources 5\n";

// Each change replaces the whole value of its key. The value is JSON text, so it is first built
// into a level of its own by catalogueLevelWith and then copied over, which also works for keys
// that ROW_LEVEL has set already.
std::string rowLevel(std::initializer_list<std::pair<const char*, const char*>> changes = {}) {
    auto level = nlohmann::json::parse(catalogueLevelWith({ROW_LEVEL[0], ROW_LEVEL[1], ROW_LEVEL[2], ROW_LEVEL[3],
                                                           ROW_LEVEL[4], ROW_LEVEL[5], ROW_LEVEL[6]}));
    for (const auto& [key, value] : changes) level[key] = nlohmann::json::parse(catalogueLevelWith({{key, value}}))[key];
    return level.dump();
}

// The checker takes the table by pointer, so the table is a local that outlives the call. The 500
// in the file name ties the level to row 500.
std::vector<std::string> rowProblems(const std::string& level, const std::string& rowText = ROW) {
    auto rows = LevelRows::parse(rowText);
    EXPECT_TRUE(rows.ok()) << (rows.errors.empty() ? "" : rows.errors[0]);
    LevelRows table(std::move(rows.rows));
    return LevelChecker(true, &table).checkText(level, "levelConfig_500.json").problems;
}

TEST(RowComparison, ALevelMatchingItsRowPasses) {
    auto problems = rowProblems(rowLevel());
    EXPECT_TRUE(problems.empty()) << problems[0];
}

// Some changes upset more than one figure: the same empty fall list serves both entry_cells and
// sources, taking entries from 1 to 0 and sources from 5 to 4. Order counts for targets, and a
// changed count is another key, so cabbage/3 in place of cabbage/2 reads as 0 cells of cabbage/2.
TEST(RowComparison, NamesEveryChangedFigureAndCount) {
    struct Case {
        const char* name;
        std::string level;
        const char* message;  // after "levelConfig_500.json: row: "
    };
    const Case cases[] = {
        {"board", rowLevel({{"height", "5"}}), "board: 5 x 5, the row gives 5 x 4"},
        {"moves", rowLevel({{"move", "11"}}), "moves: 11, the row gives 10"},
        {"stars", rowLevel({{"starScore", "[100, 250, 300]"}}), "stars: 100 / 250 / 300, the row gives 100 / 200 / 300"},
        {"target_order", rowLevel({{"target", "[[2, 5], [9, 2]]"}}),
         "targets: dog x 5, bubble x 2, the row gives bubble x 2, dog x 5"},
        {"spawn_percent", rowLevel({{"fallTypeAndProp", "[[4, 25], [2, 20], [3, 30], [5, 25]]"}}),
         "spawn: rabbit 25, dog 20, ox 30, duck 25, the row gives rabbit 25, dog 25, ox 25, duck 25"},
        {"holes", rowLevel({{"stone", R"([{"x": 0, "y": 3}, {"x": 4, "y": 2}, {"x": 2, "y": 3}])"}}),
         "holes: 3, the row gives 2"},
        {"content_hits",
         rowLevel({{"obstruct",
                    R"([[{"type": 8, "count": 3}, {"x": 1, "y": 1}], [{"type": 3, "count": 1}, {"x": 2, "y": 2}]])"}}),
         "contents: cabbage/2: 0 cells, the row gives 1"},
        {"ground_layers",
         rowLevel({{"ground", R"([[{"type": 9, "count": 1}, {"x": 1, "y": 1}], [{"type": 9, "count": 1}, {"x": 3, "y": 1}],
                                 [{"type": 23, "count": 1}, {"x": 0, "y": 0}], [{"type": 23, "count": 0}, {"x": 1, "y": 0}]])"}}),
         "grounds: bubble/1: 2 items, the row gives 1"},
        {"entry_cells", rowLevel({{"fall", "[]"}}), "entry cells: 0, the row gives 1"},
        {"links", rowLevel({{"connect", "[]"}}), "links: 0, the row gives 1"},
        {"sources", rowLevel({{"fall", "[]"}}), "sources: 4, the row gives 5"},
    };
    for (const auto& c : cases) {
        std::string all;
        for (const auto& p : rowProblems(c.level)) all += p + "\n";
        std::string expected = std::string("levelConfig_500.json: row: ") + c.message + "\n";
        // The problems are joined and searched, as a case may bring others besides its own. The
        // line end in the expected text keeps "gives 1" from matching "gives 10".
        EXPECT_NE(all.find(expected), std::string::npos) << c.name << ": " << expected << "got:\n" << all;
    }
}

// Facts the checker computes, against rows that give other figures.
TEST(RowComparison, HoldsComputedFactsToTheRow) {
    struct Case {
        const char* name;
        const char* facts;
        const char* message;
    };
    // The level stays as it is here and only the row's facts differ. In two_loops the lengths 1
    // and 1 also sum to 2, so the checker must compare the loops one by one and not just their
    // total.
    const Case cases[] = {
        {"loops", "loops 3", "loops: 2, the row gives 3"},
        {"two_loops", "loops 1 1", "loops: 2, the row gives 1 1"},
        {"sources", "sources 6", "sources: 5, the row gives 6"},
        {"swaps", "swaps 2", "swaps: 0, the row gives 2"},
        {"channel", "channel 4", "channel: 0, the row gives 4"},
        {"straight", "straight 0", "straight: 1, the row gives 0"},
    };
    for (const auto& c : cases) {
        std::string row = ROW;
        // The searched text must stay the same as the end of ROW: if it is not found, find gives
        // npos and replace throws std::out_of_range.
        row.replace(row.find("loops 2, sources 5"), std::string("loops 2, sources 5").size(), c.facts);
        std::string all;
        for (const auto& p : rowProblems(rowLevel(), row)) all += p + "\n";
        std::string expected = std::string("levelConfig_500.json: row: ") + c.message + "\n";
        EXPECT_NE(all.find(expected), std::string::npos) << c.name << ": " << expected << "got:\n" << all;
    }
}

}  // namespace
}  // namespace vex
