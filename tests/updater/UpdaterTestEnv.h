/*
 * Gives updater tests a launch of their own by pointing process-wide state (config, preferences,
 * file paths, launch services, director) at a temp tree per test. A test writes version records or
 * archives, starts AppLauncher and draws frames until a condition holds; game time moves only
 * through those frames. What the launch did is then read from the installed files, the stored
 * step, the requests the server saw and the recorded calls. A derived fixture that overrides SetUp
 * or TearDown must call the base's, since the folders and the cleanup depend on them.
 */
#pragma once
// A temp shipped tree (its own src/flist, the build's images) and writable
// folder, a fresh director, a test HTTP server for the update service and
// downloads, and frames of a fixed 1/60 s that also run the native replies.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "engine/core/scene/Director.h"
#include "engine/files/ConfigFile.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Preferences.h"
#include "libs/LibsGlobals.h"
#include "libs/ui/SceneManager.h"
#include "network/support/TestServer.h"
#include "network/support/ZipBuilder.h"
#include "platform/Digest.h"
#include "platform/PlatformLoop.h"
#include "support/TestFiles.h"
#include "updater/AppLauncher.h"
#include "updater/LaunchScene.h"
#include "updater/LaunchServices.h"
#include "updater/UpdaterManager.h"
#include "updater/VersionFile.h"

namespace vex {

class UpdaterTest : public ::testing::Test {
protected:

