#pragma once
// The level loader of the main frame: reads a level's definition (a run of
// seven from 1000 up, a holiday board alone), puts a new level screen on a fresh scene in
// place of the running one and builds the level; and the way back to the map.
#include <optional>
#include <string>
#include <vector>

#include "app/MyTool/LevelConfig.h"
#include "engine/core/scene/Ref.h"

namespace vex {

class BackGround;

class LevelLoader {
public:
    static constexpr int RUN_LENGTH = 7;
    static constexpr int TOURNAMENT_FIRST = 1001;
    static constexpr int TOURNAMENT_LAST = 1007;

    // A map level or a holiday board (2000 up to 3000): loaded alone, with
    // no queue of further boards.
    static bool isSingleBoard(int level);
    // The last board loaded with level: itself for a single board, the
    // tournament's last board inside the tournament, else six further.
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

    // The one way into a level: a new level screen for a read definition
    // (one board, or a run with the boards after it queued) on a fresh scene
    // in place of the running one, the popups cleared and the board built.
    static BackGround* enter(const LevelConfig& board, int deadStarts = 0);
    static BackGround* enter(const std::vector<LevelConfig>& run, int deadStarts = 0);

private:
    static BackGround* enter(RefPtr<BackGround> screen, int deadStarts);
};

}  // namespace vex
