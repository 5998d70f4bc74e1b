/*
 * Puts level texts through three kinds of check: the rules of the later isles, the rules of the
 * holiday boards, and the comparison of a level with its one-line row. Most checker tests start
 * from a level that passes, replace a few keys and look for one expected line in the report; the
 * number in the file name picks the rule set. The row tests bypass the checker: compared() parses
 * level and row and returns their differences, so an empty string means agreement. In all the
 * boards y grows upwards, so a hole's lower neighbour has the smaller y.
 */
#include <gtest/gtest.h>

#include <string>

#include "CatalogueLevel.h"
#include "IsleCatalogueRules.h"
#include "LevelChecker.h"
#include "LevelRows.h"
#include "RowComparison.h"

namespace vex {
namespace {

// A 9 x 9 level of the later isles: one bubble target on a board of
// spawned animals, five kinds at 20.
const char* ISLE_LEVEL = R"({
  "width": 9, "height": 9, "mode": 2, "move": 20,
  "target": [1, [[9, 1]]],
  "starScore": [3, [100, 200, 300]],
  "fallTypeAndProp": [5, [[2, 20], [3, 20], [4, 20], [5, 20], [6, 20]]],
  "stone": [0, []], "obstruct": [0, []], "ground": [1, [[{"type": 9, "count": 1}, {"x": 4, "y": 4}]]],
  "fall": [0, []], "connect": [0, []], "box": [0, []]
})";

// The values are JSON text, not C++ values. Lists are mostly given bare, as in [[9, 2]]; the case
// about stored counts spells out [2, [[9, 1]]] because the wrong 2 is what it tests.
std::string isleWith(std::initializer_list<std::pair<const char*, const char*>> keys) {
    return test::levelWith(ISLE_LEVEL, keys);
}

// Ends every problem with a newline, which lets a caller search for a message plus "\n" and so
// match it to its very end: "level 116 has 1" would not be found in a line ending "has 12".
std::string problems(const LevelChecker::Report& r) {
    std::string out;
    for (const auto& p : r.problems) out += p + "\n";
    return out;
}

TEST(IsleRules, TheBaseLevelPassesOnEveryIsle) {
    LevelChecker checker(true, nullptr);
    // The text stays the same and only the number in the name changes, so the base level has to
    // satisfy all these sets at once. A number with a different board size could not join the
    // list: 125 asks for 7 x 7.
    for (int level : {106, 121, 141, 152, 166, 181}) {
        auto r = checker.checkText(ISLE_LEVEL, "levelConfig_" + std::to_string(level) + ".json");
        EXPECT_TRUE(r.ok()) << level << "\n" << problems(r);
    }
}

