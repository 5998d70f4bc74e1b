// Against the local game server: an update folder built with the archive
// tool is served with resource.php; the game takes it at launch, hands over
// to its first scene, and its level reader loads the pushed level file.
#include "updater/UpdaterTestEnv.h"

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "ResourceHandler.h"
#include "ServerOptions.h"
#include "UpdatePack.h"
#include "app/AppGlobals.h"
#include "app/CSVFileReader.h"
#include "app/Info/playerInfo.h"
#include "app/MyApp.h"
#include "app/GameManager/AudioUtil.h"
#include "app/MyTool/LevelLibrary.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/scene/Scene.h"
#include "updater/LaunchScene.h"

namespace vex {

namespace {

namespace fs = std::filesystem;

// Runs launches against a real GameServer instead of the base's TestServer. A test calls push() to
// put an archive into the served folder, then launchIntoTheGame() to let a launch pick it up.
// Game, server and client share one process, and the server reads the same temp root that the base
// creates and deletes.
class UpdateFlowTest : public UpdaterTest {
protected:
    void SetUp() override {
        // The base runs first because it creates root and sets its own data folder and service
        // prefixes, and the lines below replace those. In the other order the launch would use the
        // small temp tree and talk to the TestServer.
        UpdaterTest::SetUp();
        // The base's data folder holds a version record and a link to the images. Reaching
        // MainScene needs the full shipped tree, so the data folder is switched and the search
        // paths are rebuilt after it.
        AppLauncher::setDataDir(VEX_DATA_DIR);
        AppLauncher::resetSearchPaths();
        AudioEngine::getInstance()->setBackend(std::make_unique<RecordingAudioBackend>());
        audioUtil().reset();
        ServerOptions options;
        options.dbPath = ":memory:";
        // push() writes its archives here. The folder does not exist yet when the server starts,
        // and stays absent in a test that pushes nothing.
        options.resourceDir = (root / "serve").string();
        game = std::make_unique<GameServer>(options);
        ASSERT_TRUE(game->ok()) << game->error();
        // Port 0 lets the system choose a free port. The number that comes back goes into both
        // prefixes below, so they can be set only after the start.
        port = game->start(0);
        ASSERT_GT(port, 0);
        const std::string base = "http://127.0.0.1:" + std::to_string(port);
        ConfigFile::instance().set("server.service_prefix", base + "/quarlin/service/");
        ConfigFile::instance().set("server.download_prefix", base + "/quarlin/res/vex/");
    }
    // The loaded levels and the game app go before the base resets the director and deletes root.
    // The server stops last, since the base's TearDown still pumps native replies and a request in
    // flight can then get its answer.
    void TearDown() override {
        LevelLibrary::unloadAll();
        appGlobals().gameApp.reset();
        UpdaterTest::TearDown();
        if (game) game->stop();
    }

    // Pushes an update whose level 1 has `moves` moves and a first star at `star`.
    void push(long long res, int moves, int star) {
        nlohmann::json level = nlohmann::json::parse(testfiles::readFile(VEX_TEST_FIXTURES "/levels/levelConfig_1.json"));
        level["move"] = moves;
        // This is the entry that levelStarScores(1) hands back as its first element, so star can
        // be compared directly.
        level["starScore"][1][0] = star;
        // Each version gets its own source folder, such as update36 and update37, so a later
        // archive never picks up files left by an earlier one.
        const fs::path folder = root / ("update" + std::to_string(res));
        write(folder / "src/levelConfig_1.json", level.dump());
        write(folder / "res/images/pushed.txt", std::to_string(res));
        UpdatePackOptions options;
        options.sourceDir = folder.string();
        options.outDir = (root / "serve").string();
        options.resVersion = res;
        std::string why;
        // build returns the archive's name, or an empty string with the reason in why. A failed
        // ASSERT in a helper leaves just the helper, so the test body would go on.
        ASSERT_EQ(UpdatePack::build(options, &why), "res_" + std::to_string(res) + ".zip") << why;
    }

