/*
 * Brings the game up in one pass: library start-up, then the singletons, then the data they load,
 * and last the event tracker and the random seed. The order carries the dependencies, since later
 * steps use managers installed by earlier ones. Progress is written to a shared list of step names
 * that tests can read. The second half turns a reported error into log lines and, when a crash
 * reporter exists, a report to the server.
 */
#include "app/AppInit.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ClientManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/DataManager.h"
#include "app/GameManager/GameRecordServices.h"
#include "app/GameManager/ObjectManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameManager/RequestManager.h"
#include "app/GameManager/ServerManager.h"
#include "app/GameManager/ShaderManager.h"
#include "app/GameModel/GameModel.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/Settings.h"
#include "app/Struct/StructUserData.h"
#include "app/armatures/PieceViewPool.h"
#include "app/sprites/GameSpriteHost.h"
#include "engine/core/runner/AppRunner.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "libs/LibsInit.h"
#include "libs/analytics/EventTracker.h"
#include "libs/network/CrashHelper.h"
#include "libs/util/Util.h"

namespace vex {

namespace {

std::vector<std::string>& stepList() {
    static std::vector<std::string> list;
    return list;
}

void step(const char* name) { stepList().emplace_back(name); }

}  // namespace

const std::vector<std::string>& AppInit::steps() { return stepList(); }

void AppInit::run() {
    // Cleared first, so after a repeated run the list holds the steps of the last run alone.
    stepList().clear();
    AppGlobals& g = appGlobals();

    g.Level_version = AppGlobals::LEVEL_DATA_VERSION;
    step("Level_version");

    // The library start-up runs only when it has not run yet.
    if (LibsInit::runCount() == 0) {
        // The hooks let the library start-up create these two managers at the moment it needs
        // them, without knowing the app's install functions.
        LibsInitHooks hooks;
        hooks.makeClientManager = [] { installClientManager(); };
        hooks.makeConstantsManager = [](const std::string& prefix) { installConstantsManager(prefix); };
        LibsInit::run(hooks);
    }
    step("LibsInit");

    // These entries only record a name; nothing is installed for them at this point. They keep
    // their place in the recorded order.
    step("PopLayer");
    step("MyLabel");
    step("NodeButton");
    step("Array");
    step("actionModel");     // comes with the tween builder
    installMapChangeModel();
    step("mapChangeModel");
    step("calculateModel");  // comes with the match engine
    installPieceViewPool();
    installArmatureManager();
    step("armatureManager");
    installObjectManager();
    step("objectManager");
    // Assigning to the global replaces a manager that an accessor may already have made on first
    // use, and destroys the old one.
    g.shaderManager = std::make_unique<ShaderManager>();
    step("shaderManager");
    g.customManager = std::make_unique<CustomManager>();
    step("customManager");
    step("obsCollection");
    step("toolType");
    installServerManager();
    step("serverManager");
    installRequestManager();
    step("requestManager");
    installGameModel();
    step("gameModel");
    installUserData(GameRecordServices::ports());
    // The user data is given the address of the request manager, so that manager has to be
    // installed first. Installing a new one later means setting this again.
    UserData().setLocalRequestStore(&requestManager());
    step("UserData");
    installRandomFriendsManager();
    step("randomFriendsManager");
    installDataManager();
    step("dataManager");
    installParticleManager();
    step("particleManager");
    installSettings();
    step("Settings");
    g.audioManager = std::make_unique<AudioManager>();
    step("audioManager");
    // The board views and sprites reach sounds, the boost bar and the owned boosts through it.
    SpriteHost::install(std::make_shared<GameSpriteHost>());
    step("audioType");

    // Loading starts after the installs because it fills objects they created: the save file's
    // content ends up in UserData. The name is recorded after the call, so the last name in the
    // list is a step that has finished.
    dataManager().loadData();
    step("loadData");
    randomFriendsManager().initData();
    step("initData");
    armatureManager().initNameTable();
    armatureManager().initArmatureSource();
    step("initArmatureSource");
    objectManager().initNameArray();
    step("initNameArray");
    audioManager().initAudioSource();
    step("initAudioSource");
    shaderManager().initShaderSource();
    step("initShaderSource");
    particleManager().initParticleSource();
    step("initParticleSource");

    ENABLE_EVENT_TRACKER = true;
    installEventTracker();
    step("eventTracker");

    const AppOptions& options = AppRunner::currentOptions();
    // seedGiven decides, so a given seed of 0 is used as it is. Otherwise the clock is cut to a
    // whole number: 1700000000.7 gives 1700000000, and two starts within that same unit get the
    // same random sequence.
    uint64_t seed = options.seedGiven ? options.seed
                                      : static_cast<uint64_t>(DeviceClock::getInstance().now());
    // Numbers drawn during the steps above do not depend on this seed.
    Random::getInstance().seed(seed);
    step("seed");
}

void __G__TRACKBACK__(const std::string& message, const std::string& traceback, bool tracePrinted) {
    const std::string line(40, '-');
    Log::error(line);
    if (!traceback.empty() && !tracePrinted) Log::error(traceback);
    // Before the reporter exists the error is only logged. The report carries the trace even when
    // the log skipped it as already printed.
    if (CrashHelper* crash = CrashHelper::getInstance())
        crash->reportError(getGamePackageName(), "test", message, traceback);
    Log::error(line);
}

// Passing true for tracePrinted keeps the trace out of the log a second time, while the report
// still receives it.
void AppInit::installErrorHandler() {
    // The engine's handler has printed the trace already; the report carries it.
    ErrorHandler::setHook(
        [](const std::string& message) { __G__TRACKBACK__(message, ErrorHandler::currentTrace(), true); });
}

}  // namespace vex