// Each broken file names its set's rule and the item.
TEST(IsleRules, EachBrokenLevelIsNamedWithItsRuleAndItem) {
    struct Case {
        // Goes into the file name, and through it selects the rules: the same 9 x 9 base text
        // passes as 121 and is refused as 125.
        int level;
        // Held as a std::string because isleWith builds it at run time; the expected message can
        // stay a literal.
        std::string text;
        const char* message;  // after "levelConfig_<N>.json: "
    };
    // Items are numbered from 1 in the messages, so the type 31 piece is "obstruct item 2".
    const std::string coinAndStone =
        R"([[{"type": 29, "count": 1}, {"x": 0, "y": 0}], [{"type": 31, "count": 4}, {"x": 1, "y": 0}]])";
    // Where a case changes the spawn list, its shares still add up to 100, as in 18 + 18 + 18 + 18
    // + 19 + 9, so the sum is not what is wrong. Cells are counted, not items: two bubble items on
    // (4, 4) are 1 bubble cell, too few for a target of 2. A conveyor item of count 1 on (0, 0)
    // passes to (1, 0), and one of count 0 there passes back, which closes the loop seen in level
    // 115. The link (0, 8) -> (1, 5) drops an allowed 3 rows and fails for leaving its column.
    const Case cases[] = {
        {112, isleWith({{"mode", "4"}}), "isles rule 1: mode: mode 4; every level of these isles plays mode 2"},
        // Stored counts are the reader's own rule.
        {112, isleWith({{"target", "[2, [[9, 1]]]"}}), "rule 7: target: count 2 differs from its 1 items"},
        {112, isleWith({{"width", "8"}}), "isles rule 3: width: board 8 x 9; level 112 is 9 x 9"},
        {125, ISLE_LEVEL, "isles rule 3: width: board 9 x 9; level 125 is 7 x 7"},
        {112, isleWith({{"fallTypeAndProp", "[[2, 40], [3, 30], [4, 30]]"}}),
         "isles rule 5: fallTypeAndProp: 3 animal kinds spawn, not 4 to 6"},
        {121, isleWith({{"fallTypeAndProp", "[[2, 20], [3, 20], [4, 20], [5, 20], [32, 20]]"}}),
         "isles rule 5: fallTypeAndProp item 5: changeBall spawns only in levels 160 to 163 and 165, not in 121"},
        {112, isleWith({{"target", "[[9, 1], [1, 5]]"}}),
         "isles rule 6: target: 2 targets; only levels 137 to 140, 175, 180, 182, 190 and 191 have two"},
        {112, isleWith({{"ground", R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 9, "count": 2}, {"x": 4, "y": 4}]])"},
                        {"target", "[[9, 2]]"}}),
         "isles rule 7: target: bubble target 2, but the ground has 1 bubble cell"},
        {112, isleWith({{"box", R"([{"x": 0, "y": 0}])"}}), "isles rule 8: box: 1 carrot exit without a carrot target"},
        {112, isleWith({{"stone", R"([{"x": 0, "y": 0}])"}, {"fall", R"([{"x": 0, "y": 0}])"}}),
         "isles rule 9: fall item 1: entry cell on the hole (0, 0)"},
        {112, isleWith({{"ground", R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 23, "count": 1}, {"x": 0, "y": 0}]])"}}),
         "isles rule 10: ground item 2: conveyor cell (0, 0) passes to (1, 0), which is no conveyor cell"},
        // Per isle.
        {110, isleWith({{"obstruct", coinAndStone.c_str()}}), "isle 8 rule 6: obstruct item 2: catstone is no starting piece of this isle"},
        {109, isleWith({{"target", "[[8, 3]]"}, {"ground", "[]"}, {"obstruct", R"([[{"type": 8, "count": 2}, {"x": 0, "y": 0}]])"}}),
         "isle 8 rule 2: target item 1: cabbage target 3, but the layout has 1 cabbages"},
        {110, isleWith({{"fallTypeAndProp", "[[2, 25], [3, 25], [4, 25], [5, 25]]"}}),
         "isle 8 rule 3: fallTypeAndProp: spawn dog 25, ox 25, rabbit 25, duck 25 is none of this isle's splits"},
        {113, isleWith({{"obstruct", R"([[{"type": 8, "count": 4}, {"x": 0, "y": 0}]])"}}),
         "isle 8 rule 5: obstruct item 1: cabbage/4; cabbage has count 1 or 2 or 3 on this isle"},
        {113, isleWith({{"connect", R"([[{"x": 0, "y": 8}, {"x": 1, "y": 5}]])"}}),
         "isle 8 rule 7: connect item 1: link (0, 8) -> (1, 5) does not lead 2 to 5 rows down its column"},
        {127, isleWith({{"obstruct", R"([[{"type": 29, "count": 1}, {"x": 0, "y": 0}]])"},
                        {"ground", R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 20, "count": 1}, {"x": 0, "y": 0}]])"}}),
         "isle 9 rule 5: ground item 2: net on (0, 0), which holds a starting piece"},
        {127, isleWith({{"connect", R"([[{"x": 0, "y": 6}, {"x": 0, "y": 3}]])"}}),
         "isle 9 rule 7: connect item 1: link start (0, 6) has neither a hole nor the bottom edge below it"},
        {127, isleWith({{"fall", R"([{"x": 0, "y": 3}])"}}),
         "isle 9 rule 8: fall item 1: spawn point (0, 3) is not directly under a hole"},
        {127, isleWith({{"target", "[[1, 5]]"}, {"ground", "[]"}}), "isle 9 rule 6: target item 1: cat target; this isle's targets are bubble, carrot, mix"},
        {136, isleWith({{"target", "[[14, 2]]"}, {"ground", "[]"}, {"obstruct", R"([[{"type": 14, "count": 3}, {"x": 0, "y": 0}]])"}}),
         "isle 10 rule 1: target item 1: rat target 2, but the layout has 1 rats"},
        {143, isleWith({{"obstruct", R"([[{"type": 32, "count": 1}, {"x": 0, "y": 0}]])"}}),
         "isle 10 rule 3: obstruct item 1: changeBall is no starting piece of this isle"},
        {153, isleWith({{"fall", R"([{"x": 0, "y": 8}])"}}), "isle 11 rule 3: fall: 1 spawn point; this isle has none"},
        {153, isleWith({{"fallTypeAndProp", "[[2, 18], [3, 18], [4, 18], [5, 18], [6, 18], [32, 10]]"}}),
         "isles rule 5: fallTypeAndProp item 6: changeBall spawns only in levels 160 to 163 and 165, not in 153"},
        {160, isleWith({{"fallTypeAndProp", "[[2, 18], [3, 18], [4, 18], [5, 18], [6, 19], [32, 9]]"}}),
         "isle 11 rule 2: fallTypeAndProp: spawn dog 18, ox 18, rabbit 18, duck 18, pig 19, changeBall 9 is none of this isle's splits"},
        {157, isleWith({{"ground", R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 13, "count": 1}, {"x": 0, "y": 0}]])"}}),
         "isle 11 rule 5: ground item 2: spidernetwhite; this isle's grounds are bubble and spidernet"},
        {169, isleWith({{"obstruct", R"([[{"type": 121, "count": 1}, {"x": 0, "y": 0}]])"}}),
         "isle 12 rule 6: obstruct item 1: empty cell (0, 0) is not under a hole, a cabbage, a net or another empty cell"},
        {169, isleWith({{"obstruct", R"([[{"type": 8, "count": 1}, {"x": 0, "y": 0}]])"}}),
         "isle 12 rule 5: obstruct item 1: cabbage/1; cabbage has count 2 or 3 on this isle"},
        {169, isleWith({{"obstruct", R"([[{"type": 31, "count": 4}, {"x": 0, "y": 0}]])"}}),
         "isle 12 rule 2: target: cat stones without a cat target"},
        {169, isleWith({{"ground", R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 22, "count": 1}, {"x": 4, "y": 4}]])"}}),
         "isle 12 rule 8: ground item 2: line is no ground of this isle"},
        {116, isleWith({{"target", "[[9, 1], [4, 5]]"}}), "isle 8 rule 2: target: 2 targets; level 116 has 1"},
        {115, isleWith({{"ground", R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 23, "count": 1}, {"x": 0, "y": 0}],
                                     [{"type": 23, "count": 0}, {"x": 1, "y": 0}]])"}}),
         "isle 8 rule 7: ground: the conveyor loop through (0, 0) has no step back between cells apart"},
        {123, isleWith({{"ground", R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 23, "count": 1}, {"x": 0, "y": 0}],
                                     [{"type": 23, "count": 0}, {"x": 1, "y": 0}]])"}}),
         "isle 9 rule 9: ground item 2: conveyor cell (0, 0) carries no bubble"},
        {141, isleWith({{"ground", R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 20, "count": 1}, {"x": 0, "y": 0}]])"}}),
         "isle 10 rule 2: ground item 2: net on (0, 0) lies over no bubble"},
        {147, isleWith({{"target", "[[13, 2]]"}, {"ground", R"([[{"type": 13, "count": 1}, {"x": 0, "y": 0}]])"}}),
         "isle 10 rule 1: target item 1: spidernetwhite target 2, but the layout has 1 web cells"},
        {158, isleWith({{"obstruct", R"([[{"type": 14, "count": 3}, {"x": 0, "y": 0}]])"}}),
         "isle 11 rule 4: obstruct item 1: rat is no starting piece of this isle"},
        {158, isleWith({{"obstruct", R"([[{"type": 2, "count": 1}, {"x": 0, "y": 0}]])"}}),
         "isle 11 rule 4: obstruct item 1: dog/1; a starting animal has count 0 on this isle"},
        {161, isleWith({{"target", "[[15, 1]]"}, {"ground", "[]"}, {"box", R"([{"x": 0, "y": 0}])"},
                        {"obstruct", R"([[{"type": 15, "count": 1}, {"x": 4, "y": 8}], [{"type": 15, "count": 1}, {"x": 3, "y": 8}]])"}}),
         "isle 11 rule 7: obstruct: 2 carrots at the start, more than the target 1"},
        {166, isleWith({{"target", "[[9, 1], [14, 1]]"}, {"obstruct", R"([[{"type": 14, "count": 3}, {"x": 0, "y": 0}]])"}}),
         "isle 12 rule 2: target: 2 targets; level 166 has 1"},
        {168, isleWith({{"fallTypeAndProp", "[[2, 16], [3, 16], [4, 17], [5, 17], [6, 17], [1, 17]]"},
                        {"ground", R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 20, "count": 1}, {"x": 4, "y": 4}],
                                      [{"type": 13, "count": 1}, {"x": 4, "y": 4}]])"}}),
         "isle 12 rule 4: ground item 2: cell (4, 4) holds bubble, spidernetwhite, spidernet; two grounds are a bubble with a net or web"},
        {170, isleWith({{"fall", R"([{"x": 0, "y": 3}])"}}), "isle 12 rule 7: fall item 1: spawn point (0, 3) is not directly under a hole"},
        {170, isleWith({{"obstruct", R"([[{"type": 2, "count": 2}, {"x": 0, "y": 0}]])"}}),
         "isle 12 rule 8: obstruct item 1: dog/2: no line or cross special starts on this isle"},
        {172, isleWith({{"ground", R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 20, "count": 1}, {"x": 0, "y": 1}]])"},
                        {"obstruct", R"([[{"type": 121, "count": 1}, {"x": 0, "y": 0}], [{"type": 8, "count": 2}, {"x": 0, "y": 1}]])"}}),
         "isle 12 rule 6: ground item 2: net on (0, 1), which holds a starting piece"},
        {167, isleWith({{"fallTypeAndProp", "[[2, 30], [3, 30], [4, 20], [5, 20]]"}}),
         "isle 12 rule 3: fallTypeAndProp: spawn dog 30, ox 30, rabbit 20, duck 20 is none of this isle's splits"},
        {190, isleWith({{"target", "[[9, 1], [14, 2]]"}, {"obstruct", R"([[{"type": 14, "count": 3}, {"x": 0, "y": 0}]])"}}),
         "isle 13 rule 2: target item 2: rat target 2, but the layout has 1 rats"},
        {185, isleWith({{"fallTypeAndProp", "[[1, 16], [2, 17], [3, 17], [4, 17], [5, 17], [6, 16]]"}}),
         "isle 13 rule 1: fallTypeAndProp: spawn cat 16, dog 17, ox 17, rabbit 17, duck 17, pig 16 is none of this isle's splits"},
    };
    // No rows are given, so these reports come from the reader and the rule sets and not from a
    // comparison with a row.
    LevelChecker checker(true, nullptr);
    for (const auto& c : cases) {
        std::string file = "levelConfig_" + std::to_string(c.level) + ".json";
        auto r = checker.checkText(c.text, file);
        std::string all = problems(r);
        // Looks for the message instead of comparing the whole report, since one edit can break
        // several rules. The file name in front and the newline behind tie the match to one
        // complete problem.
        EXPECT_NE(all.find(file + ": " + c.message + "\n"), std::string::npos) << c.message << "\ngot:\n" << all;
    }
}

