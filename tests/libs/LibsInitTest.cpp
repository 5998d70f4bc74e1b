/*
 * Tests the start-up of the library's singletons: what a second run does to those of the first,
 * and in which frame their work arrives. Tests step frames by hand, so they can say exactly when a
 * load, a popup or a server reply lands. One test swaps in a resource manager with a fake backend,
 * while the others use the managers that start-up made. The reply test repeats its steps after
 * another start-up, because delivery has to keep working with the new managers.
 */
#include <gtest/gtest.h>

#include "app/GameManager/ConstantsManager.h"
#include "app/config/AudioResourceConfig.h"
#include "engine/core/event/EventDispatcher.h"
#include "libs/FakeResourceBackend.h"
#include "libs/LibsTestEnv.h"
#include "libs/ScheduleManager.h"
#include "libs/device/KeyDispatcher.h"
#include "libs/network/CommandManager.h"
#include "platform/PlatformLoop.h"
#include "libs/resource/ResourceConfig.h"
#include "libs/resource/ResourceManager.h"
#include "libs/screen/Screen.h"
#include "libs/ui/BaseLayer.h"
#include "libs/ui/BasePopupLayer.h"
#include "libs/ui/BaseScene.h"
#include "libs/ui/UIPopupManager.h"

namespace vex {
namespace {

using LibsInitTest = LibsTest;

TEST_F(LibsInitTest, SecondRunReplacesEverySingletonAndEndsTheFirst) {
    LibsGlobals& g = libs();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    size_t listenersAfterFirst = events->getListenerCount();

    // These references keep the first run's objects alive after they are replaced, so their final
    // state can be checked. g is a reference to the shared globals and shows the new objects once
    // run returns.
    RefPtr<KeyDispatcher> oldKeys = g.KeyDispatcher;
    RefPtr<ScheduleManager> oldSchedule = g.ScheduleManager;
    auto oldResources = g.ResourceManager;
    auto oldPopups = g.UIPopupManager;
    auto oldScreen = g.Screen;
    RefPtr<EventListenerKeyboard> oldListener(oldKeys->getKeyboardListener());

    // Work pending in the first run's singletons.
    auto scene = BaseScene::create();
    g.SceneManager->enterScene(scene.get());
    auto popup = BasePopupLayer::create();
    oldPopups->showPopupLayer(popup.get());
    auto key = oldResources->createResourceKey();
    bool loaded = false;
    // No frame runs between this call and the second start-up, so the load is still pending when
    // its manager is replaced.
    oldResources->loadResourceAsync(AudioResourceConfig::get(), [&] { loaded = true; }, key.get());

    std::string prefix;
    LibsInitHooks hooks;
    hooks.makeConstantsManager = [&](const std::string& servicePrefix) {
        prefix = servicePrefix;
        installConstantsManager(servicePrefix);
    };
    int clients = 0;
    hooks.makeClientManager = [&] { ++clients; };
    int runs = LibsInit::run(hooks);
    EXPECT_EQ(runs, LibsInit::runCount());
    EXPECT_EQ(clients, 1);
    // Later runs keep the hooks.
    LibsInit::run();
    EXPECT_EQ(clients, 2);
    // The hooks capture local variables by reference and outlive a run, so they must be cleared
    // before this test returns.
    LibsInit::setHooks({});
    EXPECT_EQ(prefix, CommandManager::SERVER_URL_PREFIX());
    EXPECT_EQ(constantsManager().serverPre, prefix);

    // One new instance of each.
    EXPECT_NE(g.KeyDispatcher.get(), oldKeys.get());
    EXPECT_NE(g.ScheduleManager.get(), oldSchedule.get());
    EXPECT_NE(g.ResourceManager, oldResources);
    EXPECT_NE(g.UIPopupManager, oldPopups);
    EXPECT_NE(g.Screen, oldScreen);
    // The first run's listener is gone; only the new one is live.
    EXPECT_TRUE(oldKeys->isFinalized());
    EXPECT_FALSE(oldListener->isRegistered());
    // An equal count means that the second run added as many listeners as it removed.
    EXPECT_EQ(events->getListenerCount(), listenersAfterFirst);
    // Its pending work is dropped and its frame update has stopped.
    EXPECT_FALSE(oldPopups->hasPopupLayer());
    EXPECT_EQ(oldResources->resourceCount(), 0u);
    // The same sound list takes 18 frames in a test below, so 30 are enough to expose a load that
    // was still running.
    frames(30);
    EXPECT_FALSE(loaded);
    // Keys made before keep working with the new manager.
    EXPECT_TRUE(key->isValid());
    EXPECT_TRUE(g.ResourceManager->hasResourceConfig());
}

TEST_F(LibsInitTest, DesignResolutionFollowsTheScreen) {
    EXPECT_NEAR(libs().Screen->getScaledDesignedWidth(), 307, 0.01);
    EXPECT_NEAR(Director::getInstance()->getDesignResolutionSize().height, 512, 0.01);
}

TEST_F(LibsInitTest, SoundsLoadOverEighteenFramesWithTheHandlerInTheLast) {
    // The library's manager, fed by a fake backend, stepped by real frames.
    auto backend = std::make_shared<FakeResourceBackend>();
    // The manager made at start-up is shut down before its replacement takes its place.
    libs().ResourceManager->finalized();
    libs().ResourceManager = std::make_shared<ResourceManager>(backend);
    ResourceManager& manager = *libs().ResourceManager;
    manager.loadAppResourceConfig(ResourceConfig::get());
    ASSERT_EQ(AudioResourceConfig::get().audios.size(), 52u);

    auto always = manager.createResourceKey();
    int handlerFrame = 0;
    int frame = 0;
    manager.loadResourceAsync(AudioResourceConfig::get(), [&] { handlerFrame = frame; }, always.get());
    std::vector<size_t> bound;
    // The loop counts with the outer variable that the handler captured, so handlerFrame records
    // the frame in which it ran. Two extra frames show whether anything happens after the 18th.
    for (frame = 1; frame <= 20; ++frame) {
        frames(1);
        bound.push_back(backend->effects.size() + backend->music.size());
    }
    EXPECT_EQ(handlerFrame, 18);
    // Index 0 is the state after frame 1. Three sounds a frame give 17 x 3 = 51 at index 16, and
    // the 52nd arrives in frame 18 together with the handler.
    EXPECT_EQ(bound[0], 3u);
    EXPECT_EQ(bound[16], 51u);
    EXPECT_EQ(bound[17], 52u);
    EXPECT_TRUE(backend->music.count("audio/bgm_game_m.mp3"));
    EXPECT_TRUE(backend->music.count("audio/bgm_mainScene_m.mp3"));
    EXPECT_EQ(backend->music.size(), 2u);
    // Every sound of the list is an entry of the app-wide table.
    for (const auto& entry : AudioResourceConfig::get().audios)
        EXPECT_TRUE(manager.getRAudioConfig(entry.first)) << entry.first;
}

TEST_F(LibsInitTest, PopupIsShownBeforeTheLoaderStepsInAFrame) {
    auto scene = BaseScene::create();
    libs().SceneManager->enterScene(scene.get());
    frames(1);
    auto waitingBehind = BasePopupLayer::create();
    auto open = BasePopupLayer::create();
    // Without its animation the popup can close at once, so the waiting one is free to appear in
    // the very next frame.
    open->setShowPopupAnim(false);
    libs().UIPopupManager->showPopupLayer(open.get());
    libs().UIPopupManager->showPopupLayer(waitingBehind.get(), true);

    auto key = libs().ResourceManager->createResourceKey();
    bool sawPopup = false;
    ResourceTable empty;
    // An empty table leaves nothing to load, so the handler runs at the loader's next step. It
    // sees a parent only if the waiting popup was shown earlier in that same frame.
    libs().ResourceManager->loadResourceAsync(empty, [&] { sawPopup = waitingBehind->getParent() != nullptr; },
                                             key.get());
    open->closePopup();
    frames(1);
    EXPECT_TRUE(sawPopup);
}

// The native managers queue their answers; the frames deliver them, also
// after a second start-up.
TEST_F(LibsInitTest, ServerRepliesReachTheirCallbacksWithTheFrames) {
    for (int run = 0; run < 2; ++run) {
        if (run == 1) LibsInit::run();
        // Handles whatever was queued before, so that only this command's answer is counted.
        PlatformLoop::pump();
        int failures = 0;
        auto command = Command::create();
        command->init(nullptr, [&](int, const std::string&) { ++failures; }, "not-an-address");
        command->setIsPostJson(false);
        CommandManager::getInstance()->send(command);
        // Even an address that cannot work must not call back from inside send; the failure
        // arrives with the next frame.
        EXPECT_EQ(failures, 0);
        frames(1);
        EXPECT_EQ(failures, 1) << "start-up run " << run + 1;
        EXPECT_EQ(PlatformLoop::inFlight(), 0u);
    }
}

}  // namespace
}  // namespace vex
