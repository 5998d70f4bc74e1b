/*
 * Checks which calls the analytics tracker makes to its native side, by putting a recording sink
 * in place of that side. The fixture switches tracking on and installs the sink before a test body
 * runs, and undoes both afterwards. The bodies call the tracker and compare the recorded method,
 * signature, class path and text arguments. The switch and the sink pointer are shared by all
 * trackers, so a test that leaves them changed would affect the next one.
 */
#include <gtest/gtest.h>

#include "engine/files/ConfigFile.h"
#include "libs/analytics/EventTracker.h"
#include "libs/deploy/DeployManager.h"

namespace vex {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ENABLE_EVENT_TRACKER = true;
        EventTracker::setNativeSink(&sink);
    }
    // The sink pointer is static while the sink lives in the fixture, so it must be taken back
    // before the fixture is destroyed.
    void TearDown() override {
        EventTracker::setNativeSink(nullptr);
        ENABLE_EVENT_TRACKER = false;
    }
    // Gives an empty list when nothing was recorded, so a silent tracker shows up as a failed
    // comparison and not as a read from an empty vector.
    std::vector<std::string> last() const { return sink.calls.empty() ? std::vector<std::string>() : sink.calls.back().args; }

    RecordingAnalyticsSink sink;
    EventTracker tracker;
};

TEST_F(AnalyticsTest, PlayerLevelOnlyInsideTheMap) {
    // Both ends are exclusive: 1 and 1000 are dropped like 0 and -5, while 2 and 999 are the
    // outermost levels sent.
    for (int level : {1, 1000, 0, -5}) tracker.setPlayerLevel(level);
    EXPECT_TRUE(sink.calls.empty());
    tracker.setPlayerLevel(2);
    tracker.setPlayerLevel(999);
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_EQ(sink.calls[1].method, "setPlayerLevel");
    // This is the JNI form for one int argument and no result. The sink still keeps the argument
    // as text, hence "999" below.
    EXPECT_EQ(sink.calls[1].signature, "(I)V");
    EXPECT_EQ(sink.calls[1].args, std::vector<std::string>({"999"}));
}

TEST_F(AnalyticsTest, FishBuckets) {
    struct Case { int fish; const char* bucket; };
    // The values sit on the bucket edges: 79 and 80 part the first two, 100 and 101 the next. A
    // count of 10 still lands in the lowest bucket in spite of its label, and 150 belongs to
    // 121-150, so "150+" really begins at 151.
    const Case cases[] = {{10, "fish:50-79"},   {79, "fish:50-79"},     {80, "fish:80-100"}, {100, "fish:80-100"},
                          {101, "fish:101-120"}, {150, "fish:121-150"}, {151, "fish:150+"}};
    for (const Case& c : cases) {
        tracker.logDungeonResult(c.fish);
        EXPECT_EQ(last(), std::vector<std::string>({"dun_result", c.bucket})) << c.fish;
    }
}

