// Plays levels of isle 10 in the built game, headless on a fixed seed, from
// the start dialog that a map node opens to the result screen, with the
// committed swap scripts of tests/scripts/levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

class IsleTenFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_isle10_flow_");
        testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int play(const std::string& script) {
        return testfiles::runHeadless(dir, VEXARO_BIN, testfiles::readFile(fs::path(VEX_SCRIPTS_DIR) / "levels" / script));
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

TEST_F(IsleTenFlowTest, LevelOneThirtySixIsWonThroughItsTutorialAndOpensTheNext) {
    ASSERT_EQ(play("level136_win.txt"), 0) << errors();
    nlohmann::json tutorial = dump("tutorial.json");
    EXPECT_TRUE(shows(tutorial, "layerGuide")) << tutorial.dump().substr(0, 600);

    nlohmann::json won = dump("won.json");
    ASSERT_TRUE(won["board"].is_object()) << won.dump().substr(0, 600);
    EXPECT_EQ(won["board"]["level"], 136);
    EXPECT_EQ(won["board"]["targets"][0]["left"], 0) << "both rats are gone";
    EXPECT_GE(won["board"]["stars"], 1);
    EXPECT_TRUE(shows(won, "layerEndVictory"));
    EXPECT_EQ(won["user"]["curLevel"], 137);
    EXPECT_FALSE(won["user"]["isLocked"]) << "only an isle's last level sets the gate";
}

TEST_F(IsleTenFlowTest, WinningTheIsleLastLevelSetsTheGateInsteadOfOpeningTheNext) {
    ASSERT_EQ(play("level150_win.txt"), 0) << errors();
    nlohmann::json won = dump("won.json");
    ASSERT_TRUE(won["board"].is_object()) << won.dump().substr(0, 600);
    EXPECT_EQ(won["board"]["level"], 150);
    EXPECT_EQ(won["board"]["targets"][0]["left"], 0) << "every bubble is cleared";
    EXPECT_GE(won["board"]["stars"], 1);
    EXPECT_TRUE(shows(won, "layerEndVictory"));
    EXPECT_TRUE(won["user"]["isLocked"]);
    EXPECT_EQ(won["user"]["curLevel"], 150);
}

}  // namespace
}  // namespace vex::test
