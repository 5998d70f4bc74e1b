// The end of a level driven through the built game headless: a won level to
// its result screen and back to the main frame with the record saved, and a
// level out of moves bought on or given up. Input is asserted back on in
// every state that waits for the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "support/DumpedBoard.h"
#include "support/ProgramRun.h"
#include "support/ShippedData.h"
#include "support/SmallLevel.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

// Tags the screens use.
constexpr int RESULT = 1015;
constexpr int END_BUY = 1014;
constexpr int MAIN_FRAME = 1010;
constexpr int CURTAIN = 1008;

// Each test works in its own scratch folder, which holds the copied data, the script's dumps,
// err.txt and the game's saved state under "w". Every run is a separate start of the game, so what
// one run saved reaches the next unless "w" is removed in between.
class LevelEndFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_level_end_flow_");
        testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Level 1 as a small board of four animals.
    void writeLevel(int moves, int target, int count) {
        // Lists in the level format carry their length first: one target, given as a type and a
        // count, and three star scores.
        const nlohmann::json d = testfiles::smallLevel(
            {{"move", moves}, {"target", {1, {{target, count}}}}, {"starScore", {3, {100, 200, 300}}}});
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a run can read it. It replaces level 1 in the scratch copy only.
        std::ofstream(dir / "data/src/levelConfig_1.json") << d.dump();
    }
    int run(const std::string& script) {
        return testfiles::runHeadless(dir, VEXARO_BIN, script);
    }
    nlohmann::json dump(const std::string& name) { return testfiles::readJson(dir / name); }
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }

    // The first node in the scene with the tag, or null.
    static const nlohmann::json* find(const nlohmann::json& node, int tag) {
        // Depth first, the node before its children. A node without a tag reads as 0, so 0 is no
        // use as a search tag. The pointer returned leads into the JSON passed in, which is why
        // callers keep the whole dump in a named variable while they use it.
        if (node.is_object() && node.value("tag", 0) == tag) return &node;
        if (node.is_object() && node.contains("children"))
            for (const auto& c : node["children"])
                if (const nlohmann::json* hit = find(c, tag)) return hit;
        return nullptr;
    }
    static std::string swapLine(const nlohmann::json& board) {
        DumpedSwap m;
        // A board without a matching swap gives "", which playUntil takes as a failure.
        if (!findMatchingSwap(dumpedTypes(board), m)) return "";
        return "swap " + std::to_string(m.x1) + " " + std::to_string(m.y1) + " " + std::to_string(m.x2) + " " +
               std::to_string(m.y2) + "\n";
    }
    // Swaps level 1 until one of the tags shows; the script so far, or "".
    std::string playUntil(int tag, int maxSwaps = 12) {
        // Every pass starts the game anew and replays the whole script with one more swap at its
        // end. This works only because the same script leads to the same board each time.
        std::string script = "level 1\nwait 0.5\ntap 10 10\nsettle\n";
        // The tag is looked for before the first swap and after each one, so maxSwaps of 1 means
        // two runs: one with no swap and one with a single swap.
        for (int i = 0; i <= maxSwaps; ++i) {
            // A win saved by an earlier pass would otherwise change the start of this one.
            fs::remove_all(dir / "w");
            // The short wait and the dump are not part of the script returned, so a caller carries
            // on from the moment the last settle ended.
            if (run(script + "wait 0.2\ndump d.json\n") != 0) return "";
            nlohmann::json d = dump("d.json");
            if (find(d["scene"], tag)) return script;
            if (!d.contains("board")) return "";
            const std::string swap = swapLine(d["board"]);
            if (swap.empty()) return "";
            script += swap + "settle\n";
        }
        return "";
    }
    fs::path dir;
};

