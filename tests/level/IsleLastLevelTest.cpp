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
    fs::path dir;
};

TEST_F(IsleLastLevelTest, WinningLevel75SetsTheGateFlag) {
    ASSERT_EQ(run("win_75.txt", 14), 0) << errors();
    nlohmann::json start = dump("start.json");
    ASSERT_TRUE(start["board"].is_object()) << start.dump().substr(0, 600);
    EXPECT_EQ(start["board"]["level"], 75);
    EXPECT_EQ(start["board"]["moves"], 28);
    EXPECT_FALSE(start["user"]["isLocked"]);

    nlohmann::json won = dump("won.json");
    ASSERT_TRUE(won["board"].is_object()) << won.dump().substr(0, 600);
    EXPECT_EQ(won["board"]["targets"][0]["left"], 0);
    EXPECT_GE(won["board"]["stars"], 1);
    EXPECT_TRUE(shows(won, "layerEndVictory")) << won.dump().substr(0, 800);
    EXPECT_TRUE(won["user"]["isLocked"]) << "the gate to isle 6 waits";
    EXPECT_EQ(won["user"]["curLevel"], 75) << "the current level stays at the gate";
}

TEST_F(IsleLastLevelTest, WinningLevel90SetsTheGateFlag) {
    ASSERT_EQ(run("win_90.txt", 14), 0) << errors();
    nlohmann::json start = dump("start.json");
    ASSERT_TRUE(start["board"].is_object()) << start.dump().substr(0, 600);
    EXPECT_EQ(start["board"]["level"], 90);
    EXPECT_EQ(start["board"]["moves"], 26);
    EXPECT_FALSE(start["user"]["isLocked"]);

    nlohmann::json won = dump("won.json");
    ASSERT_TRUE(won["board"].is_object()) << won.dump().substr(0, 600);
    EXPECT_EQ(won["board"]["targets"][0]["left"], 0);
    EXPECT_GE(won["board"]["stars"], 1);
    EXPECT_TRUE(shows(won, "layerEndVictory")) << won.dump().substr(0, 800);
    EXPECT_TRUE(won["user"]["isLocked"]) << "the gate to isle 7 waits";
    EXPECT_EQ(won["user"]["curLevel"], 90) << "the current level stays at the gate";
}

}  // namespace
}  // namespace vex::test
