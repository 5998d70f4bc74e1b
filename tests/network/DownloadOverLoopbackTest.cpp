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
                                           bool isZip = true) {
        auto d = DownloadCommand::create();
        d->init(server.url("/quarlin/res/vex/" + file), md5, tmp + file, [&out] { ++out.succeeded; },
                [&out](int code, const std::string& m) {
                    ++out.failed;
                    out.code = code;
                    out.message = m;
                });
        if (isZip) d->setZip(unzip);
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

TEST_F(DownloadOverLoopbackTest, Md5MismatchFailsAfterThreeTriesAndKeepsTheOldFile) {
    serve("the wrong bytes");
    fs::create_directories(tmp);
    std::ofstream(tmp + "res_36.zip") << "previous";
    Outcome out;
    start("res_36.zip", md5Hex("the right bytes"), out);
    ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(out.code, FileDownloadManager::ERROR_MD5);
    EXPECT_EQ(server.count(), 3u);
    EXPECT_EQ(readFile(tmp + "res_36.zip"), "previous");
    EXPECT_EQ(filesIn(tmp), std::vector<std::string>{"res_36.zip"});
    EXPECT_FALSE(fs::exists(unzip));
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
