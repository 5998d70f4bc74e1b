/*
 * Tests the player's energy, currencies and boosts against a clock that the tests set by hand. One
 * time stamp drives both the refill, a point per 480 seconds up to 30, and the unlimited period of
 * 7200 seconds. Reading the countdown is not passive: it can add points, move the stamp, end the
 * unlimited period, save and send an event. The tests therefore set energy and stamp first, move
 * the clock, and then call a method that brings the record up to date.
 */
#include "RecordFixture.h"

#include "support/Regex.h"

namespace vex {

using EnergyTest = RecordTest;

TEST_F(EnergyTest, NewPlayerDefaults) {
    StructUserData& user = UserData();
    EXPECT_TRUE(std::regex_match(user.getName(), std::regex("Guest[0-9]{8}"))) << user.getName();
    EXPECT_EQ(user.getFacebookInfo().getGameName(), user.getName());
    EXPECT_FALSE(user.getId().empty());
    EXPECT_EQ(user.getHeart(), 30);
    // -1 means that no refill period is running, as the energy is full.
    EXPECT_EQ(user.getTimeStamp(), -1);
    EXPECT_EQ(user.getCurLevel(), 1);
    ASSERT_EQ(user.getLevelInfo().getObjCounts(), 200);
    EXPECT_FALSE(user.getLevelInfo().getAtFromFront(1)->lock);
    EXPECT_TRUE(user.getLevelInfo().getAtFromFront(2)->lock);
    EXPECT_TRUE(user.getLevelInfo().getAtFromFront(200)->lock);
    ASSERT_EQ(user.getTool().getObjCounts(), 6);
    for (int code = 1; code <= 6; ++code) EXPECT_EQ(user.getToolNum(code), 0);
    EXPECT_EQ(user.getTaskState(), std::vector<int>({2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(user.getUnlimitDuration(), 7200);
    EXPECT_TRUE(user.hasMakeUpClaimed());
    EXPECT_EQ(user.getCurDay(), std::make_pair(1, false));
    EXPECT_EQ(user.getIconName(), 1);
}

TEST_F(EnergyTest, LevelStartAndRefill) {
    StructUserData& user = UserData();
    // A start costs 5. Going from 30 to 25 drops below the maximum, so the refill period begins
    // now.
    ASSERT_TRUE(user.costEnergy());
    EXPECT_EQ(user.getHeart(), 25);
    EXPECT_EQ(user.getTimeStamp(), now());
    const long long start = now();
    // A point falls due only after more than 480 seconds: at 480 nothing happens, at 481 there is
    // one.
    setClock(start + 480);
    user.refreshData();
    EXPECT_EQ(user.getHeart(), 25);
    setClock(start + 481);
    user.refreshData();
    EXPECT_EQ(user.getHeart(), 26);
    // The stamp moves by the whole period and not to the present, so the extra second counts
    // towards the next point.
    EXPECT_EQ(user.getTimeStamp(), start + 480);
    // 1441 seconds after the start is 961 after the moved stamp, which is enough for two points:
    // 26 + 2 = 28.
    setClock(start + 960 + 480 + 1);
    user.refreshData();
    EXPECT_EQ(user.getHeart(), 28);
}

TEST_F(EnergyTest, LevelStartFromDifferentEnergy) {
    struct Case { int heart; bool ok; int after; bool startsPeriod; };
    // A new period starts only when the cost takes energy from the maximum or above to below it,
    // as with 30 and 33. From 40 the player still has 35, and from 5 a period is already running
    // and must keep its progress. With 4 the start is refused and nothing is taken.
    const Case cases[] = {{30, true, 25, true}, {33, true, 28, true}, {40, true, 35, false},
                          {5, true, 0, false},  {4, false, 4, false}};
    for (const Case& c : cases) {
        StructUserData& user = UserData();
        user.setHeart(c.heart);
        // An old stamp, so that being equal to the present can only mean it was set anew.
        user.setTimeStamp(now() - 100);
        EXPECT_EQ(user.costEnergy(), c.ok) << c.heart;
        EXPECT_EQ(user.getHeart(), c.after) << c.heart;
        EXPECT_EQ(user.getTimeStamp() == now(), c.startsPeriod) << c.heart;
    }
}

TEST_F(EnergyTest, LongAbsenceRefillsToMaximum) {
    StructUserData& user = UserData();
    user.setHeart(10);
    user.setTimeStamp(now());
    // 10000 seconds hold 20 whole periods, so 10 + 20 = 30 and the stamp moves by 20 * 480 = 9600.
    advance(10000);
    user.refreshData();
    EXPECT_EQ(user.getHeart(), 30);
    EXPECT_EQ(user.getTimeStamp(), T0 + 9600);
}

TEST_F(EnergyTest, FullHeartAndAddHeart) {
    StructUserData& user = UserData();
    user.setHeart(29);
    // Below the maximum this adds a full 30 on top of what is there, so 29 becomes 59. At 30 it
    // does nothing, whereas addHeart goes past the maximum.
    user.fullHeart();
    EXPECT_EQ(user.getHeart(), 59);
    user.setHeart(30);
    user.fullHeart();
    EXPECT_EQ(user.getHeart(), 30);
    user.addHeart(3);
    EXPECT_EQ(user.getHeart(), 33);
}

TEST_F(EnergyTest, ClockSetBackRestartsThePeriod) {
    StructUserData& user = UserData();
    user.setHeart(20);
    user.setTimeStamp(now() + 5000);  // stamped before the clock went back
    // A stamp in the future is replaced by the present time, so the player waits one full period
    // and not 5000 seconds longer.
    EXPECT_EQ(user.getTime(), "08:00");
    EXPECT_EQ(user.getTimeStamp(), now());
    advance(481);
    user.refreshData();
    EXPECT_EQ(user.getHeart(), 21);
}

TEST_F(EnergyTest, CountdownTexts) {
    StructUserData& user = UserData();
    user.setHeart(25);
    user.setTimeStamp(now() - 100);
    // 480 - 100 = 380 seconds, shown as 06:20. With full energy there is nothing to wait for and
    // the text is empty.
    EXPECT_EQ(user.getTime(), "06:20");
    user.setTimeStamp(now());
    EXPECT_EQ(user.getTime(), "08:00");
    user.setHeart(30);
    EXPECT_EQ(user.getTime(), "");

    user.setUnlimit(true);
    // Leaves 3599 of the 7200 seconds. The hour part appears from 3600 on.
    user.setTimeStamp(now() - (7200 - 3599));
    EXPECT_EQ(user.getTime(), "59:59");
    user.setTimeStamp(now() - (7200 - 3600));
    EXPECT_EQ(user.getTime(), "01:00:00");
}

TEST_F(EnergyTest, CountdownPassesDuePointsAndSendsOneEventPerCall) {
    StructUserData& user = UserData();
    user.setHeart(25);
    user.setTimeStamp(now() - 500);
    const int versionBefore = dataManager().dataVersion;
    mainFrameEvents = 0;
    // 500 seconds yield one point and carry 20 over, so 480 - 20 = 460 seconds remain.
    EXPECT_EQ(user.getTime(), "07:40");
    EXPECT_EQ(user.getHeart(), 26);
    EXPECT_GT(dataManager().dataVersion, versionBefore);  // a point fell due: saved

    const int versionAfter = dataManager().dataVersion;
    mainFrameEvents = 0;
    user.getTime();
    EXPECT_EQ(dataManager().dataVersion, versionAfter);  // no file work in a plain frame
    // The event goes out even when no point fell due; only the saving is skipped.
    EXPECT_EQ(mainFrameEvents, 1);
}

// The main frame re-reads the countdown when it hears the refresh event.
TEST_F(EnergyTest, CountdownIsSafeFromItsOwnEventHandlers) {
    StructUserData& user = UserData();
    user.setHeart(25);
    user.setTimeStamp(now());
    int nested = 0;
    auto listener = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "update_mainframe_data", [&](EventCustom*) {
            ++nested;
            // This read happens while the outer getTime is sending its event. If it sent one too,
            // the two would call each other without end.
            EXPECT_EQ(user.getTime(), "08:00");
        });
    mainFrameEvents = 0;
    EXPECT_EQ(user.getTime(), "08:00");
    // The listener refers to local variables, so it must not stay registered after the test.
    Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(mainFrameEvents, 1);
}

TEST_F(EnergyTest, UnlimitedPeriodEnds) {
    struct Case { int heart; int after; };
    // The end of the period gives 15 points but does not lift energy above 30: 12 becomes 27 and
    // 20 stops at 30. Energy that was already higher, such as 35, is left alone.
    for (const Case& c : {Case{12, 27}, Case{20, 30}, Case{35, 35}}) {
        StructUserData& user = UserData();
        // Switched off first, because switching on during a running period would extend it.
        user.setUnlimit(false);
        user.setHeart(c.heart);
        user.setUnlimit(true);
        EXPECT_TRUE(user.isUnlimit());
        EXPECT_TRUE(user.costEnergy());
        EXPECT_EQ(user.getHeart(), c.heart) << "a start costs nothing";
        user.setTimeStamp(now() - 7201);
        EXPECT_EQ(user.getTime(), "");
        EXPECT_FALSE(user.isUnlimit());
        EXPECT_EQ(user.getHeart(), c.after) << c.heart;
        EXPECT_EQ(user.getUnlimitDuration(), 7200);
    }
}

TEST_F(EnergyTest, UnlimitedExtensionsAddUp) {
    StructUserData& user = UserData();
    user.setUnlimit(true);
    const long long start = now();
    advance(100);
    user.setUnlimit(true);
    // The second call adds 7200 to the length and keeps the original start, so the 100 seconds
    // already used are not given back.
    EXPECT_EQ(user.getUnlimitDuration(), 14400);
    EXPECT_EQ(user.getTimeStamp(), start);
    // The last second still counts as unlimited and reads 00:00; one second later the period is
    // over and the length returns to 7200.
    setClock(start + 14400);
    EXPECT_EQ(user.getTime(), "00:00");
    setClock(start + 14401);
    EXPECT_EQ(user.getTime(), "");
    EXPECT_EQ(user.getUnlimitDuration(), 7200);
}

TEST_F(EnergyTest, UnlimitedWithRefillMovesItsEnd) {
    StructUserData& user = UserData();
    user.setHeart(10);
    user.setUnlimit(true);
    const long long start = now();
    advance(1000);
    // Adding coins also brings energy up to date. 1000 seconds give two points and move the stamp
    // by 960, and since the unlimited period is timed from that same stamp, it ends later as well.
    user.addCoin(10);
    EXPECT_EQ(user.getHeart(), 12);
    EXPECT_EQ(user.getTimeStamp(), start + 960);
}

TEST_F(EnergyTest, GiftsDuringUnlimitedAreNotAdded) {
    StructUserData& user = UserData();
    user.setHeart(10);
    user.setUnlimit(true);
    const int version = dataManager().dataVersion;
    mainFrameEvents = 0;
    user.addHeart(5);
    EXPECT_EQ(user.getHeart(), 10);
    EXPECT_EQ(dataManager().dataVersion, version);
    EXPECT_EQ(mainFrameEvents, 0);
}

TEST_F(EnergyTest, CurrenciesSpendOnlyWhatIsThere) {
    StructUserData& user = UserData();
    user.addCoin(100);
    user.addDiamond(10);
    const int version = dataManager().dataVersion;
    showLayerEvents = 0;
    // A refused payment changes and saves nothing. Missing coins bring up the layer, missing
    // diamonds do not; paying the exact balance is allowed.
    EXPECT_FALSE(user.decCoin(101));
    EXPECT_EQ(showLayerEvents, 1);
    EXPECT_FALSE(user.decDiamond(11));
    EXPECT_EQ(showLayerEvents, 1);
    EXPECT_EQ(dataManager().dataVersion, version);
    EXPECT_EQ(user.getCoin(), 100);
    EXPECT_EQ(user.getDiamond(), 10);
    EXPECT_TRUE(user.decCoin(100));
    EXPECT_TRUE(user.decDiamond(10));
    EXPECT_EQ(user.getCoin(), 0);
    EXPECT_EQ(user.getDiamond(), 0);
    EXPECT_EQ(savedJson()["user"]["coin"], 0);
}

TEST_F(EnergyTest, OwnedAndNextLevelBoosts) {
    StructUserData& user = UserData();
    user.addTool(2, 3);
    EXPECT_EQ(user.getToolNum(2), 3);
    // Codes count from 1 but the saved array from 0, so code 2 is at index 1.
    EXPECT_EQ(savedJson()["user"]["tool"]["data"][1], 3);
    user.addTool(9, 1);  // no such code: ignored
    EXPECT_EQ(user.getTool().getObjCounts(), 6);
    // Boosts for the next level are kept in memory and left out of the save. A negative amount
    // takes away: 2 - 1 = 1.
    user.addTempTool(1, 2);
    user.addTempTool(1, -1);
    EXPECT_EQ(user.getTempToolNum(1), 1);
    EXPECT_EQ(user.getTempToolNum(3), 0);
    EXPECT_FALSE(savedJson()["user"].contains("tempTool"));
}

TEST_F(EnergyTest, LimitedBoostsExpireAfterADay) {
    StructUserData& user = UserData();
    user.pushLimitTool(2);
    user.pushLimitTool(2);
    advance(1000);
    user.pushLimitTool(2);
    // Each boost carries its own end, 86400 seconds after it was given. The two from T0 have run
    // out by now, while the one given 1000 seconds later remains.
    setClock(T0 + 86401);
    user.checkLimit();
    ASSERT_EQ(user.getLimitTool()[2].size(), 1u);
    EXPECT_EQ(user.getLimitTool()[2][0], T0 + 1000 + 86400);
    user.useLimitTool(2);
    EXPECT_TRUE(user.getLimitTool()[2].empty());
    const int version = dataManager().dataVersion;
    // Using a boost that is used up, or a code that was never given, must not cause a save.
    user.useLimitTool(2);
    user.useLimitTool(5);
    EXPECT_EQ(dataManager().dataVersion, version);
}

}  // namespace vex
