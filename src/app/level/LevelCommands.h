#pragma once
// The driver's rows for playing a level (level, level_file, swap, tap_cell,
// settle, user), added to the script command table before a script runs.
namespace vex {

class LevelCommands {
public:
    static void install();
};

}  // namespace vex
