/*
 * Drives popups through the popup manager on a freshly entered scene and checks where they land,
 * how they queue and when they are gone. Time passes only when a test calls frames(), so the
 * effects of a fade or of the queue show after a counted number of 1/60 s frames, while effects
 * due at once are checked with no frame between. Tests that care about order rather than motion
 * switch the animation off before closing.
 */
#include <gtest/gtest.h>

#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "libs/LibsTestEnv.h"
#include "libs/ui/BasePopupLayer.h"
#include "libs/ui/BaseScene.h"
#include "libs/ui/UIPopupManager.h"

namespace vex {
namespace {

class PopupTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        scene = BaseScene::create();
        // A shown popup is parented to one of the current scene's layers, so a scene is entered
        // before any test shows one.
        libs().SceneManager->enterScene(scene.get());
    }
    UIPopupManager& popups() { return *libs().UIPopupManager; }
    RefPtr<BaseScene> scene;
};

TEST_F(PopupTest, CloseRunsTheCallbackOnceAfterTheFade) {
    auto popup = BasePopupLayer::create();
    int closed = 0;
    popup->addClosePopupHandler([&] { ++closed; });
    popups().showPopupLayer(popup.get());
    // 30 frames are 0.5 s, enough for the opening to be over before the close.
    frames(30);
    popup->closePopup();
    // A second call during the fade does not add another run of the callback: the count below is
    // 1, not 2.
    popup->closePopup();
    EXPECT_EQ(closed, 0);
    // 14 frames are about 0.233 s, two frames more than the 12 that the fade takes.
    frames(14);  // 0.2 s of mask fade
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(popup->hasClosed());
    EXPECT_EQ(popup->getParent(), nullptr);
    popup->closePopup();
    frames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(popups().stackSize(), 0);
}

