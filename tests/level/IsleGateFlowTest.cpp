// Plays the last level of an isle with the built vexaro binary, from its start
// dialog to a won result, by a driver script on a fixed seed: the result keeps
// the player on that level and sets the gate flag to the next isle.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

// Runs the built program once per listed level in a scratch directory and judges it only by its
// exit code and the json dumps its script leaves there. The dumps are read in playing order: the
// start dialog, the board in play, then the won result. The gate flag must be off in the first and
// on in the last, which shows that this win set it.
const nlohmann::json* child(const nlohmann::json& d, const std::string& type) {
    // The result points into d, so the caller must keep that json alive while using it; a scene
    // without such a child gives null.
    for (const auto& c : d["scene"]["children"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// Moves and target totals are the values expected in the dump taken during play, with targets in
// board order.
struct GateCase {
    int level;
    const char* script;
    int moves;
    int firstTarget;
    int secondTarget;
};

class IsleGateFlowTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(IsleGateFlowTest, WinningTheIslesLastLevelSetsTheGateFlag) {
    const GateCase& c = GetParam();
    const fs::path dir = testfiles::scratchDir("vex_isle_gate_");
    testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
    const std::string script = testfiles::readFile(fs::path(VEX_SCRIPTS_DIR) / c.script);
    ASSERT_EQ(testfiles::runHeadless(dir, VEXARO_BIN, script), 0) << testfiles::readFile(dir / "err.txt");

    nlohmann::json dialog = testfiles::readJson(dir / "dialog.json");
    const nlohmann::json* start = child(dialog, "layerStart");
    ASSERT_NE(start, nullptr) << dialog.dump().substr(0, 600);
    EXPECT_EQ((*start)["level"], c.level);
    EXPECT_EQ((*start)["targets"], 2);
    EXPECT_FALSE(dialog["user"]["isLocked"]);

    nlohmann::json playing = testfiles::readJson(dir / "playing.json");
    ASSERT_TRUE(playing["board"].is_object()) << playing.dump().substr(0, 600);
    EXPECT_EQ(playing["board"]["level"], c.level);
    EXPECT_EQ(playing["board"]["moves"], c.moves);
    EXPECT_EQ(playing["board"]["targets"][0]["total"], c.firstTarget);
    EXPECT_EQ(playing["board"]["targets"][1]["total"], c.secondTarget);

    nlohmann::json won = testfiles::readJson(dir / "won.json");
    ASSERT_NE(child(won, "layerEndVictory"), nullptr) << won.dump().substr(0, 600);
    for (const auto& t : won["board"]["targets"]) EXPECT_EQ(t["left"], 0);
    EXPECT_TRUE(won["user"]["isLocked"]) << "a first win of an isle's fifteenth level sets the gate flag";
    EXPECT_EQ(won["user"]["curLevel"], c.level) << "the current level stays at the gate";
    EXPECT_GE(won["user"]["totalStar"], 1);
    // A failed assert returns before this line, so the directory with its dumps and err.txt stays
    // behind for a look.
    fs::remove_all(dir);
}

// Both levels are multiples of fifteen, 2 x 15 and 7 x 15, and so close an isle.
INSTANTIATE_TEST_SUITE_P(LastLevels, IsleGateFlowTest,
                         ::testing::Values(GateCase{30, "levels/level30_win.txt", 26, 21, 21},
                                           GateCase{105, "levels/level105_win.txt", 24, 35, 4}),
                         [](const ::testing::TestParamInfo<GateCase>& info) {
                             // Names each case by its level, such as Level30, since gtest allows
                             // only unique names of letters, digits and underscores here.
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace vex::test
