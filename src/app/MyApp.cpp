/*
 * Connects application events to the game: going to the background pauses music and saves, coming
 * back restores input, music and time, and a new renderer reloads the shaders. Input is switched
 * off on return and comes back through a scheduled callback, with _touchState and _restorePending
 * carrying the earlier setting across. The listeners and that callback hold a pointer to this
 * object, so the destructor withdraws them.
 */
#include "app/MyApp.h"

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/DataManager.h"
#include "app/GameManager/ShaderManager.h"
#include "app/Settings.h"
#include "app/Struct/StructUserData.h"
#include "app/layers/MainFrameHost.h"
#include "app/scenes/MainScene.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/action/Scheduler.h"
#include "libs/LibsGlobals.h"
#include "libs/deploy/DeployManager.h"
#include "libs/resource/ResourceManager.h"
#include "libs/ui/SceneManager.h"

namespace vex {

namespace {
// The callback is identified by this key together with the MyApp pointer, so scheduling and
// unscheduling must use the same pair.
constexpr const char* kRestoreTouchKey = "MyApp.restoreTouch";
}

MyApp::MyApp() {
    // The resource manager may be absent, in which case getAlwaysResourceKey() gives null.
    if (auto& resources = libs().ResourceManager) _alwaysResKey = resources->createResourceKey();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    _listeners.push_back(events->addCustomEventListener("event_come_to_foreground", [this](EventCustom*) {
        onEnterForeground();
    }));
    _listeners.push_back(events->addCustomEventListener("event_come_to_background", [this](EventCustom*) {
        onEnterBackground();
    }));
    _listeners.push_back(events->addCustomEventListener("event_renderer_recreated", [](EventCustom*) {
        shaderManager().reloadShader();
    }));
    _touchState = true;
    initGameAudioManagerHandler();
}

MyApp::~MyApp() {
    Director* director = Director::getInstance();
    // A restore may still be waiting for its frame; left scheduled, it would run on a destroyed
    // object.
    director->getScheduler()->unschedule(kRestoreTouchKey, this);
    for (auto& l : _listeners) director->getEventDispatcher()->removeEventListener(l.get());
}

RefPtr<Scene> MyApp::makeFirstScene() {
    // The old scene is cleaned before MainScene is created, so the cleaning cannot touch what the
    // new scene sets up.
    if (auto& scenes = libs().SceneManager) scenes->cleanCurScene();
    return MainScene::create();
}

void MyApp::run() {
    RefPtr<Scene> scene = makeFirstScene();
    // Without a scene manager the director runs the scene directly.
    if (auto& scenes = libs().SceneManager)
        scenes->enterScene(scene.get());
    else
        Director::getInstance()->runWithScene(scene.get());
}

void MyApp::onEnterBackground() {
    // While the foreground's one-frame switch-off is on, the saved state is
    // still the one to bring back.
    if (!_restorePending) _touchState = Director::getInstance()->getEventDispatcher()->isEnabled();
    audioManager().pauseBgm();
    // A killed app loses nothing.
    dataManager().saveData();
}

void MyApp::onEnterForeground() {
    Director* director = Director::getInstance();
    EventDispatcher* events = director->getEventDispatcher();
    events->setEnabled(false);
    _restorePending = true;
    Scheduler* scheduler = director->getScheduler();
    // An interval of 0 means the next scheduler update. The callback is scheduled as repeating but
    // removes itself on its first run, so it acts once.
    scheduler->schedule(
        [this, scheduler](float) {
            scheduler->unschedule(kRestoreTouchKey, this);
            _restorePending = false;
            // Restores the saved setting instead of forcing input on, so input that was off before
            // the app left stays off.
            Director::getInstance()->getEventDispatcher()->setEnabled(_touchState);
            // Sent once the dispatcher is back, so the main frame hears it.
            customManager().updateLayerMainFrame();
        },
        this, 0.f, Scheduler::REPEAT_FOREVER, 0.f, false, kRestoreTouchKey);
    // The cast gives null when the layer is absent or is not a main frame host, and the map may be
    // null too; touch state is then left alone.
    if (auto* frame = dynamic_cast<MainFrameHost*>(customManager().getLayerByTag(ConstantsManager::layerMainFrame)))
        if (MapHost* map = frame->getCurMap()) map->resetTouchInfo();
    // Music paused by onEnterBackground() resumes only if the player's setting still allows it.
    if (settings().isMusicEnabled()) audioManager().resumeBgm();
    UserData().initTime();
}

void MyApp::initGameAudioManagerHandler() {
    DeployManager* deploy = DeployManager::getInstance();
    if (!deploy || !deploy->isAndroid()) return;
    // The native audio class registers setSoundEnabled / setMusicEnabled;
    // there is no such class off the phone.
}

// Only the exact lower-case text counts: "True", "1" and an empty string all give false, which
// switches the sound or music off.
bool MyApp::getBooleanFromString(const std::string& text) { return text == "true"; }

void setSoundEnabled(const std::string& text) { audioManager().setSoundEnable(MyApp::getBooleanFromString(text)); }

void setMusicEnabled(const std::string& text) { audioManager().setMusicEnable(MyApp::getBooleanFromString(text)); }

}  // namespace vex
