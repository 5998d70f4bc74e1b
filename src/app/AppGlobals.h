#pragma once
// The game's own singletons made by AppInit, in one place. Singletons that
// live with their module (UserData, dataManager, serverManager, gameModel,
// settings, eventTracker, constantsManager) keep their own accessors; the
// ones of this frame are held here.
#include <memory>

namespace vex {

class AudioManager;
class CustomManager;
class MyApp;
class ShaderManager;

struct AppGlobals {
    static constexpr int LEVEL_DATA_VERSION = 14;
    // Version of the level data, sent with every level statistics request.
    int Level_version = LEVEL_DATA_VERSION;
    std::unique_ptr<::vex::ShaderManager> shaderManager;
    std::unique_ptr<::vex::CustomManager> customManager;
    std::unique_ptr<::vex::AudioManager> audioManager;
    std::unique_ptr<::vex::MyApp> gameApp;
};

AppGlobals& appGlobals();

// The instances; each is made on first use when start-up has not made it.
ShaderManager& shaderManager();
CustomManager& customManager();
AudioManager& audioManager();
// Null until the entry point has made the game object.
MyApp* gameApp();

}  // namespace vex
