#pragma once
// A won ordinary level as the result screen hands it to the player record:
// the stars, the score and the reward they earned. storeIn writes the level's
// best score and stars and opens the next level (or, after an isle's last
// level, sets the gate flag) in the record's memory; the record's winLevel
// pays the reward with it and saves once.

namespace vex {

class StructUserData;

// What a win changed, for the screens to show and report.
struct LevelWinChange {
    bool bestScore = false;        // the level's best score rose
    bool unlockAnimation = false;  // the next level opened or the isle gate closed now
    bool levelRaised = false;      // the current level rose
};

class LevelWin {
public:
    static constexpr int ISLE_LEVELS = 15;

    int level = 0;
    int stars = 0;
    long long score = 0;
    int energy = 0;
    // The coins the stars add over those stored for the level.
    long long coins = 0;

    LevelWinChange storeIn(StructUserData& user) const;
};

}  // namespace vex