TEST_F(PopupTest, WithoutAnimationOrMaskItClosesAtOnce) {
    struct Case {
        bool anim;
        bool mask;
    };
    // Switching off either one is enough: the callback runs inside closePopup(), and no frame is
    // drawn before the checks.
    for (Case c : {Case{false, true}, Case{true, false}}) {
        auto popup = BasePopupLayer::create();
        popup->setShowPopupAnim(c.anim);
        popup->setMaskVisible(c.mask);
        bool closed = false;
        popup->addClosePopupHandler([&] { closed = true; });
        popups().showPopupLayer(popup.get());
        popup->closePopup();
        EXPECT_TRUE(closed) << c.anim << c.mask;
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

TEST_F(PopupTest, CloseDuringTheOpeningStopsIt) {
    auto popup = BasePopupLayer::create();
    popups().showPopupLayer(popup.get());
    // 5 frames are about 0.083 s, so the opening is still running; its end must not be reported
    // even 30 frames after the close.
    frames(5);
    popup->closePopup();
    frames(30);
    EXPECT_TRUE(popup->hasClosed());
    EXPECT_FALSE(popup->hasPopedUp());
}

TEST_F(PopupTest, TypesChooseTheSceneLayer) {
    struct Case {
        std::optional<int> type;
        int expectedType;
        int layerTag;
    };
    // No type and the unknown 7 both fall back to the normal type, while the system and ads types
    // lead to their own layers.
    const Case cases[] = {
        {std::nullopt, UIPopupManager::PopupType_Normal, BaseScene::LayerType_Popup},
        {7, UIPopupManager::PopupType_Normal, BaseScene::LayerType_Popup},
        {UIPopupManager::PopupType_System, UIPopupManager::PopupType_System, BaseScene::LayerType_System},
        {UIPopupManager::PopupType_Ads, UIPopupManager::PopupType_Ads, BaseScene::LayerType_Ads},
    };
    for (const auto& c : cases) {
        auto popup = BasePopupLayer::create();
        popups().showPopupLayer(popup.get(), false, c.type);
        EXPECT_EQ(popup->getPopupType(), c.expectedType);
        ASSERT_NE(popup->getParent(), nullptr);
        EXPECT_EQ(popup->getParent()->getTag(), c.layerTag);
    }
    EXPECT_THROW(UIPopupManager::popupType().set("PopupType_Ads", 3), std::logic_error);
}

TEST_F(PopupTest, SequentialPopupsWaitTheirTurn) {
    auto open = BasePopupLayer::create();
    popups().showPopupLayer(open.get());
    auto first = BasePopupLayer::create();
    auto second = BasePopupLayer::create();
    // The popup called open is on display, so both of these go to the waiting list and get no
    // parent yet.
    popups().showPopupLayer(first.get(), true);
    popups().showPopupLayer(second.get(), true);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(popups().waitingCount(), 2);
    // A non-sequential one is shown at once, above.
    auto now = BasePopupLayer::create();
    popups().showPopupLayer(now.get());
    EXPECT_NE(now->getParent(), nullptr);
    // This one goes first, which leaves open as the popup that still holds up the queue.
    now->setShowPopupAnim(false);
    now->closePopup();

    open->setShowPopupAnim(false);
    open->closePopup();
    // The queue has moved on by the next frame, one popup per close: first is shown here, and
    // second stays back until first has closed.
    frames(1);
    EXPECT_NE(first->getParent(), nullptr);
    EXPECT_EQ(second->getParent(), nullptr);
    first->setShowPopupAnim(false);
    first->closePopup();
    frames(1);
    EXPECT_NE(second->getParent(), nullptr);
    EXPECT_EQ(popups().waitingCount(), 0);
}

TEST_F(PopupTest, SequentialPopupWithNothingShownComesAtOnce) {
    auto popup = BasePopupLayer::create();
    popups().showPopupLayer(popup.get(), true);
    EXPECT_NE(popup->getParent(), nullptr);
}

TEST_F(PopupTest, PopupTakenOffItsParentNoLongerBlocksTheQueue) {
    auto open = BasePopupLayer::create();
    popups().showPopupLayer(open.get());
    auto waiting = BasePopupLayer::create();
    popups().showPopupLayer(waiting.get(), true);
    open->removeFromParent();  // gone without closing
    frames(1);
    EXPECT_NE(waiting->getParent(), nullptr);
    // The 1 is the popup that was waiting; open has left the count although closePopup() was not
    // called on it.
    EXPECT_EQ(popups().getDisplayedPopupCount(), 1);
}

TEST_F(PopupTest, TouchesAreSwallowedWhileThePopupIsUp) {
    int below = 0;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(),
                                                                                       scene->getLogicLayer());
    auto popup = BasePopupLayer::create();
    popups().showPopupLayer(popup.get());
    // Frames drawn before each touch: after 2 the popup is still opening, after 32 it is up, and
    // the 0 marks the touch sent right after closePopup().
    const int steps[] = {2, 30, 0};  // opening, open, closing
    for (int step : steps) {
        frames(step);
        if (step == 0) popup->closePopup();
        Director::getInstance()->handleTouch(Director::TouchPhase::Began, 1, Vec2(10, 10));
        Director::getInstance()->handleTouch(Director::TouchPhase::Ended, 1, Vec2(10, 10));
    }
    EXPECT_EQ(below, 0);
    // 20 frames are about 0.333 s, longer than the 0.2 s fade, so the next touch reaches the
    // listener below.
    frames(20);
    Director::getInstance()->handleTouch(Director::TouchPhase::Began, 2, Vec2(10, 10));
    EXPECT_EQ(below, 1);
}

TEST_F(PopupTest, ShowingTheSamePopupTwiceListsItOnce) {
    auto popup = BasePopupLayer::create();
    popups().showPopupLayer(popup.get());
    popups().showPopupLayer(popup.get());
    // Asking for a sequential show does not put a popup that is already up on the waiting list.
    popups().showPopupLayer(popup.get(), true);
    EXPECT_EQ(popups().stackSize(), 1);
    EXPECT_EQ(popups().waitingCount(), 0);
    // A null popup is ignored and leaves the stack as it was.
    popups().showPopupLayer(nullptr);
    EXPECT_EQ(popups().stackSize(), 1);
}

TEST_F(PopupTest, ResetLetsGoOfEveryPopup) {
    auto shown = BasePopupLayer::create();
    popups().showPopupLayer(shown.get());
    auto waiting = BasePopupLayer::create();
    popups().showPopupLayer(waiting.get(), true);
    // Drops the shown popup and the waiting one alike, without closing them.
    popups().reset();
    EXPECT_FALSE(popups().hasPopupLayer());
    // Its actions stopped; it stays on its parent for the scene change.
    EXPECT_EQ(shown->getNumberOfRunningActions(), 0);
    EXPECT_NE(shown->getParent(), nullptr);
}

}  // namespace
}  // namespace vex
