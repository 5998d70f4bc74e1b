#pragma once
// The library's singletons, in one place. LibsInit makes them in order and,
// on a second run, finalizes the engine-holding ones before replacing them.
// Members keep the names the game's code knows them by. DeployManager,
// CommandManager and CrashHelper keep their one instance in their own class
// (getInstance); clientManager and constantsManager live in the app layer.
#include <memory>

#include "engine/core/scene/Ref.h"
#include "libs/LibsInit.h"

namespace vex {

class KeyDispatcher;
class LocalizationManager;
class ResourceManager;
class SceneManager;
class ScheduleManager;
class Screen;
class UIPopupManager;

struct LibsGlobals {
    std::shared_ptr<::vex::Screen> Screen;
    std::shared_ptr<::vex::ResourceManager> ResourceManager;
    std::shared_ptr<::vex::LocalizationManager> LocalizationManager;
    std::shared_ptr<::vex::UIPopupManager> UIPopupManager;
    RefPtr<::vex::ScheduleManager> ScheduleManager;
    RefPtr<::vex::KeyDispatcher> KeyDispatcher;
    std::shared_ptr<::vex::SceneManager> SceneManager;
    // How many times LibsInit has run, and the makers it calls.
    int libsInitRuns = 0;
    LibsInitHooks libsInitHooks;
};

// The one set of library globals.
LibsGlobals& libs();

}  // namespace vex
