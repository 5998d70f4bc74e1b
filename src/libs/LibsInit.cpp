#include "libs/LibsInit.h"

#include "engine/core/scene/Director.h"
#include "engine/core/base/Log.h"
#include "libs/LibsGlobals.h"
#include "libs/ScheduleManager.h"
#include "libs/deploy/DeployManager.h"
#include "libs/device/KeyDispatcher.h"
#include "libs/localization/LocalizationManager.h"
#include "libs/network/CommandManager.h"
#include "libs/network/CrashHelper.h"
#include "libs/network/NetworkPump.h"
#include "libs/resource/ResourceConfig.h"
#include "libs/resource/ResourceManager.h"
#include "libs/screen/Screen.h"
#include "libs/ui/SceneManager.h"
#include "libs/ui/UIPopupManager.h"

namespace vex {

int LibsInit::runCount() { return libs().libsInitRuns; }

void LibsInit::setHooks(const LibsInitHooks& hooks) { libs().libsInitHooks = hooks; }

int LibsInit::run(const LibsInitHooks& hooks) {
    setHooks(hooks);
    return run();
}

int LibsInit::run() {
    LibsGlobals& g = libs();
    const LibsInitHooks hooks = g.libsInitHooks;
    Director* director = Director::getInstance();

    // 4. Deploy variant and prices.
    DeployManager::createInstance();

    // 5. Device-id client (app layer).
    if (hooks.makeClientManager) hooks.makeClientManager();

    // 6. Screen fit and the engine's design resolution.
    auto screen = std::make_shared<Screen>();
    const Size& frame = director->getFrameSize();
    screen->init(frame.width, frame.height, false);
    g.Screen = screen;
    director->setDesignResolutionSize(float(screen->getScaledDesignedWidth()),
                                      float(screen->getScaledDesignedHeight()), ResolutionPolicy::ShowAll);

    // 8. Resource manager with the app-wide table.
    if (g.ResourceManager) g.ResourceManager->finalized();
    g.ResourceManager = std::make_shared<ResourceManager>();
    g.ResourceManager->loadAppResourceConfig(ResourceConfig::get());

    // 10. Texts.
    g.LocalizationManager = std::make_shared<LocalizationManager>();

    // 13. Server commands (finalizes the previous manager itself).
    CommandManager::createInstance();

    // 14. The game's constants, with the service prefix of this moment.
    if (hooks.makeConstantsManager) hooks.makeConstantsManager(CommandManager::SERVER_URL_PREFIX());

    // 15. Error reports.
    CrashHelper::createInstance();

    // 17. Library popups.
    if (g.UIPopupManager) g.UIPopupManager->finalized();
    g.UIPopupManager = std::make_shared<UIPopupManager>();

    // 19. Frame scheduler.
    if (g.ScheduleManager) g.ScheduleManager->finalized();
    g.ScheduleManager = ScheduleManager::create();
    g.ScheduleManager->init();
    // Server replies and download results reach their callbacks once per frame.
    g.ScheduleManager->addFrameUpdateModule(std::make_shared<NetworkPump>());

    // 20. Back key.
    if (g.KeyDispatcher) g.KeyDispatcher->finalized();
    g.KeyDispatcher = KeyDispatcher::create();
    g.KeyDispatcher->init();

    // 21. Scene switching.
    g.SceneManager = std::make_shared<SceneManager>();

    ++g.libsInitRuns;
    Log::debug("LibsInit run " + std::to_string(g.libsInitRuns));
    return g.libsInitRuns;
}

}  // namespace vex
