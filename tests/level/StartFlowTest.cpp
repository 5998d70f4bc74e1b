// Drives the built vexaro binary headless into a level through its start
// dialog and out of it through the pause popup; the dump shows the screens,
// the player record and whether the app takes input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

// Each run is a separate process of the built game, so the tests see its state only through the
// exit code, the dumps and err.txt. The data is copied because one level file gets replaced.
class StartFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_start_flow_");
        // The shipped data comes first: it provides the folder for the small level, and copied
        // later it would put the shipped level 16 back.
        testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
        // A small level stands in for the shipped level 16.
        fs::copy_file(fs::path(VEX_TEST_FIXTURES) / "levels/levelConfig_1.json", dir / "data/src/levelConfig_16.json",
                      fs::copy_options::overwrite_existing);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Gives the exit code of the program: 0 when the script ran through, 3 for the refused command
    // in the last test.
    int run(const std::string& script) {
        return testfiles::runHeadless(dir, VEXARO_BIN, script);
    }
    nlohmann::json dump(const std::string& name) { return testfiles::readJson(dir / name); }
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    // The running scene's direct children of that type.
    static int count(const nlohmann::json& d, const std::string& type) {
        int n = 0;
        for (const auto& c : d["scene"]["children"]) n += c["type"] == type;
        return n;
    }
    // The pointer leads into d, so the dump must be kept in a variable for as long as the result
    // is used. Null when no child has the type.
    static const nlohmann::json* child(const nlohmann::json& d, const std::string& type) {
        for (const auto& c : d["scene"]["children"])
            if (c["type"] == type) return &c;
        return nullptr;
    }
    fs::path dir;
};

// Level 1 from its start dialog: the tutorial board shows, a tap closes it
// and the level plays.
TEST_F(StartFlowTest, LevelOneShowsItsTutorialWhichATapCloses) {
    // Level 1 leaves 1 when divided by 6, which brings the coin pack for a player on that level.
    // The back key has to shut it before tag 20, the Start button, can be tapped; without an offer
    // it would close the dialog instead.
    ASSERT_EQ(run("start_dialog 1\nwait 1\nback\nwait 0.5\n"  // the pack offer over the dialog goes
                  "tap_tag 20\nwait 1.5\ndump tutorial.json\n"
                  "tap 10 10\nwait 1\ndump closed.json\n"
                  "settle\ndump playing.json\n"),
              0)
        << errors();
    nlohmann::json tutorial = dump("tutorial.json");
    EXPECT_NE(child(tutorial, "layerGuide"), nullptr) << tutorial.dump().substr(0, 600);
    EXPECT_EQ(child(tutorial, "layerStart"), nullptr);
    nlohmann::json closed = dump("closed.json");
    EXPECT_EQ(child(closed, "layerGuide"), nullptr);
    nlohmann::json playing = dump("playing.json");
    ASSERT_TRUE(playing["board"].is_object()) << playing.dump().substr(0, 600);
    EXPECT_EQ(playing["board"]["level"], 1);
    EXPECT_EQ(playing["board"]["state"], "start");
    EXPECT_TRUE(playing["board"]["input"]);
}

TEST_F(StartFlowTest, StartDialogThenTheCoverThenTheLevelPlaysWithItsStartBoost) {
    // Level 16 leaves 4 when divided by 6, so no offer covers the dialog and no back key is
    // needed. Tag 11 is the first boost slot and tag 20 is Start.
    ASSERT_EQ(run("user curLevel 16\nuser coin 10000\nuser heart 30\n"
                  "start_dialog 16\nwait 1\ndump dialog.json\n"
                  "tap_tag 11\nwait 0.5\ndump chosen.json\n"
                  "tap_tag 20\nwait 0.3\ndump closing.json\n"
                  "wait 1\ntap 10 10\n"  // closes the level's tutorial
                  "settle\ndump playing.json\n"),
              0)
        << errors();
    nlohmann::json d = dump("dialog.json");
    const nlohmann::json* dialog = child(d, "layerStart");
    ASSERT_NE(dialog, nullptr) << d.dump().substr(0, 600);
    EXPECT_EQ((*dialog)["level"], 16);
    EXPECT_EQ((*dialog)["slots"][0]["tool"], "moveadd5");
    EXPECT_EQ((*dialog)["slots"][2]["cost"], 3000);
    EXPECT_EQ((*dialog)["targets"], 2);
    EXPECT_TRUE((*dialog)["taps"]);
    EXPECT_EQ(count(d, "layerGrey"), 1);
    EXPECT_TRUE(d["input"]);

    nlohmann::json chosen = dump("chosen.json");
    // The boost is paid when it is chosen, not at Start: 10000 - 5000.
    EXPECT_EQ(chosen["user"]["coin"], 5000);
    EXPECT_TRUE((*child(chosen, "layerStart"))["slots"][0]["chosen"]);

    nlohmann::json closing = dump("closing.json");
    // At 0.3 seconds after Start the energy is already taken, 30 - 5, while the dialog is still
    // closing.
    EXPECT_EQ(closing["user"]["heart"], 25);
    ASSERT_NE(child(closing, "layerStart"), nullptr);
    EXPECT_TRUE((*child(closing, "layerStart"))["started"]);

    nlohmann::json playing = dump("playing.json");
    ASSERT_TRUE(playing["board"].is_object()) << playing.dump().substr(0, 600);
    EXPECT_EQ(playing["board"]["level"], 16);
    // The small level's 20 moves plus 5 from the boost.
    EXPECT_EQ(playing["board"]["moves"], 25) << "the five moves bought in the dialog";
    EXPECT_EQ(playing["board"]["state"], "start");
    EXPECT_TRUE(playing["board"]["input"]);
    EXPECT_TRUE(playing["input"]) << "input is back on once the start boosts have played";
    EXPECT_EQ(count(playing, "layerStart") + count(playing, "LayerEntering") + count(playing, "layerGrey"), 0);
    EXPECT_EQ(playing["user"]["heart"], 25);
    EXPECT_EQ(playing["user"]["coin"], 5000);
}

