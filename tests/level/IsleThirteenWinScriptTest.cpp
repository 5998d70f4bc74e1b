// Plays shipped levels of isle 13 headless to a win, each with a committed
// script on the seed that fixes its pieces: those the greedy bot does not win
// on its usual seeds, and the last level of the map, whose win sets the isle
// gate flag and keeps the current level at 195.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

struct WinScript {
    int level;
    int seed;
    int stars;
    bool lastOfIsle;
};

class IsleThirteenWinScript : public ::testing::TestWithParam<WinScript> {};

TEST_P(IsleThirteenWinScript, IsWon) {
    const WinScript w = GetParam();
    const std::string name = "win_" + std::to_string(w.level);
    const fs::path dir = testfiles::scratchDir("vex_isle13_" + name + "_");
    fs::create_directories(dir);
    const std::string script = std::string(VEX_SCRIPTS_DIR) + "/levels/" + name + ".txt";
    ASSERT_EQ(testfiles::runIn(dir, VEXARO_BIN,
                               "--headless --writable '" + (dir / "w").string() + "' --seed " +
                                   std::to_string(w.seed) + " --script '" + script + "'"),
              0)
        << testfiles::readFile(dir / "err.txt");
    nlohmann::json d = testfiles::readJson(dir / (name + ".json"));
    ASSERT_TRUE(d["board"].is_object()) << d.dump().substr(0, 600);
    const nlohmann::json& board = d["board"];
    EXPECT_EQ(board["level"], w.level);
    EXPECT_EQ(board["state"], "finishGame");
    ASSERT_FALSE(board["targets"].empty());
    for (const auto& t : board["targets"]) EXPECT_EQ(t["left"], 0);
    EXPECT_EQ(board["stars"], w.stars);
    EXPECT_EQ(d["user"]["isLocked"], w.lastOfIsle);
    EXPECT_EQ(d["user"]["curLevel"], w.lastOfIsle ? w.level : w.level + 1);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Levels, IsleThirteenWinScript,
                         ::testing::Values(WinScript{188, 341, 3, false}, WinScript{190, 7, 3, false},
                                           WinScript{192, 968, 3, false}, WinScript{193, 378, 3, false},
                                           WinScript{195, 69, 3, true}),
                         [](const ::testing::TestParamInfo<WinScript>& i) {
                             return "Level" + std::to_string(i.param.level);
                         });

}  // namespace
}  // namespace vex::test
