// The daily sign-in: the six-day cycle across days, its cells and the
// reward of each day, claimed once.
#include "app/MyTool/NodeButton.h"
#include "app/layers/layerSignin.h"
#include "shop/ShopFixture.h"

namespace vex::test {
namespace {

using C = ConstantsManager;
// Seconds in a day: NOON - DAY is the same hour of the previous date.
constexpr double DAY = 86400.0;

class SigninTest : public ShopTestBase {
protected:
    // A gtest ASSERT needs a function returning void, so this one hands back null when the popup
    // is absent and leaves the check to its callers.
    layerSignin* openSignin() {
        customManager().addLayerSignIn();
        seconds(0.7);  // the entrance bounce and the button's bump
        return top<layerSignin>(C::layerSignin);
    }
    // The last claim: that day of the cycle at that time (-1: never).
    static void lastClaim(int day, double at) {
        UserData().setDailyReward(day);
        UserData().setDailyTimeStamp(at);
    }
    // A failed ASSERT here ends this helper but not the test that called it.
    static void closeAll() {
        backKey();
        seconds(1.0);
        ASSERT_EQ(customManager().getLayerGray(), nullptr);
    }
};

// A claim on the previous date moves on by one, day 6 goes back to 1, and a longer gap starts
// again at 1. The last two cases cross a year's end and go back exactly 365 days, where comparing
// just the day and month would wrongly find today claimed.
TEST_F(SigninTest, CycleAcrossDays) {
    const struct {
        const char* when;
        double now;
        int lastDay;
        double lastAt;  // -1: never claimed
        int today;
        bool claimed;
    } cases[] = {
        {"first sign-in ever", NOON, -1, -1, 1, false},
        {"claimed day 3 yesterday", NOON, 3, NOON - DAY, 4, false},
        {"claimed day 6 yesterday", NOON, 6, NOON - DAY, 1, false},
        {"two days without a claim", NOON, 4, NOON - 2 * DAY, 1, false},
        {"claimed day 2 this morning", NOON, 2, NOON - 3 * 3600, 2, true},
        {"claimed on 31 December", 1798804800.0, 5, 1798718400.0, 6, false},
        {"claimed a year ago on this date", NOON, 3, 1749556800.0, 1, false},
    };
    for (const auto& c : cases) {
        // The clock is set before the popup opens, since the popup works out its day from it.
        DeviceClock::getInstance().setTime(c.now);
        lastClaim(c.lastDay, c.lastAt);
        layerSignin* signin = openSignin();
        ASSERT_NE(signin, nullptr) << c.when;
        // After a claim curDay is -1, so the checks below take today's cell from the table.
        EXPECT_EQ(signin->curDay, c.claimed ? -1 : c.today) << c.when;
        // The button reads "close" once the day is claimed and "claim" before.
        EXPECT_EQ(signin->claimText(), c.claimed ? "关闭" : "领取") << c.when;
        // With day 4 open, days 1 to 3 are ticked; with day 2 already claimed, days 1 and 2 are.
        for (int d = 1; d <= 6; ++d)
            EXPECT_EQ(signin->isTicked(d), d < c.today || (c.claimed && d == c.today)) << c.when << ", day " << d;
        Node* glow = signin->cell(c.today)->getChildByTag(layerSignin::TAG_GLOW);
        ASSERT_NE(glow, nullptr) << "today's cell is lit: " << c.when;
        // The glow node remains after a claim but runs no action.
        EXPECT_EQ(glow->getNumberOfRunningActions() == 0, c.claimed) << "the glow stands still once claimed";
        for (int d = 1; d <= 6; ++d)
            if (d != c.today) { EXPECT_EQ(signin->cell(d)->getChildByTag(layerSignin::TAG_GLOW), nullptr); }
        closeAll();
    }
}

// Day 2 adds 10 energy and day 4 adds 20, which may pass 30: 25 becomes 45. In the last case an
// unlimited period runs and the energy stays at 5.
TEST_F(SigninTest, RewardOfEachDay) {
    const struct {
        int day;
        int heart;
        bool unlimited;
        long long coins, diamonds;
        int heartAfter;
    } cases[] = {
        {1, 5, false, 500, 0, 5},
        {2, 5, false, 0, 0, 15},
        {3, 5, false, 1000, 0, 5},
        {4, 25, false, 0, 0, 45},  // energy above 30
        {5, 5, false, 1500, 0, 5},
        {6, 5, false, 0, 25, 5},
        {2, 5, true, 0, 0, 5},  // energy gifts add nothing during a period
    };
    for (const auto& c : cases) {
        StructUserData& user = UserData();
        user.setUnlimit(false);
        user.setHeart(c.heart);
        // The stamp is also the start of an unlimited period, so in the last case the period has
        // just begun.
        user.setTimeStamp(DeviceClock::getInstance().nowSeconds());
        if (c.unlimited) user.setUnlimit(true);
        user.setCoin(100);
        user.setDiamond(10);
        // This save comes before lastClaim, so from the second case on the file holds the day of
        // the case before. That differs from the current day, and the saved check can pass only if
        // the claim itself writes the file.
        dataManager().saveData();
        // To be offered day 4 the player must have claimed day 3 yesterday. Day 1 is reached as a
        // first sign-in, with -1 for both values.
        lastClaim(c.day == 1 ? -1 : c.day - 1, c.day == 1 ? -1 : NOON - DAY);
        layerSignin* signin = openSignin();
        ASSERT_NE(signin, nullptr);
        ASSERT_EQ(signin->curDay, c.day);
        tapNode(signin->claimButton());
        tapNode(signin->claimButton());  // the second quick tap grants nothing
        EXPECT_EQ(user.getCoin(), 100 + c.coins) << "day " << c.day;
        EXPECT_EQ(user.getDiamond(), 10 + c.diamonds) << "day " << c.day;
        EXPECT_EQ(user.getHeart(), c.heartAfter) << "day " << c.day;
        EXPECT_TRUE(user.isDailyAccepted()) << "day " << c.day;
        EXPECT_EQ(user.getDailyReward(), c.day);
        const nlohmann::json file = saved();
        EXPECT_EQ(file.value("dailyReward", 0), c.day) << "saved";
        EXPECT_EQ(file.value("coin", -1LL), 100 + c.coins) << "saved";
        // Has to be read before the wait below, after which the popup is gone and its pointer must
        // not be used.
        EXPECT_TRUE(signin->isTicked(c.day));
        seconds(1.5);  // the tick grows, then the popup closes
        EXPECT_EQ(top<layerSignin>(C::layerSignin), nullptr) << "day " << c.day;
        EXPECT_EQ(customManager().getLayerGray(), nullptr);
    }
}

// Claims through the cell instead of the button, then opens the popup again on the same day to see
// the claimed state.
TEST_F(SigninTest, TodaysCellClaimsUntilClaimed) {
    lastClaim(1, NOON - DAY);
    UserData().setHeart(5);
    UserData().setTimeStamp(DeviceClock::getInstance().nowSeconds());
    layerSignin* signin = openSignin();
    ASSERT_NE(signin, nullptr);
    tapNode(signin->cell(5));  // not today
    EXPECT_FALSE(UserData().isDailyAccepted());
    tapNode(signin->cell(2));
    EXPECT_TRUE(UserData().isDailyAccepted());
    // 5 energy plus the 10 of day 2.
    EXPECT_EQ(UserData().getHeart(), 15) << "day 2's energy";
    seconds(1.5);
    EXPECT_EQ(top<layerSignin>(C::layerSignin), nullptr);

    // Claimed today: the cell does nothing, the button closes.
    const long long coins = UserData().getCoin();
    signin = openSignin();
    ASSERT_NE(signin, nullptr);
    // The same cell that claimed a moment ago; the popup must stay open with the same pointer.
    tapNode(signin->cell(2));
    seconds(1.0);
    EXPECT_EQ(top<layerSignin>(C::layerSignin), signin);
    // The button that would claim on an open day now just closes the popup.
    tapNode(signin->claimButton());
    seconds(1.0);
    EXPECT_EQ(top<layerSignin>(C::layerSignin), nullptr);
    EXPECT_EQ(UserData().getCoin(), coins);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

// Both ways out run on one record, so the second pass also relies on the first having claimed
// nothing.
TEST_F(SigninTest, BackKeyAndCloseButtonLeaveUnclaimed) {
    for (bool viaButton : {false, true}) {
        layerSignin* signin = openSignin();
        ASSERT_NE(signin, nullptr);
        if (viaButton)
            tapNode(signin->closeButton());
        else
            backKey();
        seconds(1.0);
        EXPECT_EQ(top<layerSignin>(C::layerSignin), nullptr);
        EXPECT_FALSE(UserData().isDailyAccepted());
        EXPECT_EQ(customManager().getLayerGray(), nullptr);
    }
}

// With the flag false a gift is still pending and the request to open is dropped. The curtain is
// checked as well, because one left behind would have no popup to lower it.
TEST_F(SigninTest, PendingMakeUpGiftKeepsItClosed) {
    UserData().setHasMakeUp(false);
    customManager().addLayerSignIn();
    // Gives a popup that opens a frame late the chance to appear.
    frames(2);
    EXPECT_EQ(top<layerSignin>(C::layerSignin), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

}  // namespace
}  // namespace vex::test