TEST_F(StartFlowTest, TooLittleEnergyKeepsTheDialogAndOpensTheEnergyScreen) {
    ASSERT_EQ(run("user heart 4\nstart_dialog 16\nwait 1\ntap_tag 20\nwait 1\ndump d.json\n"), 0) << errors();
    nlohmann::json d = dump("d.json");
    EXPECT_EQ(d["user"]["heart"], 4);
    ASSERT_NE(child(d, "layerStart"), nullptr);
    EXPECT_FALSE((*child(d, "layerStart"))["started"]);
    bool energy = false;
    // Reads the type with a default, so a child without one counts as no match.
    for (const auto& c : d["scene"]["children"]) energy = energy || c.value("type", "") == "layerEnergy";
    EXPECT_TRUE(energy) << d.dump().substr(0, 800);
    EXPECT_TRUE(d["input"]);
}

TEST_F(StartFlowTest, QuitFromThePausePopupLeavesForTheMap) {
    // Starts the level directly, without a dialog. The tap closes the tutorial and the back key
    // opens the pause popup; tag 3 then leads from there to the question, and tag 3 again confirms
    // it.
    ASSERT_EQ(run("level 16\nwait 0.5\ntap 10 10\nsettle\nback\nwait 0.7\ndump paused.json\n"
                  "tap_tag 3\nwait 1\ndump sure.json\n"
                  "tap_tag 3\nwait 1\ndump map.json\n"),
              0)
        << errors();
    nlohmann::json paused = dump("paused.json");
    ASSERT_NE(child(paused, "layerPause"), nullptr) << paused.dump().substr(0, 600);
    // The level is paused, but the app must keep taking input, or the popup could not be answered.
    EXPECT_EQ(paused["board"]["screenState"], "pause");
    EXPECT_TRUE(paused["input"]);

    nlohmann::json sure = dump("sure.json");
    EXPECT_NE(child(sure, "layerQuit"), nullptr);
    EXPECT_EQ(child(sure, "layerPause"), nullptr);
    // One popup has replaced the other, and there must still be a single curtain, not one for
    // each.
    EXPECT_EQ(count(sure, "layerGrey"), 1);
    EXPECT_TRUE(sure["input"]);

    nlohmann::json map = dump("map.json");
    EXPECT_NE(child(map, "LayerMainFrame"), nullptr) << map.dump().substr(0, 600);
    EXPECT_EQ(child(map, "BackGround"), nullptr);
    EXPECT_EQ(count(map, "layerGrey") + count(map, "LayerEntering") + count(map, "layerQuit"), 0);
    // On the map the dump has no board entry at all, not an empty one.
    EXPECT_FALSE(map.contains("board"));
    EXPECT_TRUE(map["input"]);
}

TEST_F(StartFlowTest, StartDialogCommandChecksItsLevel) {
    // 1000 is the first number above the accepted range; the script stops with its own exit code
    // and the message lands in err.txt.
    EXPECT_EQ(run("start_dialog 1000\n"), 3);
    EXPECT_NE(errors().find("start_dialog wants a level number 1 to 999"), std::string::npos) << errors();
}

}  // namespace
}  // namespace vex::test
