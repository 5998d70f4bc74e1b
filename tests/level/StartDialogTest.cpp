// The start dialog: its slots by level, Start with and without energy, the
// boosts bought and paid back, the offers it asks for, and where each close
// leads (the map, a running level, a finished level).
#include "LevelFixture.h"
#include "app/layers/layerActivityPoster.h"

#include "app/define/ToolType.h"
#include "app/layers/layerGrey.h"
#include "app/layers/layerEnergy.h"
#include "app/layers/layerMainFrame.h"
#include "app/layers/layerShop.h"
#include "app/level/layerEntering.h"
#include "app/level/layerStart.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/event/EventDispatcher.h"
#include "libs/analytics/AnalyticsSink.h"
#include "libs/analytics/EventTracker.h"

namespace vex::test {
namespace {

using C = ConstantsManager;
using T = ToolType;

// Adds a recording analytics sink and a player with round figures to the level fixture. The tests
// calculate from 30 energy and 10000 coins, so changing either start value shifts the numbers they
// expect.
class StartDialogTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        ENABLE_EVENT_TRACKER = true;
        EventTracker::setNativeSink(&sink);
        UserData().setCurLevel(40);
        UserData().setHeart(30);
        UserData().setCoin(10000);
        writeLevel(40, {});  // the dialog's usual level has a definition
    }
    // The tracker holds a plain pointer to the fixture's sink, so it is taken out before the
    // fixture and its member are destroyed.
    void TearDown() override {
        EventTracker::setNativeSink(nullptr);
        ENABLE_EVENT_TRACKER = false;
        LevelTest::TearDown();
    }
    // Opened over the running screen; taps are on once its entrance is over.
    layerStart* openStart(int n, bool waitEntrance = true) {
        customManager().addLayerStart(n);
        // Long enough for the entrance, during which the dialog ignores taps; a test that wants to
        // act earlier passes false.
        if (waitEntrance) seconds(0.6);
        return dialog();
    }
    // Null once the dialog has left the scene, which is how the tests see that it closed.
    static layerStart* dialog() { return dynamic_cast<layerStart*>(customManager().getLayerByTag(C::layerStart)); }
    // A bounding box is in the coordinates of the parent, so the centre is converted through the
    // parent and not through the node itself. The node must therefore be attached to one.
    static void tapNode(Node* n) {
        const Rect box = n->getBoundingBox();
        const Vec2 p = n->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
        tap(p.x, p.y);
        frames(1);
    }
    // Frames until the running scene has a child with the tag; nothing after a second.
    static Node* waitFor(int tag) {
        // Looks before it steps, so a node that is already there costs no frame; otherwise up to
        // 60 frames pass.
        for (int i = 0; i < 60; ++i) {
            if (Node* n = customManager().getLayerByTag(tag)) return n;
            frames(1);
        }
        return nullptr;
    }
    // Searches by class and not by tag, and gives the first poster among the scene's direct
    // children.
    static layerActivityPoster* offer() {
        for (Node* c : running()->getChildren())
            if (auto* p = dynamic_cast<layerActivityPoster*>(c)) return p;
        return nullptr;
    }
    int logged(const std::string& method) const {
        int n = 0;
        for (const auto& c : sink.calls) n += c.method == method;
        return n;
    }
    // Ordinary starts of the tournament day.
    static int dayStarts() { return UserData().getAdvInfo().getData()["_oneDayTime"].get<int>(); }
    // Boosts of one kind that are paid for and wait for a level.
    static int pending(int kind) { return UserData().getTempToolNum(kind); }
    // Adds the negative of the current number, which brings each kind to 0 whatever was left; a
    // dialog closed with the back key, for one, leaves boosts behind.
    static void clearPending() {
        for (int kind : {T::moveadd5, T::rearrange, T::arrowsetting})
            UserData().addTempTool(kind, -UserData().getTempToolNum(kind));
    }

    RecordingAnalyticsSink sink;
};

