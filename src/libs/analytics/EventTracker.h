#pragma once
// Named analytics events handed to the app's native analytics class. Every
// operation does nothing while ENABLE_EVENT_TRACKER is off or when no native
// class is present (every platform but Android).
#include <string>

#include "libs/analytics/AnalyticsSink.h"

namespace vex {

// Set by the game start-up right before eventTracker is made.
inline bool ENABLE_EVENT_TRACKER = false;

class EventTracker {
public:
    static constexpr const char* MAIL_RECIEVE_LIFE = "receive_life";
    static constexpr const char* DAILY_BONUS_CLAIM = "dailybonus_claim";
    static constexpr const char* DUN_BONUS_CLAIM = "dun_bonus_claim";
    static constexpr const char* DUN_RESULT = "dun_result";
    static constexpr const char* BOOST_REARRANGE_TOTAL = "boost_rearrange";
    static constexpr const char* BOOST_ARROWSETTING_TOTAL = "boost_arrowSetting";
    static constexpr const char* BOOST_FORCEREMOVE_TOTAL = "boost_forceRemove";
    static constexpr const char* BOOST_MOVEADD_TOTAL = "boost_moveAdd";
    static constexpr const char* BOOST_DUN_MOVEADD = "boost_dun_moveAdd";
    static constexpr const char* REFILL_LIVIES_TOTAL = "refill_lives";
    static constexpr const char* UNLOCKISLE = "unlock_isle";
    static constexpr const char* DUNGEONS_CHANCE = "dungeons_chance";
    static constexpr const char* COIN_BOOST_REARRANGE_TOTAL = "coin_boost_rearrange";
    static constexpr const char* COIN_BOOST_ARROWSETTING_TOTAL = "coin_boost_arrowSetting";
    static constexpr const char* COIN_BOOST_MOVEADD_TOTAL = "coin_boost_moveAdd";
    static constexpr const char* CURRENCY_COIN_ID = "coin";

    static constexpr int USE_BOOST_NUM = 1;
    static constexpr int BUY_BOOST_NUM = 3;
    static constexpr int BUY_COIN_BOOST_NUM = 1;
    static constexpr int BOOST_REARRANGE_PRICE = 33;
    static constexpr int BOOST_ARROWSETTING_PRICE = 40;
    static constexpr int BOOST_FORCEREMOVE_PRICE = 40;
    static constexpr int BOOST_MOVEADD_PRICE = 100;
    static constexpr int BOOST_DUN_MOVEADD_PRICE = 60;
    static constexpr int BOOST_REFILL_PRICE = 100;
    static constexpr int UNLOCKISLE_PRICE = 100;
    static constexpr int DUNGEONS_CHANCE_PRICE = 80;
    static constexpr int COIN_BOOST_REARRANGE_PRICE = 1000;
    static constexpr int COIN_BOOST_ARROWSETTING_PRICE = 3000;
    static constexpr int COIN_BOOST_MOVEADD_PRICE = 5000;
    // Coins and diamond price of the shop's five coin offers, index 1 to 5.
    static constexpr int COIN_NUM[5] = {40000, 20000, 12000, 5000, 1000};
    static constexpr int COIN_PRICE[5] = {500, 300, 200, 100, 30};

    // The class path takes the package middle name of DeployManager.
    EventTracker();
    // middle: the package middle name of the deploy variant.
    explicit EventTracker(const std::string& middle);

    // The native class; none (the default) off Android. Not owned.
    static void setNativeSink(AnalyticsSink* sink);
    static AnalyticsSink* nativeSink();

    const std::string& jniClassName() const { return JNI_CLASS_NAME; }

    void logStartLevel(int level);
    void logFailedLevel(int level);
    void logFinishLevel(int level);
    void logMoveAndStarInLevel(int level, int moves, int stars);
    void logMoveAndFishInDun(int moves, int fish);
    void logStarsSumWhenMapClear(int curLevel, int totalStars);
    void setPlayerLevel(int level);
    void logRearrangeUsed();
    void logArrowSettingUsed();
    void logForceRemoveUsed();
    void logRearrangeBuy();
    void logArrowSettingBuy();
    void logForceRemoveBuy();
    void logMoveAddBuy(int kind);
    void logRearrangeCoinBuy();
    void logArrowSettingCoinBuy();
    void logMoveAddCoinBuy();
    void logCoinBuy(int offer);
    void logUnlockIsle();
    void logRefillLives();
    // The price the player actually paid.
    void logDunChanceBuy(int price);
    void logDailyBonusClaim(int day);
    void logDungeonBonusClaim(int kind, int step);
    void logDungeonResult(int fish);
    void logReceiveLife();
    void logBonusItem(const std::string& item, const std::string& count, const std::string& source);
    void logBonusCrystal(long long diamonds);
    void logBuy(const std::string& item, const std::string& count, const std::string& price);
    void logUse(const std::string& item, const std::string& count, const std::string& price);
    // True where the native analytics class is present.
    bool isAndroid() const;

    // The bucket text of a run's fish count.
    static std::string fishBucket(int fish);

private:
    void send(const std::string& method, const std::string& signature, const std::vector<std::string>& args) const;
    void oneString(const std::string& method, const std::string& id);
    void onEvent(const std::string& id, const std::string& value);
    void onEventMap(const std::string& id, const std::string& value);

    std::string JNI_CLASS_NAME;
};

// The one instance (made on first use when start-up has not made it).
EventTracker& eventTracker();
void installEventTracker();
void installEventTracker(const std::string& middle);

}  // namespace vex
