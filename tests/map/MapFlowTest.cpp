// The game driven headless from its first scene into the map, and the map
// and main frame drawn in a window.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "app/GameManager/ConstantsManager.h"
#include "app/level/layerEndVictory.h"
#include "app/level/layerStart.h"
#include "support/DumpedBoard.h"
#include "support/ProgramRun.h"
#include "support/ShippedData.h"
#include "support/SmallLevel.h"
#include "support/TestFiles.h"

namespace vex {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Starts the game binary in a scratch folder, feeds it a script of waits and taps, and checks the
// JSON dumps it leaves there. Each run begins at the launch scene and shares one script prefix, so
// a test that needs a coordinate first dumps the map, reads a node's box and runs again with a tap
// on its centre. The fixed seed and clock let a later run meet the same scene. The search helpers
// return pointers into the parsed dump, or null, so the dump has to outlive them.
const json* findType(const json& node, const std::string& type) {
    if (node.value("type", "") == type) return &node;
    if (node.contains("children"))
        for (const auto& c : node["children"])
            if (const json* f = findType(c, type)) return f;
    return nullptr;
}

// Looks at direct children only, and the node must have a "children" key because a const json may
// not be indexed by a missing one. Tag and type must both match; the default -2 keeps an untagged
// child from matching the tags asked for here.
const json* childWithTag(const json& node, int tag, const std::string& type) {
    for (const auto& c : node["children"])
        if (c.value("tag", -2) == tag && c.value("type", "") == type) return &c;
    return nullptr;
}

// Script, dumps, err.txt and the writable folder w all live in one scratch folder per test.
// TearDown deletes it even after a failed assertion, so anything worth keeping has to be copied
// out before the test ends.
class MapFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_map_flow_");
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Returns the program's exit code. The mode text is pasted in front of the other options, so
    // it can carry more than the mode, as the relative data folder test does. The folder w is not
    // cleared here: a second run in one test starts from what the first one saved.
    int run(const std::string& mode, const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is completely
        // written before the program starts.
        std::ofstream(dir / "script.txt") << script;
        // In a sanitizer build the leak checker would report what the GL
        // driver keeps; the driver is unloaded at exit, so no suppression can name it.
        const std::string env = mode == "--offscreen" ? "LSAN_OPTIONS=\"${LSAN_OPTIONS:-}:detect_leaks=0\"" : "";
        return testfiles::runIn(dir, VEXARO_BIN,
                                mode + " --seed 7 --clock 1700000000 --writable '" + (dir / "w").string() +
                                    "' --script script.txt",
                                env);
    }
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    fs::path dir;
};

// Further commands are appended straight to this text, so its last line has to end with a newline.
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
    // The box read below is only good for a tap if the map has come to rest.
    EXPECT_FALSE((*isle)["gliding"]);
    const json* first = childWithTag(*isle, 1, "LevelSprite");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ((*first)["children"][0]["image"], "images/ui/curlevel.png") << "level 1 is current";
    const json* second = childWithTag(*isle, 2, "LevelSprite");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ((*second)["children"][0]["image"], "images/ui/greylevel.png");

    // A box is x, y, width, height, so the centre is the corner plus half the size: 100, 200, 40,
    // 60 gives 120, 230.
    const json& box = (*first)["box"];
    const double x = box[0].get<double>() + box[2].get<double>() / 2;
    const double y = box[1].get<double>() + box[3].get<double>() / 2;
    ASSERT_EQ(run("--headless", std::string(kIntoTheMap) + "tap " + std::to_string(x) + " " + std::to_string(y) +
                                    "\nwait 1\ndump start.json\n"),
              0)
        << errors();
    json start = testfiles::readJson(dir / "start.json");
    const json* dialog = nullptr;
    // The lambda calls itself, which needs the named std::function. It does not stop at a hit, so
    // the last match in depth-first order is kept.
    std::function<void(const json&)> walk = [&](const json& n) {
        if (n.value("tag", -2) == ConstantsManager::layerStart) dialog = &n;
        if (n.contains("children"))
            for (const auto& c : n["children"]) walk(c);
    };
    walk(start["scene"]);
    ASSERT_NE(dialog, nullptr) << "the start dialog of level 1";
    EXPECT_EQ((*dialog)["level"], 1);
}

