// The pause popup and the quit confirmation over a running level: every way
// out, what it logs, and where it leads (the level, its start dialog, the
// map, the tournament screen) with the curtain down once.
#include "LevelFixture.h"

#include "app/MyTool/audioSprite.h"
#include "app/Settings.h"
#include "app/layers/layerGrey.h"
#include "app/layers/layerMainFrame.h"
#include "app/layers/layerDungeons.h"
#include "app/level/layerPause.h"
#include "app/level/layerStart.h"
#include "app/level/layerSureQuit.h"
#include "engine/core/event/EventDispatcher.h"
#include "libs/analytics/AnalyticsSink.h"
#include "libs/analytics/EventTracker.h"
#include "libs/screen/Screen.h"

namespace vex::test {
namespace {

using C = ConstantsManager;
using P = layerPause::Type;

// Analytics calls end in a recording sink instead of the native side, so a test can count what was
// logged by method name. The sink belongs to the fixture and starts empty for each test, but the
// passes of a loop inside one test share it.
class PauseQuitTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The base set-up runs first. The tracker is then switched on and given the sink before
        // any level opens, so a log from the level's opening would be recorded too.
        ENABLE_EVENT_TRACKER = true;
        EventTracker::setNativeSink(&sink);
    }
    void TearDown() override {
        // The tracker holds a plain pointer to a member of this fixture, so it is taken back
        // before the fixture is destroyed and before the base tear-down runs.
        EventTracker::setNativeSink(nullptr);
        ENABLE_EVENT_TRACKER = false;
        LevelTest::TearDown();
    }
    // A level waiting for the player, paused by the back key.
    BackGround* pausedLevel(int n = 30) {
        BackGround* s = open(config({}, n));
        // EXPECT rather than ASSERT, because gtest's fatal checks return without a value and this
        // helper returns the level.
        EXPECT_TRUE(settle());
        backKey();
        // Gives the popup time to arrive, so that a caller may press its buttons at once.
        seconds(0.6);
        return s;
    }
    // A button acts after its release animation; the popup then closes.
    static void press(NodeButton* b) {
        // A failure here returns from this helper only; the calling test goes on to its next line.
        ASSERT_NE(b, nullptr);
        const Rect box = b->getBoundingBox();
        // The bounding box is in the coordinates of the button's parent, so it is the parent that
        // converts its middle to the world point the tap needs.
        const Vec2 p = b->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
        tap(p.x, p.y);
        // Long enough for the release animation, the action and the closing of the popup. Tests
        // that check moments in between must tap by themselves.
        seconds(0.7);
        frames(2);
    }
    int logged(const std::string& method) const {
        int n = 0;
        // The comparison adds 1 or 0. The count covers everything since the sink was last empty,
        // not just the latest action.
        for (const auto& c : sink.calls) n += c.method == method;
        return n;
    }
    static bool inputOn() { return Director::getInstance()->getEventDispatcher()->isEnabled(); }

    RecordingAnalyticsSink sink;
};

TEST_F(PauseQuitTest, TheBackKeyPausesTheLevelUnderThePopup) {
    BackGround* s = pausedLevel();
    layerPause* pause = top<layerPause>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getTag(), C::layerPause);
    EXPECT_EQ(pause->level, 30);
    EXPECT_EQ(s->state, BackGround::pause);
    // The grey layer lies directly beneath the popup, so it dims the level and whatever else is
    // below without covering the buttons.
    EXPECT_EQ(pause->getLocalZOrder(), customManager().getLayerGray()->getLocalZOrder() + 1);
    for (int tag : {P::resume, P::restart, P::quit, P::close}) EXPECT_NE(pause->button(tag), nullptr) << tag;
    // The height is a design size, scaled to the screen.
    EXPECT_FLOAT_EQ(pause->getContentSize().height, layerPause::ORDINARY_HEIGHT * Screen::getScaleRatio());
}

