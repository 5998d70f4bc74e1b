// The energy screen: the refill for diamonds, the ask button and the timer
// lines for a countdown, an unlimited period and full energy.
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/layers/layerEnergy.h"
#include "libs/screen/Screen.h"
#include "shop/ShopFixture.h"

namespace vex::test {
namespace {

using C = ConstantsManager;

// Puts a chosen state into the user record, opens the energy screen over the running scene and
// checks its labels, its buttons and the record after simulated time. The energy and period
// helpers must run before the screen opens, since the tests look at what it shows from its first
// frames. Every loop closes the popups it opened with the back key and waits a second for each, so
// that the next row starts from the bare scene.
class EnergyTest : public ShopTestBase {
protected:
    layerEnergy* openEnergy() {
        customManager().addLayerEnergy();
        seconds(0.7);  // the entrance bounce and the buttons' bump
        return top<layerEnergy>(C::layerEnergy);
    }
    // Energy at n with the regeneration clock just restarted, no period.
    static void energy(int n) {
        StructUserData& user = UserData();
        user.setUnlimit(false);
        // Two hours in seconds; period() relies on this same number when it works out the start
        // time.
        user.setUnlimitDuration(7200);
        user.setHeart(n);
        // Starting the clock now puts the next point a full interval away, which gives the
        // countdown test a known first text.
        user.setTimeStamp(DeviceClock::getInstance().nowSeconds());
    }
    // An unlimited period with that many seconds left.
    static void period(int n, long long left) {
        // Comes first because it clears the unlimited flag and sets the time stamp, both of which
        // are overwritten below.
        energy(n);
        UserData().setUnlimit(true);
        // The record keeps when the period began, not when it ends: with 3599 seconds left it
        // began 7200 - 3599 = 3601 seconds ago.
        UserData().setTimeStamp(DeviceClock::getInstance().nowSeconds() - (7200 - left));
    }
    // A label that was never created counts as hidden, so callers need no null check.
    static bool shown(Node* n) { return n && n->isVisible(); }
    // The top popup: the running scene's child drawn last below the covers and the touch shield.
    static Node* topChild() {
        // On equal z orders the later child wins, as >= is used. Stays null when no child lies
        // below the covers.
        Node* found = nullptr;
        for (Node* c : running()->getChildren())
            if (c->getLocalZOrder() < CustomManager::COVER_ZORDER &&
                (!found || c->getLocalZOrder() >= found->getLocalZOrder()))
                found = c;
        return found;
    }
};

TEST_F(EnergyTest, RefillByEnergyAndDiamonds) {
    // A refill adds 30 points rather than filling up to 30: 29 becomes 59, and 150 diamonds become
    // 50. With 30 points or more it costs nothing and just closes the screen.
    const struct {
        int heart;
        long long diamonds;
        int heartAfter;
        long long diamondsAfter;
        bool closes;
    } cases[] = {
        {29, 150, 59, 50, true},   // 30 points on top of the count
        {0, 100, 30, 0, true},     // exactly the price
        {12, 99, 12, 99, false},   // short: the diamond pack opens above
        {30, 500, 30, 500, true},  // full: nothing spent
        {42, 500, 42, 500, true},
    };
    for (const auto& c : cases) {
        energy(c.heart);
        UserData().setDiamond(c.diamonds);
        // Writes the starting amount to the save file, so the check on saved() also holds in rows
        // where the refill spends nothing.
        dataManager().saveData();
        layerEnergy* screen = openEnergy();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->refillPrice, 100);
        screen->reFill();
        if (c.closes) screen->reFill();  // a second tap while it closes does nothing
        EXPECT_EQ(UserData().getHeart(), c.heartAfter) << c.heart << " points";
        EXPECT_EQ(UserData().getDiamond(), c.diamondsAfter) << c.heart << " points";
        // The default of -1 matches no row, so a missing key fails the test.
        EXPECT_EQ(saved().value("diamond", -1LL), c.diamondsAfter);
        seconds(1.0);
        EXPECT_EQ(top<layerEnergy>(C::layerEnergy) != nullptr, !c.closes) << c.heart << " points";
        // The energy screen and the pack above it count one each, hence 2.
        EXPECT_EQ(curtainDepth(), c.closes ? 0 : 2) << "the diamond pack opens above when short";
        if (!c.closes) {
            Node* pack = topChild();
            ASSERT_NE(pack, screen);
            EXPECT_GT(pack->getLocalZOrder(), screen->getLocalZOrder());
            // The back key reaches only the topmost popup, so closing both takes two presses with
            // a wait between them.
            backKey();  // closes the pack
            seconds(1.0);
            EXPECT_EQ(top<layerEnergy>(C::layerEnergy), screen) << "the energy screen stays under the pack";
            backKey();
            seconds(1.0);
        }
        EXPECT_EQ(customManager().getLayerGray(), nullptr);
    }
}

TEST_F(EnergyTest, TimerTexts) {
    // A fresh countdown runs eight minutes. 3599 seconds are 59 minutes and 59 seconds, and the
    // hours are left out below one hour. The last row also has full energy, to show that an
    // unlimited period takes precedence over the full label.
    const struct {
        const char* state;
        int heart;
        long long periodLeft;  // -1: no period
        const char* first;     // the time label on the first frame
        const char* later;     // one second later
        bool unlimitLabel;
    } cases[] = {
        {"countdown", 12, -1, "08:00", "07:59", false},
        {"period just started", 12, 7200, "02:00:00", "01:59:59", true},
        {"under an hour left", 30, 3599, "59:59", "59:58", true},
    };
    for (const auto& c : cases) {
        if (c.periodLeft >= 0)
            period(c.heart, c.periodLeft);
        else
            energy(c.heart);
        // Not opened through openEnergy, whose 0.7 second wait would eat into the first second
        // before the text is read.
        customManager().addLayerEnergy();
        frames(2);
        layerEnergy* screen = top<layerEnergy>(C::layerEnergy);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->timeLabel()->getString(), c.first) << c.state;
        seconds(1.0);
        EXPECT_EQ(screen->timeLabel()->getString(), c.later) << c.state;
        EXPECT_TRUE(shown(screen->timeLabel())) << c.state;
        EXPECT_EQ(shown(screen->unlimitLabel()), c.unlimitLabel) << c.state;
        EXPECT_EQ(shown(screen->nextLifeLabel()), !c.unlimitLabel) << c.state;
        EXPECT_EQ(screen->refillButton() == nullptr, c.unlimitLabel) << "a period takes the refill away";
        EXPECT_EQ(screen->fullLabel(), nullptr) << c.state;
        if (c.unlimitLabel) {
            EXPECT_EQ(screen->unlimitLabel()->getString(), "无限体力时间还剩:");
        }
        backKey();
        seconds(1.0);
    }
}

