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
};

std::string refusedText(const RefusedCase& c) {
    if (std::string(c.key).empty()) return c.value;
    json level = json::parse(test::MINIMAL_LEVEL);
    if (c.value)
        level[c.key] = json::parse(c.value);
    else
        level.erase(c.key);
    return level.dump(2);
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
    for (const auto& c : REFUSED) {
        auto r = LevelDefinition::parse(refusedText(c));
        EXPECT_FALSE(r.ok()) << c.name;
        bool found = false;
        for (const auto& p : r.problems)
            if (p.rule == c.rule && (p.item + ": " + p.text).find(c.message) == 0) found = true;
        EXPECT_TRUE(found) << c.name << " gave: " << (r.problems.empty() ? "nothing" : r.problems[0].message("f"));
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
    EXPECT_EQ(d.obstruct[1].type, ObsCollection::cabbage);
    EXPECT_EQ(d.obstruct[1].count, 3);
    EXPECT_EQ(d.obstruct[1].cell, (LevelCell{1, 1}));
    ASSERT_EQ(d.connect.size(), 1u);
    EXPECT_EQ(d.connect[0].to, (LevelCell{5, 1}));
    EXPECT_EQ(d.targetCount(ObsCollection::bubble), 3);
}

TEST(LevelGeometry, ConveyorFencePool) {
    EXPECT_EQ(LevelGeometry::conveyorNext(11, 9), (LevelCell{2, 1}));
    EXPECT_EQ(LevelGeometry::conveyorNext(0, 9), (LevelCell{0, 0}));
    EXPECT_EQ(LevelGeometry::conveyorNext(80, 9), (LevelCell{8, 8}));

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
    EXPECT_TRUE(a.obstruct.sharesItemsWith(b.obstruct));
    EXPECT_TRUE(a.starScore.sharesItemsWith(b.clone().starScore));
    EXPECT_EQ(a.level, 1);
    EXPECT_EQ(a.obstruct.getObjCounts(), 3);
    EXPECT_EQ(a.obstruct.getAtFromBehind(1)->type, ObsCollection::ox);
    EXPECT_FALSE(a.obstruct.getAtFromFront(4));

    json saved = a.getDataToSave();
    EXPECT_EQ(saved["level"], 1);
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
    const std::pair<long long, int> cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {300, 3}, {5000, 3}};
    for (auto [score, stars] : cases) EXPECT_EQ(c.starsFor(score), stars) << score;
}

TEST(SpawnPool, EachCodePercentTimesInOrder) {
    auto r = LevelDefinition::parse(test::readFile(test::fixtureLevelPath("levelConfig_1.json")));
    LevelConfig c(r.definition, 1);  // [[1, 50], [2, 50]]
    SpawnPool pool(c.fallTypeAndProp);
    EXPECT_EQ(pool.size(), 100);
    struct Case { int position; int code; };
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
    EXPECT_GT(cats, 400);
    EXPECT_LT(cats, 600);
    EXPECT_EQ(SpawnPool().draw(random), ObsCollection::randomtype);
}

// The checker names the file, the rule and the item of every refused file.
TEST(LevelCheckTool, RefusesEachBadFileWithItsMessage) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("levelcheck_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string args;
    for (const auto& c : REFUSED) {
        fs::path file = dir / (std::string(c.name) + ".json");
        std::ofstream(file) << refusedText(c);
        args += " '" + file.string() + "'";
    }
    fs::path err = dir / "stderr.txt";
    std::string command = std::string(VEX_LEVELCHECK) + args + " > /dev/null 2> '" + err.string() + "'";
    int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    std::string messages = test::readFile(err.string());
    for (const auto& c : REFUSED) {
        std::string expected = (dir / (std::string(c.name) + ".json")).string() + ": " + c.rule + ": " + c.message;
        EXPECT_NE(messages.find(expected), std::string::npos) << expected;
    }
    fs::remove_all(dir);
}

TEST(LevelCheckTool, AcceptsGoodFilesAndShowsTheBoard) {
    std::string out = std::filesystem::temp_directory_path() / ("levelcheck_show_" + std::to_string(::getpid()));
    std::string command = std::string(VEX_LEVELCHECK) + " --show '" + test::fixtureLevelPath("levelConfig_1.json") +
                          "' '" + test::fixtureLevelPath("levelConfig_1001.json") + "' > '" + out + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::string text = test::readFile(out);
    std::remove(out.c_str());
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

}  // namespace
}  // namespace vex
