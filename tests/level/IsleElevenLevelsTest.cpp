// Drives the built vexaro binary headless through won levels of isle 11 on
// fixed seeds (scripts in tests/scripts/levels): level 153, which the greedy
// level bot rarely wins, and level 165, the isle's last, whose win sets the
// isle gate flag.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

class IsleElevenLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_isle_eleven_");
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
    // The level starts with its moves and is won with every target cleared.
    void expectWon(int level, int moves) {
        nlohmann::json start = dump("start.json");
        ASSERT_TRUE(start["board"].is_object()) << start.dump().substr(0, 600);
        EXPECT_EQ(start["board"]["level"], level);
        EXPECT_EQ(start["board"]["moves"], moves);
        EXPECT_FALSE(start["user"]["isLocked"]);

        won = dump("won.json");
        ASSERT_TRUE(won["board"].is_object()) << won.dump().substr(0, 600);
        for (const auto& t : won["board"]["targets"]) EXPECT_LE(t["left"], 0);
        EXPECT_GE(won["board"]["stars"], 1);
        EXPECT_TRUE(shows(won, "layerEndVictory")) << won.dump().substr(0, 800);
    }
    fs::path dir;
    nlohmann::json won;
};

TEST_F(IsleElevenLevelsTest, Level153IsWonOnItsSeed) {
    ASSERT_EQ(run("win_153.txt", 190), 0) << errors();
    expectWon(153, 16);
    EXPECT_FALSE(won["user"]["isLocked"]) << "a level inside the isle opens the next one";
    EXPECT_EQ(won["user"]["curLevel"], 154);
}

TEST_F(IsleElevenLevelsTest, WinningLevel165SetsTheGateFlag) {
    ASSERT_EQ(run("win_165.txt", 24), 0) << errors();
    expectWon(165, 18);
    EXPECT_TRUE(won["user"]["isLocked"]) << "the gate to isle 12 waits";
    EXPECT_EQ(won["user"]["curLevel"], 165) << "the current level stays at the gate";
}

}  // namespace
}  // namespace vex::test
