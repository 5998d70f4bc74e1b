// Plays the shipped level 135 headless to a win with a committed script on a
// fixed seed: the level can be won, and winning an isle's last level sets
// the gate flag instead of unlocking the next level.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

TEST(IsleNineWinScript, LevelOneThirtyFiveIsWonAndSetsTheGate) {
    const fs::path dir = testfiles::scratchDir("vex_isle9_win_");
    fs::create_directories(dir);
    const std::string script = std::string(VEX_SCRIPTS_DIR) + "/levels/win_135.txt";
    ASSERT_EQ(testfiles::runIn(dir, VEXARO_BIN,
                               "--headless --writable '" + (dir / "w").string() + "' --seed 1129 --script '" +
                                   script + "'"),
              0)
        << testfiles::readFile(dir / "err.txt");
    nlohmann::json d = testfiles::readJson(dir / "win_135.json");
    ASSERT_TRUE(d["board"].is_object()) << d.dump().substr(0, 600);
    const nlohmann::json& board = d["board"];
    EXPECT_EQ(board["level"], 135);
    EXPECT_EQ(board["state"], "finishGame");
    ASSERT_EQ(board["targets"].size(), 1u);
    EXPECT_EQ(board["targets"][0]["left"], 0);
    EXPECT_EQ(board["stars"], 3);
    EXPECT_EQ(d["user"]["isLocked"], true);
    EXPECT_EQ(d["user"]["curLevel"], 135);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vex::test
