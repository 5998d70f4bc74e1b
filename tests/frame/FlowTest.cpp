// Drives the built vexaro binary headless with the frame's script.
#include <fstream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "FrameTestEnv.h"
#include "support/ProgramRun.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Searches depth first and returns the first match, or null. The pointer leads into the tree
// passed in, so that tree must outlive it, which is why the tests keep their dumps in named
// variables. A node without a tag counts as -2 and so doesn't match the layer tags. value() throws
// on anything but an object, so a missing scene fails loudly.
const nlohmann::json* findTag(const nlohmann::json& node, int tag) {
    if (node.value("tag", -2) == tag) return &node;
    if (node.contains("children"))
        for (const auto& c : node["children"])
            if (const nlohmann::json* f = findTag(c, tag)) return f;
    return nullptr;
}

// Runs the real program as a separate process in a temp folder and judges it by its exit code, the
// JSON dumps its scripts write there and the files it saves. Nothing is shared in memory, so
// whatever survives from one run to the next went through the disk.
class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the name, so the folder is wiped both before and after each of them.
        dir = fs::temp_directory_path() / ("vex_frame_flow_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int run(const std::string& args) {
        // The writable folder "w" lies inside dir and outlives a single run, so a second call in
        // the same test finds the first one's save. The quotes keep a path with spaces in one
        // piece, and the fixed seed makes runs repeatable.
        return testfiles::runIn(dir, VEXARO_BIN, "--writable '" + (dir / "w").string() + "' --seed 7 " + args);
    }
    nlohmann::json dump(const std::string& name) { return testfiles::readJson(dir / name); }
    // Printed beside a failed run, so the program's own message appears in the test output.
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    fs::path dir;
};

TEST_F(FlowTest, PopupOpenedFromTheMainFrameClosesWithTheBackKey) {
    ASSERT_EQ(run("--headless --script '" VEX_SCRIPTS_DIR "/frame_popup.txt'"), 0) << errors();
    nlohmann::json frame = dump("frame_mainframe.json");
    nlohmann::json open = dump("frame_popup_open.json");
    nlohmann::json closed = dump("frame_popup_closed.json");
    ASSERT_TRUE(open.is_object());
    EXPECT_EQ(open["scene"]["type"], "MainScene");
    EXPECT_NE(findTag(frame["scene"], ConstantsManager::layerMainFrame), nullptr);
    EXPECT_EQ(findTag(frame["scene"], ConstantsManager::layerLoading), nullptr);

    // Both pointers lead into open, which lives to the end of the test.
    const nlohmann::json* grey = findTag(open["scene"], ConstantsManager::layerGrey);
    const nlohmann::json* shop = findTag(open["scene"], ConstantsManager::layerDiamondShop);
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(shop, nullptr);
    // The same heights as in the hub's own tests: a first curtain at 100 with its popup one above.
    EXPECT_EQ((*grey)["z"], 100);
    EXPECT_EQ((*shop)["z"], 101);
    EXPECT_EQ((*shop)["type"], "layerShop");
    EXPECT_EQ((*shop)["shopType"], 1001);

    EXPECT_EQ(closed["scene"]["type"], "MainScene");
    EXPECT_EQ(findTag(closed["scene"], ConstantsManager::layerGrey), nullptr);
    EXPECT_EQ(findTag(closed["scene"], ConstantsManager::layerDiamondShop), nullptr);
    // The main frame must still be there, so the back key closed the popup and didn't leave the
    // screen.
    EXPECT_NE(findTag(closed["scene"], ConstantsManager::layerMainFrame), nullptr);
    EXPECT_TRUE(closed["user"].is_object());
}

TEST_F(FlowTest, BackFromTheBackgroundRefreshesTheMainFrame) {
    ASSERT_EQ(run("--headless --script '" VEX_SCRIPTS_DIR "/frame_foreground.txt'"), 0) << errors();
    auto heard = [](const nlohmann::json& d) {
        const nlohmann::json* frame = findTag(d["scene"], ConstantsManager::layerMainFrame);
        // 0 means the main frame never heard the event and -1 that there is no main frame at all.
        // The check on before tells the two apart.
        return frame ? (*frame)["events"].value("update_mainframe_data", 0) : -1;
    };
    int before = heard(dump("frame_fg_before.json"));
    ASSERT_GE(before, 0);
    // Asks for more rather than exactly one more, since the event may have other senders during
    // the script.
    EXPECT_GT(heard(dump("frame_fg_after.json")), before);
    EXPECT_TRUE(std::filesystem::exists(dir / "w" / "vex.data")) << "saved when it went to the background";
}

