// Downloading and installing the archives of a reply: the chain, its
// progress figure and steps, relaunch and restart, a server that stops, and
// hostile archives.
#include "updater/UpdaterTestEnv.h"

#include "libs/ui/UIPopupManager.h"
#include "updater/UpdateExitLayer.h"
#include "updater/UpdatePopupBuilder.h"

namespace vex {

namespace {

namespace fs = std::filesystem;

// One archive as the fake server offers it. The reply lists the file name and a digest, a GET
// answers with the bytes, and res decides whether a client still needs it. res is independent of
// the version record packed inside the bytes, so a test can make the two disagree.
struct Archive {
    std::string file;
    long long res;
    std::string bytes;
    // The digest the reply lists; the bytes' own when empty.
    std::string listedMd5 = "";
};

// Fixture for the whole chain: a check against a fake server, then downloads and installation.
// Which archives exist is fixed by serve(), while the name sets below decide how a download
// misbehaves and are looked up when the request arrives.
class ArchiveChainTest : public UpdaterTest {
protected:
    // Serves resource.php with the archives newer than the asked resversion,
    // and the archives themselves; a GET of a name in `failing` answers 503, one
    // in `cut` breaks off halfway.
    void serve(std::vector<Archive> archives, long long core = 1, long long cpp = 1) {
        // The archives are copied into the handler, so offering a different list takes another
        // serve(). The name sets are reached through this, so a change to them affects the next
        // request without one.
        server.setHandler([this, archives, core, cpp](const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/quarlin/service/resource.php") {
                long long asked = 0;
                const size_t at = req.body.find("resversion=");
                if (at != std::string::npos) asked = std::stoll(req.body.substr(at + 11));
                // Starting from the asked version keeps the reply from naming a version below the
                // client's. With 36 to 39 on offer, a client at 35 is told 39 and gets four
                // entries; one at 38 is told 39 and gets a single entry.
                long long newest = asked;
                std::string list;
                for (const Archive& a : archives) {
                    newest = std::max(newest, a.res);
                    if (a.res <= asked) continue;
                    if (!list.empty()) list += ",";
                    list += "{\"file\":\"" + a.file + "\",\"md5\":\"" +
                            (a.listedMd5.empty() ? md5Hex(a.bytes) : a.listedMd5) + "\"}";
                }
                res.set_content("{\"current\":{\"coreversion\":" + std::to_string(core) + ",\"cppversion\":" +
                                    std::to_string(cpp) + ",\"resversion\":" + std::to_string(newest) +
                                    "},\"resources\":[" + list + "]}",
                                "application/json");
                return;
            }
            // The last path segment picks the archive, whatever folder was asked for. Tests that
            // care about the folder count with getsOf(), which compares the full path.
            const std::string name = req.path.substr(req.path.rfind('/') + 1);
            for (const Archive& a : archives) {
                if (a.file != name) continue;
                // The sets are tried in the order failing, trickle, cut, so a name that is in two
                // of them behaves as the earlier one says.
                if (failing.count(name)) {
                    res.status = 503;
                    return;
                }
                if (trickle.count(name)) {
                    // A byte, then silence until the test ends: under a byte a second.
                    const std::string bytes = a.bytes;
                    // The content provider runs after this handler has returned, so it holds its
                    // own copy of the bytes and a share of the flag instead of reaching into the
                    // fixture.
                    auto quit = quitTrickle;
                    res.set_content_provider(bytes.size(), "application/zip",
                                             [bytes, quit](size_t offset, size_t, httplib::DataSink& sink) {
                                                 // The provider is called again with a larger offset
                                                 // after each true result. One call sends a byte and
                                                 // then waits up to 300 times 10 ms, about 3 seconds,
                                                 // but it notices the flag within one 10 ms sleep.
                                                 if (!sink.write(bytes.data() + offset, 1)) return false;
                                                 for (int i = 0; i < 300 && !*quit; ++i)
                                                     std::this_thread::sleep_for(std::chrono::milliseconds(10));
                                                 // False aborts the transfer, which lets the server
                                                 // thread finish once the test is over.
                                                 return !*quit;
                                             });
                    return;
                }
                if (cut.count(name)) {
                    // The server goes away halfway through the body.
                    const std::string bytes = a.bytes;
                    res.set_content_provider(bytes.size(), "application/zip",
                                             [bytes](size_t, size_t, httplib::DataSink& sink) {
                                                 // The full size has been announced but half of it is
                                                 // sent, so the client can tell that the body is
                                                 // short rather than take it for a complete smaller
                                                 // file.
                                                 sink.write(bytes.data(), bytes.size() / 2);
                                                 return false;
                                             });
                    return;
                }
                res.set_content(a.bytes, "application/zip");
                return;
            }
            res.status = 404;
        });
    }
    // Builds a well-formed archive. Its picture is named after its version, so a skipped archive
    // shows up as a missing file; levelConfig_1.json is common to them, so its text tells which
    // archive was installed last.
    Archive archive(long long res, int relaunch = 0, int restart = 0) {
        const std::string n = std::to_string(res);
        return {"res_" + n + ".zip", res,
                makeArchive({{"res/images/a" + n + ".txt", n}, {"src/levelConfig_1.json", "level " + n}},
                            record(1, 1, res, relaunch, restart))};
    }
    // Finds the restart popup among the direct children of the system layer. It gives null while
    // there is no updater or launch scene, so it can be polled between frames, including across a
    // relaunch.
    UpdateExitLayer* exitPopup() const {
        auto* scene = updater() ? updater()->getLaunchScene() : nullptr;
        if (!scene) return nullptr;
        for (Node* child : scene->getSystemLayer()->getChildren())
            if (auto* p = dynamic_cast<UpdateExitLayer*>(child)) return p;
        return nullptr;
    }

