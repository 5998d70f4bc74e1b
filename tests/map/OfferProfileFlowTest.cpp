// The driver opens the packs and the settings from the main frame's icons,
// takes the packs, types a name, and a second launch finds it all saved.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include "support/TestFiles.h"

namespace vex {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Runs the program binary with a written script of taps and judges it by its exit code, its dump
// files and its error text. Each test works in a directory of its own, and the save folder w
// inside it outlives a launch, so a later run in the same test reads what an earlier one saved.
// The fixed seed and the clock passed in keep the runs repeatable.
class OfferProfileFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart. The path is still cleared
        // below, since a run that was cut short may have left a save there.
        dir = fs::temp_directory_path() / ("vex_offer_flow_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int run(const std::string& script, long long clock) {
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the script before the program reads it.
        std::ofstream(dir / "script.txt") << script;
        return testfiles::runIn(dir, VEXARO_BIN,
                                "--headless --seed 7 --clock " + std::to_string(clock) + " --writable '" +
                                    (dir / "w").string() + "' --script script.txt");
    }
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    fs::path dir;
};

const char* kIntoTheMap =
    "wait 2\n"
    "wait 1.5\n"
    "tap_tag 2\n"  // Play
    "wait 2.5\n";

TEST_F(OfferProfileFlowTest, PacksAndANameTypedInTheEditorAreSaved) {
    const std::string script = std::string(kIntoTheMap) +
                               "dump before.json\n"
                               "tap_tag 12\n"  // the newcomer pack icon
                               "wait 1\n"
                               "tap_text 确定\n"
                               "wait 1\n"
                               "tap_tag 13\n"  // the diamond pack icon
                               "wait 1\n"
                               "tap_text 确定\n"
                               "wait 1\n"
                               "tap_tag 4\n"  // settings
                               "wait 1\n"
                               "tap_text 编辑\n"
                               "wait 1\n"
                               "tap_tag 3\n"  // the name box
                               "text \" Ann\"\n"
                               "tap_text 确定\n"
                               "wait 1\n"
                               "dump edited.json\n"
                               "back\n"
                               "wait 1\n"
                               "dump closed.json\n";
    // An ASSERT, because after a failed run the dumps may not exist, and parsing them would bury
    // the message from err.txt.
    ASSERT_EQ(run(script, 1700000000), 0) << errors();
    const json before = testfiles::readJson(dir / "before.json")["user"];
    const json after = testfiles::readJson(dir / "closed.json")["user"];
    const std::string oldName = before["name"];
    ASSERT_EQ(oldName.size(), 13u) << "Guest and 8 digits";
    // The script types four characters, a space and Ann, but 13 are already in the box: 13 + 3 =
    // 16, so the last n is dropped.
    const std::string typed = oldName + " An";  // the box keeps 16 characters
    EXPECT_EQ(after["name"], typed);
    EXPECT_GT(after["diamond"].get<long long>(), before["diamond"].get<long long>());
    EXPECT_GT(after["coin"].get<long long>(), before["coin"].get<long long>());
    EXPECT_TRUE(after["unlimit"]["on"].get<bool>());
    const std::string closed = testfiles::readFile(dir / "closed.json");
    EXPECT_EQ(closed.find("\"layerSetting\""), std::string::npos) << "settings closed by the back key";
    EXPECT_EQ(closed.find("\"layerGrey\""), std::string::npos) << "no curtain left";

    // A second launch reads it all back from the save file.
    ASSERT_EQ(run(std::string(kIntoTheMap) + "dump again.json\n", 1700000100), 0) << errors();
    // By the given clock this launch comes 100 seconds after the first, and unlimit is still
    // expected to be on.
    const json again = testfiles::readJson(dir / "again.json")["user"];
    EXPECT_EQ(again["name"], typed);
    EXPECT_EQ(again["diamond"], after["diamond"]);
    EXPECT_EQ(again["coin"], after["coin"]);
    EXPECT_TRUE(again["unlimit"]["on"].get<bool>());
    // Counts the icons instead of looking for one, so a doubled icon fails too. The defaults given
    // to value() make a node without a tag or type a plain mismatch instead of an exception.
    auto packIcons = [](const json& dump) {
        int n = 0;
        for (const json& c : dump["scene"]["children"])
            if (c.value("tag", -1) == 1010)  // the main frame
                for (const json& icon : c["children"])
                    n += icon.value("tag", -1) == 12 && icon.value("type", "") == "NodeButton";
        return n;
    };
    EXPECT_EQ(packIcons(testfiles::readJson(dir / "before.json")), 1);
    EXPECT_EQ(packIcons(testfiles::readJson(dir / "again.json")), 0) << "the newcomer pack icon is gone";
}

TEST_F(OfferProfileFlowTest, TypingWithNoBoxFocusedStopsTheScript) {
    // No tap on a text box comes before the text command, so the run ends with code 3 and err.txt
    // names the cause.
    EXPECT_EQ(run(std::string(kIntoTheMap) + "text hello\n", 1700000000), 3);
    EXPECT_NE(errors().find("no text box has the focus"), std::string::npos) << errors();
}

}  // namespace
}  // namespace vex
