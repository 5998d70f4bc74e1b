// Runs the built vexaro binary headless with scripts and checks exit codes and dumps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/runner/AppRunner.h"
#include "support/ProgramRun.h"
#include "engine/core/runner/OptionTable.h"
#include "engine/core/runner/ScriptCommandTable.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Runs the real program as a child process, in a folder of its own for each test. The folder name
// holds the process id and the test name, so tests running side by side do not touch each other's
// files. errors and output always belong to the latest run.
class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vex_driver_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an interrupted run could hold old dumps that a test would take for new
        // ones.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs vexaro over the engine's sample scene in the temp folder; returns
    // the exit code, stderr in `errors`.
    // `env` goes before the program (e.g. "env -u DISPLAY").
    int run(const std::string& args, const std::string& env = "") {
        // The caller's arguments come last, so a test can give --sample or --writable again with
        // its own value.
        const int code =
            testfiles::runIn(dir, VEXARO_BIN, "--sample --writable '" + (dir / "w").string() + "' " + args, env);
        errors = testfiles::readFile(dir / "err.txt");
        output = testfiles::readFile(dir / "out.txt");
        return code;
    }
    int runScript(const std::string& text) {
        // The stream is a temporary and closes at the end of this statement, so the script is
        // complete on disk before the program starts.
        std::ofstream(dir / "script.txt") << text;
        return run("--headless --script script.txt");
    }
    nlohmann::json dump(const std::string& name) {
        return testfiles::readJson(dir / name);
    }
    // Searches depth first and returns the first match, or nullptr. The pointer leads into the
    // given tree, which must outlive it. Nodes must have a children entry, because a lookup in a
    // const json cannot add one; a node without a tag counts as -2 and does not match the tags
    // used here.
    static const nlohmann::json* findTag(const nlohmann::json& node, int tag) {
        if (node.value("tag", -2) == tag) return &node;
        for (const auto& c : node["children"])
            if (const nlohmann::json* f = findTag(c, tag)) return f;
        return nullptr;
    }

    fs::path dir;
    std::string errors;
    std::string output;
};

TEST_F(DriverTest, ExampleScriptTapsTheButtonAndDumpsTheChange) {
    // Both scripts start the program anew, so this dump shows the scene untouched and serves as
    // the baseline for the second.
    ASSERT_EQ(runScript("dump before.json\n"), 0) << errors;
    ASSERT_EQ(run("--headless --script '" VEX_SCRIPTS_DIR "/example.txt'"), 0) << errors;
    nlohmann::json before = dump("before.json");
    nlohmann::json after = dump("example_dump.json");
    ASSERT_TRUE(before.is_object());
    ASSERT_TRUE(after.is_object());
    for (const char* key : {"frame", "time", "scene", "user"}) EXPECT_TRUE(after.contains(key)) << key;
    // 33 frames at 60 a second make the 0.55 s checked next.
    EXPECT_EQ(after["frame"], 33);
    EXPECT_DOUBLE_EQ(after["time"].get<double>(), 0.55);
    EXPECT_EQ(after["user"], nlohmann::json::object());

    const nlohmann::json* button = findTag(after["scene"], 100);
    ASSERT_NE(button, nullptr);
    for (const char* key : {"type", "tag", "name", "z", "box", "visible", "opacity", "children"})
        EXPECT_TRUE(button->contains(key)) << key;
    EXPECT_EQ((*button)["name"], "taps 1");
    EXPECT_EQ((*button)["box"], nlohmann::json({190.0, 440.0, 160.0, 80.0}));  // the pulse has settled
    EXPECT_EQ((*findTag(before["scene"], 100))["name"], "taps 0");
    EXPECT_EQ((*findTag(before["scene"], 101))["visible"], false);
    EXPECT_EQ((*findTag(after["scene"], 101))["visible"], true);
}

