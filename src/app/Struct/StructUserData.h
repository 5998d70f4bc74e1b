#pragma once
// The one player record: identity, progress and best results of levels 1 to
// 200, energy and its refill, coins, diamonds, boosts, the daily sign-in, the
// newcomer tasks, the mail queue, one-time flags and the tournament record.
//
// The record reaches saving, the game server, the clock, the device id and the
// screens' notices only through the ports it is made with (RecordPorts); a
// port left out keeps its plain default, which saves and sends nothing.
//
// Start-up order: installClientManager (library start-up); then
// installServerManager, the request list, installGameModel, installUserData
// with the game's ports (and setLocalRequestStore with the request list), the
// friends client (which calls setMailResender), installDataManager,
// installSettings; then dataManager().loadData(); near the end
// ENABLE_EVENT_TRACKER and installEventTracker.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Info/adventureInfo.h"
#include "app/Info/playerInfo.h"
#include "app/Struct/DeviceIdSource.h"
#include "app/Struct/LevelWin.h"
#include "app/Struct/RecordClock.h"
#include "app/Struct/RecordEvents.h"
#include "app/Struct/RecordSaver.h"
#include "app/Struct/RecordServer.h"
#include "app/Struct/SaveOnce.h"
#include "app/Struct/StoredUserRecord.h"
#include "app/define/Array.h"

namespace vex {

// Where the queued mailbox actions go again: the game server client.
class MailResender {
public:
    virtual ~MailResender() = default;
    // A player of the loaded friend list, or null.
    virtual playerInfo* findFriend(const std::string& userId) = 0;
    virtual void receiveLife(const std::vector<std::string>& userIds) = 0;
    virtual void dealSendLife(const std::vector<std::string>& userIds) = 0;
    virtual void refuseFriend(const std::vector<std::string>& userIds) = 0;
    virtual void acceptUnlockWithId(const std::vector<std::string>& userIds) = 0;
};

// The mailbox store's local messages, saved under "request".
class LocalRequestStore {
public:
    virtual ~LocalRequestStore() = default;
    virtual void setLocalRequest(const std::vector<StoredRequest>& saved) = 0;
    virtual std::vector<StoredRequest> getLocalRequest() const = 0;
};

// The services the record reaches; a null port keeps its plain default.
struct RecordPorts {
    RecordSaver* saver = nullptr;
    RecordServer* server = nullptr;
    RecordClock* clock = nullptr;
    DeviceIdSource* device = nullptr;
    RecordEvents* events = nullptr;
};

// The one-time guide of the holiday deer boards, stored under "christmasGuided".
class ChristmasInfo {
public:
    bool isGuided() const { return _guided; }
    void guideFinish();
    void setGuided(bool guided) { _guided = guided; }
    void setSaver(RecordSaver* saver) { _saver = saver ? saver : &RecordSaver::plain(); }

private:
    bool _guided = false;
    RecordSaver* _saver = &RecordSaver::plain();
};

class StructUserData {
public:
    static constexpr int LEVEL_COUNT = StoredUserRecord::LEVEL_COUNT;
    static constexpr int TOOL_COUNT = StoredUserRecord::TOOL_COUNT;
    static constexpr int TASK_COUNT = 6;
    static constexpr int MAX_HEART = 30;
    static constexpr int HEART_PERIOD = 480;
    static constexpr int LEVEL_COST = 5;
    static constexpr int UNLIMIT_PERIOD = 7200;
    static constexpr int LIMIT_TOOL_LIFE = 86400;
    // Mailbox kinds queued by the mailbox screen.
    static constexpr int MAIL_SEND_LIFE = 2;
    static constexpr int MAIL_ACCEPT_FRIEND = 3;
    static constexpr int MAIL_GIVE_LIFE = 4;
    static constexpr int MAIL_SEND_UNLOCK = 7;

    explicit StructUserData(RecordPorts ports = {});
    StructUserData(const StructUserData&) = delete;
    StructUserData& operator=(const StructUserData&) = delete;

    // Identity and stored form.
    void initNewUserData();
    // Fills the record from a stored user record; with idOnly, adopts "id" and uploads the profile.
    void loadData(const nlohmann::json& stored, bool idOnly = false);
    nlohmann::json getDataToSave() const;
    const std::string& getName() const { return name; }
    const std::string& getId() const { return id; }
    int getIconName() const { return iconName; }
    playerInfo& getFacebookInfo() { return info; }
    const playerInfo& getFacebookInfo() const { return info; }
    void setName(const std::string& newName);
    void setIconName(int icon);
    int getTotalStar() const;
    void saveProfile();
    std::string getRandomString(int count);
    std::string initUserId();
    void setFacebookInfo(const playerInfo& player);
    int convertIconName() const;
    // Level by level, the entry with the higher score of this record and a stored one.
    Array<LevelEntry> mergeLevel(const nlohmann::json& stored) const;