// Level 1 swapped for a small board whose target a few swaps reach, in the
// test's own data folder.
class MapFirstWinTest : public MapFlowTest {
protected:
    // The base SetUp comes first because it creates the folder that the data is copied into.
    void SetUp() override {
        MapFlowTest::SetUp();
        testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
        const json level =
            testfiles::smallLevel({{"move", 10}, {"target", {1, {{1, 3}}}}, {"starScore", {3, {100, 200, 300}}}});
        // Overwrites the copy in the scratch folder; play() points the program at it with --data,
        // so the shipped level stays as it is.
        std::ofstream(dir / "data/src/levelConfig_1.json") << level.dump();
    }
    // A fresh save each time: the script replays from the launch.
    int play(const std::string& script) {
        // Without this a replay would start from the progress of the run before, and the script's
        // fixed taps would meet another state.
        fs::remove_all(dir / "w");
        std::ofstream(dir / "script.txt") << script;
        return testfiles::runIn(dir, VEXARO_BIN,
                                "--headless --seed 7 --clock 1700000000 --writable '" + (dir / "w").string() +
                                    "' --data '" + (dir / "data").string() + "' --script script.txt");
    }
    // Searches the whole subtree, the node itself first, and returns the first match in
    // depth-first order.
    static const json* withTag(const json& node, int tag) {
        if (node.value("tag", -2) == tag) return &node;
        if (node.contains("children"))
            for (const auto& c : node["children"])
                if (const json* f = withTag(c, tag)) return f;
        return nullptr;
    }
    static std::string tapOn(const json& node) {
        const json& box = node["box"];
        return "tap " + std::to_string(box[0].get<double>() + box[2].get<double>() / 2) + " " +
               std::to_string(box[1].get<double>() + box[3].get<double>() / 2) + "\n";
    }
    // A node missing from the dump gives an empty name, so a comparison with an expected picture
    // fails instead of following a null pointer.
    static std::string nodeImage(const json& isle, int node) {
        const json* n = childWithTag(isle, node, "LevelSprite");
        return n ? (*n)["children"][0].value("image", "") : "";
    }
};


