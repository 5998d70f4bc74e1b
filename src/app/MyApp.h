#pragma once
// The game object: enters the first scene and reacts to the app going to
// the background, coming back and getting a new renderer.
#include <string>
#include <vector>

#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Ref.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class Scene;

class MyApp {
public:
    MyApp();
    ~MyApp();
    MyApp(const MyApp&) = delete;
    MyApp& operator=(const MyApp&) = delete;

    // Leaves the running scene and enters MainScene.
    void run();
    // Leaves the running scene and gives MainScene to a caller that enters it.
    RefPtr<Scene> makeFirstScene();

    void onEnterBackground();
    void onEnterForeground();
    ResourceKey* getAlwaysResourceKey() const { return _alwaysResKey.get(); }
    void initGameAudioManagerHandler();
    bool touchState() const { return _touchState; }

    static bool getBooleanFromString(const std::string& text);

private:
    RefPtr<ResourceKey> _alwaysResKey;
    bool _touchState = true;
    // The foreground switch-off waits for its next frame.
    bool _restorePending = false;
    std::vector<RefPtr<EventListenerCustom>> _listeners;
};

// Called by the native audio class with "true" or "false".
void setSoundEnabled(const std::string& text);
void setMusicEnabled(const std::string& text);

}  // namespace vex