    // Energy, currencies and boosts.
    int getHeart() const { return heart; }
    long long getCoin() const { return coin; }
    long long getDiamond() const { return diamond; }
    bool isHeartFull() const { return heart >= MAX_HEART; }
    bool isUnlimit() const { return _isUnlimit; }
    bool costEnergy();
    void addHeart(int n);
    void fullHeart();
    void refreshData();
    void initTime() { refreshData(); }
    std::string getTime();
    void setUnlimit(bool on);
    void addCoin(long long n);
    void addDiamond(long long n);
    bool decCoin(long long n);
    bool decDiamond(long long n);
    void addTool(int code, int n);
    void addTempTool(int code, int n);
    int getTempToolNum(int code) const;
    void pushLimitTool(int code);
    void useLimitTool(int code);
    void checkLimit();
    // Owned count of a boost code 1 to 6, 0 for another code.
    int getToolNum(int code) const;
    // The boost slot's new owned count of a code 1 to 6; saves when it changed.
    void setToolNum(int code, int n);

    // Purchases, claims and wins: each changes the record in memory and saves
    // once, so no file holds a payment without what it bought. A purchase the
    // currency does not cover changes nothing and gives false.
    // The coin shop: coins for diamonds.
    bool buyCoins(long long diamonds, long long coins);
    // A diamond bundle of the shop, with unlimited energy while the offer holds.
    void acceptDiamondPack(long long diamonds, bool unlimit);
    // The energy refill for diamonds (fullHeart).
    bool buyFullHeart(long long diamonds);
    // One tournament chance for diamonds.
    bool buyPlayChance(long long diamonds);
    // n owned boosts of a code 1 to 6 for diamonds.
    bool buyTool(int code, int n, long long diamonds);
    // One start boost of a code for the next level, for coins (as decCoin when short).
    bool buyStartBoost(int code, long long coins);
    // Gives back one pending start boost of each (code, coins) that has one, and its coins.
    void returnStartBoosts(const std::vector<std::pair<int, long long>>& boosts);
    // Today's sign-in reward with the claim of the day; false when today is claimed.
    bool claimDailyReward(long long coins, long long diamonds, int hearts);
    // What a result of stars on a level earns now (by the stars stored for it).
    LevelReward winReward(int level, int stars) const;
    // A won level (1 to 3 stars): its energy and coins, best score and stars,
    // the next level or the gate flag. Nothing for 0 stars.
    LevelWinChange recordWin(int level, int stars, long long score);
    // The isle gate opens: the gate flag off, the current level raised by one
    // and opened. False, changing nothing, when the gate flag is off.
    bool openGate();
    // The gate bought for diamonds: they are taken and `open` runs (it opens
    // the gate, through openGate) in one save. False when the diamonds are
    // short; when `open` leaves the gate shut, the diamonds are given back.
    bool buyGate(long long diamonds, const std::function<void()>& open);

    // Progress and isle gate.
    int getCurLevel() const { return curLevel; }
    long long getBestScoreByLevel(const std::string& level);
    long long getBestScoreByLevel(int level) { return getBestScoreByLevel(std::to_string(level)); }
    bool needUnlock() const { return isLocked; }
    void setLock(bool locked) { isLocked = locked; }
    bool checkStar() const;
    // Total stars that open the gate after isle n.
    static int unlockStars(int isle);

    // Daily sign-in.
    int checkBonusDaily() const;
    std::pair<int, bool> getCurDay() const;
    void acceptDailyReward();
    bool isDailyAccepted() const { return getCurDay().second; }

    // Newcomer tasks.
    std::vector<int>& getTaskState() { return _taskFinished; }
    void setTaskState(const std::vector<int>& states);
    void setTaskFinished(int task);
    void checkLevelTask();
    bool isGuideTaskFinished() const;
    bool isTaskGetable() const;
    int getGetableTaskNum() const;

    // Mail queue.
    void addMail(const std::string& userId, int type);
    void deleteMail(const std::string& userId, int type);
    void redomail();
    void setMailResender(MailResender* resender) { _mailResender = resender; }
    void setLocalRequestStore(LocalRequestStore* store);

