#pragma once
// The lengths of the board's animations that decide outcomes: when a removed
// piece's cell may refill, when a caught rat is hit. The asset generator
// writes them to "anim/board_timings.json"; the values here are the same,
// used when the file is absent.
#include <string>

namespace vex {

struct BoardTimings {
    float removal = 0.25f;      // a removed piece's cell may refill
    float removalSlow = 0.45f;  // the same for fish, ice and hats
    float paw = 0.5f;           // the paw that catches a rat
    float netBreak = 0.5f;      // a broken net fades out
    float hangSeconds = 30.f;   // a turn unsettled this long ends the level

    // Reads the file on the search path; false (values kept) when absent or bad.
    bool load(const std::string& file = "anim/board_timings.json");
    // The values the game runs with, read once.
    static const BoardTimings& shared();
    float removalFor(int type) const;
};

}  // namespace vex