// The reader refuses falling star scores before the set sees them; the set
// names them all the same.
TEST(IsleRules, StarScoresRiseStrictly) {
    // The text has to be valid for the reader; the bad scores are set afterwards on a copy of the
    // parsed definition, which is how they get as far as the rule set.
    auto parsed = LevelDefinition::parse(ISLE_LEVEL);
    ASSERT_TRUE(parsed.ok());
    LevelDefinition d = *parsed.definition;
    // The first step rises and the second stands still, so a check for scores that merely do not
    // fall would let this through.
    d.starScore = {100, 300, 300};
    // Called directly, the rule set has no file name to read the level from, so 112 is passed in.
    // The local variable hides the helper function of the same name for the rest of this test.
    auto problems = IsleCatalogueRules::check(d, 112);
    // Has to stop the test on a mismatch, because the next statement reads the first element.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].message("f"), "f: isles rule 4: starScore: star scores 100 / 300 / 300; three scores that rise strictly");
}

// A correct file of one catalogue is not refused by a set that is not its own.
TEST(IsleRules, EachCatalogueKeepsItsOwnSet) {
    // Two targets are allowed on level 140, and the type 31 piece is accepted there as well. The
    // spawn list keeps types 2 to 6, so the cat target of type 1 has nothing that spawns for it,
    // which the first catalogue objects to.
    std::string stones = isleWith({{"target", "[[9, 1], [1, 5]]"},
                                   {"obstruct", R"([[{"type": 29, "count": 1}, {"x": 0, "y": 0}],
                                                    [{"type": 31, "count": 4}, {"x": 1, "y": 0}]])"}});
    LevelChecker checker(true, nullptr);
    // The second checkText call only supplies the failure text and runs only if the expectation
    // fails.
    EXPECT_TRUE(checker.checkText(stones, "levelConfig_140.json").ok()) << problems(checker.checkText(stones, "levelConfig_140.json"));
    // Same text, different number: under the first catalogue's rules both the cat target and the
    // catstone are refused, each with a message of its own.
    auto first = checker.checkText(stones, "levelConfig_50.json");
    std::string all = problems(first);
    EXPECT_NE(all.find("levelConfig_50.json: rule 14: target item 2: cat target, but cat never spawns"), std::string::npos) << all;
    EXPECT_NE(all.find("levelConfig_50.json: rule 22: obstruct item 2: catstone is placed in no catalogue level"), std::string::npos)
        << all;
    // A level of the first catalogue keeps to its own rules numbered 50, and is refused as 112.
    EXPECT_TRUE(checker.checkText(test::CATALOGUE_LEVEL, "levelConfig_50.json").ok());
    // The reverse direction: a level that passes in the first catalogue must not pass as an isle
    // level.
    EXPECT_FALSE(checker.checkText(test::CATALOGUE_LEVEL, "levelConfig_112.json").ok());
}

// Board 2002: the shared frame, two links over the holes beside the bottom pockets.
const char* HOLIDAY = R"({
  "width": 9, "height": 9, "mode": 2, "move": 12,
  "target": [1, [[30, 10]]],
  "starScore": [3, [100, 2500, 5600]],
  "fallTypeAndProp": [5, [[5, 20], [2, 20], [3, 20], [4, 20], [6, 20]]],
  "stone": [10, [{"x": 0, "y": 0}, {"x": 0, "y": 1}, {"x": 1, "y": 1}, {"x": 8, "y": 0}, {"x": 8, "y": 1},
                 {"x": 7, "y": 1}, {"x": 3, "y": 8}, {"x": 4, "y": 8}, {"x": 5, "y": 8}, {"x": 4, "y": 7}]],
  "obstruct": [0, []], "ground": [0, []], "fall": [0, []],
  "connect": [2, [[{"x": 1, "y": 2}, {"x": 1, "y": 0}], [{"x": 7, "y": 2}, {"x": 7, "y": 0}]]],
  "box": [0, []]
})";