TEST_F(PauseQuitTest, WaysBackToTheLevel) {
    struct Case {
        const char* name;
        int button;  // 0: the back key
    };
    const Case cases[] = {{"继续游戏", P::resume}, {"close button", P::close}, {"back key", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass opens and pauses a level of its own, so no state is carried over from the
        // previous way back except the recorded calls.
        BackGround* s = pausedLevel();
        if (c.button) {
            press(top<layerPause>()->button(c.button));
        } else {
            backKey();
            seconds(0.6);
        }
        EXPECT_EQ(top<layerPause>(), nullptr);
        EXPECT_EQ(s->state, BackGround::start);
        // With no other popup open, nothing needs dimming, so the grey layer goes away altogether.
        EXPECT_EQ(customManager().getLayerGray(), nullptr);
        EXPECT_TRUE(inputOn());
        // The sink is not cleared between passes, so zero after the last one covers all three
        // ways.
        EXPECT_EQ(logged("failLevel"), 0);
    }
}

TEST_F(PauseQuitTest, ResumingOverTheOutOfMovesOfferLeavesTheOfferWaiting) {
    BackGround* s = open(config({}));
    ASSERT_TRUE(settle());
    customManager().addLayerEndBuy();
    backKey();  // the offer takes no back key: the level screen pauses
    seconds(0.6);
    ASSERT_NE(top<layerPause>(), nullptr);
    press(top<layerPause>()->button(P::resume));
    EXPECT_EQ(s->state, BackGround::start);
    EXPECT_NE(customManager().getLayerByTag(C::layerEndBuy), nullptr) << "the offer still waits for its answer";
    ASSERT_NE(customManager().getLayerGray(), nullptr);
    // The popups share one grey layer. Closing the pause popup lowers it to its place under the
    // offer instead of removing it, as happens when the pause popup stands alone.
    EXPECT_EQ(customManager().getLayerGray()->getLocalZOrder(), CustomManager::GREY_ZORDER) << "back under the offer";
}

TEST_F(PauseQuitTest, RestartLogsAFailureAndOpensTheStartDialogOverThePausedLevel) {
    BackGround* s = pausedLevel();
    press(top<layerPause>()->button(P::restart));
    // Choosing restart already counts as giving the level up, before the player confirms anything
    // in the start dialog.
    EXPECT_EQ(logged("failLevel"), 1);
    auto* dialog = top<layerStart>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLevel(), 30);
    // The old level is kept, still paused, so that closing the dialog has something to return to.
    EXPECT_EQ(s->state, BackGround::pause);
    EXPECT_EQ(top<layerPause>(), nullptr);
    // Closing the dialog resumes the level.
    seconds(0.6);
    backKey();
    seconds(0.6);
    EXPECT_EQ(s->state, BackGround::start);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
    // Going back to the level neither withdraws the logged failure nor adds a second one.
    EXPECT_EQ(logged("failLevel"), 1);
}

TEST_F(PauseQuitTest, StartingFromTheRestartDialogReplacesTheLevel) {
    // The restart goes through the start dialog with a level number, not through the config handed
    // to open(), so a level 30 is written for it.
    writeLevel(30, {});
    UserData().setHeart(30);
    BackGround* s = pausedLevel();
    press(top<layerPause>()->button(P::restart));
    layerStart* dialog = top<layerStart>();
    ASSERT_NE(dialog, nullptr);
    seconds(0.6);
    press(dialog->startButton());
    frames(3);
    BackGround* again = level();
    ASSERT_NE(again, nullptr);
    // Only the address is compared; the level behind the old pointer has been replaced by now and
    // must not be read.
    EXPECT_NE(again, s);
    EXPECT_EQ(again->level, 30);
    // A start costs 5 hearts here: 30 - 5 = 25.
    EXPECT_EQ(UserData().getHeart(), 25);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(inputOn());
}

TEST_F(PauseQuitTest, TheMusicSwitchIsStoredAtOnce) {
    pausedLevel();
    layerPause* pause = top<layerPause>();
    // The switch sits inside the popup's child with tag 0. The cast gives null if the child found
    // there is of another type.
    auto* music = dynamic_cast<audioSprite*>(pause->getChildByTag(0)->getChildByTag(P::music));
    ASSERT_NE(music, nullptr);
    // The test needs the music on at first, or the first press would prove nothing.
    ASSERT_TRUE(settings().isMusicEnabled());
    // A press on the on knob turns the music off, and one on the off knob turns it back on. The
    // setting and the switch's own state are both checked, since each could change without the
    // other.
    press(music->onKnob());
    EXPECT_FALSE(settings().isMusicEnabled());
    EXPECT_FALSE(music->getState());
    press(music->offKnob());
    EXPECT_TRUE(settings().isMusicEnabled());
    EXPECT_NE(top<layerPause>(), nullptr) << "the switches do not close the popup";
}