TEST_F(LevelEndFlowTest, AWonLevelToItsResultAndBackWithTheRecordSaved) {
    // Ten moves for three pieces of type 1, so a few swaps are enough to win.
    writeLevel(10, 1, 3);
    const std::string played = playUntil(RESULT);
    ASSERT_FALSE(played.empty()) << errors();
    fs::remove_all(dir / "w");
    // The first dump follows the settle directly and catches the screen while it still enters; the
    // second comes a second later, when it waits for a choice.
    ASSERT_EQ(run(played + "dump entering.json\nwait 1\ndump result.json\ntap_tag 32\nwait 1\ndump map.json\n"), 0)
        << errors();

    const nlohmann::json enteringDump = dump("entering.json");
    const nlohmann::json* entering = find(enteringDump["scene"], RESULT);
    ASSERT_NE(entering, nullptr);
    EXPECT_FALSE((*entering)["input"].get<bool>()) << "input is off during the entrance";

    nlohmann::json result = dump("result.json");
    const nlohmann::json* screen = find(result["scene"], RESULT);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE((*screen)["won"].get<bool>());
    const int stars = (*screen)["stars"].get<int>();
    EXPECT_GE(stars, 1);
    EXPECT_TRUE((*screen)["input"].get<bool>()) << "input is back on while the screen waits for a choice";
    EXPECT_EQ(result["user"]["curLevel"], 2) << "the next level opened";
    EXPECT_TRUE((*screen)["mapFlags"]["unlockAnimation"].get<bool>());

    nlohmann::json map = dump("map.json");
    EXPECT_NE(find(map["scene"], MAIN_FRAME), nullptr) << "back on the main frame";
    EXPECT_EQ(find(map["scene"], RESULT), nullptr);
    EXPECT_EQ(find(map["scene"], CURTAIN), nullptr) << "no curtain left";

    // A new start reads the saved record.
    ASSERT_EQ(run("level 1\nwait 0.2\ndump again.json\n"), 0) << errors();
    nlohmann::json again = dump("again.json");
    EXPECT_EQ(again["user"]["curLevel"], 2);
    EXPECT_EQ(again["user"]["totalStar"], stars);
    // Indexed by the stars won: two stars pay 150.
    const int coins[] = {0, 50, 150, 300};
    EXPECT_EQ((*screen)["coinsPaid"], coins[stars]);
    EXPECT_EQ(again["user"]["coin"], result["user"]["coin"]) << "the coins paid are in the file";
    EXPECT_EQ(again["user"]["heart"], result["user"]["heart"]);
}

TEST_F(LevelEndFlowTest, ALevelOutOfMovesBoughtOnOrGivenUp) {
    struct Case {
        const char* name;
        int diamonds;
        // Driver lines that start from the open offer; tag 2 buys and tag 1 gives up.
        const char* choice;
        int diamondsAfter;
        bool playsOn;
    } cases[] = {
        {"bought with exactly the price", 100, "tap_tag 2\nwait 1\n", 0, true},
        // The diamond pack comes at once, and again at a buy tap.
        {"too few diamonds, then given up", 99,
         "back\nwait 1\ntap_tag 2\nwait 1\nback\nwait 1\ntap_tag 1\nwait 1.5\n", 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One move against 60 pieces: the first swap uses up the level, and playUntil needs no
        // more than that one.
        writeLevel(1, 1, 60);
        const std::string played = playUntil(END_BUY, 1);
        ASSERT_FALSE(played.empty()) << errors();
        fs::remove_all(dir / "w");
        // The diamonds are set ahead of the level's own lines, so the offer already finds them
        // when it opens.
        const std::string user = "user diamond " + std::to_string(c.diamonds) + "\n";
        ASSERT_EQ(run(user + played + "wait 1\ndump offer.json\n" + c.choice + "dump after.json\n"), 0) << errors();

        const nlohmann::json offerDump = dump("offer.json");
        const nlohmann::json* offer = find(offerDump["scene"], END_BUY);
        ASSERT_NE(offer, nullptr);
        EXPECT_TRUE((*offer)["input"].get<bool>()) << "the offer waits for the player with input on";
        EXPECT_EQ((*offer)["diamondCost"], 100);
        // The price is 100, so 99 diamonds bring the pack and exactly 100 do not.
        EXPECT_EQ(offerDump.dump().find("layerActivityPoster") != std::string::npos, c.diamonds < 100)
            << "the diamond pack over the offer when diamonds are short";

        nlohmann::json after = dump("after.json");
        EXPECT_EQ(find(after["scene"], END_BUY), nullptr);
        EXPECT_EQ(after["user"]["diamond"], c.diamondsAfter);
        if (c.playsOn) {
            // The single move was spent before the offer, so all five come from the purchase.
            EXPECT_EQ(after["board"]["moves"], 5);
            EXPECT_EQ(after["board"]["state"], "start");
            EXPECT_EQ(after["board"]["screenState"], "start");
            // The purchase is played again from an empty "w", this time with a closing settle; the
            // exit code tells whether the board got there.
            fs::remove_all(dir / "w");
            EXPECT_EQ(run(user + played + "wait 1\n" + c.choice + "settle 5\n"), 0)
                << "the board waits for a swap with input on: " << errors();
        } else {
            const nlohmann::json* result = find(after["scene"], RESULT);
            ASSERT_NE(result, nullptr) << "the lost level's result";
            EXPECT_FALSE((*result)["won"].get<bool>());
            EXPECT_EQ((*result)["stars"], 0);
            EXPECT_TRUE((*result)["input"].get<bool>());
        }
    }
}

}  // namespace
}  // namespace vex::test