TEST_F(EnergyTest, FullEnergyFromTheFirstFrame) {
    // Exactly at the limit of 30 and above it.
    for (int heart : {30, 45}) {
        energy(heart);
        customManager().addLayerEnergy();
        layerEnergy* screen = top<layerEnergy>(C::layerEnergy);
        ASSERT_NE(screen, nullptr);
        // Read before any frame has run, because the screen moves the picture and the ask button
        // once its update finds the energy full.
        const float pictureY = screen->energyPicture()->getPositionY();
        const float askY = screen->askButton()->getPositionY();
        frames(2);
        EXPECT_FALSE(shown(screen->timeLabel()));
        EXPECT_FALSE(shown(screen->nextLifeLabel()));
        ASSERT_NE(screen->fullLabel(), nullptr);
        EXPECT_EQ(screen->fullLabel()->getString(), "体力已满");
        EXPECT_EQ(screen->refillButton(), nullptr);
        const float s = static_cast<float>(Screen::getScaleRatio());
        // The offsets are in design units, so they are scaled by the screen ratio: the picture
        // goes down by 30 and the button up by 20.
        EXPECT_FLOAT_EQ(screen->energyPicture()->getPositionY(), pictureY - 30.f * s);
        EXPECT_FLOAT_EQ(screen->askButton()->getPositionY(), askY + 20.f * s);
        // Lets the opening animation finish, so the tap lands on a button at rest.
        seconds(0.7);
        tapNode(screen->askButton());
        Node* ask = customManager().getLayerByTag(C::layerAskLives);
        ASSERT_NE(ask, nullptr) << "the ask button still works";
        EXPECT_EQ(top<layerEnergy>(C::layerEnergy), screen) << "the energy screen stays";
        EXPECT_GT(ask->getLocalZOrder(), screen->getLocalZOrder());
        backKey();  // closes the ask screen
        seconds(1.0);
        EXPECT_EQ(top<layerEnergy>(C::layerEnergy), screen);
        backKey();
        seconds(1.0);
        EXPECT_EQ(customManager().getLayerGray(), nullptr);
    }
}

TEST_F(EnergyTest, PeriodEndingWhileOpen) {
    // One count below the limit and one at it, as the end of the period leads either to the
    // countdown or to the full label.
    for (int heart : {10, 30}) {
        // Opening takes 0.7 seconds, so the period is still running when the unlimited label is
        // looked up; the 3 second wait then carries it past the end.
        period(heart, 2);
        layerEnergy* screen = openEnergy();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->unlimitLabel(), nullptr);
        // Remembered now, since the full label must later appear on this line.
        const float unlimitedLine = screen->unlimitLabel()->getPositionY();
        seconds(3.0);
        EXPECT_FALSE(UserData().isUnlimit());
        EXPECT_EQ(screen->refillButton(), nullptr) << "the refill button stays gone";
        EXPECT_FALSE(shown(screen->unlimitLabel()));
        if (heart < 30) {
            EXPECT_EQ(screen->fullLabel(), nullptr) << "energy is below 30";
            EXPECT_TRUE(shown(screen->nextLifeLabel()));
            EXPECT_TRUE(shown(screen->timeLabel()));
            EXPECT_FLOAT_EQ(screen->timeLabel()->getPositionY(), screen->nextLifeLabel()->getPositionY());
            // Five characters mean minutes and seconds, as in "07:59"; the form with hours has
            // eight.
            EXPECT_EQ(screen->timeLabel()->getString().size(), 5u) << screen->timeLabel()->getString();
        } else {
            ASSERT_NE(screen->fullLabel(), nullptr);
            EXPECT_FALSE(shown(screen->timeLabel()));
            EXPECT_FLOAT_EQ(screen->fullLabel()->getPositionY(), unlimitedLine) << "on the time label's line";
        }
        backKey();
        seconds(1.0);
    }
}

}  // namespace
}  // namespace vex::test
