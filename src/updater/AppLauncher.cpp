#include "updater/AppLauncher.h"

#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/GameManager/ClientManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/MyApp.h"
#include "app/Struct/StructUserData.h"
#include "engine/core/action/Scheduler.h"
#include "engine/core/runner/AppRunner.h"
#include "engine/core/runner/SceneDump.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "engine/files/FileUtils.h"
#include "libs/LibsInit.h"
#include "updater/UpdaterManager.h"

namespace vex {

namespace {

struct LaunchState {
    std::unique_ptr<UpdaterManager> current;
    // The updater before the current one: a relaunch asked for from one of
    // its handlers returns into it, so it lives until the next pass.
    std::unique_ptr<UpdaterManager> previous;
    bool inLoop = false;
    bool again = false;
    bool pending = false;
    int passes = 0;
    std::string dataDir;
};

LaunchState& state() {
    static LaunchState s;
    return s;
}

// One pass: the body of the entry point.
void launchOnce() {
    LaunchState& s = state();
    ++s.passes;
    AppLauncher::resetSearchPaths();
    if (s.current) s.current->finalized();
    s.previous = std::move(s.current);
    // The library's singletons are made anew at every pass.
    LibsInitHooks hooks;
    hooks.makeClientManager = [] { installClientManager(); };
    hooks.makeConstantsManager = [](const std::string& prefix) { installConstantsManager(prefix); };
    LibsInit::run(hooks);
    s.current = std::make_unique<UpdaterManager>();
    s.current->start();
}

}  // namespace

RefPtr<Scene> AppLauncher::launch() {
    LaunchState& s = state();
    if (s.inLoop) {
        s.again = true;
        return Director::getInstance()->getRunningScene();
    }
    s.inLoop = true;
    do {
        s.again = false;
        launchOnce();
    } while (s.again);
    s.inLoop = false;
    Director* director = Director::getInstance();
    Scene* next = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
    return RefPtr<Scene>(next);
}

void AppLauncher::relaunch() {
    LaunchState& s = state();
    if (s.inLoop) {
        s.again = true;
        return;
    }
    // Asked from a reply or a frame callback: the library's singletons are
    // made anew at the start of the next frame, not under the one running now.
    if (s.pending) return;
    s.pending = true;
    Director::getInstance()->getScheduler()->scheduleHandle(
        [](float) {
            state().pending = false;
            launch();
        },
        0, 0, 0);
}

UpdaterManager* AppLauncher::appLauncher() { return state().current.get(); }

int AppLauncher::launchCount() { return state().passes; }

void AppLauncher::resetSearchPaths() {
    FileUtils& files = FileUtils::getInstance();
    std::string data = dataDir();
    if (!data.empty() && data.back() != '/') data += '/';
    const std::string w = files.getWritablePath();
    std::vector<std::string> paths{w + UpdaterManager::UPD_RELATIVEE_ROOT + "res",
                                   w + UpdaterManager::UPD_RELATIVEE_ROOT + "src"};
    if (!data.empty()) {
        paths.push_back(data + "res");
        paths.push_back(data + "src");
    }
    files.setSearchPaths(paths);
    files.purgeCachedEntries();
}

std::string AppLauncher::dataDir() {
    const std::string& set = state().dataDir;
    return set.empty() ? AppRunner::currentOptions().dataDir : set;
}

void AppLauncher::setDataDir(const std::string& dir) { state().dataDir = dir; }

void AppLauncher::enterGame() {
    AppInit::run();
    appGlobals().gameApp = std::make_unique<MyApp>();
    SceneDump::setUserHook([] { return UserData().getDumpSummary(); });
    appGlobals().gameApp->run();
}

void AppLauncher::shutdown() {
    LaunchState& s = state();
    if (s.current) s.current->finalized();
    s.current.reset();
    s.previous.reset();
    s.passes = 0;
    s.again = false;
    s.inLoop = false;
    s.pending = false;
}

}  // namespace vex
