// The game driven headless from its first scene into the map, and the map
// and main frame drawn in a window.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/GameManager/ConstantsManager.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

namespace vex {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

const json* findType(const json& node, const std::string& type) {
    if (node.value("type", "") == type) return &node;
    if (node.contains("children"))
        for (const auto& c : node["children"])
            if (const json* f = findType(c, type)) return f;
    return nullptr;
}

const json* childWithTag(const json& node, int tag, const std::string& type) {
    for (const auto& c : node["children"])
        if (c.value("tag", -2) == tag && c.value("type", "") == type) return &c;
    return nullptr;
}

class MapFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vex_map_flow_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int run(const std::string& mode, const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        return testfiles::runIn(dir, VEXARO_BIN,
                                mode + " --seed 7 --clock 1700000000 --writable '" + (dir / "w").string() +
                                    "' --script script.txt");
    }
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    fs::path dir;
};

const char* kIntoTheMap =
    "wait 2\n"     // the launch scene hands over
    "wait 1.5\n"   // the loading bar fills and Play comes
    "tap_tag 2\n"  // Play
    "wait 2.5\n";  // the map glides to the current level

TEST_F(MapFlowTest, PlayShowsIsleOneOnLevelOneAndItsNodeOpensTheStartDialog) {
    ASSERT_EQ(run("--headless", std::string(kIntoTheMap) + "dump map.json\n"), 0) << errors();
    json map = testfiles::readJson(dir / "map.json");
    ASSERT_TRUE(map.is_object());
    EXPECT_EQ(map["scene"]["type"], "MainScene");
    const json* frame = findType(map["scene"], "LayerMainFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(findType(map["scene"], "layerLoading"), nullptr);
    const json* isle = findType(*frame, "layerMap");
    ASSERT_NE(isle, nullptr);
    EXPECT_EQ((*isle)["mapType"], 1);
    EXPECT_FALSE((*isle)["gliding"]);
    const json* first = childWithTag(*isle, 1, "LevelSprite");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["children"][0]["image"], "images/ui/curlevel.png") << "level 1 is current";
    const json* second = childWithTag(*isle, 2, "LevelSprite");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((*second)["children"][0]["image"], "images/ui/greylevel.png");

    const json& box = (*first)["box"];
    const double x = box[0].get<double>() + box[2].get<double>() / 2;
    const double y = box[1].get<double>() + box[3].get<double>() / 2;
    ASSERT_EQ(run("--headless", std::string(kIntoTheMap) + "tap " + std::to_string(x) + " " + std::to_string(y) +
                                    "\nwait 1\ndump start.json\n"),
              0)
        << errors();
    json start = testfiles::readJson(dir / "start.json");
    const json* dialog = nullptr;
    std::function<void(const json&)> walk = [&](const json& n) {
        if (n.value("tag", -2) == ConstantsManager::layerStart) dialog = &n;
        if (n.contains("children"))
            for (const auto& c : n["children"]) walk(c);
    };
    walk(start["scene"]);
    ASSERT_NE(dialog, nullptr) << "the start dialog of level 1";
    EXPECT_EQ((*dialog)["args"]["level"], 1);
}

// Pictures of the loading screen, the map gliding and the main frame at
// rest; look at them when the map or the frame changes.
TEST_F(MapFlowTest, ScreenshotsOfTheMapAndTheMainFrame) {
    const int code = run("--offscreen",
                         "wait 2\nwait 1\nscreenshot loading.png\nwait 0.5\ntap_tag 2\nwait 0.4\n"
                         "screenshot map_gliding.png\nwait 2.2\nscreenshot main_frame.png\n");
    if (code == 2 && errors().find("offscreen rendering not available") != std::string::npos) GTEST_SKIP() << errors();
    ASSERT_EQ(code, 0) << errors();
    for (const char* shot : {"loading.png", "map_gliding.png", "main_frame.png"}) {
        ASSERT_TRUE(fs::exists(dir / shot)) << shot;
        EXPECT_GT(fs::file_size(dir / shot), 10000u) << shot;
    }
    if (const char* keep = std::getenv("VEX_KEEP_SHOTS"))
        for (const char* shot : {"loading.png", "map_gliding.png", "main_frame.png"})
            fs::copy_file(dir / shot, fs::path(keep) / shot, fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace vex