TEST_F(DriverTest, SampleSceneShowsAnyNamedImageById) {
    const char* ids[] = {
        "images/ui/activityback.png",  // an image file
        "cat_animal-cat.png",          // a frame of an armature sheet
    };
    for (const char* id : ids) {
        // The script is written out again for each image, though its text stays the same.
        std::ofstream(dir / "script.txt") << "dump shown.json\n";
        ASSERT_EQ(run(std::string("--sample '") + id + "' --headless --script script.txt"), 0) << errors;
        // An image that was found must not cause even a warning.
        EXPECT_EQ(errors, "") << id;
        nlohmann::json shown = dump("shown.json");
        const nlohmann::json* image = findTag(shown["scene"], 400);
        ASSERT_NE(image, nullptr) << id;
        EXPECT_EQ((*image)["image"], id);
    }
}

TEST_F(DriverTest, SampleOfAnUnknownIdIsOneErrorAndNoStart) {
    std::ofstream(dir / "script.txt") << "dump shown.json\n";
    // The id is checked before anything starts: exit code 2, exactly one line on stderr, and no
    // dump.
    EXPECT_EQ(run("--sample no_such_image.png --headless --script script.txt"), 2);
    EXPECT_EQ(errors, "vexaro: --sample: no image or sheet frame named no_such_image.png\n");
    EXPECT_FALSE(fs::exists(dir / "shown.json")) << "no script ran";
}

TEST_F(DriverTest, CommandsThatWorkExitZero) {
    // The last line is no command and would end the run with code 3 if it were read, so code 0
    // also proves that quit stops the script.
    EXPECT_EQ(runScript("# all commands\n"
                        "wait 0.1\n"
                        "frames 3   # trailing comment\n"
                        "\n"
                        "tap 270 480\n"
                        "drag 10 10 200 300 0.1\n"
                        "drag 10 10 20 20\n"
                        "back\nbackground\nforeground\n"
                        "clock 3600\n"
                        "dump d.json\n"
                        "quit\n"
                        "this line is never read\n"),
              0)
        << errors;
    // The frame count below leaves no room for others, so back, background, foreground, clock and
    // dump must take no frame.
    nlohmann::json d = dump("d.json");
    // 6 + 3 + 1 (tap) + 6 + 15 (default drag of 0.25 s) frames.
    EXPECT_EQ(d["frame"], 31);
    // The tap at (270, 480) hits the middle of the button, whose box runs from 190 to 350 and 440
    // to 520. Both drags begin at (10, 10), outside it, and must not count as taps.
    EXPECT_EQ((*findTag(d["scene"], 100))["name"], "taps 1");
}

TEST_F(DriverTest, LinesThatCannotBeCarriedOutExitThree) {
    struct Case {
        std::string line;
        std::string why;
    };
    // The reasons are beginnings or parts of messages. They cover an unknown word, bad numbers, a
    // wrong number of arguments, targets that cannot be seen, and things this mode or the disk
    // does not allow.
    const std::vector<Case> cases = {
        {"jump 3", "unknown command 'jump'"},
        {"wait abc", "not a number"},
        {"wait -1", "wait wants"},
        {"frames 1.5", "frames wants a whole number"},
        {"tap 10", "usage: tap X Y"},
        {"tap_tag 999", "no visible node with tag 999"},
        {"tap_tag 101", "no visible node with tag 101"},  // hidden until the first tap
        {"tap_text Nothing here", "no visible label with text 'Nothing here'"},
        {"screenshot shot.png", "screenshot needs a real renderer (not with --headless)"},
        {"dump no/such/folder/d.json", "cannot write"},
        {"back now", "usage: back"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runScript("# first line\n" + c.line + "\nframes 1\n"), 3) << c.line;
        EXPECT_NE(errors.find("script line 2: " + c.why), std::string::npos) << c.line << " -> " << errors;
    }
}

TEST_F(DriverTest, BadOptionsAndMissingFoldersExitTwo) {
    // Options that cannot be parsed and paths that cannot be used share exit code 2, apart from
    // the 3 of a failing script line. A message is required each time, its wording left open.
    const std::vector<std::string> cases = {
        "--bogus",
        "--headless --offscreen",
        "--headless --size 0x5",
        "--headless --size 540",
        "--headless --seed -1",
        "--headless --clock later",
        "--headless --frames",
        "--headless --data /no/such/folder",
        "--headless --config /no/such/settings.json",
        "--headless --script /no/such/script.txt",
        "--headless --script .",  // a folder
        "--headless --log loud",
    };
    for (const auto& args : cases) {
        EXPECT_EQ(run(args), 2) << args;
        EXPECT_FALSE(errors.empty()) << args;
    }
}

