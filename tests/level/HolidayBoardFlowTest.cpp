// A holiday board played headless from its level file: deer stand in the
// bottom row at the start, climb one row in the first turn, and new deer
// appear when play goes on. A shipped board started by its number plays
// through a stage change to an escape, the deer popup, the offer of more
// moves and its result.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/DumpedBoard.h"
#include "support/ProgramRun.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

class HolidayBoardFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vex_holiday_flow_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Each run starts from a fresh player record (the deer guide shows once).
    int run(const std::string& script) {
        fs::remove_all(dir / "w");
        std::ofstream(dir / "script.txt") << script;
        return testfiles::runIn(dir, VEXARO_BIN,
                                "--headless --writable '" + (dir / "w").string() + "' --data '" + VEX_DATA_DIR +
                                    "' --seed 3 --script script.txt");
    }
    nlohmann::json board(const std::string& name) { return testfiles::readJson(dir / name)["board"]; }
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    static std::map<std::pair<int, int>, int> deerRows(const nlohmann::json& b) {
        std::map<std::pair<int, int>, int> out;
        for (const auto& c : b["cells"])
            if (c.value("deer", false)) out[{c["x"].get<int>(), c["y"].get<int>()}] = c["type"].get<int>();
        return out;
    }
    // The first node of that type in a dumped scene, or null.
    static const nlohmann::json* findType(const nlohmann::json& node, const std::string& type) {
        if (!node.is_object()) return nullptr;
        if (node.value("type", "") == type) return &node;
        if (node.contains("children"))
            for (const auto& c : node["children"])
                if (const nlohmann::json* hit = findType(c, type)) return hit;
        return nullptr;
    }
    // Every text shown under a dumped node.
    static void texts(const nlohmann::json& node, std::vector<std::string>& out) {
        if (!node.is_object()) return;
        if (node.contains("text") && node["text"].is_string()) out.push_back(node["text"]);
        if (node.contains("children"))
            for (const auto& c : node["children"]) texts(c, out);
    }
    // A swap that lines up three, preferring one whose line takes a deer
    // (hunting) or one whose line keeps clear of every deer (letting them
    // climb); "" when the board offers none.
    static std::string swapLine(const nlohmann::json& b, bool hunt) {
        auto t = dumpedTypes(b);
        const auto deer = deerRows(b);
        const int w = static_cast<int>(t.size()), h = static_cast<int>(t[0].size());
        auto animal = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && t[x][y] >= 1 && t[x][y] <= 6; };
        // The cells of the lines through (x, y).
        auto lineCells = [&](int x, int y, std::set<std::pair<int, int>>& cells) {
            if (!animal(x, y)) return;
            const int k = t[x][y];
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                std::vector<std::pair<int, int>> run = {{x, y}};
                for (int i = 1; animal(x - i * dx, y - i * dy) && t[x - i * dx][y - i * dy] == k; ++i)
                    run.push_back({x - i * dx, y - i * dy});
                for (int i = 1; animal(x + i * dx, y + i * dy) && t[x + i * dx][y + i * dy] == k; ++i)
                    run.push_back({x + i * dx, y + i * dy});
                if (run.size() >= 3) cells.insert(run.begin(), run.end());
            }
        };
        std::string any, wanted;
        for (int x = 0; x < w && wanted.empty(); ++x)
            for (int y = 0; y < h && wanted.empty(); ++y)
                for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    const int bx = x + dx, by = y + dy;
                    if (!animal(x, y) || !animal(bx, by)) continue;
                    std::swap(t[x][y], t[bx][by]);
                    std::set<std::pair<int, int>> cells;
                    lineCells(x, y, cells);
                    lineCells(bx, by, cells);
                    std::swap(t[x][y], t[bx][by]);
                    if (cells.empty()) continue;
                    // A deer swapped into a line is the deer of its old cell.
                    bool takesDeer = false;
                    for (auto c : cells) {
                        std::pair<int, int> from = c;
                        if (c == std::pair{x, y}) from = {bx, by};
                        else if (c == std::pair{bx, by}) from = {x, y};
                        takesDeer = takesDeer || deer.count(from) > 0;
                    }
                    const std::string line = "swap " + std::to_string(x) + " " + std::to_string(y) + " " +
                                             std::to_string(bx) + " " + std::to_string(by) + "\n";
                    if (any.empty()) any = line;
                    if (takesDeer == hunt) {
                        wanted = line;
                        break;
                    }
                }
        return wanted.empty() ? any : wanted;
    }
    fs::path dir;
};

