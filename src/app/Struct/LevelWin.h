#pragma once
// The rules of a won ordinary level as the player record applies them: the
// reward by stars (energy by the table, coins as the rise of the coin value
// over the stars stored for the level) and the result stored in the record's
// memory: the level's best score and stars, the next level opened or, after
// an isle's last level, the gate flag set. The record's recordWin pays and
// stores a win with them and saves once.

namespace vex {

class StructUserData;

// The energy and coins a result earns.
struct LevelReward {
    int energy = 0;
    long long coins = 0;
};

// What a win changed, for the screens to show and report.
struct LevelWinChange {
    LevelReward paid;              // the reward by the table (no energy is added while unlimited)
    bool bestScore = false;        // the level's best score rose
    bool unlockAnimation = false;  // the next level opened or the isle gate closed now
    bool levelRaised = false;      // the current level rose
};

class LevelWin {
public:
    static constexpr int ISLE_LEVELS = 15;

    // The reward table by stars (0 to 3; others are clamped).
    static int energyForStars(int stars);
    static int coinValue(int stars);
    // The reward of a result of `stars` where `storedStars` are stored:
    // no coins when fewer stars than stored.
    static LevelReward rewardFor(int storedStars, int stars);

    int level = 0;
    int stars = 0;
    long long score = 0;

    // The best score and stars, the next level or the gate, in memory only.
    LevelWinChange storeIn(StructUserData& user) const;
};

}  // namespace vex
