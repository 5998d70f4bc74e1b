// Downloads over real sockets: fetch, MD5 check, unpacking and retries.
#include <gtest/gtest.h>

#include "support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/files/ConfigFile.h"
#include "libs/network/CommandManager.h"
#include "network/support/Pump.h"
#include "network/support/TestServer.h"
#include "network/support/ZipBuilder.h"
#include "platform/Digest.h"
#include "platform/FileDownloadManager.h"

namespace fs = std::filesystem;

namespace vex {

namespace {

using testfiles::readFile;

struct Outcome {
    int succeeded = 0;
    int failed = 0;
    int code = 0;
    std::string message;
    int total() const { return succeeded + failed; }
};

class DownloadOverLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigFile::instance().clear();
        ASSERT_TRUE(server.running());
        root = fs::temp_directory_path() /
               ("vex_dl_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        tmp = (root / ".tmp/").string();
        unzip = (root / ".tmp_unzip/").string();
    }
    void TearDown() override {
        EXPECT_TRUE(test::pumpAll());
        fs::remove_all(root);
        ConfigFile::instance().clear();
    }

    // Serves `body` for every GET.
    void serve(const std::string& body) {
        server.setHandler([body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/zip");
        });
    }

    std::string makeZip(const std::function<void(test::ZipBuilder&)>& fill) {
        const std::string path = (root / "built.zip").string();
        {
            test::ZipBuilder zip(path);
            fill(zip);
        }
        std::string bytes = readFile(path);
        fs::remove(path);
        return bytes;
    }

    std::shared_ptr<DownloadCommand> start(const std::string& file, const std::string& md5, Outcome& out,
                                           bool isZip = true, long stallLimitMs = 0) {
        auto d = DownloadCommand::create();
        d->init(server.url("/quarlin/res/vex/" + file), md5, tmp + file, [&out] { ++out.succeeded; },
                [&out](int code, const std::string& m) {
                    ++out.failed;
                    out.code = code;
                    out.message = m;
                });
        if (isZip) d->setZip(unzip);
        d->setStallLimitMs(stallLimitMs);
        manager.download(d);
        return d;
    }

    // Nothing but the expected files: no temporary download is left behind.
    std::vector<std::string> filesIn(const std::string& folder) {
        std::vector<std::string> names;
        if (!fs::exists(folder)) return names;
        for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TestServer server;
    CommandManager manager;
    fs::path root;
    std::string tmp;
    std::string unzip;
};

}  // namespace

TEST_F(DownloadOverLoopbackTest, FetchesChecksAndUnpacksAnArchive) {
    const std::string zip = makeZip([](test::ZipBuilder& z) {
        z.add("src/flist_download", R"({"res_version":36})").add("res/images/a.txt", "alpha");
    });
    serve(zip);
    Outcome out;
    start("res_36.zip", md5Hex(zip), out);
    ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
    EXPECT_EQ(out.succeeded, 1) << out.code << " " << out.message;
    EXPECT_EQ(readFile(tmp + "res_36.zip"), zip);
    EXPECT_EQ(readFile(unzip + "src/flist_download"), R"({"res_version":36})");
    EXPECT_EQ(readFile(unzip + "res/images/a.txt"), "alpha");
    EXPECT_EQ(filesIn(tmp), std::vector<std::string>{"res_36.zip"});
    EXPECT_EQ(server.seen().at(0).path, "/quarlin/res/vex/res_36.zip");
}

TEST_F(DownloadOverLoopbackTest, Md5MismatchFailsAtOnceAndKeepsTheOldFile) {
    serve("the wrong bytes");
    fs::create_directories(tmp);
    std::ofstream(tmp + "res_36.zip") << "previous";
    Outcome out;
    start("res_36.zip", md5Hex("the right bytes"), out);
    ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(out.code, FileDownloadManager::ERROR_MD5);
    // A repeat would bring the same bytes.
    EXPECT_EQ(server.count(), 1u);
    EXPECT_EQ(readFile(tmp + "res_36.zip"), "previous");
    EXPECT_EQ(filesIn(tmp), std::vector<std::string>{"res_36.zip"});
    EXPECT_FALSE(fs::exists(unzip));
}

TEST_F(DownloadOverLoopbackTest, TheStallLimitSpansTheRepeatsOfADownload) {
    // Peers that send in slices of 10 ms; `quit` ends whatever still sends.
    auto quit = std::make_shared<std::atomic<bool>>(false);
    auto pause = [quit](int ms) {
        for (int i = 0; i < ms / 10 && !*quit; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !*quit;
    };
    const std::string body(600, 'b');
    struct Case {
        const char* label;
        std::function<void(httplib::Response&)> answer;
        int code;
        size_t requests;
    };
    const Case cases[] = {
        // One byte, then one more after 1.5 s: under a byte a second.
        {"trickle", [&](httplib::Response& res) {
             res.set_content_provider(body.size(), "application/octet-stream",
                                      [body, pause](size_t offset, size_t, httplib::DataSink& sink) {
                                          return sink.write(body.data() + offset, 1) && pause(1500);
                                      });
         }, FileDownloadManager::ERROR_STALLED, 1},
        // 250 ms of silence, then the peer goes: a fresh attempt has only 150 ms left.
        {"silences that add up", [&](httplib::Response& res) {
             res.set_content_provider(body.size(), "application/octet-stream",
                                      [pause](size_t, size_t, httplib::DataSink&) { return pause(250) && false; });
         }, FileDownloadManager::ERROR_STALLED, 2},
        // 100 bytes every 100 ms, longer in all than the limit: progress.
        {"slow and steady", [&](httplib::Response& res) {
             res.set_content_provider(body.size(), "application/octet-stream",
                                      [body, pause](size_t offset, size_t, httplib::DataSink& sink) {
                                          return pause(100) && sink.write(body.data() + offset, 100);
                                      });
         }, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const size_t before = server.count();
        server.setHandler([&c](const httplib::Request&, httplib::Response& res) { c.answer(res); });
        Outcome out;
        start("a.bin", md5Hex(body), out, false, 400);
        ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }, std::chrono::seconds(10)));
        EXPECT_EQ(out.code, c.code) << out.message;
        EXPECT_EQ(server.count() - before, c.requests);
        fs::remove(tmp + "a.bin");
    }
    *quit = true;
}