TEST_F(MapFlowTest, ARelativeDataFolderShowsTheSameMap) {
    const fs::path shipped = fs::path(VEXARO_BIN).parent_path() / "data";
    // The path is worked out as seen from the scratch folder, because the program is run there.
    const std::string relative = fs::relative(shipped, dir).string();
    ASSERT_FALSE(fs::path(relative).is_absolute());
    ASSERT_EQ(run("--headless --data '" + relative + "'", std::string(kIntoTheMap) + "dump map.json\n"), 0) << errors();
    json map = testfiles::readJson(dir / "map.json");
    const json* isle = findType(map["scene"], "layerMap");
    ASSERT_NE(isle, nullptr);
    EXPECT_NE(childWithTag(*isle, 1, "LevelSprite"), nullptr) << "the level nodes come from the data folder";
}
// The board can only be read from a dump at the end of a run. So the script grows by one swap per
// round and is replayed from the launch each time; the fixed seed brings it back to the same
// board.
TEST_F(MapFirstWinTest, ANodeTapStartsTheLevelAndAWinBringsTheMapBackOnTheNextLevel) {
    ASSERT_EQ(play(std::string(kIntoTheMap) + "dump map.json\n"), 0) << errors();
    const json before = testfiles::readJson(dir / "map.json");
    const json* isle = findType(before["scene"], "layerMap");
    ASSERT_NE(isle, nullptr);
    const json* first = childWithTag(*isle, 1, "LevelSprite");
    ASSERT_NE(first, nullptr);

    // Node 1; the back key closes the pack offer shown over the dialog; Start;
    // the tutorial closed by a touch once it is in.
    std::string script = std::string(kIntoTheMap) + tapOn(*first) + "wait 1\nback\nwait 0.5\ntap_tag " +
                         std::to_string(layerStart::START_TAG) + "\nwait 4\ntap 10 10\nsettle\n";
    bool won = false;
    // Round n sees the board after n swaps, so the last round, 12, still checks the outcome of the
    // twelfth swap.
    for (int swaps = 0; swaps <= 12 && !won; ++swaps) {
        ASSERT_EQ(play(script + "wait 0.2\ndump d.json\n"), 0) << errors() << "\n" << script;
        const json d = testfiles::readJson(dir / "d.json");
        // Checked before the board, so the round that finds the win needs no board in its dump.
        if (withTag(d["scene"], ConstantsManager::layerEndVictory)) {
            won = true;
            break;
        }
        ASSERT_TRUE(d.contains("board")) << "the level screen is playing";
        test::DumpedSwap m;
        ASSERT_TRUE(test::findMatchingSwap(test::dumpedTypes(d["board"]), m));
        script += "swap " + std::to_string(m.x1) + " " + std::to_string(m.y1) + " " + std::to_string(m.x2) + " " +
                  std::to_string(m.y2) + "\nsettle\n";
    }
    ASSERT_TRUE(won) << "the result screen of the won level";

    // The result screen and the return to the map are dumped in one run, because every play()
    // begins with a new save.
    ASSERT_EQ(play(script + "wait 1\ndump result.json\ntap_tag " + std::to_string(layerEndVictory::CLOSE_TAG) +
                   "\nwait 3.5\ndump back.json\n"),
              0)
        << errors();
    const json result = testfiles::readJson(dir / "result.json");
    const json* screen = withTag(result["scene"], ConstantsManager::layerEndVictory);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE((*screen)["won"].get<bool>());
    // Kept for the check after the restart: level 1 is the only level played, so the total must
    // equal its stars.
    const int stars = (*screen)["stars"].get<int>();
    EXPECT_GE(stars, 1);

    const json back = testfiles::readJson(dir / "back.json");
    EXPECT_EQ(withTag(back["scene"], ConstantsManager::layerEndVictory), nullptr);
    const json* frame = findType(back["scene"], "LayerMainFrame");
    ASSERT_NE(frame, nullptr) << "back on the map";
    const json* backIsle = findType(*frame, "layerMap");
    ASSERT_NE(backIsle, nullptr);
    EXPECT_EQ(nodeImage(*backIsle, 2), "images/ui/curlevel.png") << "level 2 unlocked and current";
    EXPECT_NE(nodeImage(*backIsle, 1), "images/ui/curlevel.png");
    EXPECT_NE(nodeImage(*backIsle, 1), "images/ui/greylevel.png");
    EXPECT_EQ(back["user"]["curLevel"], 2);

    // The record is in the save file: a new start shows the same map.
    std::ofstream(dir / "script.txt") << std::string(kIntoTheMap) + "dump again.json\n";
    // Calls runIn directly, since play() would delete the save that this run has to read.
    ASSERT_EQ(testfiles::runIn(dir, VEXARO_BIN,
                               "--headless --seed 7 --clock 1700000000 --writable '" + (dir / "w").string() +
                                   "' --data '" + (dir / "data").string() + "' --script script.txt"),
              0)
        << errors();
    const json again = testfiles::readJson(dir / "again.json");
    EXPECT_EQ(again["user"]["curLevel"], 2);
    EXPECT_EQ(again["user"]["totalStar"], stars);
    const json* againIsle = findType(again["scene"], "layerMap");
    ASSERT_NE(againIsle, nullptr);
    EXPECT_EQ(nodeImage(*againIsle, 2), "images/ui/curlevel.png");
}

// Pictures of the loading screen, the map gliding and the main frame at
// rest; look at them when the map or the frame changes.
TEST_F(MapFlowTest, ScreenshotsOfTheMapAndTheMainFrame) {
    // Play is tapped after 3.5 s, as in the common prefix. The second picture follows 0.4 s later,
    // during the glide, and the third 2.6 s after the tap, when the map rests.
    const int code = run("--offscreen",
                         "wait 2\nwait 1\nscreenshot loading.png\nwait 0.5\ntap_tag 2\nwait 0.4\n"
                         "screenshot map_gliding.png\nwait 2.2\nscreenshot main_frame.png\n");
    // Only the exit code together with this message means that the machine cannot draw offscreen.
    // Code 2 with another message still fails below.
    if (code == 2 && errors().find("offscreen rendering not available") != std::string::npos) GTEST_SKIP() << errors();
    ASSERT_EQ(code, 0) << errors();
    for (const char* shot : {"loading.png", "map_gliding.png", "main_frame.png"}) {
        ASSERT_TRUE(fs::exists(dir / shot)) << shot;
        // The floor catches empty or cut-off files; the content of the pictures is not compared.
        EXPECT_GT(fs::file_size(dir / shot), 10000u) << shot;
    }
    // Copies the pictures out before TearDown deletes them. The folder must already exist, as
    // copy_file throws when it cannot write.
    if (const char* keep = std::getenv("VEX_KEEP_SHOTS"))
        for (const char* shot : {"loading.png", "map_gliding.png", "main_frame.png"})
            fs::copy_file(dir / shot, fs::path(keep) / shot, fs::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace vex
