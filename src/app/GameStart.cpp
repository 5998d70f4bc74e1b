/*
 * Runs the start-up steps in order and turns an exception from them into a report, a line on
 * stderr and a null scene. The game object is stored in appGlobals() before it makes the scene, so
 * it outlives this call.
 */
#include "app/GameStart.h"

#include <cstdio>
#include <exception>

#include "app/AppGlobals.h"
#include "app/AppInit.h"
#include "app/MyApp.h"
#include "app/Struct/StructUserData.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/runner/SceneDump.h"

namespace vex {

RefPtr<Scene> GameStart::firstScene(const AppOptions&) {
    // Stands before the try block, so the handler is in place for whatever AppInit::run() or the
    // scene's creation reports.
    AppInit::installErrorHandler();
    try {
        AppInit::run();
        appGlobals().gameApp = std::make_unique<MyApp>();
        SceneDump::setUserHook([] { return UserData().getDumpSummary(); });
        return appGlobals().gameApp->makeFirstScene();
    } catch (const std::exception& e) {
        ErrorHandler::report(e.what());
        std::fprintf(stderr, "vexaro: the game could not start: %s\n", e.what());
    } catch (...) {
        ErrorHandler::report("unknown exception");
        std::fprintf(stderr, "vexaro: the game could not start\n");
    }
    return nullptr;
}

}  // namespace vex