TEST_F(AnalyticsTest, EventsAndValues) {
    using Args = std::vector<std::string>;
    struct Case { std::function<void()> log; const char* method; Args args; };
    // The argument of logCoinBuy picks a pack and is not an amount: 1 reports 40000 for 500, 5
    // reports 1000 for 30. In logMoveAddBuy and logDungeonBonusClaim the first number likewise
    // selects the name that is sent.
    const Case cases[] = {
        {[&] { tracker.logCoinBuy(1); }, "buy", {"coin", "40000", "500"}},
        {[&] { tracker.logCoinBuy(5); }, "buy", {"coin", "1000", "30"}},
        {[&] { tracker.logMoveAddBuy(2); }, "buy", {"boost_dun_moveAdd", "1", "60"}},
        {[&] { tracker.logMoveAddBuy(1); }, "buy", {"boost_moveAdd", "1", "100"}},
        {[&] { tracker.logRearrangeBuy(); }, "buy", {"boost_rearrange", "3", "33"}},
        {[&] { tracker.logForceRemoveUsed(); }, "use", {"boost_forceRemove", "1", "40"}},
        {[&] { tracker.logArrowSettingCoinBuy(); }, "buy", {"coin_boost_arrowSetting", "1", "3000"}},
        {[&] { tracker.logStartLevel(12); }, "startLevel", {"level_12"}},
        {[&] { tracker.logFinishLevel(1001); }, "finishLevel", {"level_1001"}},
        {[&] { tracker.logMoveAndStarInLevel(3, 14, 2); }, "onEventMap", {"level_3", "move:14,star:2"}},
        {[&] { tracker.logMoveAndFishInDun(20, 88); }, "onEventMap", {"fish_status", "move:20,fish:88"}},
        {[&] { tracker.logStarsSumWhenMapClear(16, 40); }, "onEvent", {"starSum_16", "40"}},
        {[&] { tracker.logDailyBonusClaim(3); }, "onEvent", {"dailybonus_claim", "day-3"}},
        {[&] { tracker.logDungeonBonusClaim(1, 2); }, "onEvent", {"dun_bonus_claim", "dailyBonus-2"}},
        {[&] { tracker.logDungeonBonusClaim(2, 1); }, "onEvent", {"dun_bonus_claim", "weeklyBonus-1"}},
        {[&] { tracker.logReceiveLife(); }, "onEvent", {"receive_life", "1"}},
        {[&] { tracker.logBonusItem("coin", "120", "1"); }, "bonusItem", {"coin", "120", "1"}},
        {[&] { tracker.logBonusCrystal(25); }, "bonusCrystal", {"25"}},
        {[&] { tracker.logUnlockIsle(); }, "buy", {"unlock_isle", "1", "100"}},
        {[&] { tracker.logRefillLives(); }, "buy", {"refill_lives", "1", "100"}},
        {[&] { tracker.logDunChanceBuy(80); }, "buy", {"dungeons_chance", "1", "80"}},
        {[&] { tracker.logDunChanceBuy(120); }, "buy", {"dungeons_chance", "1", "120"}},
    };
    for (const Case& c : cases) {
        // Emptied per row, so that a size of 1 proves the row made exactly one call and index 0
        // belongs to it.
        sink.calls.clear();
        c.log();
        ASSERT_EQ(sink.calls.size(), 1u) << c.method;
        EXPECT_EQ(sink.calls[0].method, c.method);
        EXPECT_EQ(sink.calls[0].args, c.args) << c.method;
        EXPECT_EQ(sink.calls[0].classPath, "com/kelmora/sorbello/AnalyticsHelper");
    }
    sink.calls.clear();
    // 6 names no pack, so nothing is sent.
    tracker.logCoinBuy(6);
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(AnalyticsTest, SilentWhenSwitchedOffOrWithoutTheNativeClass) {
    // The sink is still installed here, so the silence comes from the switch alone. Further down
    // the switch is on again and the sink is gone, which tests the other condition by itself.
    ENABLE_EVENT_TRACKER = false;
    tracker.logStartLevel(3);
    tracker.setPlayerLevel(5);
    tracker.logBuy("a", "1", "2");
    tracker.logUse("a", "1", "2");
    EXPECT_TRUE(sink.calls.empty());
    ENABLE_EVENT_TRACKER = true;
    EventTracker::setNativeSink(nullptr);
    EXPECT_FALSE(tracker.isAndroid());
    tracker.logStartLevel(3);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(EventTracker("qz").jniClassName(), "com/qz/sorbello/AnalyticsHelper");
}

TEST_F(AnalyticsTest, ClassPathTakesThePackageMiddleNameOfTheDeployVariant) {
    struct Case { bool qz; const char* path; };
    for (const Case& c : {Case{false, "com/kelmora/sorbello/AnalyticsHelper"},
                          Case{true, "com/qz/sorbello/AnalyticsHelper"}}) {
        // Order matters: the setting is written first, then the deploy manager is created anew,
        // and the trackers made after that take their package name from it.
        ConfigFile::instance().clear();
        ConfigFile::instance().set("deploy.interfaces.isPkgNameqz", c.qz);
        DeployManager::createInstance();
        EXPECT_EQ(EventTracker().jniClassName(), c.path);
        installEventTracker();
        EXPECT_EQ(eventTracker().jniClassName(), c.path);
        eventTracker().logReceiveLife();
        ASSERT_FALSE(sink.calls.empty());
        // Calls pile up over both passes, so the newest one is compared.
        EXPECT_EQ(sink.calls.back().classPath, c.path);
    }
    // These singletons outlive the test, so the default variant is put back for the tests that
    // follow.
    ConfigFile::instance().clear();
    DeployManager::createInstance();
}

}  // namespace vex
