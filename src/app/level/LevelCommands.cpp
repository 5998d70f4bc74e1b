/*
 * Fills the script command table with the rows that let a script play a level. A row names the
 * command, its arguments and help text, gives the least and greatest number of arguments, and ends
 * with a handler. The handlers hold no state of their own: they pass the line's words, a function
 * that runs frames and the error text on to LevelScript, and return its result. The install step
 * also adds an input section to the scene dump.
 */
#include "app/level/LevelCommands.h"

#include "app/level/LevelScript.h"
#include "engine/core/runner/AppRunner.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/runner/SceneDump.h"
#include "engine/core/runner/ScriptCommandTable.h"
#include "engine/core/scene/Director.h"

namespace vex {

namespace {
using Row = ScriptCommandTable::Row;

// The function keeps a reference to the runner, so it must not be stored beyond the runner's life.
// LevelScript gets its frames through it and needs no runner of its own.
LevelScript::Frames framesOf(AppRunner& runner) {
    return [&runner](uint64_t n) { runner.runFrames(n); };
}

// The first word is the command's own name and is dropped: "swap 1 2 1 3" gives four strings. The
// line must hold at least that one word.
std::vector<std::string> argsOf(const ScriptLine& line) {
    return std::vector<std::string>(line.words.begin() + 1, line.words.end());
}
}  // namespace

void LevelCommands::install() {
    // Whether the whole app takes input (touches, the back key, events).
    SceneDump::setSection("input", [] { return nlohmann::json(Director::getInstance()->getEventDispatcher()->isEnabled()); });
    // The limits of 1 and 1 are what lets the handler read words[1] without a check of its own.
    ScriptCommandTable::add(Row{"level", "N",
                                "starts level N as the start dialog's Start does once paid (cover, loader, level screen)",
                                1, 1, [](AppRunner& runner, const ScriptLine& line, std::string& why) {
                                    return LevelScript::level(line.words[1], framesOf(runner), why);
                                }});
    ScriptCommandTable::add(Row{"start_dialog", "N",
                                "opens the start dialog of level N over the running screen, as a level button of the map does",
                                1, 1, [](AppRunner& runner, const ScriptLine& line, std::string& why) {
                                    return LevelScript::startDialog(line.words[1], framesOf(runner), why);
                                }});
    ScriptCommandTable::add(Row{"level_file", "PATH", "the same for a level definition read from a file, through the same checks",
                                1, ScriptCommandTable::kAnyCount,
                                [](AppRunner& runner, const ScriptLine& line, std::string& why) {
                                    // The rest of the line is passed instead of words[1], and the
                                    // row takes an open number of words, so that a path with
                                    // spaces stays whole.
                                    return LevelScript::levelFile(line.rest, framesOf(runner), why);
                                }});
    ScriptCommandTable::add(Row{"swap", "X1 Y1 X2 Y2",
                                "drags by touch from the centre of cell (X1, Y1) to that of (X2, Y2); cells of the level data, y from the bottom",
                                4, 4, [](AppRunner& runner, const ScriptLine& line, std::string& why) {
                                    return LevelScript::swap(argsOf(line), framesOf(runner), why);
                                }});
    ScriptCommandTable::add(Row{"tap_cell", "X Y", "taps the centre of a cell of the board", 2, 2,
                                [](AppRunner& runner, const ScriptLine& line, std::string& why) {
                                    return LevelScript::tapCell(argsOf(line), framesOf(runner), why);
                                }});
    ScriptCommandTable::add(Row{"settle", "[SECONDS]",
                                "runs frames until the board waits for the player or a result or end screen shows; "
                                "after SECONDS of game time (default 60) the script fails with exit 4",
                                0, 1, [](AppRunner& runner, const ScriptLine& line, std::string& why) {
                                    // Tells running out of time from other failures such as a bad
                                    // argument: only a time-out changes the exit code, and it does
                                    // so before the failure is returned to the runner.
                                    bool timedOut = false;
                                    const bool ok = LevelScript::settle(argsOf(line), framesOf(runner), why, timedOut);
                                    if (timedOut) runner.setFailureExit(LevelScript::NOT_SETTLED_EXIT);
                                    return ok;
                                }});
    ScriptCommandTable::add(Row{"user", "KEY VALUE",
                                "sets a field of the player record (coin, diamond, heart, curLevel, ...) and saves it", 2, 2,
                                [](AppRunner&, const ScriptLine& line, std::string& why) {
                                    return LevelScript::user(line.words[1], line.words[2], why);
                                }});
}

}  // namespace vex