TEST_F(DriverTest, FramesRunsThenExits) {
    // --log stands last and without a level, which must be accepted.
    EXPECT_EQ(run("--headless --frames 5 --seed 3 --clock 1700000000 --size 720x1280 --log"), 0) << errors;
}

TEST_F(DriverTest, HelpListsEveryOptionCommandAndExitCode) {
    ASSERT_EQ(run("--help"), 0) << errors;
    // Walking the tables means that a new option or command is checked here without a change to
    // the test.
    for (const OptionTable::Row& row : OptionTable::rows())
        EXPECT_NE(output.find(std::string("  ") + row.name), std::string::npos) << row.name;
    for (const ScriptCommandTable::Row& row : ScriptCommandTable::rows())
        EXPECT_NE(output.find("  " + row.name), std::string::npos) << row.name;
    // Parts the names alone do not cover: how optional values are shown, and the three exit codes.
    for (const char* part : {"--sample [ID]", "--log [LEVEL]", "drag X1 Y1 X2 Y2 [SECONDS]", "Exit codes:", "  0  ",
                             "  2  ", "  3  "})
        EXPECT_NE(output.find(part), std::string::npos) << part;
}

TEST_F(DriverTest, ScriptMayStartWithAByteOrderMark) {
    // The literal is split on purpose: f is a hex digit, so written in one piece the last escape
    // would swallow the start of frames.
    EXPECT_EQ(runScript("\xEF\xBB\xBF" "frames 2\ndump d.json\n"), 0) << errors;
    // Had the mark been read as part of the first word, the command would be unknown and the run
    // would end with 3.
    EXPECT_EQ(dump("d.json")["frame"], 2);
}

TEST_F(DriverTest, StartUpProblemsAreWarnedByDefaultAndSilencedByLogOff) {
    // An empty folder stands in for a data folder without content, and a plain file for a writable
    // path where no folder can be made.
    fs::create_directories(dir / "bare");
    std::ofstream(dir / "a_file") << "x";
    struct Case {
        std::string args;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"--data '" + (dir / "bare").string() + "'", "has no runtime tree (res and src/ missing)"},
        {"--writable '" + (dir / "a_file").string() + "'", "cannot create the writable folder"},
        {"--writable '" + (dir / "a_file" / "w").string() + "'", "cannot create the writable folder"},
    };
    for (const Case& c : cases) {
        // These problems are warnings: the program still runs its two frames and exits with 0,
        // with the log off as well.
        EXPECT_EQ(run("--headless --frames 2 " + c.args), 0) << c.args << ": " << errors;
        EXPECT_NE(errors.find(c.warning), std::string::npos) << c.args << " -> " << errors;
        EXPECT_EQ(run("--headless --frames 2 --log off " + c.args), 0) << c.args;
        EXPECT_EQ(errors.find(c.warning), std::string::npos) << c.args << " -> " << errors;
    }
    EXPECT_EQ(run("--headless --frames 2"), 0);
    // A normal start must be silent, or the warnings above would be lost among others.
    EXPECT_EQ(errors, "");
}

TEST_F(DriverTest, WindowWithoutADisplaySaysSo) {
    // No display named, and one named that nobody answers (SDL would fall
    // back to its invisible driver).
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY", "env -u WAYLAND_DISPLAY DISPLAY=:987"}) {
        EXPECT_EQ(run("--frames 2", env), 2) << env;
        EXPECT_NE(errors.find("no window could be opened"), std::string::npos) << env << " -> " << errors;
    }
}

