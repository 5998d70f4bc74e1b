// Plays the last level of isle 2 with the built vexaro binary, from its start
// dialog to a won result, by a driver script on a fixed seed: the result
// keeps the player on level 30 and sets the gate flag to isle 3.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

const nlohmann::json* child(const nlohmann::json& d, const std::string& type) {
    for (const auto& c : d["scene"]["children"])
        if (c["type"] == type) return &c;
    return nullptr;
}

TEST(IsleTwoGateFlowTest, WinningLevelThirtySetsTheGateFlag) {
    const fs::path dir = testfiles::scratchDir("vex_isle_two_gate_");
    testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
    const std::string script = testfiles::readFile(fs::path(VEX_SCRIPTS_DIR) / "levels/level30_win.txt");
    ASSERT_EQ(testfiles::runHeadless(dir, VEXARO_BIN, script), 0) << testfiles::readFile(dir / "err.txt");

    nlohmann::json dialog = testfiles::readJson(dir / "dialog.json");
    const nlohmann::json* start = child(dialog, "layerStart");
    ASSERT_NE(start, nullptr) << dialog.dump().substr(0, 600);
    EXPECT_EQ((*start)["level"], 30);
    EXPECT_EQ((*start)["targets"], 2);
    EXPECT_FALSE(dialog["user"]["isLocked"]);

    nlohmann::json playing = testfiles::readJson(dir / "playing.json");
    ASSERT_TRUE(playing["board"].is_object()) << playing.dump().substr(0, 600);
    EXPECT_EQ(playing["board"]["level"], 30);
    EXPECT_EQ(playing["board"]["moves"], 26);
    EXPECT_EQ(playing["board"]["targets"][0]["total"], 21);
    EXPECT_EQ(playing["board"]["targets"][1]["total"], 21);

    nlohmann::json won = testfiles::readJson(dir / "won.json");
    ASSERT_NE(child(won, "layerEndVictory"), nullptr) << won.dump().substr(0, 600);
    for (const auto& t : won["board"]["targets"]) EXPECT_EQ(t["left"], 0);
    EXPECT_TRUE(won["user"]["isLocked"]) << "a first win of an isle's fifteenth level sets the gate flag";
    EXPECT_EQ(won["user"]["curLevel"], 30) << "the current level stays at the gate";
    EXPECT_GE(won["user"]["totalStar"], 1);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vex::test
