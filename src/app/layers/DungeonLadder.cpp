/*
 * Turns claim counts and scores into steps on a daily and a weekly reward ladder, and pays out the
 * bonuses. An odd step waits for a score; an even step below the last has a bonus ready. A claim
 * first updates the record, then reads the new claim count to choose the reward, pays it, logs the
 * event and returns the next step. Thresholds and rewards are matched by position, so their lists
 * must keep equal lengths.
 */
#include "app/layers/DungeonLadder.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/Info/adventureInfo.h"
#include "app/Struct/StructUserData.h"
#include "app/define/ToolType.h"
#include "libs/analytics/EventTracker.h"
#include "libs/resource/ResourceName.h"

namespace vex {

const std::vector<long long>& DungeonLadder::dailyThresholds() {
    static const std::vector<long long> t{80, 120};
    return t;
}

const std::vector<long long>& DungeonLadder::weeklyThresholds() {
    static const std::vector<long long> t{300, 700, 1200, 1800, 2500};
    return t;
}

const std::vector<DungeonLadder::Reward>& DungeonLadder::dailyRewards() {
    static const std::vector<Reward> r{{coin, 500}, {limitForceremove, 1}};
    return r;
}

const std::vector<std::vector<DungeonLadder::Reward>>& DungeonLadder::weeklyRewards() {
    static const std::vector<std::vector<Reward>> r{
        {{energy, 10}, {coin, 1500}},
        {{energy, 15}, {limitRearrange, 1}},
        {{energy, 25}, {forceremove, 1}, {coin, 3000}},
        {{energy, 35}, {arrowsetting, 1}, {coin, 4500}},
        {{energy, 50}, {forceremove, 2}, {coin, 8000}},
    };
    return r;
}

int DungeonLadder::dailyStep(int claims, long long best) {
    const int c = std::clamp(claims, 0, 2);
    int step = 2 * c + 1;
    // The score must exceed the threshold: after one claim, 120 stays on step 3 and 121 gives step
    // 4. Testing c first keeps the index inside the list once both bonuses are claimed.
    if (c < 2 && best > dailyThresholds()[c]) ++step;
    return step;
}

int DungeonLadder::weeklyStep(int claims, long long total) {
    const int c = std::clamp(claims, 0, 5);
    int step = 2 * c + 1;
    if (c < 5 && total > weeklyThresholds()[c]) ++step;
    return step;
}

int DungeonLadder::getRequire(int ladder, int step) {
    // Steps 1 and 2 share tier 0, steps 3 and 4 tier 1, and so on. Past the end, daily step 5
    // wraps round to 80, while weekly step 11 stays at 2500.
    const int tier = std::max(0, (step - 1) / 2);
    if (ladder == DAILY) return static_cast<int>(dailyThresholds()[tier % 2]);
    return static_cast<int>(weeklyThresholds()[std::min(tier, 4)]);
}

std::string DungeonLadder::getBonusSprite(int ladder, int step) {
    // Steps 3 and 4 belong to the second daily reward, the forceremove boost; the others show the
    // coin.
    if (ladder == DAILY) return (step == 3 || step == 4) ? ResourceName::FORCEREMOVE : ResourceName::MAINCOIN;
    if (step >= WEEKLY_LAST) return ResourceName::DUNBOX2OPEN;
    return step >= 9 ? ResourceName::DUNBOX2 : ResourceName::DUNBOX1;
}

std::string DungeonLadder::getDetailSprite(int item) {
    switch (item) {
        case coin: return ResourceName::MAINCOIN;
        case energy: return ResourceName::LIGHTNING;
        case rearrange:
        case limitRearrange: return ResourceName::REARRANGE;
        case arrowsetting:
        case limitArrowsetting: return ResourceName::SPECIALCHANGE;
        default: return ResourceName::FORCEREMOVE;
    }
}

int DungeonLadder::claimDaily(adventureInfo& record, int step) {
    if (step % 2 != 0 || step >= DAILY_LAST) return step;
    record.acceptToday();
    // Must run before the count is read: n is the number of this claim, starting at 1, so its
    // reward sits at n - 1.
    const int n = record.getTodayState();
    int next = step + 1;
    // A best score of 130 claimed at step 2 goes straight to step 4, because it already beats 120.
    if (next <= 4 && n < 2 && record.getTodayNum() > dailyThresholds()[n]) ++next;
    addBonus(dailyRewards()[n - 1]);
    eventTracker().logDungeonBonusClaim(DAILY, n);
    return next;
}

int DungeonLadder::claimWeekly(adventureInfo& record, int step) {
    if (step % 2 != 0 || step >= WEEKLY_LAST) return step;
    record.acceptTotal();
    const int n = std::min(record.getTotalState(), 5);
    for (const Reward& r : weeklyRewards()[n - 1]) addBonus(r);
    eventTracker().logDungeonBonusClaim(WEEKLY, n);
    // Recomputed from the record, so a total of 750 after the first claim gives step 4, ready to
    // claim again.
    return weeklyStep(n, record.getTotalNum());
}

void DungeonLadder::addBonus(const Reward& reward) {
    StructUserData& user = UserData();
    switch (reward.item) {
        case coin: user.addCoin(reward.num); break;
        case energy:
            // Energy is dropped, with nothing given in its place, while the user is in the
            // unlimited state.
            if (!user.isUnlimit()) user.addHeart(reward.num);
            break;
        case rearrange: user.addTool(ToolType::rearrange, reward.num); break;
        case arrowsetting: user.addTool(ToolType::arrowsetting, reward.num); break;
        case forceremove: user.addTool(ToolType::forceremove, reward.num); break;
        case limitRearrange:
        case limitArrowsetting:
        case limitForceremove: {
            const int code = reward.item == limitRearrange     ? ToolType::rearrange
                             : reward.item == limitArrowsetting ? ToolType::arrowsetting
                                                                : ToolType::forceremove;
            // Limited boosts are pushed one entry per unit, not added as a count.
            for (int i = 0; i < reward.num; ++i) user.pushLimitTool(code);
            break;
        }
        default: break;
    }
}

}  // namespace vex