// The demo that scripts/play runs without a display walks the game's first
// screens and leaves one picture per screen.
TEST_F(DriverTest, PlayDemoWalksTheFirstScreensOffscreen) {
    // In a sanitizer build the leak checker would report what the GL driver
    // keeps; the driver is unloaded at exit, so no suppression can name it.
    const int code = testfiles::runIn(dir, VEXARO_BIN,
                                      "--offscreen --seed 1 --clock 1700000000 --writable '" + (dir / "w").string() +
                                          "' --script '" VEX_DEMO_SCRIPT "'",
                                      "LSAN_OPTIONS=\"${LSAN_OPTIONS:-}:detect_leaks=0\"");
    // run() is passed by because it would add --sample, so stderr has to be fetched here.
    errors = testfiles::readFile(dir / "err.txt");
    // Only this one message excuses the test, on machines that cannot render offscreen. Another
    // failure with code 2 goes on to the check below.
    if (code == 2 && errors.find("offscreen rendering not available") != std::string::npos)
        GTEST_SKIP() << errors;
    ASSERT_EQ(code, 0) << errors;
    // The size is a rough sign that a picture was written. For an absent file file_size throws,
    // which also fails the test.
    for (const char* shot : {"01_start.png", "02_main_frame.png", "03_shop.png", "04_shop_closed.png"})
        EXPECT_GT(fs::file_size(dir / shot), 1000u) << shot;
}

TEST(AppOptionsTest, ParsesEveryOption) {
    AppOptions o;
    std::string why;
    // --log comes last, so its optional value is tested at the end of the list; the clock has a
    // fraction to show that it is not read as a whole number.
    ASSERT_TRUE(AppRunner::parseOptions({"--offscreen", "--data", "d", "--writable", "w", "--config", "c.json",
                                         "--seed", "42", "--clock", "1700000000.5", "--size", "720x1280",
                                         "--script", "s.txt", "--frames", "9", "--log"},
                                        o, why))
        << why;
    EXPECT_EQ(o.mode, DisplayMode::Offscreen);
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.writableDir, "w");
    EXPECT_EQ(o.configFile, "c.json");
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.clockGiven);
    EXPECT_DOUBLE_EQ(o.clock, 1700000000.5);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.frames, 9u);
    EXPECT_TRUE(o.log);

    AppOptions defaults;
    // An empty list is valid and gives a window of 540 by 960.
    ASSERT_TRUE(AppRunner::parseOptions({}, defaults, why));
    EXPECT_EQ(defaults.mode, DisplayMode::Window);
    EXPECT_EQ(defaults.width, 540);
    EXPECT_EQ(defaults.height, 960);
    EXPECT_FALSE(defaults.seedGiven);
    EXPECT_FALSE(defaults.log);
    EXPECT_FALSE(defaults.sample);
}

TEST(AppOptionsTest, OptionalValues) {
    struct Case {
        std::vector<std::string> args;
        bool log;
        LogLevel level;
        bool sample;
        std::string image;
    };
    // An optional value is taken only if the next argument is not itself an option: --log
    // --headless leaves the level at Debug, and --sample --log info leaves the image empty.
    const std::vector<Case> cases = {
        {{"--log"}, true, LogLevel::Debug, false, ""},
        {{"--log", "off"}, true, LogLevel::Off, false, ""},
        {{"--log", "warn", "--headless"}, true, LogLevel::Warn, false, ""},
        {{"--log", "--headless"}, true, LogLevel::Debug, false, ""},
        {{"--sample"}, false, LogLevel::Debug, true, ""},
        {{"--sample", "--log", "info"}, true, LogLevel::Info, true, ""},
        {{"--sample", "images/a.png", "--headless"}, false, LogLevel::Debug, true, "images/a.png"},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string why;
        ASSERT_TRUE(AppRunner::parseOptions(c.args, o, why)) << c.args[0] << ": " << why;
        EXPECT_EQ(o.log, c.log) << c.args[0];
        // The level is compared only where --log was given; without it the value in the table is
        // just a filler.
        if (c.log) {
            EXPECT_EQ(o.logLevel, c.level) << c.args[0];
        }
        EXPECT_EQ(o.sample, c.sample) << c.args[0];
        EXPECT_EQ(o.sampleImage, c.image) << c.args[0];
    }
    AppOptions o;
    std::string why;
    EXPECT_FALSE(AppRunner::parseOptions({"--log", "loud"}, o, why));
    EXPECT_NE(why.find("--log wants"), std::string::npos) << why;
    EXPECT_FALSE(AppRunner::parseOptions({"--offscreen", "--headless"}, o, why));
    // Help must parse even into the object that the two refused calls above have already used.
    ASSERT_TRUE(AppRunner::parseOptions({"--help"}, o, why));
    EXPECT_TRUE(o.help);
}

}  // namespace
}  // namespace vex
