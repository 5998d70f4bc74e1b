/*
 * Checks how the server manager turns a time reply into a clock offset, and what else it takes
 * from the same reply: the offer, the friend cap and the tournament week. The helper answer()
 * plays one exchange by setting the device clock, asking for the time and handing a reply to the
 * request found in the fixture's posts. The manager keeps its state between exchanges, so within a
 * test the later replies build on the earlier ones. Tests that need a request left open, failed or
 * answered late call askForTime() themselves and use its callbacks directly.
 */
#include "RecordFixture.h"

namespace vex {

class ServerTimeTest : public RecordTest {
protected:
    // Sends the time request at device time t0 and answers it at t1.
    bool answer(long long t0, long long t1, const std::string& reply) {
        setClock(t0);
        posts.clear();
        bool ok = false, failed = false;
        serverManager().askForTime([&] { ok = true; }, [&] { failed = true; });
        EXPECT_EQ(postsTo("p.php"), 1);
        // The check above does not end the function, so this return keeps back() from being called
        // on an empty list.
        if (posts.empty()) return false;
        setClock(t1);
        posts.back().onReply(reply);
        // Exactly one callback has to run: if both or neither did, the two flags would be equal.
        EXPECT_NE(ok, failed);
        return ok;
    }
};

TEST_F(ServerTimeTest, OffsetFromTheReply) {
    // Before the first reply there is no offset, so server time is device time.
    EXPECT_EQ(serverManager().getServerTime(), static_cast<double>(now()));
    ASSERT_TRUE(answer(1000, 1003, R"({"currenttime": 5000})"));
    EXPECT_DOUBLE_EQ(serverManager().getTimeDiff(), -3997.5);
    setClock(1010);
    // Server time is the device time minus the offset: 1010 + 3997.5 = 5007.5.
    EXPECT_DOUBLE_EQ(serverManager().getServerTime(), 5007.5);
    EXPECT_EQ(posts.back().fields.at("game").text, "com.lanto.quib.morva");
    EXPECT_EQ(posts.back().url, constantsManager().serverPre + "p.php");
}

TEST_F(ServerTimeTest, HeldTimeIsReusedUnlessTheSignInIsDue) {
    ASSERT_TRUE(answer(T0, T0 + 1, R"({"currenttime": 1700000000})"));
    // Taking the daily reward means the sign-in is no longer due. The held time is then good
    // enough, and the callback runs inside askForTime() without a request.
    UserData().acceptDailyReward();
    posts.clear();
    bool called = false;
    serverManager().askForTime([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(postsTo("p.php"), 0);

    UserData().setDailyTimeStamp(-1);  // the sign-in is due
    serverManager().askForTime();
    serverManager().askForTime();
    // Two calls make two requests, even though the first is still unanswered.
    EXPECT_EQ(postsTo("p.php"), 2);
}

TEST_F(ServerTimeTest, OfferWindowAndFriendCap) {
    EXPECT_FALSE(serverManager().needShowUnlimit());
    EXPECT_EQ(serverManager().getFriendSize(), 100);
    ASSERT_TRUE(answer(T0, T0, R"({"currenttime": 1700000000, "buy2immortal": {"open": 0, "interval": 0},
                                   "friendsize": 40})"));
    EXPECT_FALSE(serverManager().needShowUnlimit());
    EXPECT_EQ(serverManager().getFriendSize(), 40);
    // The offer needs an interval above 0. An "open" of 0 shows it while false hides it, so the
    // number and the boolean must not be read alike.
    ASSERT_TRUE(answer(T0, T0, R"({"currenttime": 1700000000, "buy2immortal": {"open": 0, "interval": 60}})"));
    EXPECT_TRUE(serverManager().needShowUnlimit());
    ASSERT_TRUE(answer(T0, T0, R"({"currenttime": 1700000000, "buy2immortal": {"open": false, "interval": 60}})"));
    EXPECT_FALSE(serverManager().needShowUnlimit());
}

TEST_F(ServerTimeTest, BadRepliesTakeTheFailurePath) {
    ASSERT_TRUE(answer(1000, 1002, R"({"currenttime": 5000, "friendsize": 30})"));
    // The first reply is good, and sets the offset and the cap of 30 that the bad replies must
    // leave alone.
    const double offset = serverManager().getTimeDiff();
    for (const char* reply : {"", "not json", "[1,2]", "5000", R"({"time": 5000})", R"({"currenttime": "5000"})",
                              R"({"currenttime": null})", R"({"currenttime": 1e300})", R"({"currenttime": -5})"}) {
        EXPECT_FALSE(answer(2000, 2001, reply)) << reply;
        // A bad reply drops the held time, although the offset and the friend cap stay.
        EXPECT_EQ(serverManager().getTime(true), -1) << reply;
        EXPECT_DOUBLE_EQ(serverManager().getTimeDiff(), offset) << reply;
        EXPECT_EQ(serverManager().getFriendSize(), 30) << reply;
    }
    // A failed request keeps the previous offset too.
    posts.clear();
    bool failed = false;
    // A null success callback is accepted.
    serverManager().askForTime(nullptr, [&] { failed = true; });
    posts.back().onFail(7, "timeout");
    EXPECT_TRUE(failed);
    EXPECT_DOUBLE_EQ(serverManager().getTimeDiff(), offset);
}

TEST_F(ServerTimeTest, RawTime) {
    ASSERT_TRUE(answer(100, 100, R"({"currenttime": 1000})"));
    setClock(999);
    // The time held is 1000. It is not given out while the device clock reads 999, but it is one
    // second later.
    EXPECT_EQ(serverManager().getTime(), -1);
    setClock(1000);
    EXPECT_EQ(serverManager().getTime(), 1000);
    EXPECT_EQ(serverManager().getTime(true), 1000);
}

TEST_F(ServerTimeTest, UrlEncoding) {
    // A space becomes a plus sign and a newline becomes an encoded carriage return and line feed.
    // The underscore is encoded, while the dot and hyphen below are not. Other text is encoded
    // byte by byte, so one UTF-8 character of three bytes gives three escapes.
    EXPECT_EQ(ServerManager::convertCommonStringToUrlString("a b_c\n"), "a+b%5Fc%0D%0A");
    EXPECT_EQ(ServerManager::convertCommonStringToUrlString("x.y-z"), "x.y-z");
    EXPECT_EQ(ServerManager::convertCommonStringToUrlString("\xe6\x88\x91"), "%E6%88%91");
}

TEST_F(ServerTimeTest, ReplyOpensTheTournamentWeek) {
    ASSERT_TRUE(answer(T0, T0, R"({"currenttime": 1700000000, "dungeon": {"starttime": 1699990000, "endtime": 1700590000}})"));
    adventureInfo& week = UserData().getAdvInfo();
    EXPECT_EQ(week._startTime, 1699990000);
    // The clock is 10000 seconds past the start, less than the 86400 of a day, so this is day 1.
    EXPECT_EQ(week.getCurDay(), 1);
    EXPECT_TRUE(week.validTime());
    EXPECT_DOUBLE_EQ(week.getData()["_timeDiff"].get<double>(), serverManager().getTimeDiff());
}

}  // namespace vex

namespace vex {

TEST_F(ServerTimeTest, LateReplyAfterReplacementDoesNothing) {
    posts.clear();
    bool called = false;
    serverManager().askForTime([&] { called = true; }, [&] { called = true; });
    ASSERT_EQ(posts.size(), 1u);
    // The request still holds callbacks made by the manager that is replaced here. Answering it
    // must neither run them nor give the new manager a time.
    installServerManager();
    posts.back().onReply(R"({"currenttime": 5000})");
    posts.back().onFail(1, "gone");
    EXPECT_FALSE(called);
    EXPECT_EQ(serverManager().getTime(true), -1);
}

}  // namespace vex
