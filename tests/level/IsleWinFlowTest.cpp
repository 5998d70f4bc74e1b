// Plays one level of each of isles 4-5, 8-9 and 12-13 in the built game,
// headless on a fixed seed, from the start dialog that its map node opens to
// a won result, with the committed swap scripts of tests/scripts/levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

struct WinFlow {
    const char* script;  // under tests/scripts/levels, played on seed 7
    int level;
    int curAfter;    // the player's current level once the win is stored
    bool gateAfter;  // the gate flag once the win is stored
};

const WinFlow WIN_FLOWS[] = {
    {"level47_win.txt", 47, 48, false},
    {"level112_win.txt", 112, 113, false},
    {"level169_win.txt", 169, 170, false},
};

const nlohmann::json* child(const nlohmann::json& d, const std::string& type) {
    for (const auto& c : d["scene"]["children"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

class IsleWinFlowTest : public ::testing::TestWithParam<WinFlow> {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_isle_win_flow_");
        testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_P(IsleWinFlowTest, ScriptWinsItsLevelFromTheStartDialog) {
    const WinFlow& w = GetParam();
    const std::string script = testfiles::readFile(fs::path(VEX_SCRIPTS_DIR) / "levels" / w.script);
    const int rc = testfiles::runHeadless(dir, VEXARO_BIN, script);
    ASSERT_EQ(rc, 0) << testfiles::readFile(dir / "err.txt");

    const nlohmann::json dialog = testfiles::readJson(dir / "dialog.json");
    const nlohmann::json* start = child(dialog, "layerStart");
    ASSERT_NE(start, nullptr) << dialog.dump().substr(0, 600);
    EXPECT_EQ((*start)["level"], w.level);

    const nlohmann::json playing = testfiles::readJson(dir / "playing.json");
    ASSERT_TRUE(playing["board"].is_object()) << playing.dump().substr(0, 600);
    EXPECT_EQ(playing["board"]["level"], w.level);

    const nlohmann::json won = testfiles::readJson(dir / "won.json");
    ASSERT_TRUE(won["board"].is_object()) << won.dump().substr(0, 600);
    EXPECT_EQ(won["board"]["level"], w.level);
    EXPECT_NE(child(won, "layerEndVictory"), nullptr);
    for (const auto& t : won["board"]["targets"]) EXPECT_LE(t["left"].get<int>(), 0) << "target " << t["type"];
    EXPECT_GE(won["board"]["stars"].get<int>(), 1);
    EXPECT_EQ(won["user"]["curLevel"], w.curAfter);
    EXPECT_EQ(won["user"]["isLocked"], w.gateAfter);
}

INSTANTIATE_TEST_SUITE_P(Isles, IsleWinFlowTest, ::testing::ValuesIn(WIN_FLOWS),
                         [](const ::testing::TestParamInfo<WinFlow>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace vex::test