TEST_F(PauseQuitTest, TheConfirmationsWaysBackResumeTheLevel) {
    struct Case {
        const char* name;
        int button;  // 0: the back key
    };
    const Case cases[] = {{"继续游戏", layerSureQuit::RESUME_TAG}, {"close button", layerSureQuit::CLOSE_TAG}, {"back key", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackGround* s = pausedLevel();
        // The confirmation takes the place of the pause popup while the level stays paused
        // underneath.
        press(top<layerPause>()->button(P::quit));
        layerSureQuit* sure = top<layerSureQuit>();
        ASSERT_NE(sure, nullptr);
        EXPECT_EQ(top<layerPause>(), nullptr);
        EXPECT_EQ(s->state, BackGround::pause);
        if (c.button) {
            press(sure->button(c.button));
        } else {
            backKey();
            seconds(0.6);
        }
        EXPECT_EQ(top<layerSureQuit>(), nullptr);
        EXPECT_EQ(top<layerPause>(), nullptr) << "the pause popup does not come back";
        EXPECT_EQ(s->state, BackGround::start);
        EXPECT_EQ(customManager().getLayerGray(), nullptr);
        // Asking to quit is not yet a failure; only the confirmation's quit button logs one.
        EXPECT_EQ(logged("failLevel"), 0);
    }
}

TEST_F(PauseQuitTest, QuitLeavesForTheMapThroughTheCoverWithTheCurtainDown) {
    struct Case {
        const char* name;
        bool overOffer;  // paused over the out-of-moves offer
    };
    const Case cases[] = {{"plain", false}, {"over the out-of-moves offer", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass logs one failure, so the calls of the previous pass have to go before counting
        // again.
        sink.calls.clear();
        BackGround* s = open(config({}));
        ASSERT_TRUE(settle());
        if (c.overOffer) customManager().addLayerEndBuy();
        // The popup and the pause of the level are requested separately here, in place of the back
        // key that does both in the other tests.
        customManager().addLayerPause();
        s->pauseLayer();
        seconds(0.6);
        press(top<layerPause>()->button(P::quit));
        layerSureQuit* sure = top<layerSureQuit>();
        ASSERT_NE(sure, nullptr);
        // The tap is made by hand because press() would wait 0.7 s and run past the moments
        // checked below.
        const Rect box = sure->button(layerSureQuit::QUIT_TAG)->getBoundingBox();
        const Vec2 p = sure->button(layerSureQuit::QUIT_TAG)->getParent()->convertToWorldSpace(
            Vec2(box.getMidX(), box.getMidY()));
        tap(p.x, p.y);
        EXPECT_EQ(logged("failLevel"), 0) << "the failure counts when the button acts";
        seconds(0.25);
        EXPECT_EQ(logged("failLevel"), 1);
        Node* cover = nullptr;
        // Steps frame by frame, 40 at most, to catch the cover on the first frame it exists. The
        // next check depends on that, as the level outlives the cover's arrival by only 0.1 s.
        for (int i = 0; i < 40 && !cover; ++i) {
            frames(1);
            cover = customManager().getLayerByTag(C::layerEntering);
        }
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(level(), s) << "the level goes 0.1 s after the cover comes";
        // Passes the 0.1 s with some margin, after which the level, the cover and the grey layer
        // must all be gone.
        seconds(0.15);
        frames(2);
        EXPECT_EQ(level(), nullptr);
        EXPECT_NE(dynamic_cast<layerMainFrame*>(customManager().getLayerByTag(C::layerMainFrame)), nullptr);
        EXPECT_EQ(customManager().getLayerByTag(C::layerEntering), nullptr);
        EXPECT_EQ(customManager().getLayerGray(), nullptr);
        // The popups were stacked over the offer in the second case, so this checks that no
        // remembered z-order outlives them.
        EXPECT_EQ(customManager().layerGreyPreZorder.getObjCounts(), 0);
        EXPECT_TRUE(inputOn());
        EXPECT_EQ(logged("failLevel"), 1);
    }
}

TEST_F(PauseQuitTest, ATournamentBoardOnlyLeavesAndGoesToTheTournamentScreen) {
    // Writes the seven boards 1001 to 1007 before the first of them is opened by its number.
    for (int n = 1001; n <= 1007; ++n) writeLevel(n, {});
    ASSERT_TRUE(LevelLoader::decodeLevelSetting(1001));
    frames(1);
    ASSERT_TRUE(settle());
    backKey();
    seconds(0.6);
    layerPause* pause = top<layerPause>();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->isTournament());
    EXPECT_FLOAT_EQ(pause->getContentSize().height, layerPause::TOURNAMENT_HEIGHT * Screen::getScaleRatio());
    // A tournament run can be neither resumed by a button nor restarted; the close button remains
    // as the way back.
    EXPECT_EQ(pause->button(P::resume), nullptr);
    EXPECT_EQ(pause->button(P::restart), nullptr);
    EXPECT_NE(pause->button(P::quit), nullptr);
    EXPECT_NE(pause->button(P::close), nullptr);
    press(pause->button(P::quit));
    press(top<layerSureQuit>()->button(layerSureQuit::QUIT_TAG));
    EXPECT_EQ(logged("failLevel"), 1);
    EXPECT_EQ(level(), nullptr) << "the run ends without its result";
    auto* tournament = top<layerDungeons>();
    ASSERT_NE(tournament, nullptr);
    EXPECT_EQ(tournament->getTag(), C::layerDungeons);
    // The tournament screen comes instead of the map, not on top of it.
    EXPECT_EQ(customManager().getLayerByTag(C::layerMainFrame), nullptr);
}

TEST_F(PauseQuitTest, ALateSecondChoiceDoesNothing) {
    BackGround* s = pausedLevel();
    layerPause* pause = top<layerPause>();
    // The two choices are called directly, with no frame between them, since press() would let the
    // popup finish closing first. The first choice wins: a restart that got through would have
    // logged a failure and opened the start dialog.
    pause->resumeGame();
    pause->restartGame();  // while closing
    seconds(0.6);
    EXPECT_EQ(logged("failLevel"), 0);
    EXPECT_EQ(top<layerStart>(), nullptr);
    EXPECT_EQ(s->state, BackGround::start);
}

}  // namespace
}  // namespace vex::test
