#pragma once
// The driver's commands that play a level: start one by number or from a
// file, swap and tap cells by the level data's coordinates, run frames until
// the board waits for the player, and set fields of the player record.
// Each answers true, or false with the reason.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vex {

class BackGround;

class LevelScript {
public:
    using Frames = std::function<void(uint64_t)>;
    static constexpr double DEFAULT_SETTLE_SECONDS = 60.0;
    // The driver's exit code for a level that did not settle in time.
    static constexpr int NOT_SETTLED_EXIT = 4;

    // Frames waited at most for the launch scene to hand over to the game,
    // then seconds of real time (the launch may be waiting for the server).
    static constexpr uint64_t START_WAIT_FRAMES = 60 * 60;
    static constexpr int START_WAIT_SECONDS = 20;

    // level N (after the game has started, waiting for it when needed)
    static bool level(const std::string& number, const Frames& frames, std::string& why);
    // start_dialog N: the start dialog of level N over the running screen
    static bool startDialog(const std::string& number, const Frames& frames, std::string& why);
    // level_file PATH
    static bool levelFile(const std::string& path, const Frames& frames, std::string& why);
    // swap X1 Y1 X2 Y2: a drag by touch from one cell's centre to the other's.
    static bool swap(const std::vector<std::string>& cells, const Frames& frames, std::string& why);
    // tap_cell X Y
    static bool tapCell(const std::vector<std::string>& cell, const Frames& frames, std::string& why);
    // settle [SECONDS]: false with "not settled after S s" when time ran out
    // (the driver then exits with NOT_SETTLED_EXIT); `timedOut` tells it apart
    // from a bad argument.
    static bool settle(const std::vector<std::string>& args, const Frames& frames, std::string& why, bool& timedOut);
    // user KEY VALUE
    static bool user(const std::string& key, const std::string& value, std::string& why);

    // The board waits for the player, or a result or end screen is shown.
    static bool isSettled();

private:
    static bool gameStarted(const Frames& frames, std::string& why);
    static BackGround* screen(std::string& why);
    static bool cellOf(const std::string& x, const std::string& y, int& cx, int& cy, std::string& why);
};

}  // namespace vex