TEST_F(DownloadOverLoopbackTest, FailingThreeTimesReportsTheThirdReply) {
    std::atomic<int> hits{0};
    server.setHandler([&hits](const httplib::Request&, httplib::Response& res) {
        const int n = ++hits;
        res.status = n == 1 ? 500 : n == 2 ? 502 : 503;
        res.set_content("no", "text/plain");
    });
    Outcome out;
    start("res_36.zip", "00", out);
    ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(out.code, 503);
    EXPECT_EQ(out.message, "HTTP 503");
    EXPECT_EQ(hits.load(), 3);
    EXPECT_EQ(manager.liveCount(), 0u);
}

TEST_F(DownloadOverLoopbackTest, SecondTrySucceedsAfterAFailure) {
    const std::string zip = makeZip([](test::ZipBuilder& z) { z.add("a.txt", "a"); });
    std::atomic<int> hits{0};
    server.setHandler([&hits, zip](const httplib::Request&, httplib::Response& res) {
        if (++hits == 1) {
            res.status = 500;
            return;
        }
        res.set_content(zip, "application/zip");
    });
    Outcome out;
    start("a.zip", md5Hex(zip), out);
    ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
    EXPECT_EQ(out.succeeded, 1);
    EXPECT_EQ(hits.load(), 2);
    EXPECT_EQ(readFile(unzip + "a.txt"), "a");
}

TEST_F(DownloadOverLoopbackTest, ArchiveWithAParentEntryIsRefused) {
    const std::string zip = makeZip([](test::ZipBuilder& z) {
        z.add("res/ok.txt", "fine").add("../escaped.txt", "owned");
    });
    serve(zip);
    Outcome out;
    start("evil.zip", md5Hex(zip), out);
    ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(out.code, FileDownloadManager::ERROR_ARCHIVE);
    EXPECT_NE(out.message.find("unsafe entry name"), std::string::npos) << out.message;
    EXPECT_EQ(server.count(), 1u);
    EXPECT_FALSE(fs::exists(root / "escaped.txt"));
    EXPECT_FALSE(fs::exists(unzip));
}

TEST_F(DownloadOverLoopbackTest, RefusedArchiveIsRemovedFromTheDownloadPath) {
    const std::string bomb = makeZip([](test::ZipBuilder& z) { z.add("res/zeros.bin", std::string(8u << 20, '\0')); });
    const std::string slip = makeZip([](test::ZipBuilder& z) { z.add("../escaped.txt", "owned"); });
    for (const std::string& zip : {bomb, slip}) {
        serve(zip);
        Outcome out;
        start("bad.zip", md5Hex(zip), out);
        ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
        EXPECT_EQ(out.code, FileDownloadManager::ERROR_ARCHIVE) << out.message;
        EXPECT_TRUE(filesIn(tmp).empty());
        EXPECT_FALSE(fs::exists(unzip));
    }
}