    void SetUp() override {
        namespace fs = std::filesystem;
        // The process id keeps parallel runs apart and the test name separates cases; remove_all
        // clears what an aborted run left.
        root = fs::temp_directory_path() / ("vex_upd_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        data = root / "data";
        writable = root / "w";
        fs::create_directories(data / "src");
        fs::create_directories(writable);
        // A link spares copying the images. Deleting root later removes the link and not the
        // images behind it.
        fs::create_directory_symlink(fs::path(VEX_DATA_DIR) / "res", data / "res");
        writeShipped(1, 1, 35);

        ConfigFile::instance().clear();
        ConfigFile::instance().set("server.service_prefix", server.url("/quarlin/service/"));
        ConfigFile::instance().set("server.download_prefix", server.url("/quarlin/res/vex/"));
        FileUtils& files = FileUtils::getInstance();
        files.setWritablePath(writable.string() + "/");
        Preferences::getInstance().load(writable.string() + "/UserDefault.json");
        AppLauncher::setDataDir(data.string());
        AppLauncher::resetSearchPaths();
        // The loaded record and the counters belong to the process, so without these calls a test
        // would start from the state of the one before.
        VersionFile::unload();
        UpdaterManager::resetProcessCounters();
        LaunchServices::reset();
        // These callbacks capture this and read the fields when called, so a test can change
        // online midway. They must be reset in TearDown, before the fixture is destroyed.
        LaunchServices::setNetworkCheck([this] { return online; });
        LaunchServices::setEndApp([this] { ++appEnded; });
        LaunchServices::setUrlOpener([this](const std::string& url) { opened.push_back(url); });

        Director* director = Director::getInstance();
        director->reset();
        director->setFrameSize(540, 960);
        seenBase = server.count();
    }

    // Requests of this case (a table's cases share the server).
    std::vector<test::SeenRequest> requests() const {
        // The min keeps the start inside the list: if the server holds fewer requests than
        // seenBase, the result is empty instead of a range that begins past the end.
        auto all = server.seen();
        return std::vector<test::SeenRequest>(all.begin() + static_cast<long>(std::min(seenBase, all.size())),
                                              all.end());
    }
    // Counts update checks by their path, whatever the method; gets() counts by method, whatever
    // the path.
    size_t checks() const {
        size_t n = 0;
        for (const auto& r : requests())
            if (r.path == "/quarlin/service/resource.php") ++n;
        return n;
    }
    size_t gets() const {
        size_t n = 0;
        for (const auto& r : requests())
            if (r.method == "GET") ++n;
        return n;
    }

    // The launcher, scene and director go first, then the pump lets replies still in flight arrive
    // while the services and folders exist. Deleting root comes last.
    void TearDown() override {
        AppLauncher::shutdown();
        if (libs().SceneManager) libs().SceneManager->cleanCurScene();
        Director::getInstance()->reset();
        pumpNative();
        LaunchServices::reset();
        VersionFile::unload();
        ConfigFile::instance().clear();
        AppLauncher::setDataDir("");
        std::filesystem::remove_all(root);
    }

    // The parameters take relaunch before restart although the JSON writes needRestart first:
    // record(1, 1, 36, 1) sets needRelaunch to 1 and leaves needRestart at 0. The entries text is
    // pasted in as it is, so it must be valid JSON.
    static std::string record(long long core, long long cpp, long long res, int relaunch = 0, int restart = 0,
                              const std::string& entries = R"({"1":"flist","2":"main"})") {
        return "{\"core\":" + std::to_string(core) + ",\"cpp_version\":" + std::to_string(cpp) +
               ",\"res_version\":" + std::to_string(res) + ",\"needRestart\":" + std::to_string(restart) +
               ",\"needRelaunch\":" + std::to_string(relaunch) + ",\"reset_entries\":" + entries + "}";
    }
    static void write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void writeShipped(long long core, long long cpp, long long res) {
        write(data / "src/flist", record(core, cpp, res));
    }
    // The installed record lies under .upd in the writable folder, apart from the shipped one in
    // data/src, so a test can give the two different versions.
    void writeInstalled(long long core, long long cpp, long long res) {
        write(writable / ".upd/src/flist", record(core, cpp, res));
    }
    std::string installed(const std::string& rel) const { return testfiles::readFile(writable / ".upd" / rel); }
    int step() const { return Preferences::getInstance().getIntegerForKey(UpdaterManager::UPDATE_STEP_KEY, 0); }
    void setStep(int s) { Preferences::getInstance().setIntegerForKey(UpdaterManager::UPDATE_STEP_KEY, s); }

    // An update archive: the given files and its version record.
    std::string makeArchive(const std::map<std::string, std::string>& files, const std::string& flistDownload) {
        const std::string path = (root / "built.zip").string();
        {
            // The inner scope destroys the builder, and so ends its work on the file, before the
            // bytes are read back.
            test::ZipBuilder zip(path);
            for (const auto& [name, text] : files) zip.add(name, text);
            // An empty flistDownload leaves the version record out, which gives an archive without
            // one.
            if (!flistDownload.empty()) zip.add("src/flist_download", flistDownload);
        }
        std::string bytes = testfiles::readFile(path);
        std::filesystem::remove(path);
        return bytes;
    }

    static UpdaterManager* updater() { return AppLauncher::appLauncher(); }

    static void pumpNative() {
        // Gives up after 2000 rounds, about two seconds or more, so a reply that never comes can't
        // hang TearDown.
        for (int i = 0; i < 2000 && PlatformLoop::inFlight() > 0; ++i) {
            PlatformLoop::pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static void frames(int count) {
        for (int i = 0; i < count; ++i) Director::getInstance()->drawFrame(1.f / 60.f);
    }
    // Frames until done holds; false after 20 s of real time or 100000 frames.
    static bool framesUntil(const std::function<bool()>& done, int* counted = nullptr) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 100000; ++i) {
            if (done()) return true;
            frames(1);
            if (counted) ++*counted;
            // Real replies need real time. Without this pause the loop could use up its frames
            // before an answer arrives; 100000 pauses of 200 microseconds come to about the 20 s
            // limit.
            if (PlatformLoop::inFlight() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            if (std::chrono::steady_clock::now() > end) return false;
        }
        return done();
    }
    // The updater may be null, for instance before a launch, and that counts as not finished.
    bool finished() const { return updater() && updater()->hasUpdaterFinished(); }

    test::TestServer server;
    std::filesystem::path root;
    std::filesystem::path data;
    std::filesystem::path writable;
    // Number of requests already seen when SetUp ended; requests() skips that many.
    size_t seenBase = 0;
    bool online = true;
    int appEnded = 0;
    std::vector<std::string> opened;
};

}  // namespace vex
