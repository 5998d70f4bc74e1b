/*
 * Turns game events into calls on the installed native sink. A log method builds an id and text
 * arguments and hands them to a helper that tests ENABLE_EVENT_TRACKER; send then adds the class
 * path and calls the sink. The sink sits in a static slot outside the tracker, so replacing the
 * tracker keeps it. The class path is fixed when a tracker is constructed, so a new package middle
 * name needs a new installEventTracker.
 */
#include "libs/analytics/EventTracker.h"

#include <memory>

#include "libs/deploy/DeployManager.h"

namespace vex {
namespace {

// JNI signatures for one, two or three Java strings and a void return. The one chosen has to match
// the number of entries passed in args.
const char* kOneString = "(Ljava/lang/String;)V";
const char* kTwoStrings = "(Ljava/lang/String;Ljava/lang/String;)V";
const char* kThreeStrings = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

// One slot shared by all trackers, null until setNativeSink is called. The pointer is not owned,
// so whoever sets it must keep the sink alive until it is replaced or set to null.
AnalyticsSink*& sinkSlot() {
    static AnalyticsSink* sink = nullptr;
    return sink;
}

std::unique_ptr<EventTracker>& slot() {
    static std::unique_ptr<EventTracker> instance;
    return instance;
}

// Level 12 gives "level_12".
std::string levelId(int level) { return "level_" + std::to_string(level); }

}  // namespace

// The reference is good only until the next installEventTracker, which destroys the old instance,
// so fetch it again rather than keep it.
EventTracker& eventTracker() {
    if (!slot()) slot() = std::make_unique<EventTracker>();
    return *slot();
}

void installEventTracker() {
    slot() = std::make_unique<EventTracker>();
}

void installEventTracker(const std::string& middle) {
    slot() = std::make_unique<EventTracker>(middle);
}

// Asks DeployManager for the middle name, which creates that manager if there is none yet. With
// "qz" the path becomes "com/qz/sorbello/AnalyticsHelper".
EventTracker::EventTracker() : EventTracker(DeployManager::getInstance()->getCommonPkgMiddleName()) {}

EventTracker::EventTracker(const std::string& middle)
    : JNI_CLASS_NAME("com/" + middle + "/sorbello/AnalyticsHelper") {}

void EventTracker::setNativeSink(AnalyticsSink* sink) { sinkSlot() = sink; }
AnalyticsSink* EventTracker::nativeSink() { return sinkSlot(); }

// Answers from the sink and not from the platform: a recording sink installed in a test makes this
// true on a desktop as well.
bool EventTracker::isAndroid() const { return sinkSlot() != nullptr; }

// Does not look at ENABLE_EVENT_TRACKER, so a new caller has to test it first, as the present ones
// do.
void EventTracker::send(const std::string& method, const std::string& signature,
                        const std::vector<std::string>& args) const {
    if (!isAndroid()) return;
    sinkSlot()->call(JNI_CLASS_NAME, method, signature, args);
}

// The flag is read on each call, so switching it takes effect with the next event.
void EventTracker::oneString(const std::string& method, const std::string& id) {
    if (!ENABLE_EVENT_TRACKER) return;
    send(method, kOneString, {id});
}

void EventTracker::onEvent(const std::string& id, const std::string& value) {
    if (!ENABLE_EVENT_TRACKER) return;
    send("onEvent", kTwoStrings, {id, value});
}

void EventTracker::onEventMap(const std::string& id, const std::string& value) {
    if (!ENABLE_EVENT_TRACKER) return;
    send("onEventMap", kTwoStrings, {id, value});
}

void EventTracker::logStartLevel(int level) { oneString("startLevel", levelId(level)); }
void EventTracker::logFailedLevel(int level) { oneString("failLevel", levelId(level)); }
void EventTracker::logFinishLevel(int level) { oneString("finishLevel", levelId(level)); }

// Both numbers travel in one string: level 12 with 20 moves and 3 stars sends "level_12" and
// "move:20,star:3".
void EventTracker::logMoveAndStarInLevel(int level, int moves, int stars) {
    onEventMap(levelId(level), "move:" + std::to_string(moves) + ",star:" + std::to_string(stars));
}

void EventTracker::logMoveAndFishInDun(int moves, int fish) {
    onEventMap("fish_status", "move:" + std::to_string(moves) + ",fish:" + std::to_string(fish));
}

void EventTracker::logStarsSumWhenMapClear(int curLevel, int totalStars) {
    onEvent("starSum_" + std::to_string(curLevel), std::to_string(totalStars));
}

void EventTracker::setPlayerLevel(int level) {
    if (!ENABLE_EVENT_TRACKER) return;
    // Levels 2 to 999 are sent; 1 and 1000 are already outside and are dropped silently.
    if (level <= 1 || level >= 1000) return;
    send("setPlayerLevel", "(I)V", {std::to_string(level)});
}

void EventTracker::logBuy(const std::string& item, const std::string& count, const std::string& price) {
    if (!ENABLE_EVENT_TRACKER) return;
    send("buy", kThreeStrings, {item, count, price});
}

void EventTracker::logUse(const std::string& item, const std::string& count, const std::string& price) {
    if (!ENABLE_EVENT_TRACKER) return;
    send("use", kThreeStrings, {item, count, price});
}

// The price is this class's own constant, so the price table in DeployManager does not change what
// is reported.
void EventTracker::logRearrangeUsed() {
    logUse(BOOST_REARRANGE_TOTAL, std::to_string(USE_BOOST_NUM), std::to_string(BOOST_REARRANGE_PRICE));
}
void EventTracker::logArrowSettingUsed() {
    logUse(BOOST_ARROWSETTING_TOTAL, std::to_string(USE_BOOST_NUM), std::to_string(BOOST_ARROWSETTING_PRICE));
}
void EventTracker::logForceRemoveUsed() {
    logUse(BOOST_FORCEREMOVE_TOTAL, std::to_string(USE_BOOST_NUM), std::to_string(BOOST_FORCEREMOVE_PRICE));
}
// Count and price are sent side by side and not multiplied: this one sends "boost_rearrange", "3"
// and "33".
void EventTracker::logRearrangeBuy() {
    logBuy(BOOST_REARRANGE_TOTAL, std::to_string(BUY_BOOST_NUM), std::to_string(BOOST_REARRANGE_PRICE));
}
void EventTracker::logArrowSettingBuy() {
    logBuy(BOOST_ARROWSETTING_TOTAL, std::to_string(BUY_BOOST_NUM), std::to_string(BOOST_ARROWSETTING_PRICE));
}
void EventTracker::logForceRemoveBuy() {
    logBuy(BOOST_FORCEREMOVE_TOTAL, std::to_string(BUY_BOOST_NUM), std::to_string(BOOST_FORCEREMOVE_PRICE));
}

// Only kind 1 is reported as "boost_moveAdd" at 100; any other value counts as "boost_dun_moveAdd"
// at 60.
void EventTracker::logMoveAddBuy(int kind) {
    if (kind == 1)
        logBuy(BOOST_MOVEADD_TOTAL, "1", std::to_string(BOOST_MOVEADD_PRICE));
    else
        logBuy(BOOST_DUN_MOVEADD, "1", std::to_string(BOOST_DUN_MOVEADD_PRICE));
}

void EventTracker::logRearrangeCoinBuy() {
    logBuy(COIN_BOOST_REARRANGE_TOTAL, std::to_string(BUY_COIN_BOOST_NUM), std::to_string(COIN_BOOST_REARRANGE_PRICE));
}
void EventTracker::logArrowSettingCoinBuy() {
    logBuy(COIN_BOOST_ARROWSETTING_TOTAL, std::to_string(BUY_COIN_BOOST_NUM),
           std::to_string(COIN_BOOST_ARROWSETTING_PRICE));
}
void EventTracker::logMoveAddCoinBuy() {
    logBuy(COIN_BOOST_MOVEADD_TOTAL, std::to_string(BUY_COIN_BOOST_NUM), std::to_string(COIN_BOOST_MOVEADD_PRICE));
}

// An offer outside 1 to 5 has no coins or price and sends nothing.
void EventTracker::logCoinBuy(int offer) {
    if (offer < 1 || offer > 5) return;
    // Offers count from 1 and the arrays from 0, hence the minus one: offer 2 reads index 1 and
    // reports 20000 coins at 300. The range test above keeps the index within the five entries.
    logBuy(CURRENCY_COIN_ID, std::to_string(COIN_NUM[offer - 1]), std::to_string(COIN_PRICE[offer - 1]));
}

void EventTracker::logUnlockIsle() { logBuy(UNLOCKISLE, "1", std::to_string(UNLOCKISLE_PRICE)); }
void EventTracker::logRefillLives() { logBuy(REFILL_LIVIES_TOTAL, "1", std::to_string(BOOST_REFILL_PRICE)); }
void EventTracker::logDunChanceBuy(int price) { logBuy(DUNGEONS_CHANCE, "1", std::to_string(price)); }

void EventTracker::logDailyBonusClaim(int day) { onEvent(DAILY_BONUS_CLAIM, "day-" + std::to_string(day)); }

void EventTracker::logDungeonBonusClaim(int kind, int step) {
    // The parentheses matter: without them the step would be joined to the weekly text only. Kind
    // 1 with step 3 gives "dailyBonus-3"; any kind but 1 counts as weekly.
    onEvent(DUN_BONUS_CLAIM, (kind == 1 ? "dailyBonus-" : "weeklyBonus-") + std::to_string(step));
}

// The tests run upwards and each relies on the ones before it, so their order must stay: 100 still
// gives "fish:80-100", while 101 falls through to "fish:101-120".
std::string EventTracker::fishBucket(int fish) {
    if (fish < 80) return "fish:50-79";
    if (fish <= 100) return "fish:80-100";
    if (fish <= 120) return "fish:101-120";
    if (fish <= 150) return "fish:121-150";
    return "fish:150+";
}

void EventTracker::logDungeonResult(int fish) { onEvent(DUN_RESULT, fishBucket(fish)); }
void EventTracker::logReceiveLife() { onEvent(MAIL_RECIEVE_LIFE, "1"); }

void EventTracker::logBonusItem(const std::string& item, const std::string& count, const std::string& source) {
    if (!ENABLE_EVENT_TRACKER) return;
    send("bonusItem", kThreeStrings, {item, count, source});
}

// The amount takes the place of the id and is the only argument: 250 diamonds send "250".
void EventTracker::logBonusCrystal(long long diamonds) {
    oneString("bonusCrystal", std::to_string(diamonds));
}

}  // namespace vex