TEST(HolidayRules, TheFrameLinksAndMirrorAreNamed) {
    LevelChecker checker(true, nullptr);
    // Shows first that the unedited board passes, so each failure below can be put down to the
    // keys that its case replaces.
    EXPECT_TRUE(checker.checkText(HOLIDAY, "levelConfig_2002.json").ok()) << problems(checker.checkText(HOLIDAY, "levelConfig_2002.json"));
    // The spawn case keeps the five shares and only swaps duck and dog, so the order of the list
    // is part of the frame. In the link cases the hole is (1, 1): a link has to start at (1, 2)
    // and end at (1, 0), and starting at (1, 3) is one row too high. The mirror takes x to 8 - x,
    // so a link in column 1 needs its partner in column 7.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {test::levelWith(HOLIDAY, {{"move", "20"}}), "holiday frame: move: move 20; every holiday board has 12 moves"},
        {test::levelWith(HOLIDAY, {{"target", "[[30, 12]]"}}),
         "holiday frame: target: targets hat x 12; every holiday board has the one target hat x 10"},
        {test::levelWith(HOLIDAY, {{"starScore", "[100, 2500, 6000]"}}),
         "holiday frame: starScore: star scores 100 / 2500 / 6000; every holiday board has 100 / 2500 / 5600"},
        {test::levelWith(HOLIDAY, {{"fallTypeAndProp", "[[2, 20], [5, 20], [3, 20], [4, 20], [6, 20]]"}}),
         "holiday frame: fallTypeAndProp: spawn dog 20, duck 20, ox 20, rabbit 20, pig 20; every holiday board spawns duck 20, dog 20, "
         "ox 20, rabbit 20, pig 20"},
        {test::levelWith(HOLIDAY, {{"height", "10"}}), "holiday frame: width: board 9 x 10; every holiday board is 9 x 9"},
        {test::levelWith(HOLIDAY, {{"obstruct", R"([[{"type": 2, "count": 0}, {"x": 4, "y": 4}]])"}}),
         "holiday frame: obstruct: 1 starting piece; a holiday board has none"},
        {test::levelWith(HOLIDAY, {{"mode", "4"}}), "holiday frame: mode: mode 4; every holiday board plays mode 2"},
        {test::levelWith(HOLIDAY, {{"ground", R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}]])"}, {"target", "[[30, 10], [9, 1]]"}}),
         "holiday frame: ground: 1 ground item; a holiday board has none"},
        {test::levelWith(HOLIDAY, {{"fall", R"([{"x": 4, "y": 6}])"}}), "holiday frame: fall: 1 spawn point; a holiday board has none"},
        {test::levelWith(HOLIDAY, {{"connect", R"([[{"x": 1, "y": 3}, {"x": 1, "y": 0}], [{"x": 7, "y": 3}, {"x": 7, "y": 0}]])"}}),
         "holiday links: connect item 1: link (1, 3) -> (1, 0) does not start right above a hole and end right below it"},
        {test::levelWith(HOLIDAY, {{"connect", R"([[{"x": 1, "y": 2}, {"x": 1, "y": 0}]])"}}),
         "holiday mirror: connect item 1: link (1, 2) -> (1, 0) has no image (7, 2) -> (7, 0) about the middle column"},
    };
    for (const auto& c : cases) {
        std::string all = problems(checker.checkText(c.text, "levelConfig_2002.json"));
        // The prefix becomes a std::string first, because two character pointers cannot be added
        // together.
        EXPECT_NE(all.find(std::string("levelConfig_2002.json: ") + c.message + "\n"), std::string::npos) << c.message << "\ngot:\n" << all;
    }
}