TEST_F(HolidayBoardFlowTest, DeerClimbInTheFirstTurnAndNewOnesAppear) {
    // The level opens its tutorial first; a tap closes it.
    const std::string level = "level_file " + std::string(VEX_TEST_FIXTURES) +
                              "/levels/levelConfig_2001.json\nwait 0.5\ntap 10 10\nsettle\n";
    ASSERT_EQ(run(level + "dump start.json\n"), 0) << errors();
    const nlohmann::json start = board("start.json");
    ASSERT_TRUE(start.is_object());
    EXPECT_EQ(start["level"], 2001);
    EXPECT_EQ(start["moves"], 12);
    const auto before = deerRows(start);
    ASSERT_FALSE(before.empty());
    for (const auto& [cell, type] : before) EXPECT_EQ(cell.second, 0) << "deer appear in the bottom row";

    DumpedSwap m;
    ASSERT_TRUE(findMatchingSwap(dumpedTypes(start), m));
    const std::string swap = "swap " + std::to_string(m.x1) + " " + std::to_string(m.y1) + " " + std::to_string(m.x2) +
                             " " + std::to_string(m.y2) + "\n";
    ASSERT_EQ(run(level + swap + "settle\ndump after.json\n"), 0) << errors();
    const nlohmann::json after = board("after.json");
    EXPECT_EQ(after["moves"], 11);
    EXPECT_EQ(after["state"], "start");
    EXPECT_EQ(after["input"], true);
    // Every deer the swap left on the board stands one row higher; new ones are in the bottom row.
    const auto now = deerRows(after);
    int climbed = 0, placed = 0;
    for (const auto& [cell, type] : now) {
        if (cell.second == 0) ++placed;
        if (before.count({cell.first, cell.second - 1})) ++climbed;
    }
    EXPECT_GT(placed, 0);
    EXPECT_GT(climbed, 0);
}

TEST_F(HolidayBoardFlowTest, AShippedBoardPlaysThroughAStageToAnEscapeAndItsResult) {
    // Deer are hunted until the first stage's moves run out; then they are
    // let climb until one escapes.
    std::string script = "level 2001\nwait 0.5\ntap 10 10\nsettle\n";
    ASSERT_EQ(run(script + "dump d.json\n"), 0) << errors();
    nlohmann::json b = board("d.json");
    ASSERT_TRUE(b.is_object());
    EXPECT_EQ(b["level"], 2001);
    EXPECT_EQ(b["levelKind"], 2);
    EXPECT_EQ(b["moves"], 12);
    int stage = 1, swaps = 0;
    std::string escapeRun;
    for (; swaps < 80 && escapeRun.empty(); ++swaps) {
        const int movesBefore = b["moves"].get<int>();
        const std::string swap = swapLine(b, stage == 1);
        ASSERT_FALSE(swap.empty()) << "no swap after " << swaps;
        const int rc = run(script + swap + "settle\ndump d.json\n");
        if (rc == 4) {
            // The board waits for no swap: a deer has run off.
            escapeRun = script + swap + "wait 8\n";
            break;
        }
        ASSERT_EQ(rc, 0) << errors();
        script += swap + "settle\n";
        b = board("d.json");
        ASSERT_TRUE(b.is_object());
        const int moves = b["moves"].get<int>();
        if (moves > movesBefore) {
            // Spent moves: the next stage's moves, its board cleared.
            EXPECT_EQ(movesBefore, 1);
            EXPECT_EQ(moves, 23) << "stage 2 gives 23 moves";
            ++stage;
        } else {
            EXPECT_EQ(moves, movesBefore - 1);
        }
    }
    ASSERT_FALSE(escapeRun.empty()) << "no deer escaped in " << swaps << " swaps";
    EXPECT_GE(stage, 2) << "the escape came in the first stage";

    // The deer popup, closed at its button; the offer of more moves (with
    // the diamond pack over it: the new player has too few diamonds),
    // declined; the result.
    ASSERT_EQ(run(escapeRun + "dump escape.json\ntap_text 确定\nsettle\nwait 1\ndump offer.json\n"
                              "back\nwait 1\ntap_tag 1\nwait 3\ndump result.json\n"),
              0)
        << errors();
    const nlohmann::json escape = testfiles::readJson(dir / "escape.json");
    const nlohmann::json* popup = findType(escape["scene"], "layerDeer");
    ASSERT_NE(popup, nullptr) << "the deer popup after the escape";
    EXPECT_EQ(findType(escape["scene"], "layerEndBuy"), nullptr) << "the offer waits for the popup";
    const nlohmann::json offer = testfiles::readJson(dir / "offer.json");
    EXPECT_EQ(findType(offer["scene"], "layerDeer"), nullptr);
    EXPECT_NE(findType(offer["scene"], "layerEndBuy"), nullptr) << "the offer of more moves";
    const nlohmann::json result = testfiles::readJson(dir / "result.json");
    EXPECT_EQ(findType(result["scene"], "layerEndBuy"), nullptr);
    const nlohmann::json* screen = findType(result["scene"], "layerAdventureEnd");
    ASSERT_NE(screen, nullptr) << "the result of the board";
    const nlohmann::json last = result["board"];
    ASSERT_TRUE(last.is_object());
    const int score = last["score"].get<int>();
    const int stars = score >= 5600 ? 3 : score >= 2500 ? 2 : score >= 100 ? 1 : 0;
    EXPECT_EQ(last["stars"], stars) << "score " << score;
    int hats = -1;
    for (const auto& t : last["targets"])
        if (t.value("type", 0) == 30) hats = t.value("left", -1);
    EXPECT_GT(hats, 0) << last["targets"].dump();
    std::vector<std::string> shown;
    texts(*screen, shown);
    EXPECT_NE(std::find(shown.begin(), shown.end(), std::to_string(hats)), shown.end())
        << "the hats collected are shown";
}

}  // namespace
}  // namespace vex::test
