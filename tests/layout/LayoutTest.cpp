// Every screen the driver reaches, in the built game headless on the default
// 540x960 frame: each row's script leads to one screen, whose dump is held to
// the layout rules of LayoutCheck.h. Rows marked `server` run beside the
// local game server in this process (friends, mail, sign-in, tournament).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "ServerOptions.h"
#include "layout/LayoutCheck.h"
#include "support/DumpedBoard.h"
#include "support/ProgramRun.h"
#include "support/ShippedData.h"
#include "support/SmallLevel.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

// The device clock of every run: a Monday noon, so the tournament week has begun.
constexpr long long CLOCK = 1767614400;  // 2026-01-05 12:00 UTC

constexpr const char* INTO_MAP = "wait 4\ntap_tag 2\nwait 2.5\n";
constexpr const char* LEVEL_16 = "user curLevel 16\nlevel 16\nwait 0.5\ntap 10 10\nsettle\n";
constexpr const char* TOURNAMENT_BOARD = "user curLevel 16\nlevel 1001\nwait 0.5\ntap 10 10\nsettle\n";
// A tournament run's first board, its tutorial closed.
constexpr const char* RUN_STARTED = "level 1001\nwait 0.5\ntap 10 10\n";
// The tournament screens' texts are at least 11 points.
constexpr double kReadable = 11;

// The board a row plays: the shipped ones; level 1 with one move; a
// tournament board 1001 with one move and no water, whose run ends at once;
// one whose water stands next to the pool, which fills at once and brings
// the run's next board in.
enum class Board { Shipped, OneMove, TournamentOneMove, TournamentPool };

// The knob of an on/off switch slides over the switch's own "OFF   ON".
const std::vector<std::string> kSwitchText = {"label under a control: MyLabel -1 \"OFF   ON\""};
// The main frame's icon columns overlap by 10 and 15 artwork units by design.
constexpr double kColumnOverlap = 7.5;


struct Screen {
    const char* name;
    std::string script;
    bool server = false;
    Board board = Board::Shipped;
    double stacked = 0;
    std::vector<std::string> artPending = {};
    std::vector<std::string> owed = {};
    double minText = 0;  // the smallest font size shown, in points; 0: any
    std::vector<std::string> byDesign = {};  // faults of a look meant so, neither failed nor reported
    std::string shows = "";  // a node type the screen must show, so that the row checks what it names
};

bool showsType(const nlohmann::json& n, const std::string& type) {
    if (!n.is_object() || !n.value("visible", false)) return false;
    if (n.value("type", "") == type) return true;
    for (const nlohmann::json& c : n["children"])
        if (showsType(c, type)) return true;
    return false;
}
void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }

// With the server the launch waits for it in real time: `start_dialog` waits
// for the game to start, then the dialog and its offer are closed. The daily
// sign-in opens by itself over the main frame; a popup of the main frame is
// reached once it is closed.
constexpr const char* STARTED = "start_dialog 1\nwait 1\nback\nwait 0.5\nback\nwait 0.5\n";

std::string mainFramePopup(int tag) { return std::string(INTO_MAP) + "tap_tag " + std::to_string(tag) + "\nwait 1.5\n"; }
std::string serverPopup(int tag) {
    return std::string(STARTED) + INTO_MAP + "back\nwait 1\ntap_tag " + std::to_string(tag) + "\nwait 1.5\n";
}