    // Runs a launch until the game's first scene is on screen.
    void launchIntoTheGame() {
        AppLauncher::launch();
        auto showing = [](const char* type) {
            Scene* running = Director::getInstance()->getRunningScene();
            return running && std::string(running->typeName()) == type;
        };
        // Waiting for LaunchScene first matters on a second launch: MainScene of the previous one
        // may still be running, and the wait below would then succeed at once, before any update
        // was taken.
        ASSERT_TRUE(framesUntil([&] { return showing("LaunchScene"); }));
        ASSERT_TRUE(framesUntil([&] { return showing("MainScene"); }));
    }

    std::unique_ptr<GameServer> game;
    int port = 0;
};

}  // namespace

TEST_F(UpdateFlowTest, APushedLevelFileIsWhatTheGameReadsAfterTheUpdate) {
    // What the level screen and the map read of level 1.
    auto moves = [] {
        // A level that can't be read gives -1, which matches none of the pushed values, so a
        // missing file fails the comparison instead of crashing.
        auto config = CSVFileReader().getScriptConfig(1);
        return config ? config->move : -1;
    };
    auto firstStar = [] {
        auto stars = playerInfo::levelStarScores(1);
        return stars ? (*stars)[0] : -1;
    };
    // The shipped version is 35, so 36 counts as newer and is offered to the client.
    push(36, 23, 900);
    launchIntoTheGame();
    EXPECT_EQ(VersionFile::loadByName()->res_version, 36);
    EXPECT_EQ(installed("res/images/pushed.txt"), "36");
    EXPECT_EQ(moves(), 23);
    EXPECT_EQ(firstStar(), 900);

    // A second update while the first is loaded: the next launch takes it and
    // the reader drops the kept definition.
    push(37, 31, 800);
    launchIntoTheGame();
    EXPECT_EQ(VersionFile::loadByName()->res_version, 37);
    // The stored update step is back at 0, which is also what step() gives when the key is
    // missing.
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(moves(), 31);
    EXPECT_EQ(firstStar(), 800);
    EXPECT_EQ(gameApp() != nullptr, true);
}

// With no served folder the server echoes the client's own versions and lists no archives. The
// launch still reaches MainScene, stays at 35 and leaves no .tmp folder behind.
TEST_F(UpdateFlowTest, WithoutAnUpdateFolderTheServerAnswersTheClientsVersions) {
    launchIntoTheGame();
    EXPECT_EQ(VersionFile::loadByName()->res_version, 35);
    EXPECT_FALSE(fs::exists(writable / ".tmp"));
}

TEST(ResourceHandlerTest, ServesPlainFilesOfTheFolderOnly) {
    const fs::path folder = fs::temp_directory_path() / ("vex_reshandler_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "sub");
    std::ofstream(folder / "res_36.zip") << "zip";
    std::ofstream(folder / "sub/inner.zip") << "inner";
    std::ofstream(folder / ".hidden") << "hidden";
    // The link's name looks like an ordinary archive and its target exists, so the 404 below comes
    // from it being a link.
    fs::create_symlink("/etc/passwd", folder / "link.zip");
    ResourceHandler handler(folder.string());
    EXPECT_EQ(handler.file("res_36.zip").status, 200);
    EXPECT_EQ(handler.file("res_36.zip").body, "zip");
    // These cover a path to a parent or subfolder, a dot file, a link, a missing file, a folder,
    // an empty name, an undecoded escape, and a real name with a newline after it.
    for (const char* bad : {"../res_36.zip", "sub/inner.zip", ".hidden", "link.zip", "missing.zip", "sub", "",
                            "a%2f..", "..", "res_36.zip\n"})
        EXPECT_EQ(handler.file(bad).status, 404) << bad;
    fs::remove_all(folder);
}

TEST(ResourceHandlerTest, TheFolderOptionMustNameAFolder) {
    const fs::path folder = fs::temp_directory_path() / ("vex_resopt_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "file") << "x";
    std::string why;
    auto good = ServerOptions::parse({"--res-dir", folder.string()}, &why);
    ASSERT_TRUE(good) << why;
    EXPECT_EQ(good->resourceDir, folder.string());
    // A missing path, a plain file and an empty value each make parse return nothing.
    for (const fs::path& bad : {folder / "missing", folder / "file", fs::path()})
        EXPECT_FALSE(ServerOptions::parse({"--res-dir", bad.string()}, &why)) << bad;
    fs::remove_all(folder);
}

TEST(ResourceHandlerTest, AnswersTheArchivesNewerThanTheClient) {
    const fs::path folder = fs::temp_directory_path() / ("vex_resinfo_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    ResourceHandler handler(folder.string());
    // All three versions are required and must be numbers: here resversion is absent, and below
    // cppversion is a letter.
    EXPECT_EQ(handler.updateInfo("coreversion=1&cppversion=1").status, 400);
    EXPECT_EQ(handler.updateInfo("coreversion=1&cppversion=x&resversion=35").status, 400);
    // There is no updates.json yet, so the answer repeats the client's versions with an empty
    // list. The extra game parameter does no harm.
    auto none = nlohmann::json::parse(handler.updateInfo("game=g&coreversion=1&cppversion=2&resversion=35").body);
    EXPECT_EQ(none["current"], nlohmann::json({{"coreversion", 1}, {"cppversion", 2}, {"resversion", 35}}));
    EXPECT_TRUE(none["resources"].empty());

    std::ofstream(folder / "updates.json") << R"({"core":1,"cpp_version":1,"updateurl":"https://x","archives":[
        {"file":"res_38.zip","md5":"m38","res_version":38},
        {"file":"res_36.zip","md5":"m36","res_version":36},
        {"file":"../evil.zip","md5":"m","res_version":40},
        {"file":"res_37.zip","md5":"m37","res_version":37}]})";
    // For a client at 36, the entry 36 is not newer and drops out, while 37 and 38 come back in
    // ascending order although the index lists 38 first. The entry for 40 names a path, so it is
    // left out and does not raise the current version, which is 38.
    auto some = nlohmann::json::parse(handler.updateInfo("coreversion=1&cppversion=1&resversion=36").body);
    EXPECT_EQ(some["current"]["resversion"], 38);
    EXPECT_EQ(some["updateurl"], "https://x");
    EXPECT_EQ(some["resources"], nlohmann::json::parse(
                                     R"([{"file":"res_37.zip","md5":"m37"},{"file":"res_38.zip","md5":"m38"}])"));
    fs::remove_all(folder);
}

TEST(UpdatePackTest, BuildsAnArchiveWithItsVersionRecordAndListsIt) {
    const fs::path root = fs::temp_directory_path() / ("vex_pack_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "in/src/sub");
    fs::create_directories(root / "in/res/images");
    std::ofstream(root / "in/src/levelConfig_3.json") << "{}";
    std::ofstream(root / "in/src/sub/names.json") << "{}";
    std::ofstream(root / "in/res/images/a.png") << "png";
    UpdatePackOptions options;
    options.sourceDir = (root / "in").string();
    options.outDir = (root / "out").string();
    options.resVersion = 36;
    options.needRelaunch = true;
    std::string why;
    ASSERT_EQ(UpdatePack::build(options, &why), "res_36.zip") << why;
    const auto record = VersionFile::parse(UpdatePack::makeVersionRecord(options, options.sourceDir));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->res_version, 36);
    EXPECT_GT(record->needRelaunch, 0);
    // Entries are named after the files under src without their extension, with dots for folders:
    // src/sub/names.json becomes sub.names.
    EXPECT_EQ(record->reset_entries.at("1"), "flist");
    EXPECT_EQ(record->reset_entries.at("3"), "levelConfig_3");
    EXPECT_EQ(record->reset_entries.at("4"), "sub.names");
    auto index = nlohmann::json::parse(testfiles::readFile(root / "out/updates.json"));
    ASSERT_EQ(index["archives"].size(), 1u);
    EXPECT_EQ(index["archives"][0]["md5"], md5Hex(testfiles::readFile(root / "out/res_36.zip")));

    // Only res/ and src/ may be packed, and no links.
    fs::create_directories(root / "in/lib");
    EXPECT_EQ(UpdatePack::build(options, &why), "");
    // The extra folder goes before the link is added, so the second refusal can come from the link
    // alone.
    fs::remove_all(root / "in/lib");
    fs::create_symlink("/etc/passwd", root / "in/res/link");
    EXPECT_EQ(UpdatePack::build(options, &why), "");
    fs::remove_all(root);
}

}  // namespace vex
