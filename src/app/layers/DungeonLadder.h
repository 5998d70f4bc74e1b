#pragma once
// The tournament's two reward ladders as step numbers: the daily ladder
// pays the day's best run, the weekly ladder the week's fish total. An even
// step can be claimed, an odd one waits; daily ends at 5, weekly at 11.
#include <string>
#include <vector>

namespace vex {

class adventureInfo;

class DungeonLadder {
public:
    enum Item { coin = 1, energy, rearrange, arrowsetting, forceremove, limitRearrange, limitArrowsetting, limitForceremove };
    struct Reward {
        int item;
        int num;
    };

    static constexpr int DAILY = 1;
    static constexpr int WEEKLY = 2;
    static constexpr int DAILY_LAST = 5;
    static constexpr int WEEKLY_LAST = 11;
    static const std::vector<long long>& dailyThresholds();
    static const std::vector<long long>& weeklyThresholds();
    static const std::vector<Reward>& dailyRewards();
    static const std::vector<std::vector<Reward>>& weeklyRewards();

    // Steps from claims so far and the fish counted against the next tier.
    static int dailyStep(int claims, long long best);
    static int weeklyStep(int claims, long long total);
    static int getRequire(int ladder, int step);
    // The tier (1-based) a weekly step shows.
    static int tierOf(int step) { return (step - 1) / 2 + 1; }
    static std::string getBonusSprite(int ladder, int step);
    static std::string getDetailSprite(int item);
    static bool isLimited(int item) { return item >= limitRearrange; }

    // Records one claim on the record, credits it and sends its event;
    // returns the new step, or the same step when nothing could be claimed.
    static int claimDaily(adventureInfo& record, int step);
    static int claimWeekly(adventureInfo& record, int step);
    static void addBonus(const Reward& reward);
};

}  // namespace vex
