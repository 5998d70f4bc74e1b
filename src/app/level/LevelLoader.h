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

    // False (and an error logged) when the definition is missing or refused.
    static bool decodeLevelSetting(int level, int deadStarts = 0, std::string* why = nullptr);
    // A definition read from a file through the same checks (a test entry).
    static bool decodeLevelFile(const std::string& path, int level, std::string* why = nullptr);
    // The map in place of the running scene, located on the level.
    static void quitToMap(int level);

private:
    static void enter(RefPtr<BackGround> screen);
};

}  // namespace vex