TEST_F(DownloadOverLoopbackTest, ArchiveOverTheCapsIsRefused) {
    ConfigFile::instance().set("download.max_unpacked_bytes", 100);
    const std::string zip = makeZip([](test::ZipBuilder& z) { z.add("big.txt", std::string(1000, 'b')); });
    serve(zip);
    Outcome out;
    start("big.zip", md5Hex(zip), out);
    ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
    EXPECT_EQ(out.code, FileDownloadManager::ERROR_ARCHIVE);
    EXPECT_EQ(out.message, "archive too large");
}

TEST_F(DownloadOverLoopbackTest, UnsafeFileNamesAreRefusedBeforeAnyRequest) {
    const char* names[] = {"../../escape.zip", "sub/../../escape.zip", "/etc/cron.d/x", "dir\\x.zip", "a\nb.zip"};
    for (const char* name : names) {
        Outcome out;
        start(name, "00", out);
        ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
        EXPECT_EQ(out.code, FileDownloadManager::ERROR_REQUEST) << name;
    }
    EXPECT_EQ(server.count(), 0u);
    EXPECT_FALSE(fs::exists(root.parent_path() / "escape.zip"));
}

TEST_F(DownloadOverLoopbackTest, DigestIsComparedWithoutRegardToCase) {
    serve("plain data");
    std::string upper = md5Hex("plain data");
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Outcome out;
    start("a.bin", upper, out, false);
    ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
    EXPECT_EQ(out.succeeded, 1) << out.code << " " << out.message;
    EXPECT_EQ(readFile(tmp + "a.bin"), "plain data");
}

TEST_F(DownloadOverLoopbackTest, PlainFileWithoutMd5CheckIsMovedIntoPlace) {
    serve("plain data");
    Outcome out;
    auto d = DownloadCommand::create();
    d->init(server.url("/quarlin/res/vex/a.bin"), "", tmp + "a.bin", [&out] { ++out.succeeded; },
            [&out](int code, const std::string&) {
                ++out.failed;
                out.code = code;
            });
    d->setNeedMd5Check(false);
    manager.download(d);
    ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
    EXPECT_EQ(out.succeeded, 1) << out.code;
    EXPECT_EQ(readFile(tmp + "a.bin"), "plain data");
}

TEST_F(DownloadOverLoopbackTest, SuccessHandlerMayReplaceTheGlobalManagerAndDownloadAgain) {
    // The updater relaunches from inside its success handler; the library
    // start-up then replaces the manager that is running the handler.
    const std::string zip = makeZip([](test::ZipBuilder& z) { z.add("a.txt", "a"); });
    serve(zip);
    Outcome first, second;
    auto again = DownloadCommand::create();
    again->init(server.url("/quarlin/res/vex/b.zip"), md5Hex(zip), tmp + "b.zip", [&second] { ++second.succeeded; },
                [&second](int, const std::string&) { ++second.failed; });
    auto d = DownloadCommand::create();
    d->init(server.url("/quarlin/res/vex/a.zip"), md5Hex(zip), tmp + "a.zip",
            [&first, again] {
                ++first.succeeded;
                CommandManager::createInstance();
                CommandManager::getInstance()->download(again);
            },
            [&first](int, const std::string&) { ++first.failed; });
    CommandManager::createInstance().download(d);
    ASSERT_TRUE(test::pumpUntil([&] { return second.total() == 1; }));
    EXPECT_EQ(first.succeeded, 1);
    EXPECT_EQ(second.succeeded, 1);
    EXPECT_EQ(CommandManager::getInstance()->liveCount(), 0u);
    CommandManager::createInstance();
}

TEST_F(DownloadOverLoopbackTest, CancelledDownloadIsNotRetriedAndRunsNoCallback) {
    std::atomic<int> hits{0};
    server.setHandler([&hits](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.status = 500;
    });
    int updater = 0;
    Outcome out;
    auto d = DownloadCommand::create();
    d->init(server.url("/quarlin/res/vex/a.zip"), "00", tmp + "a.zip", [&out] { ++out.succeeded; },
            [&out](int, const std::string&) { ++out.failed; }, &updater);
    manager.download(d);
    manager.invalidateCommandBySender(&updater);
    ASSERT_TRUE(test::pumpAll());
    EXPECT_EQ(out.total(), 0);
    EXPECT_EQ(hits.load(), 1);
    EXPECT_EQ(manager.liveCount(), 0u);
}

}  // namespace vex