// The holiday boards built from their shipped rows' named holes and links
// keep their rule set and their rows; a board that loses a hole is named.
TEST(HolidayRules, BoardsBuiltFromTheirRowsPass) {
    // Reads the real rows from the path in VEX_LEVEL_ROWS, so this test also depends on that data
    // and not only on the texts above.
    auto read = LevelRows::read(VEX_LEVEL_ROWS);
    ASSERT_TRUE(read.ok()) << read.errors[0];
    // Takes over the parsed list, so read.rows is not to be used after this. The checker gets a
    // pointer to this object, which therefore has to be declared first and outlive it.
    LevelRows rows(std::move(read.rows));
    // With rows given, checkText also compares a file with the row of its level; the "row: holes"
    // message below comes from that.
    LevelChecker checker(true, &rows);
    for (int level = 2001; level <= 2005; ++level) {
        const LevelRow* row = rows.find(level);
        // Both the row and its named holes are needed: holeCells is optional, and a row that only
        // counts its holes could not be turned into a board.
        ASSERT_TRUE(row && row->holeCells) << level;
        // Parsed anew for every level. Frame values such as moves, target and scores come from
        // this text, while its holes and links are replaced below.
        auto board = nlohmann::json::parse(HOLIDAY);
        auto cell = [](LevelCell c) { return nlohmann::json{{"x", c.x}, {"y", c.y}}; };
        nlohmann::json stones = nlohmann::json::array(), links = nlohmann::json::array();
        for (LevelCell c : *row->holeCells) stones.push_back(cell(c));
        // A row may name no links; the board then gets an empty list with count 0.
        if (row->linkCells)
            for (const LevelLink& l : *row->linkCells) links.push_back({cell(l.from), cell(l.to)});
        // The length is taken from the list itself, so the stored count always agrees with the
        // items.
        board["stone"] = {stones.size(), stones};
        board["connect"] = {links.size(), links};
        std::string file = "levelConfig_" + std::to_string(level) + ".json";
        auto report = checker.checkText(board.dump(), file);
        EXPECT_TRUE(report.ok()) << problems(report);
        // The damaged variant is tried on one board only; its expected counts belong to the row of
        // 2001.
        if (level != 2001) continue;
        // Drops one of the nine holes. The count is then written again from the shorter list, so
        // the text stays consistent in itself and it is the row that finds 8 against 9.
        stones.erase(0);
        board["stone"] = {stones.size(), stones};
        std::string all = problems(checker.checkText(board.dump(), file));
        EXPECT_NE(all.find(file + ": row: holes: 8, the row gives 9\n"), std::string::npos) << all;
    }
}