    // Offers, guides and rating.
    bool isNewBiePackGetAble() const { return !_isNewBiePackAccept; }
    void acceptNewBiePack();
    bool isEditGuidePlay() const { return !_isEditGuideGet; }
    void editGuideFinish();
    bool getCoinPackAtStart() const { return _coinPackAtStart; }
    bool getCoinPackAtEnd() const { return _coinPackAtEnd; }
    // Each saves when the flag changed.
    void setCoinPackAtStart(bool shown);
    void setCoinPackAtEnd(bool shown);
    bool hasMakeUpClaimed() const { return _hasMakeUp; }
    void claimMakeUp();
    void Rated();
    bool isRated() const { return _isRated; }
    void setLastRateTime(long long time);
    long long getLastShowRateTime() const { return _lastRateTimeStamp; }
    void acceptTurkeyPack();
    void resetTurkeyPack() { _isTurkeyPackAccept = false; }
    bool isTurkeyPackGetAble() const { return false; }
    // The main frame offers its icon removers while it is on the scene.
    void setNewBieIconRemover(std::function<void()> remover) { _removeNewBie = std::move(remover); }
    void setTurkeyIconRemover(std::function<void()> remover) { _removeTurkey = std::move(remover); }

    adventureInfo& getAdvInfo() { return _advInfo; }
    ChristmasInfo& getChristmasInfo() { return _christmasInfo; }

    // The "user" part of the scene dump.
    nlohmann::json getDumpSummary() const;

    // The fields other modules read and write, behind their accessors; the
    // plain setters change the field only (the caller saves).
    void setId(const std::string& newId);
    Array<LevelEntry>& getLevelInfo() { return levelInfo; }
    const Array<LevelEntry>& getLevelInfo() const { return levelInfo; }
    void setCurLevel(int level) { curLevel = level; }
    Array<int>& getTool() { return tool; }
    const Array<int>& getTool() const { return tool; }
    void setHeart(int n) { heart = n; }
    long long getTimeStamp() const { return timeStamp; }
    void setTimeStamp(long long t) { timeStamp = t; }
    void setCoin(long long n) { coin = n; }
    void setDiamond(long long n) { diamond = n; }
    int getDailyReward() const { return dailyReward; }
    void setDailyReward(int day) { dailyReward = day; }
    double getDailyTimeStamp() const { return dailyTimeStamp; }
    void setDailyTimeStamp(double t) { dailyTimeStamp = t; }
    // Expiry times of the time-limited boosts by boost code, oldest first.
    std::map<int, std::vector<long long>>& getLimitTool() { return _limitTool; }
    const std::map<int, std::vector<long long>>& getLimitTool() const { return _limitTool; }
    // Number of time-limited boosts of a code.
    int getLimitToolNum(int code) const;
    long long getUnlimitDuration() const { return _unlimitDuration; }
    void setUnlimitDuration(long long seconds) { _unlimitDuration = seconds; }
    std::vector<MailEntry>& getMailArray() { return _mailArray; }
    const std::vector<MailEntry>& getMailArray() const { return _mailArray; }
    void setHasMakeUp(bool settled) { _hasMakeUp = settled; }
    bool isTurkeyPackAccepted() const { return _isTurkeyPackAccept; }
    const std::map<int, int>& getTempTool() const { return _tempTool; }

private:
    std::string name;
    std::string id;
    int iconName = 1;
    Array<LevelEntry> levelInfo;
    int curLevel = 1;
    Array<int> tool;
    int heart = MAX_HEART;
    long long timeStamp = -1;
    long long diamond = 0;
    long long coin = 0;
    int dailyReward = -1;
    double dailyTimeStamp = -1;
    std::map<int, int> _tempTool;
    bool isLocked = false;
    playerInfo info;
    std::vector<int> _taskFinished;
    adventureInfo _advInfo;
    std::map<int, std::vector<long long>> _limitTool;
    bool _isRated = false;
    long long _lastRateTimeStamp = -1;
    bool _isUnlimit = false;
    bool _isNewBiePackAccept = false;
    long long _unlimitDuration = UNLIMIT_PERIOD;
    bool _isEditGuideGet = false;
    bool _hasMakeUp = true;
    std::vector<MailEntry> _mailArray;
    bool _isTurkeyPackAccept = false;
    bool _coinPackAtStart = false;
    bool _coinPackAtEnd = false;

    // The highest level of the list that is open.
    int highestOpenLevel() const;
    void keepProgressValid();
    void save();
    void sendMainFrameUpdate();
    // A clock set back puts the stamp to now.
    void clampTimeStamp(long long now);

    long long now() const;

    RecordSaver& _saver;
    RecordServer& _server;
    RecordClock& _clock;
    DeviceIdSource& _device;
    RecordEvents& _events;
    // Every save and main-frame notice of the record and its parts goes through it.
    SaveOnce _once;
    // The stored "request" list while no mailbox store takes it.
    std::vector<StoredRequest> _localRequest;
    ChristmasInfo _christmasInfo;
    MailResender* _mailResender = nullptr;
    LocalRequestStore* _requestStore = nullptr;
    std::function<void()> _removeNewBie;
    std::function<void()> _removeTurkey;
    bool _inGetTime = false;
};

// The one instance (made on first use when start-up has not made it).
StructUserData& UserData();
void installUserData(RecordPorts ports = {});

}  // namespace vex
