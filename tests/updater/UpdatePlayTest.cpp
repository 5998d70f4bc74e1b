// The game binary against the local game server: an update that changes
// level 1 is pushed, the game takes it at launch, and the level it then
// plays is the pushed one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "GameServer.h"
#include "ServerOptions.h"
#include "UpdatePack.h"
#include "support/DumpedBoard.h"
#include "support/ProgramRun.h"
#include "support/ShippedData.h"
#include "support/TestFiles.h"

namespace vex {
namespace {

namespace fs = std::filesystem;
using test::DumpedSwap;

class UpdatePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vex_update_play_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // The shipped tree, with the test level as level 1.
        testfiles::copyShippedData(fs::path(VEX_DATA_DIR), dir);
        fs::copy_file(fs::path(VEX_TEST_FIXTURES) / "levels/levelConfig_1.json", dir / "data/src/levelConfig_1.json",
                      fs::copy_options::overwrite_existing);
        fs::create_directories(dir / "serve");
        ServerOptions options;
        options.dbPath = ":memory:";
        options.resourceDir = (dir / "serve").string();
        server = std::make_unique<GameServer>(options);
        ASSERT_TRUE(server->ok()) << server->error();
        port = server->start(0);
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        if (server) server->stop();
        fs::remove_all(dir);
    }

    // An update of resource version 36 whose level 1 has `moves` moves.
    void push(int moves) {
        nlohmann::json level =
            nlohmann::json::parse(testfiles::readFile(VEX_TEST_FIXTURES "/levels/levelConfig_1.json"));
        level["move"] = moves;
        fs::create_directories(dir / "update/src");
        std::ofstream(dir / "update/src/levelConfig_1.json") << level.dump();
        UpdatePackOptions options;
        options.sourceDir = (dir / "update").string();
        options.outDir = (dir / "serve").string();
        options.resVersion = 36;
        std::string why;
        ASSERT_EQ(UpdatePack::build(options, &why), "res_36.zip") << why;
    }

    int run(const std::string& script) {
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        // A headless run counts as offline unless the settings say otherwise.
        std::ofstream(dir / "settings.json") << nlohmann::json{
            {"server", {{"service_prefix", base + "/quarlin/service/"}, {"download_prefix", base + "/quarlin/res/vex/"}}},
            {"network", {{"available", true}}}};
        return testfiles::runHeadless(dir, VEXARO_BIN, script, "--config settings.json ");
    }
    nlohmann::json board(const std::string& name) {
        const nlohmann::json dump = testfiles::readJson(dir / name);
        return dump.is_object() ? dump["board"] : nlohmann::json();
    }
    std::string errors() { return testfiles::readFile((dir / "err.txt").string()); }

    fs::path dir;
    std::unique_ptr<GameServer> server;
    int port = 0;
};

TEST_F(UpdatePlayTest, APushedLevelIsTheOneTheGamePlays) {
    ASSERT_EQ(run("level 1\nwait 0.5\ntap 10 10\nsettle\ndump shipped.json\n"), 0) << errors();
    EXPECT_EQ(board("shipped.json")["moves"], 20) << "no update yet: the shipped level";

    push(23);
    // The launch takes the update; the level screen reads the pushed level.
    ASSERT_EQ(run("level 1\nwait 0.5\ntap 10 10\nsettle\ndump start.json\n"), 0) << errors();
    const nlohmann::json start = board("start.json");
    ASSERT_TRUE(start.is_object()) << errors();
    EXPECT_EQ(start["moves"], 23);
    EXPECT_TRUE(fs::exists(dir / "w/.upd/src/levelConfig_1.json")) << "installed into the writable folder";

    // A second launch finds the update installed and plays a matching swap of it.
    DumpedSwap m;
    ASSERT_TRUE(test::findMatchingSwap(test::dumpedTypes(start), m));
    const std::string swap = "swap " + std::to_string(m.x1) + " " + std::to_string(m.y1) + " " + std::to_string(m.x2) +
                             " " + std::to_string(m.y2) + "\n";
    ASSERT_EQ(run("level 1\nwait 0.5\ntap 10 10\nsettle\n" + swap + "settle\ndump after.json\n"), 0) << errors();
    const nlohmann::json after = board("after.json");
    EXPECT_EQ(after["moves"], 22);
    EXPECT_GT(after["score"].get<long long>(), 0);
    EXPECT_EQ(after["state"], "start");
}

}  // namespace
}  // namespace vex