const Screen kScreens[] = {
    {"launch", "frames 5\n"},
    {"loading", "wait 1\n"},
    {"main_frame_and_map", INTO_MAP, false, Board::Shipped, kColumnOverlap},
    {"map_of_isle_4", std::string("user curLevel 50\n") + INTO_MAP, false, Board::Shipped, kColumnOverlap},
    {"energy", mainFramePopup(1)},
    {"diamond_shop", mainFramePopup(2)},
    {"coin_shop", mainFramePopup(3)},
    {"settings", mainFramePopup(4), false, Board::Shipped, 0, {}, {}, 0, kSwitchText},
    {"edit_profile", mainFramePopup(4) + "tap_text 编辑\nwait 1\n"},
    {"sign_in", mainFramePopup(7)},
    {"starter_tasks", mainFramePopup(11)},
    {"newcomer_pack", mainFramePopup(12)},
    {"diamond_pack", mainFramePopup(13)},
    {"start_dialog_offer", "start_dialog 1\nwait 1.5\n"},
    {"start_dialog", "start_dialog 1\nwait 1.5\nback\nwait 1\n"},
    {"start_dialog_boosts", "user curLevel 16\nstart_dialog 16\nwait 1.5\nback\nwait 1\n"},
    {"boost_help", std::string(LEVEL_16) + "tap 26 31\nwait 1\n"},
    {"tutorial", "level 1\nwait 1.5\n"},
    {"level", LEVEL_16},
    {"pause", std::string(LEVEL_16) + "back\nwait 1\n", false, Board::Shipped, 0, {}, {}, 0, kSwitchText},
    {"quit", std::string(LEVEL_16) + "back\nwait 1\ntap_tag 3\nwait 1\n"},
    {"tournament_board", TOURNAMENT_BOARD},
    {"out_of_moves_offer", "user diamond 100\nlevel 1\nwait 0.5\ntap 10 10\nsettle\nSWAP\nsettle\nwait 1\n",
     false, Board::OneMove},
    {"lost_result",
     "user diamond 100\nlevel 1\nwait 0.5\ntap 10 10\nsettle\nSWAP\nsettle\nwait 1\ntap_tag 1\nwait 1.5\n", false,
     Board::OneMove},
    {"won_result", "FILE levels/level30_win.txt\nwait 1\n"},
    {"friends", serverPopup(9), true, Board::Shipped, kColumnOverlap},
    {"mailbox", serverPopup(6), true, Board::Shipped, kColumnOverlap},
    {"sign_in_by_itself", std::string(STARTED) + INTO_MAP + "wait 2\n", true, Board::Shipped, kColumnOverlap},
    // The tournament opens once the server has given the week: a while on a busy machine.
    {.name = "tournament",
     .script = std::string("user curLevel 16\n") + STARTED + INTO_MAP + "back\nwait 1\ntap_tag 8\nwait 4\n",
     .server = true,
     .minText = kReadable,
     .shows = "layerDungeons"},
    {.name = "tournament_help",
     .script = std::string("user curLevel 16\n") + STARTED + INTO_MAP + "back\nwait 1\ntap_tag 8\nwait 4\ntap_tag 3\nwait 1\n",
     .server = true,
     .minText = kReadable,
     .shows = "layerDunDes"},
    {.name = "tournament_out_of_chances",
     .script = std::string("user curLevel 16\n") + STARTED + INTO_MAP + "back\nwait 1\ntap_tag 8\nwait 4\ntap_tag 1\nwait 1.5\n",
     .server = true,
     .minText = kReadable,
     .shows = "layerDunPop"},
    // The out-of-moves offer declined, the run ends and its result comes in.
    {.name = "tournament_run_result",
     .script = std::string("user curLevel 16\nuser diamond 100\n") + RUN_STARTED +
               "settle\nSWAP\nsettle\nwait 1\ntap_tag 1\nwait 7\n",
     .board = Board::TournamentOneMove,
     .shows = "layerAdventureEnd"},
    // The pool road, the fish bonus, then the next board slides in under the overlay.
    {.name = "tournament_board_change",
     .script = std::string("user curLevel 16\n") + RUN_STARTED + "wait 10.75\n",
     .board = Board::TournamentPool,
     .shows = "layerBackClip"},
};

class LayoutTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        dir = testfiles::scratchDir("vex_layout_");
        testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
    }
    void TearDown() override {
        if (server) server->stop();
        fs::remove_all(dir);
    }

    void startServer() {
        ServerOptions options;
        options.dbPath = ":memory:";
        options.players = 8;
        options.welcome = 3;
        server = std::make_unique<GameServer>(options);
        ASSERT_TRUE(server->ok()) << server->error();
        server->setClock([] { return CLOCK; });
        const int port = server->start(0);
        ASSERT_GT(port, 0) << server->listenError();
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        std::ofstream(dir / "settings.json") << nlohmann::json{
            {"server", {{"service_prefix", base + "/quarlin/service/"}, {"download_prefix", base + "/quarlin/res/vex/"}}},
            {"network", {{"available", true}}}};
    }
    // Beside the server the run goes offscreen, whose frames keep closer to
    // the server's real time than headless ones.
    int run(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        const std::string config = server ? "--offscreen --config settings.json " : "--headless ";
        fs::remove_all(dir / "w");
        return testfiles::runIn(dir, VEXARO_BIN,
                                "--writable '" + (dir / "w").string() + "' --data '" +
                                    (dir / "data").string() + "' " + config + "--seed 7 --clock " +
                                    std::to_string(CLOCK) + " --script script.txt",
                                // The GL driver keeps memory until it is unloaded at exit.
                                server ? "LSAN_OPTIONS=\"${LSAN_OPTIONS:-}:detect_leaks=0\"" : "");
    }
    std::string errors() { return testfiles::readFile(dir / "err.txt"); }
    // The script with its placeholders filled: FILE takes a committed script,
    // SWAP the first matching swap of the board it has reached.
    std::string script(std::string text) {
        if (text.rfind("FILE ", 0) == 0) {
            const size_t end = text.find('\n');
            const std::string file = text.substr(5, end - 5);
            text = testfiles::readFile(fs::path(VEX_SCRIPTS_DIR) / file) + text.substr(end + 1);
        }
        const size_t at = text.find("SWAP\n");
        if (at != std::string::npos) {
            const std::string before = text.substr(0, at);
            EXPECT_EQ(run(before + "dump board.json\n"), 0) << errors();
            const nlohmann::json d = testfiles::readJson(dir / "board.json");
            DumpedSwap m;
            EXPECT_TRUE(d.contains("board") && findMatchingSwap(dumpedTypes(d["board"]), m)) << "no swap to play";
            text = before + "swap " + std::to_string(m.x1) + " " + std::to_string(m.y1) + " " + std::to_string(m.x2) +
                   " " + std::to_string(m.y2) + "\n" + text.substr(at + 5);
        }
        return text;
    }

    fs::path dir;
    std::unique_ptr<GameServer> server;
};

TEST_P(LayoutTest, NoLabelPastItsHolderNoControlOffTheScreenNoControlsOverlap) {
    const Screen& s = GetParam();
    if (s.board == Board::OneMove)
        std::ofstream(dir / "data/src/levelConfig_1.json")
            << testfiles::smallLevel({{"move", 1}, {"target", {1, {{1, 60}}}}}).dump();
    if (s.board == Board::TournamentOneMove)
        std::ofstream(dir / "data/src/levelConfig_1001.json")
            << testfiles::smallLevel({{"move", 1}, {"target", {1, {{24, 1}}}}}).dump();
    // The pool's corner cell and, beside the pool, a cell that holds water.
    if (s.board == Board::TournamentPool)
        std::ofstream(dir / "data/src/levelConfig_1001.json")
            << testfiles::smallLevel({{"target", {1, {{24, 1}}}},
                                      {"ground", {2,
                                                  {{{{"type", 26}, {"count", 1}}, {{"x", 0}, {"y", 0}}},
                                                   {{{"type", 25}, {"count", 2}}, {{"x", 2}, {"y", 0}}}}}}})
                   .dump();
    if (s.server) startServer();
    const std::string text = script(s.script);
    ASSERT_EQ(run(text + "dump screen.json\n"), 0) << errors();
    const nlohmann::json dump = testfiles::readJson(dir / "screen.json");
    ASSERT_TRUE(dump.is_object());
    if (!s.shows.empty()) {
        ASSERT_TRUE(showsType(dump["scene"], s.shows)) << s.name << " does not show " << s.shows;
    }
    auto marked = [](const std::string& fault, const std::vector<std::string>& marks) {
        for (const std::string& mark : marks)
            if (fault.find(mark) != std::string::npos) return true;
        return false;
    };
    std::string all, art, owed;
    for (const std::string& f : LayoutCheck::faults(dump, s.stacked, s.minText))
        if (!marked(f, s.byDesign)) (marked(f, s.artPending) ? art : marked(f, s.owed) ? owed : all) += "\n  " + f;
    EXPECT_TRUE(all.empty()) << s.name << ":" << all;
    if (!art.empty()) std::printf("%s, owed to pictures being redrawn:%s\n", s.name, art.c_str());
    if (!owed.empty()) std::printf("%s, not mended yet:%s\n", s.name, owed.c_str());
}


INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex::test
