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
    float beam = 0.6f;          // a super's beam to a lit piece
    float crossShowEvent = 0.35f;   // cross + line show: its lines fire ("@chuxian")
    float crossShowLength = 0.8f;   // cross + line show: its length
    float sweepVanish = 0.3f;       // super + super: the second super hides ("huojixiaoshi")
    float sweepStart = 0.6f;        // super + super: the sweep starts ("quanping")
    float sweepLength = 1.2f;       // super + super: the show's length
    float bonusStars = 0.4f;        // end-bonus banner: its sparkle shows ("shanxingxing")
    float bonusBanner = 1.5f;       // end-bonus banner: its length
    float shovelEvent = 0.4f;       // the shovel takes the piece ("xiaoshi")
    float ratJumpStart = 1.f / 3.f;  // a rat's "ratN_jump_start"
    float ratJumpEnd = 1.f / 3.f;    // a rat's "ratN_jump_end"
    float grassMove = 1.f / 6.f;     // the grass bubble leaves its cell ("move")
    float grassHide = 7.f / 12.f;    // the grass bubble covers its target ("yichu")
    float grassLength = 5.f / 6.f;   // the grass bubble's "start"

    // Reads the file on the search path; false (values kept) when absent or bad.
    bool load(const std::string& file = "anim/board_timings.json");
    // The values the game runs with, read once.
    static const BoardTimings& shared();
    float removalFor(int type) const;
};

}  // namespace vex
