/*
 * Builds one tutorial board as JSON, damages a fresh copy for each table row and checks that
 * LevelChecker::checkText either passes it or reports the exact message. The file name given with
 * the text matters as much as the text: it decides whether the guide rules apply and, as
 * GuideRules::handSwap shows, which two cells the hand swaps. The other two tests pin those uses
 * of the name. Several edits reach a piece by its index, so they rely on the order in which
 * guideBoard fills the list.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "GuideRules.h"
#include "LevelChecker.h"

namespace vex {
namespace {

constexpr int W = 5;
constexpr int H = 6;

// Yields the two-element array [{type, count}, {x, y}], the shape of one item in the obstruct and
// ground lists.
nlohmann::json piece(int type, int count, int x, int y) { return {{{"type", type}, {"count", count}}, {{"x", x}, {"y", y}}}; }

// A 5 x 6 tutorial board: every cell placed, no line standing, new pieces
// at the top row; the hand's swap of (4, 5) with (4, 4) brings the ox of
// (4, 5) beside the two of row 4.
nlohmann::json guideBoard() {
    nlohmann::json pieces = nlohmann::json::array();
    // Filled row by row from y = 0, so cell (x, y) sits at index y * W + x. Types cycle through 3,
    // 4, 5 along both axes, so no two neighbours match before the override below.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) pieces.push_back(piece((x + y) % 3 + 3, 0, x, y));
    // The pattern would put type 4 on (3, 4). With type 3 there, row 4 reads 4 5 3 3 5, and (4, 5)
    // above its end holds a 3: the swap makes it 4 5 3 3 3.
    pieces[4 * W + 3] = piece(3, 0, 3, 4);
    nlohmann::json top = nlohmann::json::array();
    for (int x = 0; x < W; ++x) top.push_back({{"x", x}, {"y", H - 1}});
    // Lists are stored with their length in front, so an edit that adds or removes items has to
    // change the number as well.
    return {{"width", W},
            {"height", H},
            {"mode", 2},
            {"move", 10},
            {"target", {1, {{2, 3}}}},
            {"starScore", {3, {1000, 2000, 3000}}},
            {"fallTypeAndProp", {1, {{1, 100}}}},
            {"stone", {0, nlohmann::json::array()}},
            {"obstruct", {W * H, pieces}},
            {"ground", {0, nlohmann::json::array()}},
            {"fall", {W, top}},
            {"connect", {0, nlohmann::json::array()}},
            {"box", {0, nlohmann::json::array()}}};
}

// Overwrites in place, which keeps the stored count right. The index finds the cell only while the
// list holds all W * H pieces in order, so it must not follow an erase.
void setPiece(nlohmann::json& d, int x, int y, int type, int count) { d["obstruct"][1][y * W + x] = piece(type, count, x, y); }

TEST(GuideRules, EachBrokenNeedIsNamed) {
    struct Case {
        const char* what;
        void (*edit)(nlohmann::json&);
        const char* message;  // empty: the board passes
        const char* file = "levelConfig_guide9.json";
    } cases[] = {
        {"a good board", [](nlohmann::json&) {}, ""},
        {"another board mode", [](nlohmann::json& d) { d["mode"] = 1; },
         "levelConfig_guide9.json: guide: mode: a tutorial board plays in mode 2, not 1"},
        {"a cell left to chance",
         [](nlohmann::json& d) {
             d["obstruct"][1].erase(0);
             d["obstruct"][0] = W * H - 1;
         },
         "levelConfig_guide9.json: guide: cell (0, 0): a playable cell without its piece"},
        {"new pieces low on the board",
         [](nlohmann::json& d) { d["fall"] = {1, {{{"x", 0}, {"y", 0}}}}; },
         "levelConfig_guide9.json: guide: fall (0, 0): new pieces enter at the top row only"},
        {"a hole is no playable cell",
         [](nlohmann::json& d) {
             // Making (0, 5) a hole also takes away its piece, at index 5 * 5 = 25, and its entry
             // cell, leaving 29 pieces and 4 entry cells with matching counts.
             d["stone"] = {1, {{{"x", 0}, {"y", H - 1}}}};
             d["obstruct"][1].erase((H - 1) * W);
             d["obstruct"][0] = W * H - 1;
             d["fall"][1].erase(0);
             d["fall"][0] = W - 1;
         },
         ""},
        {"the hand's swap makes no line", [](nlohmann::json& d) { setPiece(d, 3, 4, 4, 0); },
         "levelConfig_guide9.json: guide: swap (4, 5) (4, 4): the hand's swap of these cells makes no line of placed animals"},
        {"the hand swaps a cabbage", [](nlohmann::json& d) { setPiece(d, 4, 4, 8, 1); },
         "levelConfig_guide9.json: guide: swap (4, 5) (4, 4): the hand swaps cells that do not both hold a movable animal or special"},
        {"the hand swaps a netted piece",
         [](nlohmann::json& d) { d["ground"] = {1, {piece(20, 1, 4, 5)}}; },
         "levelConfig_guide9.json: guide: swap (4, 5) (4, 4): the hand swaps cells that do not both hold a movable animal or special"},
        {"two specials play without a line",
         [](nlohmann::json& d) {
             // Restores the pattern's type 4, so the swap lines up no three alike and the pass
             // rests on the two pieces with non-zero counts.
             setPiece(d, 3, 4, 4, 0);
             setPiece(d, 4, 5, 5, 1);
             setPiece(d, 4, 4, 6, 2);
         },
         ""},
        {"a super special plays with any animal",
         [](nlohmann::json& d) {
             setPiece(d, 3, 4, 4, 0);
             setPiece(d, 4, 5, 7, 4);
         },
         ""},
        // Level 5's hand swaps (3, 4) with (4, 4), where the fixture stands no line.
        {"each level has its hand's cells", [](nlohmann::json&) {},
         "levelConfig_guide5.json: guide: swap (3, 4) (4, 4): the hand's swap of these cells makes no line of placed animals",
         "levelConfig_guide5.json"},
    };
    LevelChecker checker(true, nullptr);
    for (const Case& c : cases) {
        // A new board for each case keeps one edit from leaking into the next.
        nlohmann::json d = guideBoard();
        c.edit(d);
        auto report = checker.checkText(d.dump(), c.file);
        // A missing definition means the text was not even read, so the case would say nothing
        // about the guide rules.
        ASSERT_TRUE(report.definition) << c.what << ": " << (report.problems.empty() ? "" : report.problems[0]);
        if (std::string(c.message).empty()) {
            // The streamed part is evaluated only on failure, so problems[0] is not touched when
            // the list is empty.
            EXPECT_TRUE(report.ok()) << c.what << ": " << report.problems[0];
        } else {
            bool found = false;
            // One exact match is enough; a single edit may break several rules, and the order of
            // the problems is left open.
            for (const auto& p : report.problems) found = found || p == c.message;
            EXPECT_TRUE(found) << c.what << ": " << (report.problems.empty() ? "no problem" : report.problems[0]);
        }
    }
}

TEST(GuideRules, TheHandCellsFollowTheGuideLevel) {
    using Cells = std::pair<LevelCell, LevelCell>;
    // The directory in front does not count, and the pair is ordered: the same two cells the other
    // way round would not compare equal.
    EXPECT_EQ(GuideRules::handSwap("data/src/levelConfig_guide106_2.json"), Cells({6, 6}, {5, 6}));
    EXPECT_EQ(GuideRules::handSwap("levelConfig_guide151_1.json"), Cells({4, 6}, {4, 5}));
    EXPECT_EQ(GuideRules::handSwap("levelConfig_guide2003.json"), Cells({4, 3}, {4, 4}));
    EXPECT_EQ(GuideRules::handSwap("levelConfig_guide65.json"), Cells({5, 5}, {5, 4}));
    EXPECT_EQ(GuideRules::handSwap("levelConfig_guide1008_1.json"), Cells({4, 5}, {4, 4}));
    EXPECT_EQ(GuideRules::handSwap("levelConfig_guide77.json"), Cells({4, 5}, {4, 4}));
}

TEST(GuideRules, OnlyTutorialFilesAreHeldToThem) {
    nlohmann::json d = guideBoard();
    // Mode 1 is refused under a guide name, so the same text under two names shows that the name
    // alone brings the rules in.
    d["mode"] = 1;
    LevelChecker checker(false, nullptr);
    EXPECT_FALSE(checker.checkText(d.dump(), "data/src/levelConfig_guide2_1.json").ok());
    EXPECT_TRUE(checker.checkText(d.dump(), "levelConfig_2001.json").ok());
}

}  // namespace
}  // namespace vex
