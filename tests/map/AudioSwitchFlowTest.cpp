// The sound and music switches of the settings and pause popups, driven
// headless: the word left uncovered by the knob names the switch's state.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "support/ProgramRun.h"
#include "support/ShippedData.h"
#include "support/TestFiles.h"

namespace vex {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double midX() const { return x + w / 2; }
    double midY() const { return y + h / 2; }
};

Box boxOf(const json& node) {
    const json& b = node["box"];
    return {b[0].get<double>(), b[1].get<double>(), b[2].get<double>(), b[3].get<double>()};
}

void collect(const json& node, const std::string& type, std::vector<const json*>& out) {
    if (node.value("type", "") == type) out.push_back(&node);
    if (node.contains("children"))
        for (const json& c : node["children"]) collect(c, type, out);
}

const json* findImage(const json& node, const std::string& ending) {
    const std::string image = node.value("image", "");
    if (image.size() >= ending.size() && image.compare(image.size() - ending.size(), ending.size(), ending) == 0)
        return &node;
    if (node.contains("children"))
        for (const json& c : node["children"])
            if (const json* f = findImage(c, ending)) return f;
    return nullptr;
}

// What a player reads on one switch: the state its knob shows (the green
// knob is on) and the words of its label that the knob leaves uncovered.
struct Reading {
    bool on = false;
    std::vector<std::string> uncovered;
    Box knob;
};

Reading read(const json& sw) {
    Reading r;
    const json* knob = nullptr;
    for (const json& c : sw["children"])
        if (c.value("type", "") == "NodeButton" && c.value("visible", false)) knob = &c;
    EXPECT_NE(knob, nullptr) << "no knob shown";
    if (!knob) return r;
    r.knob = boxOf(*knob);
    r.on = findImage(*knob, "greencircle.png") != nullptr;
    std::vector<const json*> labels;
    collect(sw, "MyLabel", labels);
    EXPECT_EQ(labels.size(), 1u);
    if (labels.empty()) return r;
    const std::string text = (*labels[0])["text"];
    const Box label = boxOf(*labels[0]);
    // Each word takes its share of the label's width by its place in the text.
    const double perChar = label.w / static_cast<double>(text.size());
    std::istringstream words(text);
    size_t from = 0;
    for (std::string word; words >> word;) {
        from = text.find(word, from);
        const double left = label.x + perChar * from, right = left + perChar * word.size();
        from += word.size();
        if (right <= r.knob.x || left >= r.knob.x + r.knob.w) r.uncovered.push_back(word);
    }
    return r;
}

class AudioSwitchFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_audio_switch_");
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs a script over the same player folder; the switches' state stays in its preferences.
    json run(const std::string& script) {
        std::ofstream(dir / "script.txt") << script << "dump dump.json\n";
        fs::remove(dir / "dump.json");
        const int code = testfiles::runIn(dir, VEXARO_BIN,
                                          "--headless --seed 7 --clock 1700000000 --writable '" + (dir / "w").string() +
                                              "' --script script.txt");
        EXPECT_EQ(code, 0) << testfiles::readFile(dir / "err.txt");
        return testfiles::readJson(dir / "dump.json");
    }
    // Both switches of the popup on top show `on` and say so.
    static std::vector<Reading> expectSwitches(const json& dump, bool on) {
        std::vector<const json*> switches;
        collect(dump["scene"], "audioSprite", switches);
        EXPECT_EQ(switches.size(), 2u);
        std::vector<Reading> out;
        for (const json* sw : switches) {
            SCOPED_TRACE("switch tag " + std::to_string((*sw).value("tag", -1)));
            Reading r = read(*sw);
            EXPECT_EQ(r.on, on);
            EXPECT_EQ(r.uncovered, std::vector<std::string>{on ? "ON" : "OFF"});
            out.push_back(r);
        }
        return out;
    }
    static std::string tapKnobs(const std::vector<Reading>& shown) {
        std::string s;
        for (const Reading& r : shown)
            s += "tap " + std::to_string(r.knob.midX()) + " " + std::to_string(r.knob.midY()) + "\nwait 0.5\n";
        return s;
    }
    fs::path dir;
};

const char* kSettings =
    "wait 2\nwait 1.5\n"
    "tap_tag 2\nwait 2.5\n"  // into the main frame
    "tap_tag 4\nwait 1\n";   // its settings button
const char* kLevel = "level 9\nsettle\n";

TEST_F(AudioSwitchFlowTest, TheUncoveredWordIsTheStateInBothPopups) {
    {
        SCOPED_TRACE("settings, as a new player finds them");
        std::vector<Reading> shown = expectSwitches(run(kSettings), true);
        SCOPED_TRACE("settings, both switched off");
        expectSwitches(run(std::string(kSettings) + tapKnobs(shown)), false);
    }
    json board = run(kLevel);
    const json* pause = findImage(board["scene"], "pausegreen.png");
    ASSERT_NE(pause, nullptr);
    const Box button = boxOf(*pause);
    const std::string paused =
        std::string(kLevel) + "tap " + std::to_string(button.midX()) + " " + std::to_string(button.midY()) + "\nwait 1\n";
    SCOPED_TRACE("pause, with the switches left off");
    std::vector<Reading> shown = expectSwitches(run(paused), false);
    SCOPED_TRACE("pause, both switched on");
    expectSwitches(run(paused + tapKnobs(shown)), true);
}

}  // namespace
}  // namespace vex
