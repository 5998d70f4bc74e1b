// Error reports sent over loopback to "saverror.php", with the device clock
// set by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/base/DeviceClock.h"
#include "engine/core/base/Log.h"
#include "engine/files/ConfigFile.h"
#include "engine/files/FileUtils.h"
#include "libs/network/CommandManager.h"
#include "libs/network/CrashHelper.h"
#include "network/support/Pump.h"
#include "network/support/TestServer.h"
#include "platform/FormCodec.h"

namespace fs = std::filesystem;

namespace vex {

namespace {

constexpr double kStart = 1700000000.0;

class CrashHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        ConfigFile::instance().clear();
        ConfigFile::instance().set("server.service_prefix", server.url("/quarlin/service/"));
        DeviceClock::getInstance().setFollowsRealClock(false);
        DeviceClock::getInstance().setTime(kStart);
        CommandManager::createInstance();
    }
    void TearDown() override {
        EXPECT_TRUE(test::pumpAll());
        CrashHelper::destroyInstance();
        CommandManager::createInstance();
        ConfigFile::instance().clear();
    }

    CrashHelper& helper(std::string version = "1_1_35") {
        _helper = std::make_unique<CrashHelper>([] { return DeviceClock::getInstance().nowSeconds(); },
                                                [version] { return version; });
        return *_helper;
    }

    size_t reportsAfterPump() {
        EXPECT_TRUE(test::pumpAll());
        return server.count();
    }

    std::map<std::string, std::string> fields(size_t index) {
        const auto pairs = FormCodec::parse(server.seen().at(index).body);
        return {pairs.begin(), pairs.end()};
    }

    test::TestServer server;
    std::unique_ptr<CrashHelper> _helper;
};

}  // namespace

TEST(CrashHelperEscape, EncodesEveryByteButLettersDigitsAndUnderscore) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"a.b c", "a%2eb%20c"},
        {"Az09_", "Az09_"},
        {"-.~", "%2d%2e%7e"},
        {"x\ny", "x%0ay"},
        {"&=%+", "%26%3d%25%2b"},
        {"\xe4\xbd\xa0", "%e4%bd%a0"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CrashHelper::escape(c.in), c.out) << c.in;
}

