/*
 * Turns a win's level, stars and score into a reward and into changes of the player record.
 * rewardFor needs the stars stored before the win, so they must be read before storeIn raises
 * them. storeIn updates the finished level first and then opens the next level or sets the gate
 * flag.
 */
#include "app/Struct/LevelWin.h"

#include <algorithm>

#include "app/Struct/StructUserData.h"

namespace vex {

int LevelWin::energyForStars(int stars) {
    static constexpr int ENERGY[4] = {0, 0, 2, 5};
    return ENERGY[std::clamp(stars, 0, 3)];
}

int LevelWin::coinValue(int stars) {
    static constexpr int COINS[4] = {0, 50, 150, 300};
    return COINS[std::clamp(stars, 0, 3)];
}

LevelReward LevelWin::rewardFor(int storedStars, int stars) {
    LevelReward reward;
    reward.energy = energyForStars(stars);
    // Coins cover only the rise: stored 1 and now 3 gives 300 - 50 = 250, and equal stars give 0.
    // Energy does not depend on the stored stars.
    if (storedStars <= stars) reward.coins = coinValue(stars) - coinValue(storedStars);
    return reward;
}

LevelWinChange LevelWin::storeIn(StructUserData& user) const {
    LevelWinChange change;
    Array<LevelEntry>& levels = user.getLevelInfo();
    playerInfo& own = user.getFacebookInfo();
    if (auto item = levels.getAtFromFront(level)) {
        if (item->score < score) {
            item->score = score;
            own.setScoreByLevel(level, score, user.getCurLevel());
            change.bestScore = true;
        }
        item->starNum = std::max(item->starNum, stars);
        levels.setAtFromFront(level, item);
    }
    auto next = levels.getAtFromFront(level + 1);
    // Nothing is left to open when the next entry is absent or already unlocked.
    if (!next || !next->lock) return change;
    // Levels 15, 30 and so on leave the next level locked; the animation is reported only if
    // needUnlock() was still false.
    if (level % ISLE_LEVELS == 0) {
        if (!user.needUnlock()) {
            user.setLock(true);
            change.unlockAnimation = true;
        }
        user.setCurLevel(level);
        own.setScoreByLevel(level, -1, user.getCurLevel());
    } else {
        next->lock = false;
        if (user.getCurLevel() < level + 1) {
            user.setCurLevel(level + 1);
            change.unlockAnimation = true;
            change.levelRaised = true;
            own.setScoreByLevel(user.getCurLevel(), -1, user.getCurLevel());
        }
    }
    levels.setAtFromFront(level + 1, next);
    return change;
}

}  // namespace vex
