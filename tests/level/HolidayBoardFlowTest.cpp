// A holiday board played headless from its level file: deer stand in the
// bottom row at the start, climb one row in the first turn, and new deer
// appear when play goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/DumpedBoard.h"
#include "support/ProgramRun.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

class HolidayBoardFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vex_holiday_flow_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int run(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        return testfiles::runIn(dir, VEXARO_BIN,
                                "--headless --writable '" + (dir / "w").string() + "' --data '" + VEX_DATA_DIR +
                                    "' --seed 3 --script script.txt");
    }
    nlohmann::json board(const std::string& name) { return testfiles::readJson(dir / name)["board"]; }
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    static std::map<std::pair<int, int>, int> deerRows(const nlohmann::json& b) {
        std::map<std::pair<int, int>, int> out;
        for (const auto& c : b["cells"])
            if (c.value("deer", false)) out[{c["x"].get<int>(), c["y"].get<int>()}] = c["type"].get<int>();
        return out;
    }
    fs::path dir;
};

TEST_F(HolidayBoardFlowTest, DeerClimbInTheFirstTurnAndNewOnesAppear) {
    // The level opens its tutorial first; a tap closes it.
    const std::string level = "level_file " + std::string(VEX_TEST_FIXTURES) +
                              "/levels/levelConfig_2001.json\nwait 0.5\ntap 10 10\nsettle\n";
    ASSERT_EQ(run(level + "dump start.json\n"), 0) << errors();
    const nlohmann::json start = board("start.json");
    ASSERT_TRUE(start.is_object());
    EXPECT_EQ(start["level"], 2001);
    EXPECT_EQ(start["moves"], 12);
    const auto before = deerRows(start);
    ASSERT_FALSE(before.empty());
    for (const auto& [cell, type] : before) EXPECT_EQ(cell.second, 0) << "deer appear in the bottom row";

    DumpedSwap m;
    ASSERT_TRUE(findMatchingSwap(dumpedTypes(start), m));
    const std::string swap = "swap " + std::to_string(m.x1) + " " + std::to_string(m.y1) + " " + std::to_string(m.x2) +
                             " " + std::to_string(m.y2) + "\n";
    ASSERT_EQ(run(level + swap + "settle\ndump after.json\n"), 0) << errors();
    const nlohmann::json after = board("after.json");
    EXPECT_EQ(after["moves"], 11);
    EXPECT_EQ(after["state"], "start");
    EXPECT_EQ(after["input"], true);
    // Every deer the swap left on the board stands one row higher; new ones are in the bottom row.
    const auto now = deerRows(after);
    int climbed = 0, placed = 0;
    for (const auto& [cell, type] : now) {
        if (cell.second == 0) ++placed;
        if (before.count({cell.first, cell.second - 1})) ++climbed;
    }
    EXPECT_GT(placed, 0);
    EXPECT_GT(climbed, 0);
}

}  // namespace
}  // namespace vex::test
