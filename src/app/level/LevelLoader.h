#pragma once
// The level loader of the main frame: reads a level's definition (a run of
// seven for a tournament board), puts a new level screen on a fresh scene in
// place of the running one and builds the level; and the way back to the map.
#include <optional>
#include <string>

#include "app/MyTool/LevelConfig.h"
#include "engine/core/scene/Ref.h"

namespace vex {

class BackGround;

class LevelLoader {
public:
    static constexpr int RUN_LENGTH = 7;
    static constexpr int TOURNAMENT_FIRST = 1001;
    static constexpr int TOURNAMENT_LAST = 1007;
    static constexpr int HOLIDAY_FIRST = 2001;
    static constexpr int HOLIDAY_LAST = 2005;

    // The last board loaded with level: itself below 1000, the group's last
    // board inside the tournament or holiday group, else six further.
    static int lastOfRun(int level);

    // False when a definition is missing or refused; the error goes to the
    // global error handler.
    static bool decodeLevelSetting(int level, int deadStarts = 0, std::string* why = nullptr);
    // A definition read from a file through the same checks (a test entry).
    static bool decodeLevelFile(const std::string& path, int level, std::string* why = nullptr);
    // The main frame on a new scene in place of the running one, on the
    // isle of the level left (the next isle when moving on from an isle's
    // last level that is no longer current); the map centres on it and,
    // when moving on, glides to the next node.
    static void quitToMap(int level);

private:
    static void enter(RefPtr<BackGround> screen);
};

}  // namespace vex