TEST_F(StartDialogTest, SlotsCaptionsAndPricesByLevel) {
    struct Case {
        int level;
        int types[3];
    };
    // The levels stand on both sides of each unlock: 9 and 10 for the first slot, 11 and 12 for
    // the second, 15 and 16 for the third.
    const Case cases[] = {{1, {T::lock, T::lock, T::lock}},
                          {9, {T::lock, T::lock, T::lock}},
                          {10, {T::moveadd5, T::lock, T::lock}},
                          {11, {T::moveadd5, T::lock, T::lock}},
                          {12, {T::moveadd5, T::rearrange, T::lock}},
                          {15, {T::moveadd5, T::rearrange, T::lock}},
                          {16, {T::moveadd5, T::rearrange, T::arrowsetting}},
                          {120, {T::moveadd5, T::rearrange, T::arrowsetting}}};
    const int prices[3] = {5000, 1000, 3000};
    // The captions read "unlocks at level 10", 12 and 16. Prices and captions are both indexed by
    // slot, and a slot shows one or the other.
    const char* captions[3] = {"10关解锁", "12关解锁", "16关解锁"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        auto config = layerStart::initConfig(c.level);
        auto d = layerStart::create(c.level);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(config[i].type, c.types[i]);
            EXPECT_EQ(d->tool[i]->getToolType(), c.types[i]) << "the slot's widget shows the boost or the lock";
            if (c.types[i] == T::lock) {
                EXPECT_EQ(config[i].caption, captions[i]);
            } else {
                EXPECT_EQ(config[i].cost, prices[i]);
                EXPECT_EQ(config[i].caption, "");
            }
        }
    }
}

TEST_F(StartDialogTest, TitleAndTargetsFromTheLevelDefinition) {
    // Both definitions are written before a dialog opens on them, since the target count is taken
    // from the file: two entries here give 2, the single score entry of level 21 gives 0.
    writeLevel(20, {{"target", list(nlohmann::json{1, 10}, nlohmann::json{2, 12})}});
    writeLevel(21, {{"target", list(nlohmann::json{19, 5000})}});
    layerStart* d = openStart(20);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getLevel(), 20);
    EXPECT_EQ(d->_targetNum, 2);
    backKey();
    seconds(0.6);

    // A score target shows the score line in place of the caption and cards.
    d = openStart(21);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->_targetNum, 0);
    bool caption = false;
    // The caption, "target" in Chinese, is looked up by its text among all labels of the target
    // panel.
    for (Node* c : d->tarBack->getChildren())
        if (auto* l = dynamic_cast<MyLabel*>(c)) caption = caption || l->getString() == "目标";
    EXPECT_FALSE(caption);
}

TEST_F(StartDialogTest, TooLittleEnergyOpensTheEnergyScreenAndSpendsNothing) {
    // One point short of the five that a start costs.
    UserData().setHeart(4);
    UserData().setTimeStamp(DeviceClock::getInstance().nowSeconds());  // no point due yet
    layerStart* d = openStart(40);
    ASSERT_NE(d, nullptr);
    // Taken before the tap, because the day's count need not begin at 0; the tests compare against
    // this value.
    const int plays = dayStarts();
    tapNode(d->startButton());
    frames(2);
    EXPECT_NE(dynamic_cast<layerEnergy*>(running()->getChildByTag(C::layerEnergy)), nullptr);
    EXPECT_EQ(UserData().getHeart(), 4);
    EXPECT_EQ(dayStarts(), plays);
    EXPECT_EQ(logged("startLevel"), 0);
    EXPECT_EQ(dialog(), d) << "the dialog stays";
    EXPECT_FALSE(d->isStarted());
}

TEST_F(StartDialogTest, StartTakesFiveEnergyOnceAndTheCoverStartsTheLevel) {
    writeLevel(40, {});
    layerStart* d = openStart(40);
    ASSERT_NE(d, nullptr);
    const int plays = dayStarts();
    // The first tap pays 30 - 5 = 25 and switches taps off, so the second one must neither pay
    // again nor count another start.
    tapNode(d->startButton());
    tapNode(d->startButton());  // a double tap
    EXPECT_EQ(UserData().getHeart(), 25);
    EXPECT_EQ(dayStarts(), plays + 1);
    EXPECT_FALSE(d->tapsEnabled());
    backKey();  // once paid, the dialog only goes on
    // The cover comes only after the dialog has closed, so the test steps frames until it appears.
    auto* cover = dynamic_cast<layerEntering*>(waitFor(C::layerEntering));
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isLoadingNewGame());
    EXPECT_EQ(cover->getLocalZOrder(), CustomManager::COVER_ZORDER);
    EXPECT_EQ(armatureManager().getLevel(), 40);
    EXPECT_EQ(customManager().getLayerGray(), nullptr) << "the dialog lowered its curtain";
    // Loading happens under the cover; two frames later the new scene runs and the dialog and
    // cover pointers must not be used any more.
    frames(2);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->level, 40);
    EXPECT_EQ(customManager().getLayerByTag(C::layerEntering), nullptr) << "the cover went with the old scene";
    EXPECT_EQ(logged("startLevel"), 1);
    EXPECT_EQ(UserData().getHeart(), 25);
}

