#pragma once
// The entry point's launch, run as a loop: each pass resets the search paths,
// finalizes the previous updater, makes the library's singletons anew and
// starts a new UpdaterManager. A relaunch asked for during a pass makes the
// loop run once more; one asked for later (from a reply) runs the loop then.
// A relaunch never calls into the launch from inside itself.
#include <memory>
#include <string>

#include "engine/core/scene/Ref.h"

namespace vex {

class Scene;
class UpdaterManager;

class AppLauncher {
public:
    // Runs the launch; the scene it showed (for the driver's first scene).
    static RefPtr<Scene> launch();
    // Asked by UpdaterManager::restartLauncher.
    static void relaunch();
    // The running updater (`appLauncher`); null before the first launch.
    static UpdaterManager* appLauncher();
    // Passes of the launch loop in this process.
    static int launchCount();
    // The search paths of a fresh launch: the installed update, then the shipped tree.
    static void resetSearchPaths();
    // The shipped tree (holding res/ and src/); the driver's data folder unless set.
    static std::string dataDir();
    static void setDataDir(const std::string& dir);
    // The hand-over to the game: its start-up, the game object and its first scene.
    static void enterGame();
    // Ends the launcher and lets go of every updater (tests).
    static void shutdown();
};

}  // namespace vex