// Reads a single row from text. The function returns a value, and the ASSERT macros work only in
// functions returning void, so a bad row is reported with EXPECT and replaced by an empty LevelRow
// instead of indexing an empty list.
LevelRow rowOf(const std::string& line) {
    auto r = LevelRows::parse(line);
    EXPECT_TRUE(r.ok()) << r.errors[0];
    return r.rows.empty() ? LevelRow{} : r.rows[0];
}

// Compares without any rule set, so a test sees row differences and nothing else. The level text
// must be one the reader accepts, since the definition is dereferenced. All differences are
// joined, which lets the callers test with equality: an extra problem fails them just as a missing
// one does.
std::string compared(const std::string& text, const std::string& row) {
    auto d = LevelDefinition::parse(text);
    EXPECT_TRUE(d.ok());
    std::string out;
    for (const auto& p : RowComparison::compare(*d.definition, rowOf(row))) out += p.message("f") + "\n";
    return out;
}

// Ten holes, no pieces, no grounds, two links and no exits, matching HOLIDAY. The text ends after
// the last separator, so a list of facts can be appended directly.
const char* HOLIDAY_ROW =
    "2002 | 9 x 9 | 12 | 100 / 2500 / 5600 | hat x 10 | duck 20, dog 20, ox 20, rabbit 20, pig 20 | 10 | - | - | 0 | 2 | 0 | ";