// A level whose definition cannot be read says so and takes nothing:
// neither energy at Start nor coins for a boost.
TEST_F(StartDialogTest, AnUnreadableLevelSaysSoAndChargesNothing) {
    clearPending();
    layerStart* d = openStart(196);  // no file for 196
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->isPlayable());
    auto* notice = dynamic_cast<MyLabel*>(d->tarBack->getChildByTag(layerStart::UNPLAYABLE_TAG));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getString(), layerStart::UNPLAYABLE_TEXT);
    const int plays = dayStarts();
    // The first slot costs 5000 and the player has 10000, so a refusal here cannot come from a
    // lack of coins.
    tapNode(d->slotButton(0));
    tapNode(d->startButton());
    // As long as waitFor would look for a cover, so that a late one would still be noticed.
    seconds(1.0);
    EXPECT_EQ(UserData().getHeart(), 30);
    EXPECT_EQ(UserData().getCoin(), 10000);
    EXPECT_EQ(pending(T::moveadd5), 0);
    EXPECT_EQ(dayStarts(), plays);
    EXPECT_EQ(customManager().getLayerByTag(C::layerEntering), nullptr) << "no cover";
    EXPECT_EQ(dialog(), d) << "the dialog stays; its close button or the back key takes it away";
    EXPECT_FALSE(d->isStarted());

    // The counterpart: with a definition on disk the same kind of level is playable and carries no
    // notice.
    writeLevel(197, {});
    backKey();
    seconds(0.6);
    d = openStart(197);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isPlayable());
    EXPECT_EQ(d->tarBack->getChildByTag(layerStart::UNPLAYABLE_TAG), nullptr);
}

TEST_F(StartDialogTest, StartFromTheMapFliesTheEnergyIconFirst) {
    writeLevel(40, {});
    auto frame = layerMainFrame::create();
    running()->addChild(frame.get());
    // With this tag the frame stands for the map under the dialog, and Start then shows the flying
    // icon before it goes on.
    frame->setTag(C::layerMainFrame);
    layerStart* d = openStart(40);
    tapNode(d->startButton());
    EXPECT_EQ(d->pendingAction(), layerStart::empty) << "the icon is still flying";
    EXPECT_EQ(customManager().getLayerByTag(C::layerEntering), nullptr);
    seconds(0.4);
    EXPECT_EQ(customManager().getLayerByTag(C::layerEntering), nullptr) << "still flying";
    EXPECT_NE(waitFor(C::layerEntering), nullptr);
}

TEST_F(StartDialogTest, TapsOnlyAfterTheEntranceButTheBackKeyAtOnce) {
    layerStart* d = openStart(40, false);
    // Half of the 0.6 seconds that openStart allows for the entrance.
    seconds(0.3);
    tapNode(d->startButton());
    EXPECT_EQ(UserData().getHeart(), 30) << "taps are off during the entrance";
    backKey();
    seconds(0.5);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
    EXPECT_EQ(customManager().getLayerByTag(C::layerLeaderBoard), nullptr) << "the strip left with the dialog";
}

TEST_F(StartDialogTest, NoStartWhileTheDialogCloses) {
    writeLevel(40, {});
    layerStart* d = openStart(40);
    tapNode(d->closeButton());
    // The dialog is still on screen while it closes, so its Start button can still be hit; the tap
    // must be ignored.
    frames(1);
    tapNode(d->startButton());
    seconds(0.6);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(UserData().getHeart(), 30) << "no energy for a level that never starts";
    EXPECT_EQ(level(), nullptr);
    EXPECT_EQ(customManager().getLayerByTag(C::layerEntering), nullptr);
}