TEST(CrashHelperVersion, ReadsTheThreeNumbersOfTheVersionRecord) {
    struct Case { const char* record; const char* version; };
    const Case cases[] = {
        {R"({"core":1,"cpp_version":1,"res_version":35})", "1_1_35"},
        {R"({"core":2,"cpp_version":3,"res_version":40,"needRelaunch":0})", "2_3_40"},
        {R"({"core":1,"res_version":35})", ""},
        {R"({"core":1,"cpp_version":null,"res_version":35})", ""},
        {"not json", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CrashHelper::versionOfRecord(c.record), c.version) << c.record;
}

TEST_F(CrashHelperTest, SendsOneReportWithItsFourFields) {
    helper().reportError("com.lanto.quib.morva", "test", "bad & worse = 100%", "trace line 1\ntrace line 2");
    ASSERT_EQ(reportsAfterPump(), 1u);
    const auto seen = server.seen();
    EXPECT_EQ(seen[0].path, "/quarlin/service/saverror.php");
    const auto got = fields(0);
    EXPECT_EQ(got.size(), 4u) << seen[0].body;
    EXPECT_EQ(got.at("game"), "com.lanto.quib.morva");
    EXPECT_EQ(got.at("channel"), "test");
    EXPECT_EQ(got.at("version"), "1_1_35");
    EXPECT_EQ(got.at("error"), "bad & worse = 100%\ntrace line 1\ntrace line 2");
    // The error text travels exactly as escape() writes it.
    EXPECT_NE(seen[0].body.find("error=" + CrashHelper::escape("bad & worse = 100%\ntrace line 1\ntrace line 2")),
              std::string::npos);
}

TEST_F(CrashHelperTest, SendsAtMostOneReportEvery200Seconds) {
    CrashHelper& h = helper();
    h.reportError("g", "test", "first", "");
    DeviceClock::getInstance().advance(199);
    EXPECT_FALSE(h.canReportError());
    h.reportError("g", "test", "199 s later", "");
    EXPECT_EQ(reportsAfterPump(), 1u);
    DeviceClock::getInstance().advance(1);
    EXPECT_TRUE(h.canReportError());
    h.reportError("g", "test", "200 s later", "");
    ASSERT_EQ(reportsAfterPump(), 2u);
    EXPECT_EQ(fields(1).at("error"), "200 s later\n");
}

TEST_F(CrashHelperTest, ClockSetBackWaitsUntil200SecondsPastTheLastReport) {
    CrashHelper& h = helper();
    h.reportError("g", "test", "first", "");
    DeviceClock::getInstance().advance(-3600);
    h.reportError("g", "test", "clock back", "");
    DeviceClock::getInstance().advance(3600 + 199);
    h.reportError("g", "test", "still too soon", "");
    EXPECT_EQ(reportsAfterPump(), 1u);
    DeviceClock::getInstance().advance(1);
    h.reportError("g", "test", "now", "");
    EXPECT_EQ(reportsAfterPump(), 2u);
}

TEST_F(CrashHelperTest, FailedOrUnsentReportStillCountsForTheInterval) {
    LogCapture log;
    ConfigFile::instance().set("server.service_prefix", "http://127.0.0.1:1/quarlin/service/");
    CrashHelper& h = helper();
    h.reportError("g", "test", "server down", "");
    EXPECT_TRUE(test::pumpAll());
    EXPECT_TRUE(log.contains("Report error to server failed"));
    EXPECT_EQ(h.getLastReportTime(), static_cast<int64_t>(kStart));

    DeviceClock::getInstance().advance(200);
    CommandManager::getInstance()->finalized();
    h.reportError("g", "test", "manager finalized", "");
    EXPECT_EQ(h.getLastReportTime(), static_cast<int64_t>(kStart) + 200);
    EXPECT_EQ(reportsAfterPump(), 0u);
    h.reportError("g", "test", "refused", "");
    EXPECT_TRUE(log.contains("Cannot report error now"));
}

TEST_F(CrashHelperTest, ErrorRaisedWhileReportingIsNotReportedAgain) {
    int versionCalls = 0;
    auto h = std::make_unique<CrashHelper>(
        [] { return DeviceClock::getInstance().nowSeconds(); },
        [&]() -> std::string {
            ++versionCalls;
            // What the global error handler would do if building the report failed.
            _helper->reportError("g", "test", "nested", "");
            throw std::runtime_error("version record broken");
        });
    _helper = std::move(h);
    _helper->reportError("g", "test", "outer", "");
    EXPECT_EQ(versionCalls, 1);
    ASSERT_EQ(reportsAfterPump(), 1u);
    EXPECT_EQ(fields(0).at("error"), "outer\n");
    EXPECT_EQ(fields(0).at("version"), "");
}

TEST_F(CrashHelperTest, GlobalInstanceUsesTheDeviceClockAndTheVersionRecordInForce) {
    EXPECT_EQ(CrashHelper::getInstance(), nullptr);
    const fs::path dir = fs::temp_directory_path() / ("vex_crash_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "flist") << R"({"core":1,"cpp_version":1,"res_version":35})";
    const auto previous = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().setSearchPaths({dir.string()});

    CrashHelper& h = CrashHelper::createInstance();
    EXPECT_EQ(CrashHelper::getInstance(), &h);
    h.reportError("g", "test", "boom", "");
    DeviceClock::getInstance().advance(199);
    h.reportError("g", "test", "boom again", "");
    ASSERT_EQ(reportsAfterPump(), 1u);
    EXPECT_EQ(fields(0).at("version"), "1_1_35");

    FileUtils::getInstance().setSearchPaths(previous);
    FileUtils::getInstance().purgeCachedEntries();
    fs::remove_all(dir);
}

}  // namespace vex
