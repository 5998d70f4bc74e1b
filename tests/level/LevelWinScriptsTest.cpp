// Levels the greedy level bot rarely wins are shown winnable by a driver
// script: the swaps of one won play, replayed headless on that play's seed.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

// Replays recorded swaps through the game binary and checks that the level ends won. Each entry
// pairs a script with the seed it was played on, and the parameterised test gives each pair its
// own scratch directory. The script itself has to dump end.json, which is read once the program
// exits.
struct WinScript {
    const char* script;  // under tests/scripts/levels
    int seed;
};

// Script and seed belong together: on another seed other pieces fall and the recorded swaps no
// longer fit. A change to the order of random draws can break a pair in the same way.
const WinScript WIN_SCRIPTS[] = {
    {"level_111.txt", 428},
    {"level_114.txt", 7},
};

class LevelWinScriptsTest : public ::testing::TestWithParam<WinScript> {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_level_win_");
        testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(LevelWinScriptsTest, ScriptWinsItsLevel) {
    const WinScript& w = GetParam();
    fs::copy_file(fs::path(VEX_SCRIPTS_DIR) / "levels" / w.script, dir / "script.txt");
    const int rc = testfiles::runIn(dir, VEXARO_BIN,
                                    "--headless --writable '" + (dir / "w").string() + "' --data '" +
                                        (dir / "data").string() + "' --seed " + std::to_string(w.seed) +
                                        " --script script.txt");
    ASSERT_EQ(rc, 0) << testfiles::readFile(dir / "err.txt");
    const nlohmann::json end = testfiles::readJson(dir / "end.json");
    ASSERT_TRUE(end.is_object() && end["board"].is_object()) << w.script;
    const nlohmann::json& board = end["board"];
    EXPECT_EQ(board["state"], "finishGame") << w.script;
    EXPECT_GE(board["stars"].get<int>(), 1) << w.script;
    // A target may end below zero when more pieces were collected than it asked for.
    for (const auto& t : board["targets"]) EXPECT_LE(t["left"].get<int>(), 0) << w.script;
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelWinScriptsTest, ::testing::ValuesIn(WIN_SCRIPTS));

}  // namespace
}  // namespace vex::test
