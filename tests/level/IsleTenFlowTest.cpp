// Plays levels of isle 10 in the built game, headless on a fixed seed, from
// the start dialog that a map node opens to the result screen, with the
// committed swap scripts of tests/scripts/levels.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "level/ScriptedLevelTest.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

class IsleTenFlowTest : public ScriptedLevelTest {};

// Each script wins its level; the result screen then opens the next level,
// or, after an isle's last level, sets the gate instead.
TEST_F(IsleTenFlowTest, EachScriptWinsItsLevelAndTheResultStoresIt) {
    struct Case {
        const char* script;
        int level;
        int curAfter;
        bool gateAfter;
    } cases[] = {
        {"level136_win.txt", 136, 137, false},
        {"level140_win.txt", 140, 141, false},
        {"level144_win.txt", 144, 145, false},
        {"level146_win.txt", 146, 147, false},
        {"level150_win.txt", 150, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all(dir / "w");
        fs::remove(dir / "won.json");
        ASSERT_EQ(play(c.script), 0) << errors();
        nlohmann::json won = dump("won.json");
        ASSERT_TRUE(won["board"].is_object()) << won.dump().substr(0, 600);
        EXPECT_EQ(won["board"]["level"], c.level);
        for (const auto& t : won["board"]["targets"]) EXPECT_LE(t["left"], 0) << "target " << t["type"];
        EXPECT_GE(won["board"]["stars"], 1);
        EXPECT_TRUE(shows(won, "layerEndVictory"));
        EXPECT_EQ(won["user"]["curLevel"], c.curAfter);
        EXPECT_EQ(won["user"]["isLocked"], c.gateAfter);
    }
}

TEST_F(IsleTenFlowTest, LevelOneThirtySixShowsItsTutorialBeforePlay) {
    ASSERT_EQ(play("level136_win.txt"), 0) << errors();
    nlohmann::json tutorial = dump("tutorial.json");
    EXPECT_TRUE(shows(tutorial, "layerGuide")) << tutorial.dump().substr(0, 600);
}

}  // namespace
}  // namespace vex::test
