// Drives the built vexaro binary headless through a won last level of an isle
// (levels 75 and 90 on fixed seeds, from tests/scripts/levels): the result screen
// shows and the player record holds the isle gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

class IsleLastLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_isle_last_");
        testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs a committed level script on its own seed.
    int run(const std::string& script, int seed) {
        fs::copy_file(fs::path(VEX_SCRIPTS_DIR) / "levels" / script, dir / "script.txt");
        return testfiles::runIn(dir, VEXARO_BIN,
                                "--headless --writable '" + (dir / "w").string() + "' --data '" +
                                    (dir / "data").string() + "' --seed " + std::to_string(seed) +
                                    " --script script.txt");
    }
    nlohmann::json dump(const std::string& name) { return testfiles::readJson(dir / name); }
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    static bool shows(const nlohmann::json& d, const std::string& type) {
        for (const auto& c : d["scene"]["children"])
            if (c.value("type", "") == type) return true;
        return false;
    }
    void expectGateWin(int level, int moves);
    fs::path dir;
};

// The start and won dumps of a last level's script: the won result shows, the gate
// flag is set and the current level stays at the gate.
void IsleLastLevelTest::expectGateWin(int level, int moves) {
    nlohmann::json start = dump("start.json");
    ASSERT_TRUE(start["board"].is_object()) << start.dump().substr(0, 600);
    EXPECT_EQ(start["board"]["level"], level);
    EXPECT_EQ(start["board"]["moves"], moves);
    EXPECT_FALSE(start["user"]["isLocked"]);

    nlohmann::json won = dump("won.json");
    ASSERT_TRUE(won["board"].is_object()) << won.dump().substr(0, 600);
    EXPECT_EQ(won["board"]["targets"][0]["left"], 0);
    EXPECT_GE(won["board"]["stars"], 1);
    EXPECT_TRUE(shows(won, "layerEndVictory")) << won.dump().substr(0, 800);
    EXPECT_TRUE(won["user"]["isLocked"]) << "the gate to the next isle waits";
    EXPECT_EQ(won["user"]["curLevel"], level) << "the current level stays at the gate";
}

TEST_F(IsleLastLevelTest, WinningLevel75SetsTheGateFlag) {
    ASSERT_EQ(run("win_75.txt", 14), 0) << errors();
    expectGateWin(75, 28);
}

TEST_F(IsleLastLevelTest, WinningLevel90SetsTheGateFlag) {
    ASSERT_EQ(run("win_90.txt", 14), 0) << errors();
    expectGateWin(90, 26);
}

}  // namespace
}  // namespace vex::test
