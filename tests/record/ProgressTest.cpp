/*
 * Checks the progress rules of the player record: the sign-in cycle, star tasks, level gates, best
 * scores, mail, one-time offers, the dump summary and the level merge. The fixture launches a
 * fresh record before each test; a test then sets the state it needs through the record's own
 * setters, calls one rule and compares the answer. Rules that depend on the date get it from the
 * stopped device clock, which the tests move to noon of a chosen day. Where saving is part of the
 * rule, the result is read back from the file on disk and not from memory.
 */
#include "RecordFixture.h"

#include <ctime>

namespace vex {
namespace {

// Noon of a calendar date in the device's time zone.
long long localNoon(int year, int month, int day) {
    // mktime reads local time, with years counted from 1900 and months from 0, so March 2024
    // becomes 124 and 2. A tm_isdst of -1 lets the library work out summer time itself, and noon
    // leaves hours of room on both sides before an hour's shift could change the date.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    return static_cast<long long>(std::mktime(&tm));
}

// Opens levels 1 to curLevel with the same stars each, so the total is curLevel * starsEach.
// Entries above curLevel are left as they were.
void setStars(StructUserData& user, int curLevel, int starsEach) {
    user.setCurLevel(curLevel);
    for (int level = 1; level <= curLevel; ++level) {
        LevelEntry entry;
        entry.lock = false;
        entry.starNum = starsEach;
        user.getLevelInfo().setAtFromFront(level, entry);
    }
}

}  // namespace

using ProgressTest = RecordTest;

TEST_F(ProgressTest, SignInOnANewPlayer) {
    StructUserData& user = UserData();
    // 2 goes with a reward still open; the claimed case further down expects 0.
    EXPECT_EQ(user.checkBonusDaily(), 2);
    EXPECT_EQ(user.getCurDay(), std::make_pair(1, false));
    user.acceptDailyReward();
    // The clock has not moved, so the claim changes only the flag and the day stays 1.
    EXPECT_EQ(user.getCurDay(), std::make_pair(1, true));
    EXPECT_TRUE(user.isDailyAccepted());
    EXPECT_EQ(savedJson()["user"]["dailyReward"], 1);
}

TEST_F(ProgressTest, SignInDayAfterAClaim) {
    // The claimed day and its date are the stored state, the second date is the clock, and day and
    // claimed are the expected pair.
    struct Case { int claimedDay; int claimY, claimM, claimD; int nowY, nowM, nowD; int day; bool claimed; };
    const Case cases[] = {
        {6, 2024, 3, 4, 2024, 3, 5, 1, false},     // day 6 yesterday: the cycle starts again
        {3, 2024, 3, 3, 2024, 3, 5, 1, false},     // two days ago: a missed day
        {2, 2023, 12, 31, 2024, 1, 1, 3, false},   // across the year's end
        {2, 2023, 12, 31, 2024, 1, 2, 1, false},
        {4, 2024, 1, 31, 2024, 2, 1, 5, false},    // across a month end
        {4, 2024, 2, 28, 2024, 2, 29, 5, false},   // a leap day
        {4, 2024, 2, 29, 2024, 2, 29, 4, true},    // the same date
    };
    for (const Case& c : cases) {
        // Each case overwrites both the stored day and its stamp, so one record serves them all.
        StructUserData& user = UserData();
        user.setDailyReward(c.claimedDay);
        user.setDailyTimeStamp(static_cast<double>(localNoon(c.claimY, c.claimM, c.claimD)));
        setClock(localNoon(c.nowY, c.nowM, c.nowD));
        EXPECT_EQ(user.getCurDay(), std::make_pair(c.day, c.claimed))
            << c.claimY << "-" << c.claimM << "-" << c.claimD << " to " << c.nowM << "-" << c.nowD;
    }
}

TEST_F(ProgressTest, SixDayCycleOverAMonthEndAndAGap) {
    StructUserData& user = UserData();
    const int dates[][3] = {{2024, 1, 28}, {2024, 1, 29}, {2024, 1, 30}, {2024, 1, 31},
                            {2024, 2, 1},  {2024, 2, 2},  {2024, 2, 3}};
    const int expected[] = {1, 2, 3, 4, 5, 6, 1};
    // A claim on each of seven dates in a row gives days 1 to 6 and then 1 again. Each round
    // builds on the claim before it, so an early failure stops the test.
    for (int i = 0; i < 7; ++i) {
        setClock(localNoon(dates[i][0], dates[i][1], dates[i][2]));
        ASSERT_FALSE(user.isDailyAccepted()) << i;
        EXPECT_EQ(user.getCurDay().first, expected[i]) << i;
        user.acceptDailyReward();
    }
    // The claim of 3 February was day 1, so the 4th offers day 2. Nothing is claimed here, which
    // leaves the 3rd as the last claim for the next check.
    setClock(localNoon(2024, 2, 4));
    EXPECT_EQ(user.getCurDay().first, 2);
    setClock(localNoon(2024, 2, 6));  // the 5th was missed
    EXPECT_EQ(user.getCurDay(), std::make_pair(1, false));
}

TEST_F(ProgressTest, ServerClockBeforeTheClaimCountsAsClaimedToday) {
    StructUserData& user = UserData();
    user.setDailyReward(2);
    // The stamp lies three days ahead of the clock. Such a claim blocks a second one and keeps its
    // day number, 2, instead of starting the cycle again.
    user.setDailyTimeStamp(static_cast<double>(now() + 3 * 86400));
    EXPECT_EQ(user.checkBonusDaily(), 0);
    EXPECT_EQ(user.getCurDay(), std::make_pair(2, true));
}

TEST_F(ProgressTest, StarTasks) {
    struct Case { int curLevel; int starsEach; std::vector<int> tasks; };
    // State 2 is an open task and 1 a done one. The totals sit on both sides of the limits: 14
    // finishes nothing, 15 the first task, 30 the second, 44 no more than that, and 45 the third.
    const Case cases[] = {
        {7, 2, {2, 2, 2, 2, 2, 2}},    // 14
        {5, 3, {1, 2, 2, 2, 2, 2}},    // 15
        {15, 2, {1, 1, 2, 2, 2, 2}},   // 30
        {22, 2, {1, 1, 2, 2, 2, 2}},   // 44
        {15, 3, {1, 1, 1, 2, 2, 2}},   // 45
    };
    for (const Case& c : cases) {
        // A new record for each case keeps finished tasks and opened levels from carrying over.
        // The reference is taken after the install so that it belongs to the new record.
        installUserData(GameRecordServices::ports());
        StructUserData& user = UserData();
        setStars(user, c.curLevel, c.starsEach);
        user.checkLevelTask();
        EXPECT_EQ(user.getTaskState(), c.tasks) << c.curLevel * c.starsEach << " stars";
    }
}

TEST_F(ProgressTest, TaskStatesOnlyMoveFromOpenToDone) {
    StructUserData& user = UserData();
    user.setTaskState({0, 1, 2, 2, 2, 2});
    // Only task 3 changes, from 2 to 1; task 1 stays 0 and task 2 stays 1. Task numbers start at
    // 1, and the 0 and 7 that follow fall outside the six tasks and are ignored.
    for (int task = 1; task <= 3; ++task) user.setTaskFinished(task);
    user.setTaskFinished(0);
    user.setTaskFinished(7);
    EXPECT_EQ(user.getTaskState(), std::vector<int>({0, 1, 1, 2, 2, 2}));
    EXPECT_TRUE(user.isTaskGetable());
    // The two tasks in state 1 count; the one in state 0 does not.
    EXPECT_EQ(user.getGetableTaskNum(), 2);
    EXPECT_FALSE(user.isGuideTaskFinished());
    user.setTaskState({0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(user.isGuideTaskFinished());
    // A short list keeps the open states of the rest; a long one is cut.
    user.setTaskState({0, 0});
    EXPECT_EQ(user.getTaskState(), std::vector<int>({0, 0, 2, 2, 2, 2}));
    user.setTaskState({1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(user.getTaskState().size(), 6u);
}

TEST_F(ProgressTest, TotalStarsCountUpToTheCurrentLevel) {
    StructUserData& user = UserData();
    setStars(user, 3, 3);
    // Level 4 has stars but lies above the current level 3, so the total stays 3 * 3 = 9 and not
    // 12.
    LevelEntry above;
    above.starNum = 3;
    user.getLevelInfo().setAtFromFront(4, above);
    EXPECT_EQ(user.getTotalStar(), 9);
}

TEST_F(ProgressTest, IsleGateStars) {
    StructUserData& user = UserData();
    setStars(user, 12, 3);  // 36
    // Moves to the gate at level 15 without giving levels 13 to 15 any stars. The total is then
    // exactly the 36 that isle 1 asks for, which is enough, while 35 is not.
    user.setCurLevel(15);
    EXPECT_TRUE(user.checkStar());
    LevelEntry entry = *user.getLevelInfo().getAtFromFront(12);
    entry.starNum = 2;
    user.getLevelInfo().setAtFromFront(12, entry);  // 35
    EXPECT_FALSE(user.checkStar());
    struct Case { int isle; int stars; };
    for (const Case& c : {Case{1, 36}, Case{8, 278}, Case{9, 300}, Case{10, 320}, Case{12, 354}, Case{13, 369}})
        EXPECT_EQ(StructUserData::unlockStars(c.isle), c.stars) << c.isle;
}

TEST_F(ProgressTest, BestScoreWritesTheOwnScoreTable) {
    StructUserData& user = UserData();
    LevelEntry entry;
    entry.lock = false;
    entry.score = 900;
    user.getLevelInfo().setAtFromFront(1, entry);
    // The text form answers "curLevel" with the current level and other text, such as "x" below,
    // with 0.
    EXPECT_EQ(user.getBestScoreByLevel("curLevel"), 1);
    // The first call only sets the table's current level.
    EXPECT_EQ(user.getBestScoreByLevel(1), 900);
    // The first call by number returned the 900 but left the social table at 0; the second call
    // writes it. The order of these four checks therefore matters.
    EXPECT_EQ(user.getFacebookInfo().getScoreByLevel(1), 0);
    EXPECT_EQ(user.getBestScoreByLevel(1), 900);
    EXPECT_EQ(user.getFacebookInfo().getScoreByLevel(1), 900);
    // Levels run from 1 to 200, so 0 and 201 are just outside and give 0.
    EXPECT_EQ(user.getBestScoreByLevel(0), 0);
    EXPECT_EQ(user.getBestScoreByLevel(201), 0);
    EXPECT_EQ(user.getBestScoreByLevel("x"), 0);
}

namespace {

// Stands in for the social client and keeps every resend call in order with its ids. Friends are
// looked up in a map the test fills, and an unknown id gives null.
class FakeFriends : public MailResender {
public:
    playerInfo* findFriend(const std::string& userId) override {
        auto it = friends.find(userId);
        // The pointer leads to the map's own entry, so a flag the record changes through it can be
        // seen in friends afterwards.
        return it == friends.end() ? nullptr : &it->second;
    }
    void receiveLife(const std::vector<std::string>& ids) override { calls.push_back({"receiveLife", ids}); }
    void dealSendLife(const std::vector<std::string>& ids) override { calls.push_back({"dealSendLife", ids}); }
    void refuseFriend(const std::vector<std::string>& ids) override { calls.push_back({"refuseFriend", ids}); }
    void acceptUnlockWithId(const std::vector<std::string>& ids) override {
        calls.push_back({"acceptUnlockWithId", ids});
    }
    std::map<std::string, playerInfo> friends;
    std::vector<std::pair<std::string, std::vector<std::string>>> calls;
};

}  // namespace

TEST_F(ProgressTest, MailQueue) {
    StructUserData& user = UserData();
    user.addMail("u1", 4);
    user.addMail("u1", 4);
    user.addMail("u1", 2);
    // A mail is identified by user and type together: the repeated type 4 is dropped, while type 2
    // from the same user is a second mail.
    EXPECT_EQ(user.getMailArray().size(), 2u);
    EXPECT_EQ(savedJson()["user"]["mailArray"].size(), 2u);
    // Each save raises dataVersion, so an unchanged number shows that deleting a mail that is not
    // there writes nothing.
    const int version = dataManager().dataVersion;
    user.deleteMail("u2", 4);
    EXPECT_EQ(dataManager().dataVersion, version);
    user.deleteMail("u1", 4);
    EXPECT_EQ(user.getMailArray().size(), 1u);
    user.deleteMail("u1", 2);
    EXPECT_TRUE(savedJson()["user"]["mailArray"].is_object());  // an empty list is written as {}
}

TEST_F(ProgressTest, RedoMailSendsByKindAndUnlocksOnlyFriends) {
    StructUserData& user = UserData();
    FakeFriends client;
    client.friends["f1"].setEnableUnlock(true);
    user.setMailResender(&client);
    // Ids are gathered by type, so "a" and "d" go out in one call although other mails lie between
    // them. Type 7 also needs a known friend, which leaves "stranger" out.
    user.addMail("a", 4);
    user.addMail("b", 2);
    user.addMail("c", 3);
    user.addMail("f1", 7);
    user.addMail("stranger", 7);
    user.addMail("d", 4);
    user.redomail();
    // The client is a local object, so the record must let go of it before the test ends.
    user.setMailResender(nullptr);
    using Call = std::pair<std::string, std::vector<std::string>>;
    const std::vector<Call> expected = {{"receiveLife", {"a", "d"}},
                                        {"dealSendLife", {"b"}},
                                        {"refuseFriend", {"c"}},
                                        {"acceptUnlockWithId", {"f1"}}};
    EXPECT_EQ(client.calls, expected);
    // Sending the unlock uses up the friend's flag, but the mails themselves stay in the queue.
    EXPECT_FALSE(client.friends["f1"].isEnableUnlock());
    EXPECT_EQ(user.getMailArray().size(), 6u);
}

TEST_F(ProgressTest, OneTimeOffersAndFlags) {
    StructUserData& user = UserData();
    // A new record counts the make-up gift as already claimed, so this gives nothing. Clearing the
    // flag allows exactly one claim of 25.
    user.claimMakeUp();
    EXPECT_EQ(user.getDiamond(), 0);
    user.setHasMakeUp(false);
    user.claimMakeUp();
    EXPECT_EQ(user.getDiamond(), 25);
    user.claimMakeUp();
    EXPECT_EQ(user.getDiamond(), 25);

    int removed = 0;
    user.setNewBieIconRemover([&] { ++removed; });
    EXPECT_TRUE(user.isNewBiePackGetAble());
    user.acceptNewBiePack();
    EXPECT_FALSE(user.isNewBiePackGetAble());
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(savedJson()["user"]["isNewBiePackAccept"], true);
    // The callback refers to the local counter, so it is taken off before that counter goes away.
    user.setNewBieIconRemover(nullptr);

    user.setCoinPackAtStart(true);
    EXPECT_EQ(savedJson()["user"]["coinPackAtStart"], true);
    user.editGuideFinish();
    EXPECT_FALSE(user.isEditGuidePlay());
    EXPECT_FALSE(user.getChristmasInfo().isGuided());
    user.getChristmasInfo().guideFinish();
    EXPECT_EQ(savedJson()["user"]["christmasGuided"], true);
}

TEST_F(ProgressTest, DumpSummary) {
    StructUserData& user = UserData();
    // Four levels with 2 stars each make the totalStar of 8 below.
    setStars(user, 4, 2);
    user.addCoin(12);
    nlohmann::json summary = user.getDumpSummary();
    EXPECT_EQ(summary["name"], user.getName());
    EXPECT_EQ(summary["id"], user.getId());
    EXPECT_EQ(summary["curLevel"], 4);
    EXPECT_EQ(summary["heart"], 30);
    EXPECT_EQ(summary["coin"], 12);
    EXPECT_EQ(summary["diamond"], 0);
    EXPECT_EQ(summary["totalStar"], 8);
    EXPECT_EQ(summary["unlimit"]["on"], false);
    EXPECT_EQ(summary["tool"].size(), 6u);
    EXPECT_EQ(summary["signIn"]["day"], 1);
    EXPECT_EQ(summary["signIn"]["claimed"], false);
    EXPECT_EQ(summary["tasks"].size(), 6u);
}

}  // namespace vex

namespace vex {

TEST_F(ProgressTest, MergeLevelKeepsTheHigherScore) {
    StructUserData& user = UserData();
    user.getLevelInfo().setAtFromFront(1, LevelEntry{false, 500, 1});
    user.getLevelInfo().setAtFromFront(2, LevelEntry{false, 20, 1});
    // Level 1 is better in the stored copy, 900 against 500, and brings its 3 stars along; level 2
    // is better in the record, 20 against 10.
    nlohmann::json stored = {{"levelInfo", {{"num", 2}, {"data", {{{"lock", false}, {"score", 900}, {"starNum", 3}},
                                                                   {{"lock", false}, {"score", 10}, {"starNum", 2}}}}}}};
    Array<LevelEntry> merged = user.mergeLevel(stored);
    // The result has the full 200 levels although the stored copy lists two.
    ASSERT_EQ(merged.getObjCounts(), 200);
    EXPECT_EQ(merged.getAtFromFront(1)->score, 900);
    EXPECT_EQ(merged.getAtFromFront(1)->starNum, 3);
    EXPECT_EQ(merged.getAtFromFront(2)->score, 20);
    // Without levelInfo the record's own entries come back. The 500 also shows that the first
    // merge returned a new list and left the record alone.
    EXPECT_EQ(user.mergeLevel(nlohmann::json::object()).getAtFromFront(1)->score, 500);
}

}  // namespace vex
