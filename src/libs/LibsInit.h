#pragma once
// The library start-up: makes the library's singletons in their fixed order.
// It can run again: a second run finalizes the previous ResourceManager,
// CommandManager, UIPopupManager, ScheduleManager and KeyDispatcher before
// making new ones, and replaces every other singleton.
#include <functional>
#include <string>

namespace vex {

// Makers of the singletons that live above the library (the app layer).
struct LibsInitHooks {
    // Step 5: the device-id client.
    std::function<void()> makeClientManager;
    // Step 14: the game's constants, given the command manager's service prefix.
    std::function<void(const std::string& servicePrefix)> makeConstantsManager;
};

class LibsInit {
public:
    // Keeps the hooks for every later run (the updater and the game start-up
    // both run the start-up).
    static void setHooks(const LibsInitHooks& hooks);
    // Runs the start-up with the kept hooks; returns how many times it has run.
    static int run();
    // Keeps these hooks, then runs.
    static int run(const LibsInitHooks& hooks);
    static int runCount();
};

}  // namespace vex
