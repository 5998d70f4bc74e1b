// Drives the built vexaro binary headless with the frame's script.
#include <fstream>
#include <nlohmann/json.hpp>

#include "FrameTestEnv.h"
#include "support/ProgramRun.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

const nlohmann::json* findTag(const nlohmann::json& node, int tag) {
    if (node.value("tag", -2) == tag) return &node;
    if (node.contains("children"))
        for (const auto& c : node["children"])
            if (const nlohmann::json* f = findTag(c, tag)) return f;
    return nullptr;
}

class FlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vex_frame_flow_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int run(const std::string& args) {
        return testfiles::runIn(dir, VEXARO_BIN, "--writable '" + (dir / "w").string() + "' --seed 7 " + args);
    }
    nlohmann::json dump(const std::string& name) { return testfiles::readJson(dir / name); }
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

    const nlohmann::json* grey = findTag(open["scene"], ConstantsManager::layerGrey);
    const nlohmann::json* shop = findTag(open["scene"], ConstantsManager::layerDiamondShop);
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ((*grey)["z"], 100);
    EXPECT_EQ((*shop)["z"], 101);
    EXPECT_EQ((*shop)["type"], "layerShop");
    EXPECT_EQ((*shop)["shopType"], 1001);

    EXPECT_EQ(closed["scene"]["type"], "MainScene");
    EXPECT_EQ(findTag(closed["scene"], ConstantsManager::layerGrey), nullptr);
    EXPECT_EQ(findTag(closed["scene"], ConstantsManager::layerDiamondShop), nullptr);
    EXPECT_NE(findTag(closed["scene"], ConstantsManager::layerMainFrame), nullptr);
    EXPECT_TRUE(closed["user"].is_object());
}

TEST_F(FlowTest, BackFromTheBackgroundRefreshesTheMainFrame) {
    ASSERT_EQ(run("--headless --script '" VEX_SCRIPTS_DIR "/frame_foreground.txt'"), 0) << errors();
    auto heard = [](const nlohmann::json& d) {
        const nlohmann::json* frame = findTag(d["scene"], ConstantsManager::layerMainFrame);
        return frame ? (*frame)["events"].value("update_mainframe_data", 0) : -1;
    };
    int before = heard(dump("frame_fg_before.json"));
    ASSERT_GE(before, 0);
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
    ASSERT_TRUE(fs::exists(dir / "w" / "vex.data"));
    ASSERT_EQ(run("--headless --script '" VEX_SCRIPTS_DIR "/frame_restart_2.txt'"), 0) << errors();
    nlohmann::json first = dump("frame_restart_1.json");
    nlohmann::json second = dump("frame_restart_2.json");
    ASSERT_TRUE(first.is_object());
    ASSERT_TRUE(second.is_object());
    EXPECT_FALSE(first["user"].value("name", "").empty());
    EXPECT_EQ(first["user"], second["user"]);
}

}  // namespace
}  // namespace vex
