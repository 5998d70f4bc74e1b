/*
 * Carries out text commands on the running game and answers with a result and a reason. The
 * commands that open a level or dialog check their argument, wait in gameStarted, load the
 * armature files and then call the managers or LevelLoader. swap and tapCell turn cells into world
 * points and send touches to the Director, running frames in between so that the game can react.
 * settle alternates isSettled with single frames, and user edits one field of the player record
 * through its JSON form. Nothing is stored here between calls.
 */
#include "app/level/LevelScript.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/AppGlobals.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/MyApp.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/DataManager.h"
#include "app/Struct/StructUserData.h"
#include "app/level/BackGround.h"
#include "app/level/LevelLoader.h"
#include "app/level/layerTarget.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/Director.h"

namespace vex {

namespace {

// A file named like a holiday board's module ("levelConfig_2001.json")
// plays as that board; any other file as level 0.
int holidayNumberOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string prefix = "levelConfig_", suffix = ".json";
    // The exact length, 12 + 4 + 5 = 21 characters, is tested first, so the suffix compare and the
    // substr below cannot start past the end of the name.
    if (name.size() != prefix.size() + 4 + suffix.size()) return 0;
    if (name.compare(0, prefix.size(), prefix) != 0 || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    int n = 0;
    for (char c : name.substr(prefix.size(), 4)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // levelConfig_0012.json has the right form but gives 12, which is outside 2000 to 2999 and so
    // plays as level 0.
    return n >= 2000 && n < 3000 ? n : 0;
}
constexpr double FRAME = 1.0 / 60.0;
constexpr uint64_t SWAP_FRAMES = 12;

// At most 18 characters are taken, which fits long long without overflow. A minus sign passes, so
// the range is left to the callers; out may be written even when the answer is false.
bool wholeNumber(const std::string& text, long long& out) {
    if (text.empty() || text.size() > 18) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0';
}

// strtod also reads "inf" and "nan" and turns 1e999 into infinity; the isfinite test refuses
// these. Trailing text such as "5s" leaves end short of the terminator and fails.
bool decimal(const std::string& text, double& out) {
    if (text.empty() || text.size() > 32) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// The loading screen loads the armature files one a frame before the map
// offers a level; a script may start one at once.
void loadArt() {
    for (int i = 0; i < 10000 && !armatureManager().loadArmatureSource(); ++i) {
    }
}

Vec2 worldCentre(BackGround* s, int x, int y) { return s->LogicLayer->convertToWorldSpace(s->LogicLayer->cellCenter(x, y)); }
}  // namespace

BackGround* LevelScript::screen(std::string& why) {
    auto* s = dynamic_cast<BackGround*>(customManager().getLayerBackground());
    if (!s || !s->LogicLayer) {
        why = "no level screen is running";
        return nullptr;
    }
    return s;
}

bool LevelScript::gameStarted(const Frames& frames, std::string& why) {
    // The game object exists once the launch scene hands over; its first
    // scene is then being entered.
    Director* director = Director::getInstance();
    auto started = [director] { return gameApp() && !director->getNextScene(); };
    for (uint64_t waited = 0; !started() && waited < START_WAIT_FRAMES; ++waited) frames(1);
    // With the network on, the launch scene waits for the server in real
    // time, which fixed-step frames outrun: go on at a real pace for a while.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(START_WAIT_SECONDS);
    while (!started() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
    }
    if (!started()) {
        why = "the game did not start (the launch scene never handed over)";
        return false;
    }
    return true;
}

// The argument is checked before the wait, so a bad number fails at once instead of after the
// launch. The final answer and its reason come from the loader.
bool LevelScript::level(const std::string& number, const Frames& frames, std::string& why) {
    long long n = 0;
    if (!wholeNumber(number, n) || n < 1 || n >= 3000) {
        why = "level wants a level number 1 to 2999, not '" + number + "'";
        return false;
    }
    if (!gameStarted(frames, why)) return false;
    loadArt();
    armatureManager().setLevel(static_cast<int>(n));
    customManager().addLoadLayer();
    return LevelLoader::decodeLevelSetting(static_cast<int>(n), 0, &why);
}

bool LevelScript::startDialog(const std::string& number, const Frames& frames, std::string& why) {
    long long n = 0;
    if (!wholeNumber(number, n) || n < 1 || n >= 1000) {
        why = "start_dialog wants a level number 1 to 999, not '" + number + "'";
        return false;
    }
    if (!gameStarted(frames, why)) return false;
    loadArt();
    customManager().addLayerStart(static_cast<int>(n));
    return true;
}

bool LevelScript::levelFile(const std::string& path, const Frames& frames, std::string& why) {
    if (path.empty()) {
        why = "usage: level_file PATH";
        return false;
    }
    if (!gameStarted(frames, why)) return false;
    loadArt();
    customManager().addLoadLayer();
    return LevelLoader::decodeLevelFile(path, holidayNumberOf(path), &why);
}

// cx and cy are written only on success; on failure they keep the caller's values and why names
// the cause.
bool LevelScript::cellOf(const std::string& x, const std::string& y, int& cx, int& cy, std::string& why) {
    BackGround* s = screen(why);
    if (!s) return false;
    long long a = 0, b = 0;
    if (!wholeNumber(x, a) || !wholeNumber(y, b)) {
        why = "not a cell: '" + x + " " + y + "'";
        return false;
    }
    if (!s->LogicLayer->isValid(static_cast<int>(a), static_cast<int>(b)) || a > 1000 || b > 1000) {
        why = "cell (" + x + ", " + y + ") is not on the " + std::to_string(s->LogicLayer->getWidth()) + "x" +
              std::to_string(s->LogicLayer->getHeight()) + " board";
        return false;
    }
    cx = static_cast<int>(a);
    cy = static_cast<int>(b);
    return true;
}

bool LevelScript::swap(const std::vector<std::string>& cells, const Frames& frames, std::string& why) {
    if (cells.size() != 4) {
        why = "usage: swap X1 Y1 X2 Y2";
        return false;
    }
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // Both cells are checked before the first touch, so a refused second cell never leaves a drag
    // half done. No test is made that the cells are neighbours.
    if (!cellOf(cells[0], cells[1], x1, y1, why) || !cellOf(cells[2], cells[3], x2, y2, why)) return false;
    BackGround* s = screen(why);
    const Vec2 from = worldCentre(s, x1, y1);
    const Vec2 to = worldCentre(s, x2, y2);
    Director* director = Director::getInstance();
    director->handleTouch(Director::TouchPhase::Began, 0, from);
    // Each move follows one frame and covers a twelfth of the way: k = 6 gives f = 0.5, the
    // midpoint, and k = 12 reaches the target before the touch ends.
    for (uint64_t k = 1; k <= SWAP_FRAMES; ++k) {
        frames(1);
        const float f = static_cast<float>(k) / SWAP_FRAMES;
        director->handleTouch(Director::TouchPhase::Moved, 0, from + (to - from) * f);
    }
    director->handleTouch(Director::TouchPhase::Ended, 0, to);
    return true;
}

bool LevelScript::tapCell(const std::vector<std::string>& cell, const Frames& frames, std::string& why) {
    if (cell.size() != 2) {
        why = "usage: tap_cell X Y";
        return false;
    }
    int x = 0, y = 0;
    if (!cellOf(cell[0], cell[1], x, y, why)) return false;
    const Vec2 at = worldCentre(screen(why), x, y);
    Director* director = Director::getInstance();
    director->handleTouch(Director::TouchPhase::Began, 0, at);
    // The frame between press and release lets the game run once with the finger down.
    frames(1);
    director->handleTouch(Director::TouchPhase::Ended, 0, at);
    return true;
}

// An end layer settles the matter first, whatever state the board beneath is in. Otherwise a
// layerTarget still among the screen's children, or a board that is not waiting for a swap, means
// not settled.
bool LevelScript::isSettled() {
    CustomManager& hub = customManager();
    for (int tag : {ConstantsManager::layerEndVictory, ConstantsManager::layerEndBuy})
        if (hub.getLayerByTag(tag)) return true;
    auto* s = dynamic_cast<BackGround*>(hub.getLayerBackground());
    if (!s || !s->LogicLayer) return false;
    for (Node* c : s->getChildren())
        if (dynamic_cast<layerTarget*>(c)) return false;
    return s->state == BackGround::start && s->LogicLayer->waitsForSwap() && s->LogicLayer->takesTouches();
}

bool LevelScript::settle(const std::vector<std::string>& args, const Frames& frames, std::string& why, bool& timedOut) {
    timedOut = false;
    double seconds = DEFAULT_SETTLE_SECONDS;
    if (args.size() > 1 || (args.size() == 1 && (!decimal(args[0], seconds) || seconds < 0 || seconds > 1e5))) {
        why = "usage: settle [SECONDS] (0 to 100000)";
        return false;
    }
    // Rounds up to whole frames: 0.5 s gives 30. The small subtraction keeps a quotient such as
    // 6.0000000001 from being rounded up to 7 by floating-point error.
    const auto limit = static_cast<uint64_t>(std::ceil(seconds / FRAME - 1e-6));
    // There is one look more than there are frames: settle 0 looks once and runs none, and a limit
    // of 3 gives four looks around three frames.
    for (uint64_t i = 0; i <= limit; ++i) {
        if (isSettled()) return true;
        if (i < limit) frames(1);
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "not settled after %g s", seconds);
    why = buf;
    timedOut = true;
    return false;
}

bool LevelScript::user(const std::string& key, const std::string& value, std::string& why) {
    StructUserData& record = UserData();
    nlohmann::json stored = record.getDataToSave();
    // Unknown keys are refused here because stored[key] below would add a missing key to the JSON.
    if (key.empty() || !stored.contains(key)) {
        why = "unknown player field '" + key + "'";
        return false;
    }
    nlohmann::json& field = stored[key];
    // The type already stored decides how the text is read, so a field keeps its kind. Integers
    // must be tested before is_number, which is true for them as well.
    if (field.is_boolean()) {
        if (value != "true" && value != "false") {
            why = key + " wants true or false";
            return false;
        }
        field = value == "true";
    } else if (field.is_number_integer()) {
        long long n = 0;
        if (!wholeNumber(value, n)) {
            why = key + " wants a whole number, not '" + value + "'";
            return false;
        }
        field = n;
    } else if (field.is_number()) {
        double d = 0;
        if (!decimal(value, d)) {
            why = key + " wants a number, not '" + value + "'";
            return false;
        }
        field = d;
    } else if (field.is_string()) {
        field = value;
    } else {
        why = "player field '" + key + "' is not a single value";
        return false;
    }
    // Energy set by hand starts its refill clock now, as a spend would.
    if (key == "heart") stored["timeStamp"] = DeviceClock::getInstance().nowSeconds();
    // The edited record is loaded back before the save, and a failed save does not undo that.
    record.loadData(stored);
    if (!dataManager().saveData()) {
        why = "the player file could not be saved";
        return false;
    }
    return true;
}

}  // namespace vex
