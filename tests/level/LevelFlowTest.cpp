// Drives the built vexaro binary headless: a level started by number or from
// its file, swapped by cells and settled; the dump's board shows the level
// screen's figures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/DumpedBoard.h"
#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

// Each test writes a driver script, runs the game binary on it in a scratch directory and judges
// the result by the exit code, the JSON dumps and the error text left there. The fixture builds
// that directory before a test and removes it afterwards. Nothing carries over in memory between
// two runs, so a test that needs the same position twice has to send the same opening commands
// again.
class LevelFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_level_flow_");
        // The shipped tree with the test level among its data modules.
        testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
        // Has to follow the copy of the shipped tree, whose own level 1 file would otherwise win;
        // without the overwrite option the copy throws when the target exists.
        fs::copy_file(fs::path(VEX_TEST_FIXTURES) / "levels/levelConfig_1.json", dir / "data/src/levelConfig_1.json",
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(dir); }
    int run(const std::string& script) {
        return testfiles::runHeadless(dir, VEXARO_BIN, script);
    }
    nlohmann::json dump(const std::string& name) { return testfiles::readJson(dir / name); }
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    fs::path dir;
};

TEST_F(LevelFlowTest, LevelOneSwapsToSettledAndTheDumpFollows) {
    ASSERT_EQ(run("level 1\nwait 0.5\ntap 10 10\nsettle\ndump start.json\n"), 0) << errors();
    nlohmann::json start = dump("start.json");
    ASSERT_TRUE(start.is_object());
    const nlohmann::json& board = start["board"];
    ASSERT_TRUE(board.is_object()) << start.dump().substr(0, 400);
    EXPECT_EQ(board["level"], 1);
    EXPECT_EQ(board["moves"], 20);
    EXPECT_EQ(board["score"], 0);
    EXPECT_EQ(board["state"], "start");
    EXPECT_EQ(board["starScores"], nlohmann::json::array({1000, 2000, 3000}));
    EXPECT_EQ(board["stars"], 0);
    ASSERT_EQ(board["targets"].size(), 2u);
    EXPECT_EQ(board["targets"][0]["type"], 15);
    EXPECT_EQ(board["targets"][0]["total"], 2);
    EXPECT_EQ(board["boostBar"].size(), 3u);
    EXPECT_EQ(board["boostBar"][0]["tool"], "lock") << "a new player has unlocked level 1 only";

    DumpedSwap m;
    // The swap is worked out from the dumped piece types rather than written down, so the test
    // does not depend on one fixed layout.
    ASSERT_TRUE(findMatchingSwap(dumpedTypes(board), m));
    const std::string swap = "swap " + std::to_string(m.x1) + " " + std::to_string(m.y1) + " " + std::to_string(m.x2) +
                             " " + std::to_string(m.y2) + "\n";
    // This run repeats the opening commands of the first one, because the swap was chosen on that
    // run's settled board and only fits if the same board comes up again. One swap takes the moves
    // from 20 to 19.
    ASSERT_EQ(run("level 1\nwait 0.5\ntap 10 10\nsettle\n" + swap + "settle\ndump after.json\n"), 0) << errors();
    nlohmann::json after = dump("after.json")["board"];
    EXPECT_EQ(after["moves"], 19);
    EXPECT_GT(after["score"].get<long long>(), 0);
    EXPECT_NE(dumpedTypes(after), dumpedTypes(board)) << "the matched pieces went and others fell in";
    EXPECT_EQ(dumpedTypes(after)[0][4], -2) << "holes stay holes";
}

TEST_F(LevelFlowTest, LevelFileAndUserFields) {
    const std::string file = std::string(VEX_TEST_FIXTURES) + "/levels/levelConfig_1.json";
    // The user lines stand before level_file so that the boost bar is built for a player at level
    // 16, whose third slot then holds a tool.
    ASSERT_EQ(run("user curLevel 16\nuser diamond 500\nlevel_file " + file + "\nsettle\ndump d.json\n"), 0) << errors();
    nlohmann::json d = dump("d.json");
    EXPECT_EQ(d["board"]["boostBar"][2]["tool"], "arrowsetting");
    EXPECT_EQ(d["board"]["moves"], 20);
}

TEST_F(LevelFlowTest, SettleThatTimesOutExitsWithFour) {
    EXPECT_EQ(run("level 1\nsettle 0.5\n"), 4);
    EXPECT_NE(errors().find("script line 2: not settled after 0.5 s"), std::string::npos) << errors();
    EXPECT_EQ(run("level 999\n"), 3);
    EXPECT_EQ(run("swap 0 0 1 0\n"), 3);
    EXPECT_NE(errors().find("no level screen is running"), std::string::npos) << errors();
}

}  // namespace
}  // namespace vex::test