TEST_F(FlowTest, StartsIntoMainSceneWithoutAScript) {
    EXPECT_EQ(run("--headless --frames 3"), 0) << errors();
}

TEST_F(FlowTest, PlayerRecordSurvivesARestart) {
    // A new player gets a fresh name and id; the same record after a restart
    // on the same writable folder shows it was saved and read back whole.
    ASSERT_EQ(run("--headless --script '" VEX_SCRIPTS_DIR "/frame_restart_1.txt'"), 0) << errors();
    // Checked before the second launch, so a save that was never written fails here and not as a
    // puzzling difference between two players.
    ASSERT_TRUE(fs::exists(dir / "w" / "vex.data"));
    ASSERT_EQ(run("--headless --script '" VEX_SCRIPTS_DIR "/frame_restart_2.txt'"), 0) << errors();
    nlohmann::json first = dump("frame_restart_1.json");
    nlohmann::json second = dump("frame_restart_2.json");
    ASSERT_TRUE(first.is_object());
    ASSERT_TRUE(second.is_object());
    // Two records without a name could also be equal, so the comparison below means something only
    // once a name is there.
    EXPECT_FALSE(first["user"].value("name", "").empty());
    EXPECT_EQ(first["user"], second["user"]);
}

TEST_F(FlowTest, ARelativeWritableFolderKeepsThePlayerAndSweepsOnlyTempFiles) {
    // Launched from the test folder with "--writable saves": the save, the
    // preferences and the installed version file are found again, and the
    // temp files a killed write left are removed at the start.
    auto launch = [this](const char* script) {
        // run() passes an absolute folder, so this test builds its own command. The program starts
        // in dir, and "saves" has to resolve against that folder on both launches.
        return testfiles::runIn(dir, VEXARO_BIN,
                                std::string("--writable saves --seed 7 --headless --script '") + VEX_SCRIPTS_DIR + "/" +
                                    script + "'");
    };
    ASSERT_EQ(launch("writable_relative_1.txt"), 0) << errors();
    const fs::path saves = dir / "saves";
    ASSERT_TRUE(fs::exists(saves / "vex.data"));
    ASSERT_TRUE(fs::exists(saves / ".upd/src/flist")) << "the installed version file";
    fs::create_directories(saves / ".upd/res");
    // A marker the game doesn't know. If the second launch took itself for a first one and cleared
    // the update folder, this file would be gone.
    std::ofstream(saves / ".upd/res/kept.txt") << "an installed file";
    // These names end in ".tmp", digits, an underscore and digits, the form the sweep removes.
    const std::vector<std::string> temps = {"UserDefault.json.tmp4242_1", "vex.data.tmp4242_2",
                                            "vex.data.bad.tmp4242_3"};
    // Near misses that must stay: "notes.tmp" has nothing after the ending, and "tmpx_1" has a
    // letter where the digits belong.
    const std::vector<std::string> real = {"notes.tmp", "UserDefault.json.tmpx_1"};
    for (const auto& name : temps) std::ofstream(saves / name) << "half";
    for (const auto& name : real) std::ofstream(saves / name) << "mine";

    ASSERT_EQ(launch("writable_relative_2.txt"), 0) << errors();
    nlohmann::json first = dump("writable_relative_1.json");
    nlohmann::json second = dump("writable_relative_2.json");
    ASSERT_TRUE(second.is_object());
    EXPECT_EQ(first["user"]["coin"], 777);
    EXPECT_EQ(second["user"]["coin"], 777);
    EXPECT_EQ(second["user"]["id"], first["user"]["id"]) << "the same player";
    EXPECT_TRUE(fs::exists(saves / ".upd/res/kept.txt")) << "the installed update was not wiped as a first launch";
    for (const auto& name : temps) EXPECT_FALSE(fs::exists(saves / name)) << name;
    for (const auto& name : real) EXPECT_TRUE(fs::exists(saves / name)) << name;
}

}  // namespace
}  // namespace vex
