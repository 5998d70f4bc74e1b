// Drives the built vexaro binary headless through won levels on fixed seeds
// (scripts in tests/scripts/levels): after the last level of an isle (45, 75,
// 90, 165, 180) the result screen shows and the player record holds the isle gate; a
// level inside an isle (153) opens the next one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "level/ScriptedLevelTest.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

class IsleLastLevelTest : public ScriptedLevelTest {};

// A committed script that wins its level on its seed, and what the record
// holds after the win.
struct ScriptedWin {
    const char* script;
    int seed;
    int level;
    int moves;
    int curAfter;
    bool gateAfter;
};

const ScriptedWin kWins[] = {
    {"win_45.txt", 1, 45, 26, 45, true},
    {"win_75.txt", 14, 75, 28, 75, true},
    {"win_90.txt", 14, 90, 26, 90, true},
    {"win_153.txt", 190, 153, 16, 154, false},
    {"win_165.txt", 24, 165, 18, 165, true},
    {"win_180.txt", 143, 180, 23, 180, true},
};

TEST_F(IsleLastLevelTest, ScriptedWinsOpenTheNextLevelOrTheIsleGate) {
    for (const ScriptedWin& w : kWins) {
        SCOPED_TRACE(w.script);
        fs::remove_all(dir / "w");
        for (const char* f : {"script.txt", "start.json", "won.json"}) fs::remove(dir / f);
        ASSERT_EQ(playSeeded(w.script, w.seed), 0) << errors();
        nlohmann::json start = dump("start.json");
        ASSERT_TRUE(start["board"].is_object()) << start.dump().substr(0, 600);
        EXPECT_EQ(start["board"]["level"], w.level);
        EXPECT_EQ(start["board"]["moves"], w.moves);
        EXPECT_FALSE(start["user"]["isLocked"]);

        nlohmann::json won = dump("won.json");
        ASSERT_TRUE(won["board"].is_object()) << won.dump().substr(0, 600);
        for (const auto& t : won["board"]["targets"]) EXPECT_LE(t["left"], 0) << "target " << t["type"];
        EXPECT_GE(won["board"]["stars"], 1);
        EXPECT_TRUE(shows(won, "layerEndVictory")) << won.dump().substr(0, 800);
        EXPECT_EQ(won["user"]["curLevel"], w.curAfter);
        EXPECT_EQ(won["user"]["isLocked"], w.gateAfter) << "after an isle's last level the gate waits";
    }
}

// The app quits while the moves left still fly off the board: piece views
// still lent at exit give their armatures back, whatever the exit destroys
// first.
TEST_F(IsleLastLevelTest, QuittingDuringTheEndBonusExitsCleanly) {
    std::string text = scriptText("win_75.txt");
    const size_t end = text.rfind("settle\nwait 4");
    ASSERT_NE(end, std::string::npos);
    text = text.substr(0, end) + "wait 1\n";
    fs::remove_all(dir / "w");
    {
        std::ofstream out(dir / "script.txt");
        out << text;
    }
    EXPECT_EQ(testfiles::runIn(dir, VEXARO_BIN,
                               "--headless --writable '" + (dir / "w").string() + "' --data '" +
                                   (dir / "data").string() + "' --seed 14 --script script.txt"),
              0)
        << errors();
}

}  // namespace
}  // namespace vex::test