    // The flag goes up before the base teardown so that a trickling response stops waiting at once
    // and does not hold up the end of the test for the rest of its pause.
    void TearDown() override {
        *quitTrickle = true;
        UpdaterTest::TearDown();
    }

    // Counts requests, not successes: answers with 503 and broken-off bodies are included, which
    // is what the tests on repeats rely on.
    size_t getsOf(const std::string& file) const {
        size_t n = 0;
        for (const auto& r : requests())
            if (r.method == "GET" && r.path == "/quarlin/res/vex/" + file) ++n;
        return n;
    }

    // The three sets hold bare file names such as res_37.zip, matching the name the handler cuts
    // from the path.
    std::set<std::string> failing;
    std::set<std::string> cut;
    std::set<std::string> trickle;
    // Shared because a response provider keeps its own hold on it, and atomic because the test
    // thread writes it while a server thread reads it.
    std::shared_ptr<std::atomic<bool>> quitTrickle = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace

// The plain successful run: none of the four records asks for a relaunch or restart, so one check
// and one launch cover the whole chain from 35 to 39.
TEST_F(ArchiveChainTest, FourArchivesAreInstalledInOrderWithTheirProgressFigures) {
    writeInstalled(1, 1, 35);
    serve({archive(36), archive(37), archive(38), archive(39)});
    AppLauncher::launch();
    // Both lists start with the value before the first frame and grow when a frame ends on a
    // different one. A value that is set and replaced within one frame therefore never appears.
    std::vector<int> figures{updater()->getDownloadProgress()};
    std::vector<int> steps{step()};
    ASSERT_TRUE(framesUntil([&] {
        if (figures.back() != updater()->getDownloadProgress()) figures.push_back(updater()->getDownloadProgress());
        if (steps.back() != step()) steps.push_back(step());
        return finished();
    }));
    // Each of the four archives adds 20, so the figure stands at 40 after the first and 100 after
    // the fourth. The jump from 0 to 40 means no frame ended between the check and the first
    // installation.
    EXPECT_EQ(figures, (std::vector<int>{0, 40, 60, 80, 100}));
    // Seen between frames: each archive goes 1, 2, 0 inside its handler, and
    // the next download sets 1 at once.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(gets(), 4u);
    EXPECT_EQ(checks(), 1u);
    EXPECT_EQ(AppLauncher::launchCount(), 1);
    // The pictures prove that no archive was left out; the shared level file on the next line
    // proves that 39 came last.
    for (int n = 36; n <= 39; ++n) EXPECT_EQ(installed("res/images/a" + std::to_string(n) + ".txt"), std::to_string(n));
    EXPECT_EQ(installed("src/levelConfig_1.json"), "level 39");
    EXPECT_EQ(VersionFile::readFullPath((writable / ".upd/src/flist").string())->res_version, 39);
    EXPECT_EQ(updater()->getDownloadedFiles().size(), 4u);
    EXPECT_FALSE(fs::exists(writable / ".tmp_unzip"));
    // An installed archive's zip stays in .tmp while the unpacking folder is removed. A refused
    // archive is treated differently: its zip is deleted too.
    EXPECT_TRUE(fs::exists(writable / ".tmp/res_39.zip"));
}

// The first reply lists both 36 and 37, but the relaunch after 36 ends that chain. The second
// check asks with 36 and is offered just 37, hence two checks and two downloads rather than three.
TEST_F(ArchiveChainTest, AnArchiveAskingForARelaunchIsFollowedByANewCheck) {
    writeInstalled(1, 1, 35);
    serve({archive(36, 1), archive(37)});
    AppLauncher::launch();
    // Waiting for the second launch, not for the end, stops the frames right at the relaunch,
    // while the new scene's bar can still be seen below 100.
    ASSERT_TRUE(framesUntil([&] { return AppLauncher::launchCount() == 2; }));
    // The new launch scene starts from an empty bar.
    EXPECT_LT(updater()->getLaunchScene()->getProgress(), 100);
    ASSERT_TRUE(framesUntil([&] { return finished(); }));
    EXPECT_EQ(checks(), 2u);
    EXPECT_EQ(gets(), 2u);
    EXPECT_EQ(installed("src/levelConfig_1.json"), "level 37");
    EXPECT_EQ(step(), 0);
}

// A restart differs from a relaunch: the process itself has to end, so the popup holds the game
// back until the player confirms.
TEST_F(ArchiveChainTest, TheLastArchiveAskingForARestartShowsTheRestartPopup) {
    writeInstalled(1, 1, 35);
    serve({archive(36), archive(37, 0, 1)});
    AppLauncher::launch();
    ASSERT_TRUE(framesUntil([&] { return exitPopup() != nullptr; }));
    // The bar climbs one step a frame, so 200 frames would be enough to fill it from empty and
    // enter the game if the popup did not block it.
    frames(200);
    EXPECT_FALSE(finished());
    EXPECT_LT(updater()->getDownloadProgress(), 100);
    EXPECT_FALSE(updater()->getLaunchScene()->hasEnterApp());
    // Here the back key counts as accepting the restart: it reports the key as handled and ends
    // the app exactly once.
    EXPECT_TRUE(exitPopup()->onKeyBackClicked());
    EXPECT_EQ(appEnded, 1);
}

// Runs the same chain twice, once with a 503 and once with half a body, since both must lead to
// the same retries and the same end state: 36 installed, 37 missing, step 1.
TEST_F(ArchiveChainTest, AServerThatStopsMidDownloadLetsTheGameStartWithStepOneKept) {
    for (bool breaksOff : {false, true}) {
        SCOPED_TRACE(breaksOff ? "body broken off" : "server error");
        // Each round needs a fresh environment. The first TearDown undoes the SetUp gtest has
        // already run, and gtest's own TearDown closes the last round.
        TearDown();
        SetUp();
        writeInstalled(1, 1, 35);
        // This file belongs to none of the archives, so it would vanish if the failed update wiped
        // or replaced the installed tree.
        write(writable / ".upd/res/images/old.txt", "old");
        (breaksOff ? cut : failing) = {"res_37.zip"};
        serve({archive(36), archive(37), archive(38)});
        AppLauncher::launch();
        int counted = 0;
        ASSERT_TRUE(framesUntil([&] { return finished(); }, &counted));
        EXPECT_EQ(step(), 1);
        EXPECT_EQ(installed("src/levelConfig_1.json"), "level 36");
        EXPECT_EQ(installed("res/images/old.txt"), "old");
        // The command manager's own two repeats, then three more after pauses.
        EXPECT_EQ(gets(), 1u + 3u * (1 + UpdaterManager::MAX_RETRIES));
        // The pauses double from 1 to 2 to 4 seconds and are counted in frames at 60 a second, so
        // at least 420 frames must pass.
        EXPECT_GE(counted, (1 + 2 + 4) * 60);
        EXPECT_FALSE(fs::exists(writable / ".tmp/res_38.zip"));
        EXPECT_FALSE(fs::exists(writable / ".tmp_unzip"));
        // These members outlive the SetUp call. Left filled, failing would still name res_37.zip
        // in the second round, and as the handler tries it first, the broken-off body would never
        // be tested.
        failing.clear();
        cut.clear();
    }
}

TEST_F(ArchiveChainTest, AStalledArchiveEndsTheUpdateAtTheStallLimitWithStepOneKept) {
    ConfigFile::instance().set(UpdaterManager::STALL_TIMEOUT_SETTING, 300);
    writeInstalled(1, 1, 35);
    trickle = {"res_37.zip"};
    serve({archive(36), archive(37), archive(38)});
    AppLauncher::launch();
    // A stall passes in real time, so this test measures with the clock where the retry test
    // counts frames. The bound of 5 seconds is loose to allow for a slow machine.
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(framesUntil([&] { return finished(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(5));
    // No repeat: the one attempt used up the limit.
    EXPECT_EQ(getsOf("res_37.zip"), 1u);
    EXPECT_EQ(getsOf("res_38.zip"), 0u);
    EXPECT_EQ(step(), 1);
    EXPECT_EQ(installed("src/levelConfig_1.json"), "level 36");
    EXPECT_EQ(VersionFile::readFullPath((writable / ".upd/src/flist").string())->res_version, 36);
    // Running out of time says nothing about the archive's content, so unlike a bad archive it is
    // not recorded as refused.
    EXPECT_FALSE(fs::exists(writable / ".upd/refused.json"));
    // The figure reaches 100 although one of three archives was installed; an update that gives up
    // still has to let the bar fill and the game start.
    EXPECT_EQ(updater()->getDownloadProgress(), 100);
}

// Covers a record below the installed version and one equal to it. Both also ask for a relaunch,
// so accepting either could send the game round the same check and installation again.
TEST_F(ArchiveChainTest, AnArchiveThatDoesNotRaiseTheResVersionIsRefused) {
    for (long long res : {34, 35}) {
        SCOPED_TRACE(res);
        TearDown();
        SetUp();
        writeInstalled(1, 1, 35);
        // Listed as 36, its own record says otherwise.
        serve({{"res_36.zip", 36,
                makeArchive({{"src/levelConfig_1.json", "level " + std::to_string(res)}}, record(1, 1, res, 1))}});
        AppLauncher::launch();
        ASSERT_TRUE(framesUntil([&] { return finished(); }));
        EXPECT_NE(updater()->lastFailure().find("not above the installed 35"), std::string::npos)
            << updater()->lastFailure();
        EXPECT_EQ(AppLauncher::launchCount(), 1);
        // Neither the content nor the archive's own record may reach the installed tree, or a
        // later launch would read a version that was never installed.
        EXPECT_FALSE(fs::exists(writable / ".upd/src/levelConfig_1.json"));
        EXPECT_FALSE(fs::exists(writable / ".upd/src/flist_download"));
        EXPECT_EQ(VersionFile::readFullPath((writable / ".upd/src/flist").string())->res_version, 35);
        EXPECT_FALSE(fs::exists(writable / ".tmp_unzip"));
        // The next launch keeps the installed update: no wipe, no relaunch.
        AppLauncher::launch();
        ASSERT_TRUE(framesUntil([&] { return finished(); }));
        EXPECT_EQ(AppLauncher::launchCount(), 2);
        // Still one download after two launches: the refusal is remembered, so the second launch
        // does not fetch the same archive again.
        EXPECT_EQ(getsOf("res_36.zip"), 1u);
    }
}

// The four cases fail at different points, from the digest to the version record, but all must be
// remembered alike.
TEST_F(ArchiveChainTest, ARefusedArchiveIsNotFetchedAgainUntilItsDigestChanges) {
    struct Case {
        const char* label;
        // A function rather than a ready archive, so that it is built inside the round, after that
        // round's SetUp.
        std::function<Archive()> make;
    };
    const Case cases[] = {
        {"digest that differs", [&] { return Archive{"res_36.zip", 36, archive(36).bytes, md5Hex("other bytes")}; }},
        {"unsafe archive", [&] { return Archive{"res_36.zip", 36, makeArchive({{"../x", "x"}}, record(1, 1, 36))}; }},
        {"record of another core", [&] {
             return Archive{"res_36.zip", 36, makeArchive({{"res/a.txt", "a"}}, record(2, 1, 36))};
         }},
        {"record not above the installed", [&] {
             return Archive{"res_36.zip", 36, makeArchive({{"res/a.txt", "a"}}, record(1, 1, 35))};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        writeInstalled(1, 1, 35);
        serve({c.make()});
        for (int launch = 1; launch <= 2; ++launch) {
            AppLauncher::launch();
            ASSERT_TRUE(framesUntil([&] { return finished(); }));
            // Each launch still asks the server, which is how a mended archive can be noticed; it
            // is the download that is not repeated.
            EXPECT_EQ(checks(), static_cast<size_t>(launch));
            EXPECT_EQ(getsOf("res_36.zip"), 1u) << "launch " << launch;
            EXPECT_EQ(step(), 1);
            EXPECT_EQ(VersionFile::readFullPath((writable / ".upd/src/flist").string())->res_version, 35);
        }
        EXPECT_TRUE(fs::exists(writable / ".upd/refused.json"));
        // The server mends the archive: a new digest for the same file is fetched.
        serve({archive(36)});
        AppLauncher::launch();
        ASSERT_TRUE(framesUntil([&] { return finished(); }));
        // The second download shows that the memory depends on the listed digest as well as the
        // name. In the first case the contents stay as they were and the new digest alone is
        // enough.
        EXPECT_EQ(getsOf("res_36.zip"), 2u);
        EXPECT_EQ(installed("res/images/a36.txt"), "36");
        EXPECT_EQ(step(), 0);
    }
}

// The download and unpacking succeed and the copy into .upd fails. The old record asks for a
// relaunch, so reading it after the failure would show up as a second launch.
TEST_F(ArchiveChainTest, AFailedCopyNeitherRelaunchesNorCountsTheArchiveAsInstalled) {
    writeInstalled(1, 1, 35);
    // The record of an earlier archive, which asked for a relaunch.
    write(writable / ".upd/src/flist_download", record(1, 1, 35, 1));
    // The installed res/ is a link: the copy refuses to follow it.
    fs::create_directories(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", writable / ".upd/res");
    serve({archive(36), archive(37)});
    AppLauncher::launch();
    ASSERT_TRUE(framesUntil([&] { return finished(); }));
    EXPECT_EQ(AppLauncher::launchCount(), 1);
    // The chain stops at the failed copy: res_37.zip is not requested on top of a version that did
    // not go in.
    EXPECT_EQ(gets(), 1u);
    EXPECT_TRUE(updater()->getDownloadedFiles().empty());
    // Step 2 means unpacked but not yet copied, the state from which a later start-up can take the
    // copy up again.
    EXPECT_EQ(step(), 2);
    EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
    // src is an ordinary folder, yet its file is missing as well: a link under res keeps the whole
    // archive out, not just the part behind the link.
    EXPECT_FALSE(fs::exists(writable / ".upd/src/levelConfig_1.json"));
    EXPECT_EQ(VersionFile::readFullPath((writable / ".upd/src/flist").string())->res_version, 35);
}

// The reply repeats one entry, name and digest alike. The chain must neither download it twice nor
// wait for a second result that never comes.
TEST_F(ArchiveChainTest, AFileNamedTwiceIsFetchedOnceAndTheChainEnds) {
    writeInstalled(1, 1, 35);
    const Archive a = archive(36);
    server.setHandler([a](const httplib::Request& req, httplib::Response& res) {
        if (req.method == "POST") {
            const std::string entry = "{\"file\":\"" + a.file + "\",\"md5\":\"" + md5Hex(a.bytes) + "\"}";
            res.set_content(R"({"current":{"coreversion":1,"cppversion":1,"resversion":36},"resources":[)" + entry +
                                "," + entry + "]}",
                            "application/json");
        } else {
            res.set_content(a.bytes, "application/zip");
        }
    });
    AppLauncher::launch();
    ASSERT_TRUE(framesUntil([&] { return finished(); }));
    EXPECT_EQ(gets(), 1u);
    EXPECT_EQ(installed("src/levelConfig_1.json"), "level 36");
}

TEST_F(ArchiveChainTest, HostileArchivesChangeNothingInTheInstalledUpdate) {
    struct Case {
        const char* label;
        std::function<void(test::ZipBuilder&)> fill;
    };
    // A valid record goes with most of the bad entries, so that the refusal is due to the entry
    // under test and not to a missing or wrong version.
    const std::string flist = record(1, 1, 36);
    const Case cases[] = {
        {"zip slip", [&](test::ZipBuilder& z) { z.add("src/flist_download", flist).add("../../evil.txt", "x"); }},
        {"absolute name", [&](test::ZipBuilder& z) { z.add("src/flist_download", flist).add("/tmp/evil.txt", "x"); }},
        {"link", [&](test::ZipBuilder& z) { z.add("src/flist_download", flist).add("res/link", "/etc", 0120777); }},
        {"device", [&](test::ZipBuilder& z) { z.add("src/flist_download", flist).add("res/dev", "", 0020644); }},
        {"bomb", [&](test::ZipBuilder& z) {
             // 16 * 1,048,576 = 16,777,216 zero bytes, a size that matters after unpacking, since
             // zeros compress to very little.
             z.add("src/flist_download", flist).add("res/zeros.bin", std::string(16u << 20, '\0'));
         }},
        {"other top", [&](test::ZipBuilder& z) { z.add("src/flist_download", flist).add("lib/code.so", "x"); }},
        {"no version record", [&](test::ZipBuilder& z) { z.add("res/images/x.txt", "x"); }},
        {"unreadable record", [&](test::ZipBuilder& z) { z.add("src/flist_download", "return {}"); }},
        {"record of another core", [&](test::ZipBuilder& z) { z.add("src/flist_download", record(2, 1, 36)); }},
        {"record of another cpp", [&](test::ZipBuilder& z) { z.add("src/flist_download", record(1, 3, 36)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        writeInstalled(1, 1, 35);
        write(writable / ".upd/src/levelConfig_1.json", "level 35");
        const std::string path = (root / "hostile.zip").string();
        {
            // The inner block destroys the builder before the file is read back, so anything it
            // writes on closing is part of the served bytes.
            test::ZipBuilder zip(path);
            c.fill(zip);
            // A harmless-looking file at the end of each archive. If the good entries were
            // installed and the bad one skipped, "level 35" would have turned into "hostile".
            zip.add("src/levelConfig_1.json", "hostile");
        }
        serve({{"res_36.zip", 36, testfiles::readFile(path)}});
        AppLauncher::launch();
        ASSERT_TRUE(framesUntil([&] { return finished(); }));
        EXPECT_EQ(installed("src/levelConfig_1.json"), "level 35");
        EXPECT_EQ(VersionFile::readFullPath((writable / ".upd/src/flist").string())->res_version, 35);
        // Seen from .tmp_unzip, ../../evil.txt climbs above the writable folder, so the check
        // looks outside it as well as inside.
        EXPECT_FALSE(fs::exists(root / "evil.txt"));
        EXPECT_FALSE(fs::exists(writable / "evil.txt"));
        EXPECT_FALSE(fs::exists(writable / ".upd/lib"));
        EXPECT_FALSE(fs::exists(writable / ".tmp/res_36.zip"));
        EXPECT_FALSE(fs::exists(writable / ".tmp_unzip"));
        EXPECT_EQ(step(), 1);
    }
}

// Archive and leftover share the folder res/images, so unpacking without emptying .tmp_unzip first
// would carry leftover.txt into the installed tree.
TEST_F(ArchiveChainTest, AnArchiveIsUnpackedAloneIntoAnEmptyFolder) {
    writeInstalled(1, 1, 35);
    // Left over from an earlier run: must not ride along with the next archive.
    write(writable / ".tmp_unzip/res/images/leftover.txt", "stale");
    serve({archive(36)});
    AppLauncher::launch();
    ASSERT_TRUE(framesUntil([&] { return finished(); }));
    EXPECT_FALSE(fs::exists(writable / ".upd/res/images/leftover.txt"));
    EXPECT_EQ(installed("res/images/a36.txt"), "36");
}

}  // namespace vex