TEST_F(StartDialogTest, ChoosingAndUnchoosingKeepsCoinsAndPendingBoosts) {
    clearPending();
    layerStart* d = openStart(40);
    // Three rounds, so that a coin or boost lost or gained in one of them would add up. Each goes
    // 10000 - 1000 = 9000 and back.
    for (int round = 0; round < 3; ++round) {
        tapNode(d->slotButton(1));
        EXPECT_EQ(UserData().getCoin(), 9000);
        EXPECT_EQ(pending(T::rearrange), 1);
        EXPECT_TRUE(d->choosedTool[1]);
        tapNode(d->slotButton(1));
        EXPECT_EQ(UserData().getCoin(), 10000);
        EXPECT_EQ(pending(T::rearrange), 0);
        EXPECT_FALSE(d->choosedTool[1]);
    }
}

TEST_F(StartDialogTest, TooFewCoinsOpensTheCoinShop) {
    clearPending();
    // One coin below the 3000 of the third slot.
    UserData().setCoin(2999);
    layerStart* d = openStart(40);
    tapNode(d->slotButton(2));
    frames(1);
    auto* shop = dynamic_cast<layerShop*>(running()->getChildByTag(C::layerCoinShop));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->shopType, C::layerCoinShop);
    EXPECT_EQ(UserData().getCoin(), 2999);
    EXPECT_EQ(pending(T::arrowsetting), 0);
    EXPECT_FALSE(d->choosedTool[2]);
}

TEST_F(StartDialogTest, LockedSlotsSellNothing) {
    clearPending();
    // Level 11 has opened the first slot only, so the second and third are locks, and the coins
    // would be enough for either.
    layerStart* d = openStart(11);
    tapNode(d->slotButton(1));
    tapNode(d->slotButton(2));
    EXPECT_EQ(UserData().getCoin(), 10000);
    EXPECT_EQ(pending(T::rearrange) + pending(T::arrowsetting), 0);
}

