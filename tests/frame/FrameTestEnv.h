/*
 * Brings up the engine, the libraries and the game for each test, and takes them down again
 * afterwards. The order in SetUp matters: files and preferences point at the temp folder first,
 * then the director is reset, then LibsInit and AppInit build the managers on top, and a scene is
 * entered last. Director, FileUtils and AudioEngine are shared by the whole process, so state left
 * in them would reach the next test. Time moves only when a test calls frames() or one of the
 * helpers built on it, which keeps animations repeatable.
 */
#pragma once
// A fresh director, library and game start-up for each test, a temp writable
// folder, the recording audio backend and frames of a fixed 1/60 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/GameManager/AudioUtil.h"
#include "app/GameManager/ClientManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/MyApp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/Scene.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Preferences.h"
#include "libs/LibsGlobals.h"
#include "libs/LibsInit.h"
#include "libs/ui/BaseScene.h"
#include "libs/ui/SceneManager.h"

namespace vex {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The process id and the test's name keep tests that run side by side out of each other's
        // saves.
        dir = (fs::temp_directory_path() /
               ("vex_frame_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                  .string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        FileUtils& files = FileUtils::getInstance();
        // The slash is needed because callers append a file name directly to the writable path.
        files.setWritablePath(dir + "/");
        std::string data = VEX_DATA_DIR;
        files.setSearchPaths({data + "/res", data + "/src"});
        Preferences::getInstance().load(dir + "/UserDefault.json");

        Director* director = Director::getInstance();
        director->reset();
        director->setFrameSize(540, 960);
        LibsInitHooks hooks;
        // The library start-up calls these hooks to make the game's own managers, so they must be
        // set before run().
        hooks.makeClientManager = [] { installClientManager(); };
        hooks.makeConstantsManager = [](const std::string& prefix) { installConstantsManager(prefix); };
        LibsInit::run(hooks);

        auto backend = std::make_unique<RecordingAudioBackend>();
        // The engine takes ownership in the next line, so the plain pointer is kept first. It is
        // valid until TearDown replaces the backend.
        audio = backend.get();
        AudioEngine::getInstance()->setBackend(std::move(backend));
        audioUtil().reset();

        AppInit::run();
        // A derived fixture that wants no scene must clear startScene before it calls this SetUp.
        if (startScene) {
            scene = BaseScene::create();
            libs().SceneManager->enterScene(scene.get());
        }
    }
    void TearDown() override {
        // The game object goes first, while the director and the scene it works with still exist.
        appGlobals().gameApp.reset();
        if (libs().SceneManager) libs().SceneManager->cleanCurScene();
        Director::getInstance()->reset();
        AudioEngine::getInstance()->setBackend(nullptr);
        std::filesystem::remove_all(dir);
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) Director::getInstance()->drawFrame(1.f / 60.f);
    }
    // Frames for that many seconds (rounded to whole frames).
    static void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    static void backKey() {
        Director::getInstance()->handleBackKey(true);
        Director::getInstance()->handleBackKey(false);
    }
    static void touch(Director::TouchPhase phase, float x, float y) {
        Director::getInstance()->handleTouch(phase, 0, Vec2(x, y));
    }
    static void tap(float x, float y) {
        touch(Director::TouchPhase::Began, x, y);
        // The frame in between lets the game see the finger down before it is lifted.
        frames(1);
        touch(Director::TouchPhase::Ended, x, y);
    }
    static Scene* running() { return Director::getInstance()->getRunningScene(); }
    // The last child of the running scene that is a T, or null.
    template <class T>
    static T* top() {
        T* found = nullptr;
        for (Node* c : running()->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) found = t;
        return found;
    }

    bool startScene = true;
    std::string dir;
    RecordingAudioBackend* audio = nullptr;
    RefPtr<BaseScene> scene;
};

}  // namespace vex
