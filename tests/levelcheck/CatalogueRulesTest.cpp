/*
 * Runs level JSON through LevelChecker and checks which problems it reports. Levels that keep the
 * rules must give a clean report; the broken ones are made by replacing keys of such a level, and
 * the report must then contain one exact line naming the file, the rule and the item. The file
 * name is an input as important as the text, because its number decides which rules are applied:
 * the same JSON can pass as one board and fail as another. The helpers near the top assemble item
 * lists from open JSON fragments, so the order of the fragments fixes the item numbers that the
 * expected messages quote.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CatalogueLevel.h"
#include "LevelChecker.h"

namespace vex {
namespace {

using test::catalogueLevelWith;

// Ends every line with a newline, the last one too. The search in the broken level test depends on
// this, as it looks for a message followed by a newline. An empty list gives an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// The other levels on the small board are this one with keys replaced. If it broke a rule itself,
// the levels that should pass would fail with it, and a broken case could no longer be put down to
// its replaced key.
TEST(CatalogueRules, TheBaseLevelKeepsEveryRule) {
    LevelChecker checker(true, nullptr);
    // Number 99 is held to the catalogue's rules but not to those of a tournament board. The same
    // text checked as levelConfig_1002.json is one of the broken cases, since it has no water.
    auto report = checker.checkText(test::CATALOGUE_LEVEL, "levelConfig_99.json");
    EXPECT_TRUE(report.ok()) << joined(report.problems);
}

// A pool at (3, 0) and a channel from the source at (0, 3) towards it.
const char* POOL_AND_CHANNEL = R"([
  [{"type": 26, "count": 1}, {"x": 3, "y": 0}],
  [{"type": 25, "count": 2}, {"x": 0, "y": 3}],
  [{"type": 25, "count": 1}, {"x": 1, "y": 3}],
  [{"type": 25, "count": 1}, {"x": 2, "y": 3}],
  [{"type": 25, "count": 1}, {"x": 2, "y": 2}])";
// The channel's last cell, beside the pool.
const char* BESIDE_POOL = R"(, [{"type": 25, "count": 1}, {"x": 2, "y": 1}])";

// Builds the base level with water in its ground list. The fragment it starts from is left open,
// so the extra text must be empty or begin with a comma, and the closing bracket is added here.
// The pool is item 1, the source item 2 and the channel items 3 to 5; the cell beside the pool
// then becomes item 6 and whatever follows it item 7. With no extra text the channel stops at (2,
// 2), which touches the pool only at a corner.
std::string withWater(const std::string& more, const char* otherKey = nullptr, const char* otherValue = nullptr) {
    std::string ground = std::string(POOL_AND_CHANNEL) + more + "]";
    // A second key is replaced only when its name is given, and its value must then be given too.
    // The call parses the texts and returns a new string, so the pointer into the local ground
    // string is not needed afterwards.
    if (otherKey) return catalogueLevelWith({{"ground", ground.c_str()}, {otherKey, otherValue}});
    return catalogueLevelWith({{"ground", ground.c_str()}});
}

// The channel runs (0, 3), (1, 3), (2, 3), (2, 2), (2, 1) and ends next to the pool cell (3, 1).
// The board is no tournament board, so water is allowed here without being required, but once
// present it has to keep rule 23, as the broken cases with this same file name show.
TEST(CatalogueRules, AChannelFromTheSourceToThePoolPasses) {
    LevelChecker checker(true, nullptr);
    auto report = checker.checkText(withWater(BESIDE_POOL), "levelConfig_99.json");
    EXPECT_TRUE(report.ok()) << joined(report.problems);
}

// The tournament board's pieces and water with more items after them.
std::string tournamentPieces(const char* more) { return std::string("[") + test::TOURNAMENT_PIECES + more + "]"; }
// The tournament water is eight items, the pool, the source and six channel cells, so the first
// item added here is ground item 9. The added text must begin with a comma or be empty.
std::string tournamentWater(const char* more) { return std::string("[") + test::TOURNAMENT_WATER + more + "]"; }

// Six specials, every second cell apart, and the fish on the channel.
const char* SIX_SPECIALS = R"([
  [{"type": 24, "count": 1}, {"x": 0, "y": 5}],
  [{"type": 3, "count": 1}, {"x": 2, "y": 3}], [{"type": 5, "count": 2}, {"x": 4, "y": 3}],
  [{"type": 3, "count": 2}, {"x": 6, "y": 3}], [{"type": 6, "count": 2}, {"x": 2, "y": 5}],
  [{"type": 4, "count": 1}, {"x": 4, "y": 5}], [{"type": 6, "count": 3}, {"x": 6, "y": 5}]])";
// Begins with a comma because it is appended to the three tournament pieces, the fish and two
// specials. That makes the grass obstruct item 4, the number its broken case on board 1002
// expects.
const char* GRASS = R"(, [{"type": 10, "count": 1}, {"x": 7, "y": 7}])";
// Two items, numbered 4 and 5 after the tournament pieces; the broken case on board 1006 looks for
// the message about the first. Each rat takes 3 hits, one of the two values rule 22 allows, so
// only the board number can make them wrong.
const char* RATS = R"(, [{"type": 14, "count": 3}, {"x": 7, "y": 7}], [{"type": 14, "count": 3}, {"x": 7, "y": 6}])";

// The passing side of the rules on what a single board may hold: grass on 1003 and 1007, the two
// ends of its range, rats on 1005, and six specials on 1006. The broken cases put the same pieces
// on other boards and expect a refusal. For 1006 the whole piece list is replaced, not extended,
// so that list has to bring its own fish.
TEST(CatalogueRules, TournamentBoardsInTheSharedFramePass) {
    struct Case {
        const char* file;
        std::string level;
    };
    // The strings made by tournamentPieces are temporaries, but they live until the level has been
    // built from them, and the level is a string of its own. Keeping one of those pointers in the
    // table instead would leave it dangling.
    const Case cases[] = {
        {"levelConfig_1001.json", test::tournamentLevel()},
        {"levelConfig_1002.json", test::tournamentLevel()},
        {"levelConfig_1003.json", test::tournamentLevelWith({{"obstruct", tournamentPieces(GRASS).c_str()}})},
        {"levelConfig_1005.json", test::tournamentLevelWith({{"obstruct", tournamentPieces(RATS).c_str()}})},
        {"levelConfig_1006.json", test::tournamentLevelWith({{"obstruct", SIX_SPECIALS}})},
        {"levelConfig_1007.json", test::tournamentLevelWith({{"obstruct", tournamentPieces(GRASS).c_str()}})},
    };
    // One checker serves all the boards, so each call must report on its own text alone; a problem
    // carried over from an earlier board would fail the next one.
    LevelChecker checker(true, nullptr);
    for (const auto& c : cases) {
        auto report = checker.checkText(c.level, c.file);
        EXPECT_TRUE(report.ok()) << c.file << ":\n" << joined(report.problems);
    }
}

// One broken level per case; the message names the file, the rule and the item.
struct BrokenCase {
    // Identifies the case in the failure output only; it takes no part in the check.
    std::string name;
    std::string level;
    // Has to be the full rest of the line, down to its last character, because the search expects
    // a newline right after it. A shortened message would not be found.
    std::string message;  // after "levelConfig_<N>.json: "
    // Comes last so that a case can leave it out and be checked as an ordinary numbered level.
    // Cases about tournament boards must name their file, since the rules for those boards follow
    // from the number.
    std::string file = "levelConfig_99.json";
};

// Each case should break its rule while keeping the ones around it. In entry_twice the hole at (1,
// 3) makes (1, 2) a proper entry cell, so only the repetition is wrong; tournament_spawn_percents
// still adds up to 100, and tournament_spawn_order keeps the same kinds and shares, so there the
// order alone is at fault. Positions in the messages count from 1 within the replaced list.
std::vector<BrokenCase> brokenCases() {
    // Three plain dogs side by side at (0, 1), (1, 1) and (2, 1). The expected message names the
    // run by its leftmost cell, (0, 1).
    const char* dogRow = R"([[{"type": 2, "count": 0}, {"x": 0, "y": 1}], [{"type": 2, "count": 0}, {"x": 1, "y": 1}],
                             [{"type": 2, "count": 0}, {"x": 2, "y": 1}]])";
    // One carrot wanted. A carrot target without an exit already breaks rule 6, so the cases for
    // rules 16 and 17 that use it also supply a box list; only carrot_without_exits leaves the
    // base's empty one.
    const char* carrotTarget = "[[15, 1]]";
    // Some cases fix how a rule counts. In cabbage_target the two cabbages take 1 and 2 hits,
    // which add up to the target of 3, yet the level is refused because only 2 cells hold cabbage.
    // In bubble_twice the counts differ, 1 and 2, and the second bubble is still a repetition. A
    // conveyor's count is the index of the next cell, so on the base width of 5 a count of 1 at
    // (0, 0) leads to (1, 0), and a count of 0 leads back to itself.
    std::vector<BrokenCase> c = {
        // The reader's rules keep their own codes.
        {"stars_falling", catalogueLevelWith({{"starScore", "[100, 300, 200]"}}),
         "rule 3: starScore item 3: score 200 is not above 300"},
        {"target_kind_twice", catalogueLevelWith({{"target", "[[2, 5], [3, 4], [2, 3]]"}}),
         "rule 4: target item 3: kind 2 (dog) is already target item 1"},
        {"carrot_without_exits", catalogueLevelWith({{"target", carrotTarget}}),
         "rule 6: box: a carrot target needs at least one box item"},
        {"width_10", catalogueLevelWith({{"width", "10"}}), "rule 8: width: width 10 is above 9"},
        // The catalogue's rules.
        {"mode_timed", catalogueLevelWith({{"mode", "1"}}), "rule 9: mode: mode 1; every catalogue level plays mode 2"},
        {"spawn_three_kinds", catalogueLevelWith({{"fallTypeAndProp", "[[2, 34], [3, 33], [4, 33]]"}}),
         "rule 10: fallTypeAndProp: 3 spawn kinds, not 4 to 6"},
        {"spawn_kind_twice", catalogueLevelWith({{"fallTypeAndProp", "[[2, 25], [3, 25], [4, 25], [2, 25]]"}}),
         "rule 10: fallTypeAndProp item 4: dog is listed twice"},
        {"spawn_change_ball", catalogueLevelWith({{"fallTypeAndProp", "[[2, 25], [3, 25], [4, 25], [32, 25]]"}}),
         "rule 10: fallTypeAndProp item 4: changeBall is not a spawn animal"},
        {"four_targets", catalogueLevelWith({{"target", "[[2, 5], [3, 5], [4, 5], [5, 5]]"}}),
         "rule 11: target: 4 targets, more than 3"},
        {"hole_twice", catalogueLevelWith({{"stone", R"([{"x": 0, "y": 0}, {"x": 4, "y": 0}, {"x": 0, "y": 0}])"}}),
         "rule 12: stone item 3: cell (0, 0) is already stone item 1"},
        {"entry_twice", catalogueLevelWith({{"stone", R"([{"x": 1, "y": 3}])"},
                                            {"fall", R"([{"x": 1, "y": 2}, {"x": 1, "y": 2}])"}}),
         "rule 12: fall item 2: cell (1, 2) is already fall item 1"},
        {"fence_twice", catalogueLevelWith({{"ground", R"([[{"type": 22, "count": 4}, {"x": 2, "y": 1}],
                                                          [{"type": 22, "count": 4}, {"x": 2, "y": 1}]])"}}),
         "rule 12: ground item 2: fence on the edge left of (2, 1) is already ground item 1"},
        {"bubble_twice", catalogueLevelWith({{"target", "[[9, 2]]"},
                                             {"ground", R"([[{"type": 9, "count": 1}, {"x": 2, "y": 1}],
                                                           [{"type": 9, "count": 2}, {"x": 2, "y": 1}]])"}}),
         "rule 12: ground item 2: cell (2, 1) already has bubble in ground item 1"},
        {"piece_on_hole", catalogueLevelWith({{"stone", R"([{"x": 1, "y": 1}])"},
                                              {"obstruct", R"([[{"type": 2, "count": 0}, {"x": 1, "y": 1}]])"}}),
         "rule 13: obstruct item 1: dog on the hole (1, 1)"},
        {"link_end_on_hole", catalogueLevelWith({{"stone", R"([{"x": 0, "y": 1}])"},
                                                 {"connect", R"([[{"x": 0, "y": 3}, {"x": 0, "y": 1}]])"}}),
         "rule 13: connect item 1: link end on the hole (0, 1)"},
        {"placed_pig", catalogueLevelWith({{"obstruct", R"([[{"type": 6, "count": 0}, {"x": 1, "y": 1}]])"}}),
         "rule 14: obstruct item 1: placed pig, but pig never spawns"},
        {"pig_target", catalogueLevelWith({{"target", "[[6, 5]]"}}),
         "rule 14: target item 1: pig target, but pig never spawns"},
        {"cabbage_target", catalogueLevelWith({{"target", "[[2, 5], [8, 3]]"},
                                               {"obstruct", R"([[{"type": 8, "count": 1}, {"x": 1, "y": 1}],
                                                               [{"type": 8, "count": 2}, {"x": 2, "y": 1}]])"}}),
         "rule 15: target item 2: cabbage target 3, but obstruct places cabbage on 2 cells"},
        {"web_target", catalogueLevelWith({{"target", "[[13, 1]]"},
                                           {"ground", R"([[{"type": 13, "count": 2}, {"x": 1, "y": 1}],
                                                         [{"type": 13, "count": 1}, {"x": 2, "y": 1}]])"}}),
         "rule 15: target item 1: spidernetwhite target 1, but ground places spidernetwhite on 2 cells"},
        {"exits_without_carrots", catalogueLevelWith({{"box", R"([{"x": 2, "y": 0}])"}}),
         "rule 16: box: 1 exit without a carrot target"},
        {"carrots_above_target",
         catalogueLevelWith({{"target", carrotTarget},
                             {"box", R"([{"x": 2, "y": 0}])"},
                             {"obstruct", R"([[{"type": 15, "count": 1}, {"x": 1, "y": 3}],
                                             [{"type": 15, "count": 1}, {"x": 3, "y": 3}]])"}}),
         "rule 16: obstruct: 2 carrots placed, more than the carrot target 1"},
        {"exit_above_bottom", catalogueLevelWith({{"target", carrotTarget}, {"box", R"([{"x": 2, "y": 1}])"}}),
         "rule 17: box item 1: exit (2, 1) is not the lowest open cell of column 2, (2, 0)"},
        {"exit_above_hole_passes_not",
         catalogueLevelWith({{"target", carrotTarget},
                             {"stone", R"([{"x": 2, "y": 0}])"},
                             {"box", R"([{"x": 2, "y": 2}])"}}),
         "rule 17: box item 1: exit (2, 2) is not the lowest open cell of column 2, (2, 1)"},
        {"two_exits_in_a_column",
         catalogueLevelWith({{"target", carrotTarget}, {"box", R"([{"x": 2, "y": 0}, {"x": 2, "y": 1}])"}}),
         "rule 17: box item 2: column 2 already has its exit in box item 1"},
        {"entry_in_the_open", catalogueLevelWith({{"fall", R"([{"x": 2, "y": 1}])"}}),
         "rule 18: fall item 1: entry cell (2, 1) is neither in the top row nor below a hole"},
        {"link_to_neighbour", catalogueLevelWith({{"connect", R"([[{"x": 0, "y": 3}, {"x": 0, "y": 2}]])"}}),
         "rule 19: connect item 1: link (0, 3) -> (0, 2) joins neighbours; a link is a portal between cells apart"},
        {"conveyor_open_end", catalogueLevelWith({{"ground", R"([[{"type": 23, "count": 1}, {"x": 0, "y": 0}]])"}}),
         "rule 20: ground item 1: conveyor cell (0, 0) passes to (1, 0), which is no conveyor cell"},
        {"conveyor_into_one_cell",
         catalogueLevelWith({{"ground", R"([[{"type": 23, "count": 1}, {"x": 0, "y": 0}],
                                           [{"type": 23, "count": 0}, {"x": 1, "y": 0}],
                                           [{"type": 23, "count": 1}, {"x": 2, "y": 0}]])"}}),
         "rule 20: ground item 3: conveyor cell (2, 0) passes to (1, 0), as ground item 1 does"},
        {"conveyor_to_itself", catalogueLevelWith({{"ground", R"([[{"type": 23, "count": 0}, {"x": 0, "y": 0}]])"}}),
         "rule 20: ground item 1: conveyor cell (0, 0) passes its content to itself"},
        {"fence_on_top", catalogueLevelWith({{"ground", R"([[{"type": 22, "count": 3}, {"x": 1, "y": 1}]])"}}),
         "rule 21: ground item 1: fence on side 3 of (1, 1); fences stand on the bottom (1) or left (4) edge"},
        {"fence_on_border", catalogueLevelWith({{"ground", R"([[{"type": 22, "count": 4}, {"x": 0, "y": 1}]])"}}),
         "rule 21: ground item 1: fence on side 4 of (0, 1) stands on the board's border"},
        {"rat_two_hits", catalogueLevelWith({{"obstruct", R"([[{"type": 14, "count": 2}, {"x": 1, "y": 1}]])"}}),
         "rule 22: obstruct item 1: rat/2; rat takes 1 or 3 hits"},
        {"cabbage_five_hits", catalogueLevelWith({{"obstruct", R"([[{"type": 8, "count": 5}, {"x": 1, "y": 1}]])"}}),
         "rule 22: obstruct item 1: cabbage/5; cabbage takes 1 to 4 hits"},
        {"placed_super", catalogueLevelWith({{"obstruct", R"([[{"type": 2, "count": 4}, {"x": 1, "y": 1}]])"}}),
         "rule 22: obstruct item 1: dog/4; a placed animal is plain (0) or a line or cross special (1 to 3)"},
        {"placed_cat_stone", catalogueLevelWith({{"obstruct", R"([[{"type": 31, "count": 1}, {"x": 1, "y": 1}]])"}}),
         "rule 22: obstruct item 1: catstone is placed in no catalogue level"},
        {"tournament_without_water", test::CATALOGUE_LEVEL,
         "rule 23: ground: a tournament board needs a water source, a channel and a pool", "levelConfig_1002.json"},
        {"channel_short_of_the_pool", withWater(""),
         "rule 23: ground item 5: the water channel ends at (2, 2), not beside the pool"},
        {"channel_branches", withWater(std::string(BESIDE_POOL) + R"(, [{"type": 25, "count": 1}, {"x": 1, "y": 2}])"),
         "rule 23: ground item 3: the water channel branches at (1, 3)"},
        {"water_off_the_channel",
         withWater(std::string(BESIDE_POOL) + R"(, [{"type": 25, "count": 1}, {"x": 0, "y": 0}])"),
         "rule 23: ground item 7: water cell (0, 0) lies off the channel"},
        {"two_sources", withWater(std::string(BESIDE_POOL) + R"(, [{"type": 25, "count": 2}, {"x": 4, "y": 3}])"),
         "rule 23: ground: 2 water sources (water/2); a board has exactly one"},
        {"piece_in_the_pool",
         withWater(BESIDE_POOL, "obstruct", R"([[{"type": 27, "count": 1}, {"x": 4, "y": 1}]])"),
         "rule 23: ground item 1: pool cell (4, 1) holds an initial content"},
        // What every board of a run shares.
        {"tournament_width_8", test::tournamentLevelWith({{"width", "8"}}),
         "rule 26: width: width 8; every tournament board is 9 x 9", "levelConfig_1001.json"},
        {"tournament_height_10", test::tournamentLevelWith({{"height", "10"}}),
         "rule 26: height: height 10; every tournament board is 9 x 9", "levelConfig_1004.json"},
        {"tournament_moves", test::tournamentLevelWith({{"move", "30"}}),
         "rule 26: move: move 30; every tournament board has 28 moves", "levelConfig_1002.json"},
        {"tournament_fish_count", test::tournamentLevelWith({{"target", "[[24, 3]]"}}),
         "rule 26: target: targets fish x 3; every tournament board has the one target fish x 1",
         "levelConfig_1003.json"},
        {"tournament_second_target", test::tournamentLevelWith({{"target", "[[24, 1], [2, 5]]"}}),
         "rule 26: target: targets fish x 1, dog x 5; every tournament board has the one target fish x 1",
         "levelConfig_1007.json"},
        {"tournament_stars", test::tournamentLevelWith({{"starScore", "[1500, 7800, 26000]"}}),
         "rule 26: starScore: star scores 1500 / 7800 / 26000; every tournament board has 1500 / 7800 / 25000",
         "levelConfig_1005.json"},
        {"tournament_spawn_order",
         test::tournamentLevelWith({{"fallTypeAndProp", "[[2, 20], [3, 20], [4, 20], [5, 20], [6, 20]]"}}),
         "rule 26: fallTypeAndProp: spawn dog 20, ox 20, rabbit 20, duck 20, pig 20; every tournament board "
         "spawns ox 20, rabbit 20, duck 20, dog 20, pig 20",
         "levelConfig_1006.json"},
        {"tournament_spawn_percents",
         test::tournamentLevelWith({{"fallTypeAndProp", "[[3, 30], [4, 10], [5, 20], [2, 20], [6, 20]]"}}),
         "rule 26: fallTypeAndProp: spawn ox 30, rabbit 10, duck 20, dog 20, pig 20; every tournament board "
         "spawns ox 20, rabbit 20, duck 20, dog 20, pig 20",
         "levelConfig_1002.json"},
        {"tournament_hole", test::tournamentLevelWith({{"stone", R"([{"x": 8, "y": 8}])"}}),
         "rule 26: stone: 1 hole; a tournament board has none", "levelConfig_1001.json"},
        {"tournament_entry_cells", test::tournamentLevelWith({{"fall", R"([{"x": 7, "y": 8}, {"x": 8, "y": 8}])"}}),
         "rule 26: fall: 2 entry cells; a tournament board has none", "levelConfig_1001.json"},
        {"tournament_link", test::tournamentLevelWith({{"connect", R"([[{"x": 8, "y": 8}, {"x": 8, "y": 0}]])"}}),
         "rule 26: connect: 1 link; a tournament board has none", "levelConfig_1001.json"},
        {"tournament_exit", test::tournamentLevelWith({{"box", R"([{"x": 8, "y": 0}])"}}),
         "rule 26: box: 1 exit; a tournament board has none", "levelConfig_1001.json"},
        // What a run's boards hold.
        {"tournament_plain_animal",
         test::tournamentLevelWith({{"obstruct", R"([[{"type": 3, "count": 0}, {"x": 4, "y": 4}],
                                                   [{"type": 5, "count": 2}, {"x": 5, "y": 4}]])"}}),
         "rule 26: obstruct item 1: ox/0; a tournament board places only line or cross specials (1 to 3)",
         "levelConfig_1002.json"},
        {"tournament_three_specials",
         test::tournamentLevelWith(
             {{"obstruct", tournamentPieces(R"(, [{"type": 2, "count": 3}, {"x": 7, "y": 4}])").c_str()}}),
         "rule 26: obstruct: 3 placed animals; board 1002 has 2 line or cross specials", "levelConfig_1002.json"},
        {"tournament_one_special",
         test::tournamentLevelWith({{"obstruct", R"([[{"type": 3, "count": 1}, {"x": 4, "y": 4}]])"}}),
         "rule 26: obstruct: 1 placed animal; board 1004 has 2 line or cross specials", "levelConfig_1004.json"},
        {"tournament_1006_with_two", test::tournamentLevel(),
         "rule 26: obstruct: 2 placed animals; board 1006 has 6 line or cross specials", "levelConfig_1006.json"},
        {"tournament_six_on_1005", test::tournamentLevelWith({{"obstruct", SIX_SPECIALS}}),
         "rule 26: obstruct: 6 placed animals; board 1005 has 2 line or cross specials", "levelConfig_1005.json"},
        {"grass_on_1002", test::tournamentLevelWith({{"obstruct", tournamentPieces(GRASS).c_str()}}),
         "rule 26: obstruct item 4: grass on board 1002; grass stands only on boards 1003 to 1007",
         "levelConfig_1002.json"},
        {"rats_on_1006", test::tournamentLevelWith({{"obstruct", tournamentPieces(RATS).c_str()}}),
         "rule 26: obstruct item 4: rat on board 1006; rats stand only on board 1005", "levelConfig_1006.json"},
        // Water faults on a run's board; the reader already refuses these.
        {"second_pool",
         test::tournamentLevelWith(
             {{"ground", tournamentWater(R"(, [{"type": 26, "count": 1}, {"x": 6, "y": 6}])").c_str()}}),
         "format: ground item 9: a second pool; a board has at most one", "levelConfig_1003.json"},
        {"pool_off_the_board",
         test::tournamentLevelWith({{"ground", R"([[{"type": 26, "count": 1}, {"x": 8, "y": 0}],
                                                  [{"type": 25, "count": 2}, {"x": 8, "y": 2}]])"}}),
         "rule 7: ground item 1: pool cell (9, 0) lies off the board", "levelConfig_1003.json"},
        {"three_placed_dogs", catalogueLevelWith({{"obstruct", dogRow}}),
         "rule 24: obstruct: 3 placed dog stand in a row from (0, 1)"},
        // Every cell placed, and no swap on a 2 x 2 board can make a line.
        {"placed_without_a_swap",
         catalogueLevelWith({{"width", "2"}, {"height", "2"},
                             {"obstruct", R"([[{"type": 2, "count": 0}, {"x": 0, "y": 0}],
                                             [{"type": 3, "count": 0}, {"x": 1, "y": 0}],
                                             [{"type": 4, "count": 0}, {"x": 0, "y": 1}],
                                             [{"type": 5, "count": 0}, {"x": 1, "y": 1}]])"}}),
         "rule 25: obstruct: every cell is placed and no swap makes a line of three"},
    };
    // The codes before the messages differ by origin: a second pool is reported under "format", a
    // pool reaching past the edge under rule 7, and neither under the water rule 23. Where two
    // items clash, the later one is named and the earlier one quoted, as in
    // conveyor_into_one_cell, where items 1 and 3 both lead to (1, 0) and item 3 gets the message.
    return c;
}

// Compares wording as well as detection, so a changed message in the checker has to be changed in
// the table too. The cases do not stop one another: a failed expectation is recorded and the loop
// goes on, which shows every outdated message in one run.
TEST(CatalogueRules, EachBrokenLevelIsNamedWithItsRuleAndItem) {
    LevelChecker checker(true, nullptr);
    for (const auto& c : brokenCases()) {
        auto report = checker.checkText(c.level, c.file);
        // The file name is put in front here, so the table's messages start at the rule code and
        // the name cannot disagree with the file the case was checked as.
        std::string expected = c.file + ": " + c.message;
        std::string all = joined(report.problems);
        // Looks for the expected line among all the problems, because a level may break more than
        // one rule. The base level checked as board 1002 lacks water but is also 5 x 4 instead of
        // 9 x 9, and rats_on_1006 has two specials where that board has six. The newline after the
        // message stops a longer one from matching: "more than 3" is not found in "more than 30".
        EXPECT_NE(all.find(expected + "\n"), std::string::npos) << c.name << ": " << expected << "\ngot:\n" << all;
    }
}

// The catalogue's rules hold only numbered level files, and only when asked.
TEST(CatalogueRules, ApplyToNumberedLevelsInCatalogueMode) {
    // The same text is used for every row, so the outcome depends only on the file name and the
    // flag. Its one change is mode 1, which breaks rule 9 but is accepted by the checks that run
    // without the catalogue's rules, as the row with the flag off shows.
    std::string timed = catalogueLevelWith({{"mode", "1"}});
    struct Case {
        bool catalogue;
        const char* file;
        // True means the timed level passes, that is, the mode rule was not applied to this name.
        bool ok;
    };
    // The rows mark where the rules begin and end. A folder before the name makes no difference.
    // Board 1007 is held to them and 1008 is not; 150 is and 196 is not. The number must be
    // written plainly: 012 is not read as 12, and a word before the digits, as in draft16, takes
    // the file out of the set, with guide16 as the exception.
    const Case cases[] = {
        {true, "levelConfig_12.json", false},
        {true, "data/src/levelConfig_12.json", false},
        {false, "levelConfig_12.json", true},
        {true, "levelConfig_1007.json", false},
        // Holiday boards and the later isles hold their own sets.
        {true, "levelConfig_2001.json", false},
        {true, "levelConfig_150.json", false},
        {true, "levelConfig_196.json", true},
        {true, "levelConfig_1008.json", true},
        // A tutorial board keeps its own needs (mode 2 among them), not the catalogue's.
        {true, "levelConfig_guide16.json", false},
        {true, "levelConfig_draft16.json", true},
        {true, "levelConfig_012.json", true},
        {true, "other.json", true},
    };
    for (const auto& c : cases) {
        // The flag is given to the constructor, so this test needs a new checker for each row,
        // where the tests above share one.
        LevelChecker checker(c.catalogue, nullptr);
        // Only pass or fail is compared here, not which rule was broken, so a row expecting false
        // is met by any problem at all.
        EXPECT_EQ(checker.checkText(timed, c.file).ok(), c.ok) << c.file << " catalogue " << c.catalogue;
    }
}

}  // namespace
}  // namespace vex