TEST_F(StartDialogTest, TheCloseButtonPaysBackAndTheBackKeyDoesNot) {
    struct Case {
        const char* name;
        bool closeButton;
        long long coinsAfter;
        int pendingAfter;
    };
    // Both cases buy the first and third boost: 10000 - 5000 - 3000 = 2000. The back key case has
    // to come last, because the dialog after the loop pays back the coins and boosts it leaves
    // pending.
    const Case cases[] = {{"close button", true, 10000, 0}, {"back key", false, 2000, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearPending();
        UserData().setCoin(10000);
        layerStart* d = openStart(40);
        tapNode(d->slotButton(0));
        tapNode(d->slotButton(2));
        EXPECT_EQ(UserData().getCoin(), 2000);
        if (c.closeButton)
            tapNode(d->closeButton());
        else
            backKey();
        seconds(0.6);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(UserData().getCoin(), c.coinsAfter);
        EXPECT_EQ(pending(T::moveadd5), c.pendingAfter);
        EXPECT_EQ(pending(T::arrowsetting), c.pendingAfter);
        EXPECT_EQ(pending(T::rearrange), 0);
        EXPECT_EQ(customManager().getLayerGray(), nullptr);
    }
    // What the back key left pending is paid back by a later dialog's close
    // button, chosen there or not.
    layerStart* later = openStart(40);
    // Nothing was chosen in this dialog, yet closing it returns 5000 + 3000 to the 2000 coins
    // left.
    tapNode(later->closeButton());
    seconds(0.6);
    EXPECT_EQ(UserData().getCoin(), 10000);
    EXPECT_EQ(pending(T::moveadd5) + pending(T::arrowsetting), 0);
}

TEST_F(StartDialogTest, TheOfferComesAtZeroSixSecondsByLevelModuloSix) {
    struct Case {
        int level;
        int curLevel;
        int kind;  // of the poster; 0 none
    };
    // By remainder: 3 and 9 leave 3 and bring kind 3, even below the current level. 13 and 14
    // leave 1 and 2 and bring kind 4, but only as the current level, so 13 at current level 40
    // brings none. Remainders 0, 4 and 5 (12, 16, 17) bring none.
    const Case cases[] = {{3, 40, 3}, {9, 40, 3}, {13, 13, 4}, {14, 14, 4}, {13, 40, 0},
                          {12, 12, 0}, {16, 16, 0}, {17, 17, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        UserData().setCurLevel(c.curLevel);
        // Kind 4 sets this flag when it shows, so without the reset level 13 would keep the offer
        // from level 14.
        UserData().setCoinPackAtStart(false);
        // Not through openStart, whose wait of 0.6 seconds would end just when the offer is due.
        // The waits here look at 0.5 and at 0.7 seconds.
        customManager().addLayerStart(c.level);
        seconds(0.5);
        EXPECT_EQ(offer(), nullptr);
        seconds(0.2);
        layerActivityPoster* poster = offer();
        if (c.kind == 0) {
            EXPECT_EQ(poster, nullptr);
        } else {
            ASSERT_NE(poster, nullptr);
            EXPECT_EQ(poster->getActivityType(), c.kind);
            EXPECT_GT(poster->getLocalZOrder(), dialog()->getLocalZOrder()) << "over the dialog";
            // The first back key shuts the poster on top; the one after the branch closes the
            // dialog.
            backKey();
            seconds(0.6);
        }
        backKey();
        seconds(0.6);
        ASSERT_EQ(dialog(), nullptr);
    }
    // The coin pack comes once: its flag stays set.
    UserData().setCurLevel(13);
    // Still unset, because the last case cleared it and level 17 brought no offer.
    EXPECT_FALSE(UserData().getCoinPackAtStart());
    customManager().addLayerStart(13);
    seconds(0.7);
    EXPECT_NE(offer(), nullptr);
    EXPECT_TRUE(UserData().getCoinPackAtStart());
    backKey();
    seconds(0.6);
    backKey();
    seconds(0.6);
    customManager().addLayerStart(13);
    seconds(0.7);
    EXPECT_EQ(offer(), nullptr);
}

// Where a close leads depends on what lies under the dialog.
TEST_F(StartDialogTest, CloseWithNothingUnderReturnsToTheScreen) {
    openStart(40);
    backKey();
    seconds(0.6);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
    EXPECT_EQ(customManager().layerGreyPreZorder.getObjCounts(), 0);
}

TEST_F(StartDialogTest, CloseOverARunningLevelResumesIt) {
    BackGround* s = open(config({}));
    ASSERT_TRUE(settle());
    // The dialog does not open from the level here, so the test pauses it by hand to have
    // something to resume.
    s->pauseLayer();
    openStart(30);
    backKey();
    seconds(0.6);
    // The same screen object, so the level went on and was not loaded anew, although the dialog
    // was for level 30.
    EXPECT_EQ(level(), s);
    EXPECT_EQ(s->state, BackGround::start);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
    EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->isEnabled());
}

TEST_F(StartDialogTest, CloseOverAFinishedLevelLeavesForTheMap) {
    struct Case {
        const char* name;
        bool deadBoard;  // the result came up without the end decision
    };
    const Case cases[] = {{"out of moves", false}, {"dead board", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackGround* s = open(config({}));
        ASSERT_TRUE(settle());
        if (c.deadBoard) {
            s->LogicLayer->showEndLayer();
            // The result screen offers a pack after this level; the player shuts it first.
            seconds(0.6);
            ASSERT_NE(offer(), nullptr);
            backKey();
            seconds(0.5);
            ASSERT_EQ(offer(), nullptr);
        } else {
            // Spends 20 moves in one step, which ends the level by its own decision, unlike the
            // branch above.
            s->setMoveCountDec(20);
            ASSERT_TRUE(s->isGameOver());
        }
        s->pauseLayer();
        openStart(30);
        backKey();
        // Caught in between: the cover is up and the old level still exists, so its state can be
        // read. After the next 0.2 seconds the level is gone and s must not be used.
        seconds(0.45);
        EXPECT_NE(customManager().getLayerByTag(C::layerEntering), nullptr) << "the plain cover";
        EXPECT_NE(s->state, BackGround::start) << "the finished level is not resumed";
        seconds(0.2);
        EXPECT_EQ(level(), nullptr);
        frames(2);
        EXPECT_NE(dynamic_cast<layerMainFrame*>(customManager().getLayerByTag(C::layerMainFrame)), nullptr);
        EXPECT_EQ(customManager().getLayerByTag(C::layerEntering), nullptr);
    }
}

TEST_F(StartDialogTest, HelpOpensTheBoostSheetOverTheDialog) {
    layerStart* d = openStart(40);
    tapNode(d->helpButton());
    // No wait is needed: the frame that tapNode runs is enough for the sheet to be there.
    Node* sheet = customManager().getLayerByTag(C::layerChooseBoost);
    ASSERT_NE(sheet, nullptr);
    EXPECT_GT(sheet->getLocalZOrder(), d->getLocalZOrder());
}

}  // namespace
}  // namespace vex::test
