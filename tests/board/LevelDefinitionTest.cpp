/*
 * Checks how level files are read, refused and drawn, from the parser through the geometry, config
 * and spawn pool to the command line checker. Refused levels live in two tables, REFUSED for one
 * replaced JSON value and textCases for raw text. allRefused joins them, and both the parser test
 * and the checker test run the joined list, so a new row is tried in both places. Apart from
 * not_json, the rows start from MINIMAL_LEVEL, a 5 x 4 board, and the numbers in their messages
 * follow from that size.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BoardTestUtil.h"
#include "app/MyTool/LevelConfig.h"
#include "app/MyTool/LevelDefinition.h"
#include "app/MyTool/LevelGeometry.h"
#include "app/MyTool/SpawnPool.h"
#include "app/define/ObsCollection.h"

namespace vex {
namespace {

using json = nlohmann::json;

// A definition refused for one reason: the minimal level with one key replaced.
struct RefusedCase {
    const char* name;
    const char* key;     // key to replace; "" takes `text` as the whole file
    const char* value;   // JSON of the new value; nullptr removes the key
    const char* rule;
    const char* message;  // "<item>: <text>" expected in the problem
};

// Conveyor count 20 is a cell number on the 5 x 4 board: 20 % 5 is column 0 and 20 / 5 is row 4,
// one past the last row 3. A pool placed on (4, 0) also covers column 5, one past the last column
// 4. Each row needs a unique name, since the checker test uses it as a file name.
const RefusedCase REFUSED[] = {
    {"spawn_90", "fallTypeAndProp", "[2, [[2, 50], [3, 40]]]", "rule 1",
     "fallTypeAndProp: percents sum to 90, not 100"},
    {"spawn_empty", "fallTypeAndProp", "[0, []]", "rule 1", "fallTypeAndProp: percents sum to 0, not 100"},
    {"spawn_negative", "fallTypeAndProp", "[3, [[2, 50], [3, 60], [4, -10]]]", "rule 1",
     "fallTypeAndProp item 3: percent -10 is below 0"},
    {"move_0", "move", "0", "rule 2", "move: move is 0; a level needs moves above 0"},
    {"stars_falling", "starScore", "[3, [100, 300, 200]]", "rule 3", "starScore item 3: score 200 is not above 300"},
    {"stars_two", "starScore", "[2, [100, 300]]", "rule 3", "starScore: has 2 scores, not 3"},
    {"stars_zero", "starScore", "[3, [0, 300, 400]]", "rule 3", "starScore item 1: score 0 is not above 0"},
    {"no_target", "target", "[0, []]", "rule 4", "target: has no items"},
    {"target_kind_twice", "target", "[2, [[2, 5], [2, 3]]]", "rule 4",
     "target item 2: kind 2 (dog) is already target item 1"},
    {"bubble_mismatch", "ground", R"([1, [[{"type": 9, "count": 1}, {"x": 0, "y": 0}]]])", "rule 5",
     "ground: 1 bubble items but the bubble target counts 0"},
    {"carrot_no_box", "target", "[1, [[15, 2]]]", "rule 6", "box: a carrot target needs at least one box item"},
    {"count_differs", "stone", R"([2, [{"x": 0, "y": 0}]])", "rule 7", "stone: count 2 differs from its 1 items"},
    {"cell_off_board", "stone", R"([1, [{"x": 5, "y": 0}]])", "rule 7",
     "stone item 1: cell (5, 0) lies off the 5 x 4 board"},
    {"link_off_board", "connect", R"([1, [[{"x": 0, "y": 3}, {"x": 0, "y": -1}]]])", "rule 7",
     "connect item 1: cell (0, -1) lies off the 5 x 4 board"},
    {"two_pieces", "obstruct",
     R"([2, [[{"type": 2, "count": 0}, {"x": 1, "y": 1}], [{"type": 8, "count": 2}, {"x": 1, "y": 1}]]])", "rule 7",
     "obstruct item 2: cell (1, 1) already holds obstruct item 1"},
    {"conveyor_off_board", "ground", R"([1, [[{"type": 23, "count": 20}, {"x": 0, "y": 0}]]])", "rule 7",
     "ground item 1: conveyor count 20 names a next cell off the 5 x 4 board"},
    {"pool_off_board", "ground", R"([1, [[{"type": 26, "count": 1}, {"x": 4, "y": 0}]]])", "rule 7",
     "ground item 1: pool cell (5, 0) lies off the board"},
    {"width_10", "width", "10", "rule 8", "width: width 10 is above 9"},
    {"height_0", "height", "0", "rule 8", "height: height 0 is below 1"},
    {"missing_key", "box", nullptr, "format", "box: key missing"},
    {"extra_key", "level", "3", "format", "level: unknown key; a definition holds exactly the thirteen keys"},
    {"move_text", "move", "\"10\"", "format", "move: is not a whole number in range"},
    {"width_huge", "width", "99999999999", "format", "width: is not a whole number in range"},
    {"move_fraction", "move", "10.5", "format", "move: is not a whole number in range"},
    {"list_form", "fall", R"({"x": 1, "y": 1})", "format", "fall: is not a list [count, [items]]"},
    {"cell_form", "fall", R"([1, [[1, 1]]])", "format", "fall item 1: cell is not {\"x\": .., \"y\": ..}"},
    {"unknown_piece", "obstruct", R"([1, [[{"type": 99, "count": 1}, {"x": 1, "y": 1}]]])", "format",
     "obstruct item 1: type 99 (deer_dog) cannot be placed as a piece"},
    {"fence_side", "ground", R"([1, [[{"type": 22, "count": 5}, {"x": 1, "y": 1}]]])", "format",
     "ground item 1: count 5 of 22 (line) is not 1 to 4"},
    {"cabbage_no_layers", "obstruct", R"([1, [[{"type": 8, "count": 0}, {"x": 1, "y": 1}]]])", "format",
     "obstruct item 1: count 0 of 8 (cabbage) is not 1 to 5"},
    {"spawn_code", "fallTypeAndProp", "[2, [[8, 50], [3, 50]]]", "format",
     "fallTypeAndProp item 1: code 8 (cabbage) cannot spawn"},
    {"not_json", "", "{\"width\": 5,", "format", "file: not JSON"},
    {"height_33", "height", "33", "rule 8", "height: height 33 is above 32"},
    {"grass_two_billion", "obstruct", R"([1, [[{"type": 10, "count": 2000000000}, {"x": 1, "y": 1}]]])", "format",
     "obstruct item 1: count 2000000000 of 10 (grass) is not 1 to 1"},
    {"coin_two", "obstruct", R"([1, [[{"type": 29, "count": 2}, {"x": 1, "y": 1}]]])", "format",
     "obstruct item 1: count 2 of 29 (gamecoin) is not 1 to 1"},
    {"water_0", "ground", R"([1, [[{"type": 25, "count": 0}, {"x": 1, "y": 1}]]])", "format",
     "ground item 1: count 0 of 25 (water) is not 1 to 2"},
    {"net_two", "ground", R"([1, [[{"type": 20, "count": 2}, {"x": 1, "y": 1}]]])", "format",
     "ground item 1: count 2 of 20 (spidernet) is not 1 to 1"},
    {"target_0", "target", "[1, [[2, 0]]]", "format", "target item 1: count 0 of 2 (dog) is not above 0"},
    {"list_as_full_record", "stone", R"([1, {"x": 1, "y": 1}])", "format", "stone: is not a list [count, [items]]"},
};

// Cases whose text a table of JSON values cannot hold: generated or not JSON.
struct TextCase {
    std::string name;
    std::string text;
    std::string rule;
    std::string message;
};

// Splices valueText over the value of one key in the raw text, without parsing, so the result may
// be broken JSON or carry extra keys. The key must be present in quotes, followed by a colon and
// one space, because the start of the value is worked out from that form: those four characters
// are the 4 added to the key's length.
std::string minimalWith(const std::string& key, const std::string& valueText) {
    std::string text = test::MINIMAL_LEVEL;
    size_t at = text.find("\"" + key + "\": ") + key.size() + 4;
    size_t end = at;
    int depth = 0;
    // A comma or line end closes the value only outside brackets, so [1, [[15, 2]]] is taken
    // whole. Brackets inside strings would be counted too, so the replaced values must hold none.
    while (end < text.size() && (depth > 0 || (text[end] != ',' && text[end] != '\n'))) {
        if (text[end] == '[' || text[end] == '{') ++depth;
        if (text[end] == ']' || text[end] == '}') --depth;
        ++end;
    }
    return text.substr(0, at) + valueText + text.substr(end);
}

// Builds a list whose leading count agrees with its n items, so that a refusal comes from the
// length and not from rule 7. All items are the cell (0, 0), which stone accepts: AcceptedForms
// passes 20 of them.
std::string cellList(size_t n) {
    std::string items;
    for (size_t i = 0; i < n; ++i) items += std::string(i ? "," : "") + "{\"x\":0,\"y\":0}";
    return "[" + std::to_string(n) + ", [" + items + "]]";
}

// Walks the four sides of a cell, then the five columns, then the four rows. Item i = 27 gives
// side 27 % 4 + 1 = 4, column 27 / 4 % 5 = 1 and row 27 / 20 % 4 = 1. After 80 items the walk
// starts again, so longer lists hold repeats.
std::string fenceList(size_t n) {
    std::string items;
    for (size_t i = 0; i < n; ++i)
        items += std::string(i ? "," : "") + "[{\"type\":22,\"count\":" + std::to_string(i % 4 + 1) +
                 "},{\"x\":" + std::to_string(i / 4 % 5) + ",\"y\":" + std::to_string(i / 20 % 4) + "}]";
    return "[" + std::to_string(n) + ", [" + items + "]]";
}

const std::vector<TextCase>& textCases() {
    static const std::vector<TextCase> cases = [] {
        std::vector<TextCase> c;
        // This list and the next go one item past their bound: 5 x 4 gives 20 cells, and 8 items
        // per cell give 160 for ground.
        c.push_back({"stone_21", minimalWith("stone", cellList(21)), "format",
                     "stone: has 21 items, more than 20 (one per cell of the 5 x 4 board)"});
        c.push_back({"ground_161", minimalWith("ground", fenceList(161)), "format",
                     "ground: has 161 items, more than 160 (8 per cell of the 5 x 4 board)"});
        // A long flat list stops being read past the largest board's ground.
        c.push_back({"stone_70000", minimalWith("stone", cellList(70000)), "format",
                     "stone: has more than 2304 items"});
        // An item with its comma takes 14 bytes, so 200000 items come to about 2.8 million bytes
        // and meet the size bound first. The 70000 above stay near 980000 bytes, under 1048576,
        // and so reach the item bound of 2304, which is 9 columns x 32 rows x 8.
        c.push_back({"stone_200000", minimalWith("stone", cellList(200000)), "format",
                     "file: is larger than the 1048576 bytes a level file may hold"});
        // 200000 brackets stay under the size bound, so it is the depth bound that has to stop
        // them.
        c.push_back({"nested_100000", minimalWith("move", std::string(100000, '[') + std::string(100000, ']')),
                     "format", "file: nests deeper than 8 lists and records"});
        // Doubled keys need raw text, because a json object keeps one value per key and would lose
        // the repeat before the parser saw it.
        c.push_back({"duplicate_top", minimalWith("mode", "2, \"move\": 12"), "format", "move: key given twice"});
        c.push_back({"duplicate_in_piece",
                     minimalWith("obstruct", R"([1, [[{"type": 2, "type": 3, "count": 0}, {"x": 1, "y": 1}]]])"),
                     "format", "obstruct item 1: key \"type\" given twice"});
        c.push_back({"duplicate_in_cell", minimalWith("stone", R"([2, [{"x": 0, "y": 0}, {"x": 1, "y": 2, "y": 3}]])"),
                     "format", "stone item 2: key \"y\" given twice"});
        c.push_back({"duplicate_in_list", minimalWith("box", R"([0, {"a": 1, "a": 2}])"), "format",
                     "box: key \"a\" given twice"});
        std::string nul = test::MINIMAL_LEVEL;
        // The NUL is added as a counted string, since a literal with a NUL in it would end there
        // when turned into a std::string. Byte positions count from 1, so the byte after the whole
        // text is size + 1.
        c.push_back({"nul_after_end", nul + std::string(1, '\0') + "rest", "format", "file: holds a NUL byte at byte " +
                     std::to_string(nul.size() + 1)});
        c.push_back({"nul_inside", minimalWith("move", std::string("1") + '\0' + "0"), "format",
                     "file: holds a NUL byte at byte"});
        return c;
    }();
    return cases;
}

// Goes through a json object, so the value must itself be valid JSON, and a key the level lacks,
// such as level, is added. An empty key takes the value as the whole text, which is how unparsable
// input gets in.
std::string refusedText(const RefusedCase& c) {
    if (std::string(c.key).empty()) return c.value;
    json level = json::parse(test::MINIMAL_LEVEL);
    if (c.value)
        level[c.key] = json::parse(c.value);
    else
        level.erase(c.key);
    return level.dump(2);
}

// Every refused case as text.
std::vector<TextCase> allRefused() {
    std::vector<TextCase> all;
    for (const auto& c : REFUSED) all.push_back({c.name, refusedText(c), c.rule, c.message});
    for (const auto& c : textCases()) all.push_back(c);
    return all;
}

TEST(LevelDefinition, MinimalAndFixtureLevelsAreAccepted) {
    auto minimal = LevelDefinition::parse(test::MINIMAL_LEVEL);
    EXPECT_TRUE(minimal.ok());
    EXPECT_TRUE(minimal.problems.empty());
    for (const char* name : {"levelConfig_1.json", "levelConfig_1001.json", "levelConfig_guide2_1.json"}) {
        auto r = LevelDefinition::parse(test::readFile(test::fixtureLevelPath(name)));
        ASSERT_TRUE(r.ok()) << name << ": " << (r.problems.empty() ? "" : r.problems[0].message(name));
    }
}

TEST(LevelDefinition, RefusedCasesNameRuleAndItem) {
    for (const auto& c : allRefused()) {
        auto r = LevelDefinition::parse(c.text);
        EXPECT_FALSE(r.ok()) << c.name;
        bool found = false;
        // One matching problem is enough, as a single change can break several rules at once. The
        // rule must be equal, while find(...) == 0 asks for the message at the start and lets more
        // text follow it.
        for (const auto& p : r.problems)
            if (p.rule == c.rule && (p.item + ": " + p.text).find(c.message) == 0) found = true;
        EXPECT_TRUE(found) << c.name << " gave: " << (r.problems.empty() ? "nothing" : r.problems[0].message("f"));
    }
}

// Shapes and sizes the format allows.
TEST(LevelDefinition, AcceptedForms) {
    struct Case {
        const char* name;
        const char* key;
        std::string value;
    };
    // These rows test the limits from the allowed side: height 32 against the refused 33, 20
    // stones against 21. An empty list may also be written as {}, but a record that holds keys is
    // refused as a list.
    const Case cases[] = {
        {"empty_list_as_record", "stone", "[0, {}]"},
        {"empty_box_as_record", "box", "[0, {}]"},
        {"height_12", "height", "12"},
        {"height_32", "height", "32"},
        {"water_under_rock", "ground", R"([1, [[{"type": 25, "count": 1}, {"x": 1, "y": 1}]]])"},
        {"grass_one", "obstruct", R"([1, [[{"type": 10, "count": 1}, {"x": 1, "y": 1}]]])"},
        {"stone_every_cell", "stone", cellList(20)},
        {"fences_on_every_side", "ground", fenceList(80)},  // 80 items on 20 cells
    };
    for (const auto& c : cases) {
        auto r = LevelDefinition::parse(minimalWith(c.key, c.value));
        EXPECT_TRUE(r.ok()) << c.name << ": " << (r.problems.empty() ? "" : r.problems[0].message("f"));
    }
    auto empty = LevelDefinition::parse(minimalWith("connect", "[0, {}]"));
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.definition->connect.empty());
    EXPECT_TRUE(LevelDefinition::parse(minimalWith("height", "12")).definition->height == 12);
}

// A message quotes only a few bytes of whatever bad text it names.
TEST(LevelDefinition, MessagesQuoteShortExcerpts) {
    const std::string longText(100000, 'a');
    // Each text puts 100000 bytes of junk where a message might quote it. The last adds control
    // bytes and 0xff, which must not reach the message raw.
    const std::string texts[] = {
        "{\"width\": \"" + longText,                          // string never ends
        "{\"width\": 5, " + longText + "}",                    // a bare word
        minimalWith("box", "[0, []], \"" + longText + "\": 1"),  // an unknown key
        minimalWith("box", "[0, []], \"" + longText + "\": 1, \"" + longText + "\": 2"),
        std::string("{\"width\": \"\x01\x02\xff") + longText,
    };
    for (const auto& text : texts) {
        auto r = LevelDefinition::parse(text);
        ASSERT_FALSE(r.ok());
        for (const auto& p : r.problems) {
            std::string m = p.message("f.json");
            EXPECT_LT(m.size(), 200u) << m.substr(0, 300);
            for (char ch : m) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << m.substr(0, 300);
        }
    }
}

TEST(LevelDefinition, DuplicateKeyIsRefused) {
    std::string text = test::MINIMAL_LEVEL;
    text.insert(text.find("\"mode\""), "\"move\": 12, ");
    auto r = LevelDefinition::parse(text);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.problems[0].message("f.json"), "f.json: format: move: key given twice");
}

TEST(LevelDefinition, ItemsReadInPlace) {
    auto r = LevelDefinition::parse(test::readFile(test::fixtureLevelPath("levelConfig_1.json")));
    ASSERT_TRUE(r.ok());
    const auto& d = *r.definition;
    EXPECT_EQ(d.width, 6);
    EXPECT_EQ(d.height, 5);
    ASSERT_EQ(d.obstruct.size(), 3u);
    // Indexes start at 0 here while messages count from 1, so this is the one a message would call
    // obstruct item 2.
    EXPECT_EQ(d.obstruct[1].type, ObsCollection::cabbage);
    EXPECT_EQ(d.obstruct[1].count, 3);
    EXPECT_EQ(d.obstruct[1].cell, (LevelCell{1, 1}));
    ASSERT_EQ(d.connect.size(), 1u);
    EXPECT_EQ(d.connect[0].to, (LevelCell{5, 1}));
    EXPECT_EQ(d.targetCount(ObsCollection::bubble), 3);
}

TEST(LevelGeometry, ConveyorFencePool) {
    // The count is a cell number, row times width plus column: 11 = 1 x 9 + 2 gives (2, 1), and 80
    // = 8 x 9 + 8 gives the last cell of a 9 x 9 board.
    EXPECT_EQ(LevelGeometry::conveyorNext(11, 9), (LevelCell{2, 1}));
    EXPECT_EQ(LevelGeometry::conveyorNext(0, 9), (LevelCell{0, 0}));
    EXPECT_EQ(LevelGeometry::conveyorNext(80, 9), (LevelCell{8, 8}));

    // An edge is stored as a flag and a cell: true for the cell's left side, false for its lower
    // side. Side 2, the right of (4, 2), is therefore the left of (5, 2), and side 3, the top, is
    // the lower side of (4, 3). edgeCells gives the cell with the smaller coordinate first.
    struct FenceCase { int side; LevelEdge edge; LevelCell a, b; };
    const FenceCase fences[] = {
        {1, {false, 4, 2}, {4, 1}, {4, 2}},
        {2, {true, 5, 2}, {4, 2}, {5, 2}},
        {3, {false, 4, 3}, {4, 2}, {4, 3}},
        {4, {true, 4, 2}, {3, 2}, {4, 2}},
    };
    for (const auto& f : fences) {
        auto e = LevelGeometry::fenceEdge({4, 2}, f.side);
        ASSERT_TRUE(e) << f.side;
        EXPECT_EQ(*e, f.edge) << f.side;
        auto cells = LevelGeometry::edgeCells(*e);
        EXPECT_EQ(cells[0], f.a) << f.side;
        EXPECT_EQ(cells[1], f.b) << f.side;
    }
    EXPECT_FALSE(LevelGeometry::fenceEdge({4, 2}, 0));
    // The right edge of one cell is the left edge of its neighbour.
    EXPECT_EQ(*LevelGeometry::fenceEdge({3, 2}, 2), *LevelGeometry::fenceEdge({4, 2}, 4));

    // The given cell is the lower left of a 2 x 2 block, so a pool needs a column to its right and
    // a row above it.
    auto pool = LevelGeometry::poolCells({7, 0});
    const LevelCell expected[] = {{7, 0}, {8, 0}, {7, 1}, {8, 1}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(pool[static_cast<size_t>(i)], expected[i]);
}

TEST(LevelConfig, DefaultsSharingAndStoredForm) {
    LevelConfig empty;
    EXPECT_EQ(empty.width, 9);
    EXPECT_EQ(empty.height, 9);
    EXPECT_EQ(empty.mode, 2);
    EXPECT_EQ(empty.move, 0);
    EXPECT_EQ(empty.target.getObjCounts(), 0);
    EXPECT_FALSE(empty.box.getFirst());

    std::string text = test::readFile(test::fixtureLevelPath("levelConfig_1.json"));
    auto r = LevelDefinition::parse(text);
    ASSERT_TRUE(r.ok());
    LevelConfig a(r.definition, 1), b(r.definition, 1);
    // Configs made from one definition share the item lists rather than copy them, and so does a
    // clone. The reset below must therefore let go of its own share without emptying the list: b
    // still has its 3 items.
    EXPECT_TRUE(a.obstruct.sharesItemsWith(b.obstruct));
    EXPECT_TRUE(a.starScore.sharesItemsWith(b.clone().starScore));
    EXPECT_EQ(a.level, 1);
    EXPECT_EQ(a.obstruct.getObjCounts(), 3);
    // Counting from behind starts at 1, so this is the last of three items. A position past the
    // end gives an empty result.
    EXPECT_EQ(a.obstruct.getAtFromBehind(1)->type, ObsCollection::ox);
    EXPECT_FALSE(a.obstruct.getAtFromFront(4));

    json saved = a.getDataToSave();
    EXPECT_EQ(saved["level"], 1);
    // The saved form adds the level number, which a definition file may not hold; without it the
    // rest must equal the file's JSON.
    saved.erase("level");
    EXPECT_EQ(saved, json::parse(text));

    a.reset();
    EXPECT_EQ(a.width, 9);
    EXPECT_TRUE(a.obstruct.empty());
    EXPECT_EQ(b.obstruct.getObjCounts(), 3);
}

TEST(LevelConfig, StarsFromScore) {
    auto r = LevelDefinition::parse(test::MINIMAL_LEVEL);  // 100 / 200 / 300
    LevelConfig c(r.definition, 2);
    // Reaching a threshold earns its star, so 99 gives 0 and 100 gives 1. A score far above the
    // last threshold still gives 3.
    const std::pair<long long, int> cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {300, 3}, {5000, 3}};
    for (auto [score, stars] : cases) EXPECT_EQ(c.starsFor(score), stars) << score;
}

TEST(SpawnPool, EachCodePercentTimesInOrder) {
    auto r = LevelDefinition::parse(test::readFile(test::fixtureLevelPath("levelConfig_1.json")));
    LevelConfig c(r.definition, 1);  // [[1, 50], [2, 50]]
    SpawnPool pool(c.fallTypeAndProp);
    EXPECT_EQ(pool.size(), 100);
    struct Case { int position; int code; };
    // Each code fills as many slots as its percent, in list order: cat has 1 to 50 and dog 51 to
    // 100. Positions count from 1, and those outside, 0 and 101, give randomtype.
    const Case cases[] = {{1, ObsCollection::cat}, {50, ObsCollection::cat}, {51, ObsCollection::dog},
                          {100, ObsCollection::dog}, {0, ObsCollection::randomtype}, {101, ObsCollection::randomtype}};
    for (const auto& k : cases) EXPECT_EQ(pool.codeAt(k.position), k.code) << k.position;

    Random random(7);
    int cats = 0;
    for (int i = 0; i < 1000; ++i) {
        int code = pool.draw(random);
        ASSERT_TRUE(code == ObsCollection::cat || code == ObsCollection::dog);
        cats += code == ObsCollection::cat;
    }
    // Even odds give about 500 cats in 1000 draws with a standard deviation of about 16, so limits
    // 100 away catch a skewed draw without failing on chance.
    EXPECT_GT(cats, 400);
    EXPECT_LT(cats, 600);
    EXPECT_EQ(SpawnPool().draw(random), ObsCollection::randomtype);
}

// The checker names the file, the rule and the item of every refused file.
TEST(LevelCheckTool, RefusesEachBadFileWithItsMessage) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at once out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("levelcheck_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string args;
    const auto cases = allRefused();
    for (const auto& c : cases) {
        fs::path file = dir / (c.name + ".json");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the checker starts. Binary mode and a std::string keep the bytes as they are, NULs
        // included.
        std::ofstream(file, std::ios::binary) << c.text;
        args += " '" + file.string() + "'";
    }
    // Not level files at all: a folder and an endless device.
    fs::create_directories(dir / "folder.json");
    // /dev/zero has no end, so the checker has to refuse it by its kind; reading it through would
    // never finish.
    args += " '" + (dir / "folder.json").string() + "' /dev/zero";
    fs::path err = dir / "stderr.txt";
    // One run gets all the files, so a refusal must not stop it from going on to the next. The
    // messages come on stderr, which is kept, while stdout is dropped.
    std::string command = std::string(VEX_LEVELCHECK) + args + " > /dev/null 2> '" + err.string() + "'";
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    std::string messages = test::readFile(err.string());
    for (const auto& c : cases) {
        // A file above the size bound is refused before it is read as a level.
        bool unread = c.message.rfind("file: is larger", 0) == 0;
        std::string expected = (dir / (c.name + ".json")).string() + ": " + (unread ? "" : c.rule + ": ") + c.message;
        EXPECT_NE(messages.find(expected), std::string::npos) << expected;
    }
    EXPECT_NE(messages.find((dir / "folder.json").string() + ": file: is a directory\n"), std::string::npos);
    EXPECT_NE(messages.find("/dev/zero: file: is a device, not a file\n"), std::string::npos);
    fs::remove_all(dir);
}

TEST(LevelCheckTool, AcceptsGoodFilesAndShowsTheBoard) {
    std::string out = std::filesystem::temp_directory_path() / ("levelcheck_show_" + std::to_string(::getpid()));
    std::string command = std::string(VEX_LEVELCHECK) + " --show '" + test::fixtureLevelPath("levelConfig_1.json") +
                          "' '" + test::fixtureLevelPath("levelConfig_1001.json") + "' > '" + out + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::string text = test::readFile(out);
    std::remove(out.c_str());
    // The spaces are part of what is checked: a shifted cell or a fence drawn under the wrong
    // column fails.
    const char* expected[] = {
        "levelConfig_1.json: ok",
        "board 6 x 5, mode 2, move 20",
        "y 4     ##... v..... vt1... v..... v.....  ##... ",  // holes, spawn cells, a carrot
        "y 1     ..1..  b3...",                                   // bubble, cabbage of three
        "E.....  ....>  ....<",                                   // an exit, a conveyor pair
        "                                   ------",              // the fence above (4, 2)
        "links: (5,3)->(5,1) portal;",
        "..p..  ..p..",                                           // the pool's cells
    };
    for (const char* line : expected) EXPECT_NE(text.find(line), std::string::npos) << line;
}

// The minimal level with some keys replaced by JSON values.
std::string levelWith(std::initializer_list<std::pair<const char*, const char*>> keys) {
    json level = json::parse(test::MINIMAL_LEVEL);
    for (const auto& [key, value] : keys) level[key] = json::parse(value);
    return level.dump();
}

// Boards of every mode and size are drawn; a piece on a hole stands out.
TEST(LevelCheckTool, ShowsEveryModeAndPiecesOnHoles) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("levelcheck_modes_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Only the middle link joins cells that aren't neighbours, and it is the one the drawing calls
    // a portal. The others lead one cell down and one cell up.
    const char* links = R"([3, [[{"x": 0, "y": 3}, {"x": 0, "y": 2}], [{"x": 2, "y": 3}, {"x": 4, "y": 3}],
                               [{"x": 4, "y": 0}, {"x": 4, "y": 1}]]])";
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;  // each found in the drawing
    };
    // Link ends show in the top row, where v marks a spawn cell. As pairs, (2,3)->(4,3) takes the
    // mark from (4,3). In mode 3 the first cells form the chain, so (0,3) leads to (2,3) and the
    // mark goes from (2,3) instead. In mode 1 the move value 10 is shown as seconds.
    const Case cases[] = {
        {"timed", levelWith({{"mode", "1"}}), {"board 5 x 4, mode 1 (timed), 10 seconds\n", "y 3    v..... v....."}},
        {"pairs", levelWith({{"connect", links}}),
         {"board 5 x 4, mode 2, move 10\n", "links: (0,3)->(0,2); (2,3)->(4,3) portal; (4,0)->(4,1);",
          "y 3    v..... v..... v..... v.....  ..... \n"}},
        {"pairs_mode_4", levelWith({{"mode", "4"}, {"connect", links}}),
         {"board 5 x 4, mode 4, move 10\n", "links: (0,3)->(0,2); (2,3)->(4,3) portal; (4,0)->(4,1);"}},
        // One chain through the first cells: (0,3) -> (2,3) -> (4,0).
        {"chain", levelWith({{"mode", "3"}, {"connect", links}}),
         {"board 5 x 4, mode 3 (links as one chain), move 10\n", "chain: (0,3) -> (2,3) -> (4,0)\n",
          "y 3    v..... v.....  ..... v..... v..... \n"}},
        {"tall", levelWith({{"height", "12"}}),
         {"board 5 x 12, mode 2, move 10\n", "y 11   v..... v.....", "y 0     .....  ....."}},
        {"piece_on_hole",
         levelWith({{"stone", R"([1, [{"x": 1, "y": 1}]])"},
                    {"obstruct", R"([1, [[{"type": 3, "count": 0}, {"x": 1, "y": 1}]]])"}}),
         {"!O0...", "error: obstruct item 1 puts ox on the hole (1,1)\n"}},
    };
    for (const auto& c : cases) {
        fs::path file = dir / (std::string(c.name) + ".json");
        std::ofstream(file, std::ios::binary) << c.text;
        fs::path out = dir / (std::string(c.name) + ".txt");
        std::string command = std::string(VEX_LEVELCHECK) + " --show '" + file.string() + "' > '" + out.string() + "'";
        // A piece on a hole is reported in the drawing on stdout and leaves the exit status at 0,
        // so the error has to be looked for in the text.
        EXPECT_EQ(std::system(command.c_str()), 0) << c.name;
        std::string text = test::readFile(out);
        for (const auto& line : c.lines) EXPECT_NE(text.find(line), std::string::npos) << c.name << ": " << line << "\n" << text;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vex