// Each fact kind, kept and broken.
TEST(RowFacts, EachFactIsComparedAndNamed) {
    // Holes are compared as a set: the messages print both sides sorted by x and then y, whatever
    // order the file and the row use. A half turn takes (x, y) to (8 - x, 8 - y), so (0, 0) needs
    // a hole on (8, 8); none of the ten holes has its image, hence the first is named "and 9
    // more". The cell (1, 0) lies under a hole, yet a link ends on it, so it is not sealed.
    struct Case {
        const char* facts;
        const char* message;  // empty: kept
    } cases[] = {
        {"stone (0,0) (0,1) (1,1) (8,0) (8,1) (7,1) (3,8) (4,8) (5,8) (4,7), connect (1,2)>(1,0) (7,2)>(7,0), mirror", ""},
        {"stone (0,0) (0,1) (1,1) (8,0) (8,1) (7,1) (3,8) (4,8) (5,8) (4,6)",
         "f: row: stone: (0, 0) (0, 1) (1, 1) (3, 8) (4, 7) (4, 8) (5, 8) (7, 1) (8, 0) (8, 1), the row gives (0, 0) (0, 1) (1, 1) "
         "(3, 8) (4, 6) (4, 8) (5, 8) (7, 1) (8, 0) (8, 1)\n"},
        {"connect (1,2)>(1,0) (7,3)>(7,0)",
         "f: row: connect: (1, 2)>(1, 0) (7, 2)>(7, 0), the row gives (1, 2)>(1, 0) (7, 3)>(7, 0)\n"},
        {"turn holes", "f: row: turn: stone item 1: hole (0, 0) has no image on (8, 8) under a half turn (and 9 more)\n"},
        {"fall (4,6)", "f: row: fall: none, the row gives (4, 6)\n"},
        {"exits (1,0)", "f: row: exits: none, the row gives (1, 0)\n"},
        {"at cabbage/2 (4,4)", "f: row: at cabbage/2: not on (4, 4), the row names (4, 4)\n"},
        {"sealed (1,0)", "f: row: sealed: (1, 0) can hold a piece after the first drop\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(compared(HOLIDAY, std::string(HOLIDAY_ROW) + c.facts), c.message) << c.facts;
}

// Fences are held by their edges: the fence left of (2, 1) mirrors to the
// one left of (7, 1) on a 9-wide board, the fence below (1, 3) turns to the
// one below (7, 6) on a 9 x 9 board.
TEST(RowFacts, FencesTurnWithTheBoard) {
    // Replaces the whole ground list, so each caller has to repeat the bubble of the base level;
    // the row counts it as bubble/1: 1.
    auto fences = [](const char* items) { return isleWith({{"ground", items}}); };
    // Stops before the grounds field, because the fences differ from case to case; each comparison
    // appends that field, the remaining counts and its fact.
    const std::string row =
        "112 | 9 x 9 | 20 | 100 / 200 / 300 | bubble x 1 | dog 20, ox 20, rabbit 20, duck 20, pig 20 | 0 | - | ";
    // Count 4 is the edge on a cell's left. Left of column 2 lies the border between columns 1 and
    // 2, which mirrors to the one between 7 and 6, so the image belongs to column 9 - 2 = 7 and
    // not to 8 - 2 = 6.
    std::string mirrored = fences(R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 22, "count": 4}, {"x": 2, "y": 1}],
                                      [{"type": 22, "count": 4}, {"x": 7, "y": 1}]])");
    EXPECT_EQ(compared(mirrored, row + "bubble/1: 1, line/4: 2 | 0 | 0 | 0 | mirror"), "");
    // Count 1 is the edge below a cell. The border between rows 3 and 2 turns to the one between
    // rows 5 and 6, and so it is the lower edge of row 9 - 3 = 6, in column 8 - 1 = 7.
    std::string turned = fences(R"([[{"type": 9, "count": 1}, {"x": 4, "y": 4}], [{"type": 22, "count": 1}, {"x": 1, "y": 3}],
                                    [{"type": 22, "count": 1}, {"x": 7, "y": 6}]])");
    EXPECT_EQ(compared(turned, row + "bubble/1: 1, line/1: 2 | 0 | 0 | 0 | turn"), "");
    // The same level fails as a mirror: (1, 3) would need its fence on (7, 3) and (7, 6) on (1,
    // 6). The bubble on (4, 4) is its own image, so two items fail, and the fence is item 2
    // because the bubble comes first.
    EXPECT_EQ(compared(turned, row + "bubble/1: 1, line/1: 2 | 0 | 0 | 0 | mirror"),
              "f: row: mirror: ground item 2: line/1 on (1, 3) has no image about the middle column (and 1 more)\n");
}

