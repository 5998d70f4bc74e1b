/*
 * Checks scenes, the back key and per-frame modules together, because entering and leaving a scene
 * is what registers and removes the listeners of the back key. Layers that note their name in a
 * shared list make the order of a key press visible: the walk goes from the layer entered last to
 * the one entered first and ends when one consumes the key. The popup tests add the timing of the
 * closing fade to this. The last test needs no scene and counts module calls per drawn frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event/EventDispatcher.h"
#include "libs/LibsTestEnv.h"
#include "libs/ScheduleManager.h"
#include "libs/device/KeyDispatcher.h"
#include "libs/ui/BaseLayer.h"
#include "libs/ui/BasePopupLayer.h"
#include "libs/ui/BaseScene.h"
#include "libs/ui/UIPopupManager.h"

namespace vex {
namespace {

// A screen that notes every back key it hears and answers as told.
class NotingLayer : public BaseLayer {
public:
    static RefPtr<NotingLayer> create(std::string name, std::vector<std::string>* log, bool answer) {
        RefPtr<NotingLayer> layer(new NotingLayer());
        layer->_label = std::move(name);
        layer->_log = log;
        layer->_answer = answer;
        return layer;
    }
    // Notes the name before running the hook, so the log keeps the order of the walk even when the
    // hook changes the scene. An answer of false lets the key go on to the next layer.
    bool onKeyBackClicked() override {
        _log->push_back(_label);
        if (onBack) onBack();
        return _answer;
    }
    // Runs in the middle of the walk, which lets a test add or remove layers while the dispatcher
    // is still going through its list.
    std::function<void()> onBack;

private:
    std::string _label;
    // Not owned: it points at the test's own vector, which must outlive any key press that can
    // reach the layer.
    std::vector<std::string>* _log = nullptr;
    bool _answer = false;
};

class NotingPopup : public BasePopupLayer {
public:
    static RefPtr<NotingPopup> create(std::string name, std::vector<std::string>* log) {
        RefPtr<NotingPopup> popup(new NotingPopup());
        popup->_label = std::move(name);
        popup->_log = log;
        return popup;
    }
    bool onKeyBackClicked() override {
        _log->push_back(_label);
        // The base class does the closing; without this call the popup would note the key and stay
        // open.
        return BasePopupLayer::onKeyBackClicked();
    }

private:
    std::string _label;
    std::vector<std::string>* _log = nullptr;
};

using SceneTest = LibsTest;

TEST_F(SceneTest, SixLayersTaggedAndOrderedByType) {
    auto scene = BaseScene::create();
    const int types[] = {0, 100, 200, 300, 400, 500};
    ASSERT_EQ(scene->getChildrenCount(), 6u);
    // The children come in the order of their types, so one index serves for the child, its tag
    // and its z-order: child 2 has 200 for both.
    for (int i = 0; i < 6; ++i) {
        Node* child = scene->getChildren()[static_cast<size_t>(i)];
        EXPECT_NE(dynamic_cast<BaseLayer*>(child), nullptr);
        EXPECT_EQ(child->getTag(), types[i]);
        EXPECT_EQ(child->getLocalZOrder(), types[i]);
    }
    EXPECT_EQ(scene->getPopupLayer()->getTag(), BaseScene::LayerType_Popup);
    EXPECT_EQ(scene->getAdslayer()->getLocalZOrder(), 500);
    EXPECT_EQ(BaseScene::layerType().get("LayerType_Message"), 300);
    EXPECT_THROW(BaseScene::layerType().set("LayerType_UI", 1), std::logic_error);
    // Centred on half the scaled design size (307 x 512 for 614 x 1024).
    EXPECT_FLOAT_EQ(scene->getPosition().x, 153.5f);
    EXPECT_FLOAT_EQ(scene->getPosition().y, 256.f);
    EXPECT_TRUE(scene->getResourceKey()->isValid());
}

// The first scene is run and a later one replaces it. Cleaning then ends the current scene's hold
// on its resources by releasing its key.
TEST_F(SceneTest, EnterSceneRunsFirstThenReplacesAndCleanReleasesTheKey) {
    auto first = BaseScene::create();
    libs().SceneManager->enterScene(first.get());
    EXPECT_EQ(libs().SceneManager->getCurScene(), first.get());
    EXPECT_EQ(libs().SceneManager->getCurScenePopupLayer(), first->getPopupLayer());

    auto second = BaseScene::create();
    libs().SceneManager->enterScene(second.get());
    frames(1);
    EXPECT_EQ(libs().SceneManager->getCurScene(), second.get());

    // The scene gives up its key during cleaning, so the test keeps its own reference to be able
    // to ask afterwards whether the key was released.
    RefPtr<ResourceKey> key(second->getResourceKey());
    libs().SceneManager->cleanCurScene();
    EXPECT_FALSE(key->isValid());
    EXPECT_EQ(second->getResourceKey(), nullptr);
}

TEST_F(SceneTest, CleanCurSceneStopsTimersAndListenersAtOnce) {
    auto scene = BaseScene::create();
    libs().SceneManager->enterScene(scene.get());
    int ticks = 0, events = 0;
    scene->getLogicLayer()->schedule([&](float) { ++ticks; }, "tick");
    auto listener = EventListenerCustom::create("ping", [&](EventCustom*) { ++events; });
    // The listener hangs on a layer of the scene, so cleaning the scene has to remove it along
    // with the timer.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(),
                                                                                       scene->getUILayer());
    frames(1);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(events, 1);
    libs().SceneManager->cleanCurScene();
    // The scene object is still alive here, held by the test. Without the cleaning these two
    // frames would bring ticks to 3, and the next event would bring events to 2.
    frames(2);
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(events, 1);
    // Without a running scene it still resets the back-key list.
    libs().KeyDispatcher->registerKeyBack(scene->getUILayer());
    Director::getInstance()->reset();
    libs().SceneManager->cleanCurScene();
    EXPECT_EQ(libs().KeyDispatcher->observerCount(), 0);
}

using BackKeyTest = LibsTest;

TEST_F(BackKeyTest, PopupClosesFirstThenTheMainFrameHearsIt) {
    std::vector<std::string> heard;
    auto scene = BaseScene::create();
    libs().SceneManager->enterScene(scene.get());
    auto mainFrame = NotingLayer::create("main", &heard, true);
    // Entered before the popup, so the main frame is earlier in the list and hears the key after
    // it.
    scene->addChild(mainFrame.get());
    auto popup = NotingPopup::create("popup", &heard);
    libs().UIPopupManager->showPopupLayer(popup.get());
    frames(30);  // the opening is over
    ASSERT_TRUE(popup->hasPopedUp());

    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"popup"}));
    EXPECT_TRUE(popup->hasPreparedToClose());
    // A second press while it shrinks is consumed by the popup, which does nothing.
    frames(3);
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"popup", "popup"}));
    EXPECT_FALSE(popup->hasClosed());
    // Once it has gone the main frame hears the key.
    frames(20);
    EXPECT_TRUE(popup->hasClosed());
    EXPECT_EQ(popup->getParent(), nullptr);
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"popup", "popup", "main"}));
}

TEST_F(BackKeyTest, TwoPopupsCloseNewestFirst) {
    std::vector<std::string> heard;
    auto scene = BaseScene::create();
    libs().SceneManager->enterScene(scene.get());
    auto first = NotingPopup::create("first", &heard);
    auto second = NotingPopup::create("second", &heard);
    // Neither is shown as sequential, so both are up together and the list holds first below
    // second.
    libs().UIPopupManager->showPopupLayer(first.get());
    libs().UIPopupManager->showPopupLayer(second.get());
    frames(30);
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
    EXPECT_TRUE(second->hasPreparedToClose());
    EXPECT_FALSE(first->hasPreparedToClose());
    // The second popup has to be gone before the next press, or it would consume that one as well.
    frames(20);
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "first"}));
    // A popup with its back key off lets the key pass under it.
    frames(20);
    auto mute = NotingPopup::create("mute", &heard);
    // Set before the popup is shown, because a layer is registered when it enters the scene and
    // the flag is looked at then.
    mute->setKeyBackClickEnabled(false);
    auto under = NotingLayer::create("under", &heard, true);
    scene->addChild(under.get());
    libs().UIPopupManager->showPopupLayer(mute.get());
    heard.clear();
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"under"}));
    EXPECT_FALSE(mute->hasPreparedToClose());
}

TEST_F(BackKeyTest, MostRecentlyEnteredFirstAndOnlyTheBackKey) {
    std::vector<std::string> heard;
    auto scene = BaseScene::create();
    libs().SceneManager->enterScene(scene.get());
    // Both answer false, so one press goes through the whole list and the log shows the full
    // order.
    auto a = NotingLayer::create("a", &heard, false);
    auto b = NotingLayer::create("b", &heard, false);
    scene->addChild(a.get());
    scene->addChild(b.get());
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));

    // Registering again keeps the place; other keys are ignored.
    int listed = libs().KeyDispatcher->observerCount();
    // If registering again moved a layer to the end or listed it twice, the order would change or
    // one press would be heard twice.
    libs().KeyDispatcher->registerKeyBack(a.get());
    EXPECT_EQ(libs().KeyDispatcher->observerCount(), listed);
    heard.clear();
    EventKeyboard menu(EventKeyboard::KeyCode::Menu, false);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&menu);
    EXPECT_TRUE(heard.empty());

    // A layer whose back key is off before it enters is never registered.
    auto off = NotingLayer::create("off", &heard, true);
    off->setKeyBackClickEnabled(false);
    scene->addChild(off.get());
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a"}));
    // Leaving the scene ends the registration.
    b->removeFromParent();
    heard.clear();
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"a"}));
}

// The list reads bottom, middle, top and is walked from the end. While top is being told, middle
// leaves and added comes in. The walk must then pass over middle, still reach bottom, and leave
// added for the next press.
TEST_F(BackKeyTest, ObserversChangingTheListDuringTheWalk) {
    std::vector<std::string> heard;
    auto scene = BaseScene::create();
    libs().SceneManager->enterScene(scene.get());
    auto bottom = NotingLayer::create("bottom", &heard, false);
    auto middle = NotingLayer::create("middle", &heard, false);
    auto top = NotingLayer::create("top", &heard, false);
    scene->addChild(bottom.get());
    scene->addChild(middle.get());
    scene->addChild(top.get());
    // The top one takes the middle one away and opens a new screen.
    RefPtr<NotingLayer> added;
    // A weak handle does not keep the layer alive, so the test can see that taking it off the
    // scene really destroys it.
    WeakRef<NotingLayer> middleHandle(middle.get());
    top->onBack = [&, middleHandle] {
        if (NotingLayer* gone = middleHandle.get()) gone->removeFromParent();
        added = NotingLayer::create("added", &heard, false);
        scene->addChild(added.get());
    };
    // Without this the test's own reference would keep the layer alive, and the case of an
    // observer destroyed during the walk would not arise.
    middle = nullptr;  // only the scene held it
    backKey();
    EXPECT_FALSE(middleHandle.get());
    // Nothing skipped, nothing gone called; the new layer hears the next press.
    EXPECT_EQ(heard, (std::vector<std::string>{"top", "bottom"}));
    heard.clear();
    // Otherwise the next press would add yet another layer to the scene.
    top->onBack = nullptr;
    backKey();
    EXPECT_EQ(heard, (std::vector<std::string>{"added", "top", "bottom"}));
}

TEST_F(BackKeyTest, LayerWhoseFlagChangedOnScreenLeavesTheListOnExit) {
    std::vector<std::string> heard;
    auto scene = BaseScene::create();
    libs().SceneManager->enterScene(scene.get());
    auto layer = NotingLayer::create("layer", &heard, true);
    scene->addChild(layer.get());
    // Turned off after the layer was registered. If leaving the scene removed just the layers
    // whose flag is on, this one would stay in the list.
    layer->setKeyBackClickEnabled(false);
    // The test still holds the layer, so a leftover entry would be called and would show up in the
    // log.
    layer->removeFromParent(false);  // kept, off screen
    backKey();
    EXPECT_TRUE(heard.empty());
}

TEST_F(BackKeyTest, FinalizedDispatcherIgnoresKeys) {
    std::vector<std::string> heard;
    auto scene = BaseScene::create();
    libs().SceneManager->enterScene(scene.get());
    auto layer = NotingLayer::create("layer", &heard, true);
    scene->addChild(layer.get());
    // The test holds its own reference, so the dispatcher can be called directly after it has been
    // finalized.
    RefPtr<KeyDispatcher> keys = libs().KeyDispatcher;
    keys->finalized();
    // Tried both ways: by calling the handler itself, and below through the director like a real
    // key press.
    keys->handlerKeypadEvent(EventKeyboard::KeyCode::Back, nullptr);
    backKey();
    EXPECT_TRUE(heard.empty());
}

using ScheduleTest = LibsTest;

class CountingModule : public FrameUpdateModule {
public:
    int calls = 0;
    void updateFrame(float) override { ++calls; }
};

TEST_F(ScheduleTest, ModulesRunOncePerFrameWithoutAScene) {
    auto module = std::make_shared<CountingModule>();
    libs().ScheduleManager->addFrameUpdateModule(module);
    // Adding the same module again has no effect: 3 frames give 3 calls, not 6.
    libs().ScheduleManager->addFrameUpdateModule(module);
    frames(3);
    EXPECT_EQ(module->calls, 3);
    // Drops the module, so two more frames leave the count at 3. The test's shared pointer keeps
    // the object alive to be read.
    libs().ScheduleManager->finalized();
    frames(2);
    EXPECT_EQ(module->calls, 3);
}

}  // namespace
}  // namespace vex
