#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "LevelChecker.h"

namespace vex {
namespace {

// A 3 x 2 tutorial board: every cell placed, new pieces at the top row.
nlohmann::json guideBoard() {
    nlohmann::json pieces = nlohmann::json::array();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) pieces.push_back({{{"type", (x + y) % 3 + 3}, {"count", 0}}, {{"x", x}, {"y", y}}});
    return {{"width", 3},
            {"height", 2},
            {"mode", 2},
            {"move", 10},
            {"target", {1, {{2, 3}}}},
            {"starScore", {3, {1000, 2000, 3000}}},
            {"fallTypeAndProp", {1, {{1, 100}}}},
            {"stone", {0, nlohmann::json::array()}},
            {"obstruct", {6, pieces}},
            {"ground", {0, nlohmann::json::array()}},
            {"fall", {3, {{{"x", 0}, {"y", 1}}, {{"x", 1}, {"y", 1}}, {{"x", 2}, {"y", 1}}}}},
            {"connect", {0, nlohmann::json::array()}},
            {"box", {0, nlohmann::json::array()}}};
}

TEST(GuideRules, EachBrokenNeedIsNamed) {
    struct Case {
        const char* what;
        void (*edit)(nlohmann::json&);
        const char* message;  // empty: the board passes
    } cases[] = {
        {"a good board", [](nlohmann::json&) {}, ""},
        {"another board mode", [](nlohmann::json& d) { d["mode"] = 1; },
         "levelConfig_guide9.json: guide: mode: a tutorial board plays in mode 2, not 1"},
        {"a cell left to chance",
         [](nlohmann::json& d) {
             d["obstruct"][1].erase(0);
             d["obstruct"][0] = 5;
         },
         "levelConfig_guide9.json: guide: cell (0, 0): a playable cell without its piece"},
        {"new pieces low on the board",
         [](nlohmann::json& d) { d["fall"] = {1, {{{"x", 0}, {"y", 0}}}}; },
         "levelConfig_guide9.json: guide: fall (0, 0): new pieces enter at the top row only"},
        {"a hole is no playable cell",
         [](nlohmann::json& d) {
             d["stone"] = {1, {{{"x", 2}, {"y", 1}}}};
             d["obstruct"][1].erase(5);
             d["obstruct"][0] = 5;
             d["fall"] = {2, {{{"x", 0}, {"y", 1}}, {{"x", 1}, {"y", 1}}}};
         },
         ""},
    };
    LevelChecker checker(true, nullptr);
    for (const Case& c : cases) {
        nlohmann::json d = guideBoard();
        c.edit(d);
        auto report = checker.checkText(d.dump(), "levelConfig_guide9.json");
        ASSERT_TRUE(report.definition) << c.what << ": " << (report.problems.empty() ? "" : report.problems[0]);
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(report.ok()) << c.what << ": " << report.problems[0];
        } else {
            bool found = false;
            for (const auto& p : report.problems) found = found || p == c.message;
            EXPECT_TRUE(found) << c.what << ": " << (report.problems.empty() ? "no problem" : report.problems[0]);
        }
    }
}

TEST(GuideRules, OnlyTutorialFilesAreHeldToThem) {
    nlohmann::json d = guideBoard();
    d["mode"] = 1;
    LevelChecker checker(false, nullptr);
    EXPECT_FALSE(checker.checkText(d.dump(), "data/src/levelConfig_guide2_1.json").ok());
    EXPECT_TRUE(checker.checkText(d.dump(), "levelConfig_2001.json").ok());
}

}  // namespace
}  // namespace vex