// "at" and "all" on pieces, and exits in their order.
TEST(RowFacts, CellsOfAKindAndExitsInOrder) {
    // Two carrots and two exits: enough to tell a fact that names some of the cells from one that
    // names them all, and one order from the other.
    std::string level = isleWith({{"obstruct", R"([[{"type": 15, "count": 1}, {"x": 4, "y": 8}], [{"type": 15, "count": 1}, {"x": 2, "y": 8}]])"},
                                  {"target", "[[9, 1], [15, 3]]"},
                                  {"box", R"([{"x": 2, "y": 0}, {"x": 3, "y": 0}])"}});
    const std::string row =
        "128 | 9 x 9 | 20 | 100 / 200 / 300 | bubble x 1, carrot x 3 | dog 20, ox 20, rabbit 20, duck 20, pig 20 | 0 | carrot/1: 2 | "
        "bubble/1: 1 | 0 | 0 | 2 | ";
    // "at" asks only that the named cells hold the piece, so the second carrot on (2, 8) goes
    // without complaint.
    EXPECT_EQ(compared(level, row + "at carrot/1 (4,8), exits (2,0) (3,0)"), "");
    // "all" also refuses cells that the row leaves out, which is why the same single cell now
    // fails.
    EXPECT_EQ(compared(level, row + "all carrot/1 (4,8)"), "f: row: all carrot/1: also on (2, 8), the row names (4, 8)\n");
    // Exits keep the order of the file, unlike holes, so naming the right two cells the wrong way
    // round is a difference.
    EXPECT_EQ(compared(level, row + "exits (3,0) (2,0)"), "f: row: exits: (2, 0) (3, 0), the row gives (3, 0) (2, 0)\n");
}

// Sealed cells: a pocket under a hole that a diagonal slide reaches, and one
// that nothing can reach.
TEST(RowFacts, SealedCellsFollowTheFallRules) {
    // A 3 x 3 level whose hole on (0, 1) shuts (0, 0) off from straight above, with no link to
    // bridge it. The argument is the complete obstruct list, so it must include the empty starting
    // piece of the pocket as well as what stands beside it.
    auto pocket = [](const char* beside) {
        return test::levelWith(R"({
  "width": 3, "height": 3, "mode": 2, "move": 10, "target": [1, [[2, 5]]], "starScore": [3, [100, 200, 300]],
  "fallTypeAndProp": [4, [[2, 25], [3, 25], [4, 25], [5, 25]]],
  "stone": [1, [{"x": 0, "y": 1}]], "obstruct": [0, []], "ground": [0, []],
  "fall": [0, []], "connect": [0, []], "box": [0, []]})",
                               {{"obstruct", beside}});
    };
    // Ends after the hole count, as the pieces and grounds that follow vary between the three
    // levels.
    const std::string row = "40 | 3 x 3 | 10 | 100 / 200 / 300 | dog x 5 | dog 25, ox 25, rabbit 25, duck 25 | 1 | ";
    // (0, 0) starts empty under the hole; the piece at (1, 1) slides into it.
    std::string slide = pocket(R"([[{"type": 121, "count": 1}, {"x": 0, "y": 0}]])");
    // The row's counts all match, so the one difference left is the sealed fact: the pocket can be
    // filled from (1, 1), one column over and one row up.
    EXPECT_EQ(compared(slide, row + "empty/1: 1 | - | 0 | 0 | 0 | sealed (0,0)"),
              "f: row: sealed: (0, 0) can hold a piece after the first drop\n");
    // A cabbage at (1, 1) and (1, 0) leave nothing to slide in.
    std::string closed = pocket(R"([[{"type": 121, "count": 1}, {"x": 0, "y": 0}], [{"type": 8, "count": 1}, {"x": 1, "y": 1}],
                                    [{"type": 8, "count": 1}, {"x": 1, "y": 0}]])");
    // The cabbages take both cells of column 1 next to the pocket and the hole, and nothing slides
    // in, so the fact holds.
    EXPECT_EQ(compared(closed, row + "empty/1: 1, cabbage/1: 2 | - | 0 | 0 | 0 | sealed (0,0)"), "");
    // A fence on the pocket's side towards (1, 1) stops the slide.
    std::string fenced = test::levelWith(slide, {{"ground", R"([[{"type": 22, "count": 4}, {"x": 1, "y": 0}]])"}});
    // Built from the level that failed above, with only a fence added: count 4 on (1, 0) is the
    // edge it shares with (0, 0). The fence also has to appear in the row as line/4: 1, or the
    // grounds would differ.
    EXPECT_EQ(compared(fenced, row + "empty/1: 1 | line/4: 1 | 0 | 0 | 0 | sealed (0,0)"), "");
}

}  // namespace
}  // namespace vex
