/*
 * Keeps one player's progress, energy, currencies, boosts, daily reward, tasks and mail queue in a
 * single record reached through UserData(). initNewUserData fills it as a new guest, loadData lays
 * stored JSON over that state and getDataToSave writes it out. Many changes end in refreshData or
 * save, which go through _once; several multi-step operations hold a SaveOnce::Scope around their
 * steps. Energy rests on heart, timeStamp and the unlimited flag: refreshData turns elapsed time
 * into hearts, and getTime turns the same stamp into a countdown. Name, id and icon are held a
 * second time in info, and their setters write both.
 */
#include "app/Struct/StructUserData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "app/GameModel/GameModel.h"
#include "app/Struct/StoredValue.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "platform/Uuid.h"

namespace vex {
namespace {

const long long kBig = 1000000000000LL;

std::unique_ptr<StructUserData>& slot() {
    static std::unique_ptr<StructUserData> instance;
    return instance;
}

int randomInt(int lo, int hi) { return Random::getInstance().nextInt(lo, hi); }

// The calendar day of a moment in the device's time zone, as one comparable number.
long long localDay(double seconds) {
    // floor rounds down before the epoch too, where a plain cast would round towards zero.
    std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    std::tm tm{};
    localtime_r(&t, &tm);
    // The digits run year, month, day, so later days compare greater. With tm_year 100, tm_mon 2
    // and tm_mday 5 the result is 20000305.
    return (tm.tm_year + 1900LL) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// The calendar day after a day number of localDay.
long long nextLocalDay(double seconds) {
    std::time_t t = static_cast<std::time_t>(std::floor(seconds));
    std::tm tm{};
    localtime_r(&t, &tm);
    // mktime carries a day past the end of the month into the next one. Noon and tm_isdst = -1
    // keep a daylight saving change from shifting the result to another day, which adding 86400
    // seconds could do.
    tm.tm_mday += 1;
    tm.tm_hour = 12;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    tm.tm_isdst = -1;
    return localDay(static_cast<double>(std::mktime(&tm)));
}

}  // namespace

void ChristmasInfo::guideFinish() {
    _guided = true;
    // _saver is used without a null check, so setSaver has to be called on a new object first, as
    // initNewUserData does.
    _saver->saveData();
}

StructUserData& UserData() {
    if (!slot()) slot() = std::make_unique<StructUserData>();
    return *slot();
}

void installUserData(RecordPorts ports) {
    // The old record is destroyed before the new one is built, so references taken from UserData()
    // earlier are invalid after this call.
    slot().reset();
    slot() = std::make_unique<StructUserData>(ports);
}

// A port left null is replaced by its plain() one, so the other methods use the ports without
// checks. _once is built from _saver and _events and needs them initialised first.
StructUserData::StructUserData(RecordPorts ports)
    : _saver(ports.saver ? *ports.saver : RecordSaver::plain()),
      _server(ports.server ? *ports.server : RecordServer::plain()),
      _clock(ports.clock ? *ports.clock : RecordClock::plain()),
      _device(ports.device ? *ports.device : DeviceIdSource::plain()),
      _events(ports.events ? *ports.events : RecordEvents::plain()),
      _once(_saver, _events) {
    initNewUserData();
}

long long StructUserData::now() const { return _clock.nowSeconds(); }

void StructUserData::initNewUserData() {
    name = "Guest" + getRandomString(8);
    id = initUserId();
    iconName = 1;
    levelInfo = StoredUserRecord::freshLevels();
    curLevel = 1;
    tool = StoredUserRecord::freshTools();
    heart = MAX_HEART;
    timeStamp = -1;
    diamond = 0;
    coin = 0;
    dailyReward = -1;
    dailyTimeStamp = -1;
    _tempTool.clear();
    isLocked = false;
    info = playerInfo();
    info.setGameName(name);
    info.setGameId(id);
    info.setGamePicPath(iconName);
    info.setGameLevel(curLevel);
    info.setGameStar(0);
    // Task states: 2 is still open, 1 is reached and can be claimed, 0 is finished.
    _taskFinished.assign(TASK_COUNT, 2);
    _advInfo = adventureInfo();
    // _advInfo is handed the address of info, so the record must not move in memory. The object
    // was just replaced and needs its links again.
    _advInfo.setOwner(&info);
    _advInfo.setPorts(&_once, &_server, &_clock);
    _limitTool.clear();
    _isRated = false;
    _lastRateTimeStamp = -1;
    _isUnlimit = false;
    _isNewBiePackAccept = false;
    _unlimitDuration = UNLIMIT_PERIOD;
    _isEditGuideGet = false;
    // True means nothing is left to claim: a new player gets no make-up diamonds, and claimMakeUp
    // pays when a stored false was loaded.
    _hasMakeUp = true;
    _mailArray.clear();
    _isTurkeyPackAccept = false;
    _coinPackAtStart = false;
    _coinPackAtEnd = false;
    _localRequest.clear();
    _christmasInfo = ChristmasInfo();
    _christmasInfo.setSaver(&_once);
}

std::string StructUserData::getRandomString(int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + randomInt(0, 9));
    return digits;
}

std::string StructUserData::initUserId() {
    const std::string device = _device.getDeviceId();
    // An empty device id and this particular one are both treated as no id and give a random UUID.
    if (device.empty() || device == "9774d56d682e549c") return uuidRandom();
    std::vector<std::string> parts;
    char hex[3];
    // The id is taken as raw characters, not parsed as hex: "ab" gives 61:62. Ids shorter than six
    // bytes are padded with random ones, and longer ids keep their full length.
    for (unsigned char b : device) {
        std::snprintf(hex, sizeof hex, "%02X", b);
        parts.push_back(hex);
    }
    while (parts.size() < 6) {
        std::snprintf(hex, sizeof hex, "%02x", randomInt(0, 127));
        parts.push_back(hex);
    }
    std::string address;
    for (size_t i = 0; i < parts.size(); ++i) address += (i ? ":" : "") + parts[i];
    // Time and random numbers enter too, so the same device id need not give the same result
    // twice.
    return uuidFromHardwareAddress(address, _clock.nowMillis(), static_cast<uint16_t>(randomInt(0, 0x3fff)));
}

void StructUserData::setId(const std::string& newId) {
    // Changing the field alone would let it drift apart from the copy in info. Nothing is saved
    // here.
    id = newId;
    info.setGameId(newId);
}

// Expired boosts still count until checkLimit has removed them.
int StructUserData::getLimitToolNum(int code) const {
    auto it = _limitTool.find(code);
    return it == _limitTool.end() ? 0 : static_cast<int>(it->second.size());
}

void StructUserData::setName(const std::string& newName) {
    name = newName;
    info.setGameName(newName);
}

void StructUserData::setIconName(int icon) {
    iconName = icon;
    info.setGamePicPath(icon);
}

int StructUserData::getTotalStar() const {
    int total = 0;
    // Stars on levels past curLevel do not count, and the clamp keeps the loop inside the list.
    const int last = std::clamp(curLevel, 0, levelInfo.getObjCounts());
    for (int level = 1; level <= last; ++level) {
        if (auto entry = levelInfo.getAtFromFront(level)) total += entry->starNum;
    }
    return total;
}

void StructUserData::saveProfile() {
    ProfileUpload profile;
    profile.userid = id;
    profile.name = name;
    profile.level = curLevel;
    profile.icon = iconName;
    profile.star = getTotalStar();
    if (info.isFaceookPlayer()) profile.facebookid = info.getFacebookId();
    _server.uploadProfile(profile);
}

void StructUserData::setFacebookInfo(const playerInfo& player) {
    // The whole player record is taken over first, then the own name, icon and id are put back; in
    // the other order the incoming values would win.
    info = player;
    info.setGameName(name);
    info.setGamePicPath(iconName);
    info.setGameId(id);
}

int StructUserData::convertIconName() const {
    return (iconName >= 1 && iconName <= 10) ? iconName : 1;
}

// The entry with the higher score is taken as a whole, stars and lock included: 500 points with 2
// stars here lose to 800 points with 1 star there. On a tie the local entry stays. levelInfo
// itself is not changed.
Array<LevelEntry> StructUserData::mergeLevel(const nlohmann::json& stored) const {
    const Array<LevelEntry> other = StoredUserRecord::readLevels(stored).value_or(StoredUserRecord::freshLevels());
    Array<LevelEntry> merged;
    for (int level = 1; level <= LEVEL_COUNT; ++level) {
        LevelEntry mine = levelInfo.getAtFromFront(level).value_or(LevelEntry());
        LevelEntry theirs = other.getAtFromFront(level).value_or(LevelEntry());
        merged.pushLast(theirs.score > mine.score ? theirs : mine);
    }
    return merged;
}

// ---- stored form

// Keeps the progress inside the list: levels 1 to curLevel open, the gate
// flag only on the last level of an isle whose next level is locked.
int StructUserData::highestOpenLevel() const {
    // Searching from the top makes locked gaps lower down irrelevant: with 1 to 4 and 9 open the
    // answer is 9. Level 1 is the fallback even when it is locked.
    for (int level = std::min(levelInfo.getObjCounts(), LEVEL_COUNT); level > 1; --level)
        if (!levelInfo.getAtFromFront(level).value_or(LevelEntry()).lock) return level;
    return 1;
}

void StructUserData::keepProgressValid() {
    curLevel = std::clamp(curLevel, 1, LEVEL_COUNT);
    for (int level = 1; level <= curLevel; ++level) {
        LevelEntry entry = levelInfo.getAtFromFront(level).value_or(LevelEntry());
        if (entry.lock) {
            entry.lock = false;
            levelInfo.setAtFromFront(level, entry);
        }
    }
    if (isLocked) {
        // At the last level there is no next one, which counts as locked. A gate flag at level 30
        // stays while 31 is locked; at level 31, or with 31 open, it is dropped.
        bool nextLocked = curLevel >= LEVEL_COUNT || levelInfo.getAtFromFront(curLevel + 1).value_or(LevelEntry()).lock;
        if (curLevel % 15 != 0 || !nextLocked) isLocked = false;
    }
}

void StructUserData::loadData(const nlohmann::json& stored, bool idOnly) {
    // Fields are read one by one, and most keep their current value when the stored one is missing
    // or unusable, so one damaged entry does not cost the rest.
    if (!stored.is_object()) return;
    // Takes over just the id and uploads the profile; levels and currencies stay as they are.
    if (idOnly) {
        if (auto v = storedText(storedValue(stored, "id")); v && !v->empty()) {
            id = *v;
            info.setGameId(id);
        }
        saveProfile();
        return;
    }
    if (auto v = storedText(storedValue(stored, "name"))) name = *v;
    // An empty id would be no one's: the generated one stays.
    if (auto v = storedText(storedValue(stored, "id")); v && !v->empty()) id = *v;
    info.setGameName(name);
    info.setGameId(id);
    if (auto v = storedInteger(storedValue(stored, "iconName"), 1, 10)) {
        iconName = static_cast<int>(*v);
        info.setGamePicPath(iconName);
    }
    if (auto levels = StoredUserRecord::readLevels(stored)) levelInfo = *levels;
    if (auto tools = StoredUserRecord::readTools(stored)) tool = *tools;
    // A missing or unusable level takes the highest open level of the list.
    if (auto v = storedInteger(storedValue(stored, "curLevel"), 1, LEVEL_COUNT))
        curLevel = static_cast<int>(*v);
    else
        curLevel = highestOpenLevel();
    // Unlike most fields, heart goes back to full when the stored value cannot be used.
    heart = MAX_HEART;
    if (auto v = storedInteger(storedValue(stored, "heart"), 0, 1000000)) heart = static_cast<int>(*v);
    if (auto v = storedInteger(storedValue(stored, "timeStamp"), -1, kBig)) timeStamp = *v;
    if (auto v = storedInteger(storedValue(stored, "coin"), 0, kBig)) coin = *v;
    if (auto v = storedInteger(storedValue(stored, "diamond"), 0, kBig)) diamond = *v;
    // 0 is skipped because it is neither a day from 1 to 6 nor the -1 that stands for no sign-in
    // yet.
    if (auto v = storedInteger(storedValue(stored, "dailyReward"), -1, 6); v && *v != 0) dailyReward = static_cast<int>(*v);
    if (auto v = storedNumber(storedValue(stored, "dailyTimeStamp")); v && *v >= -1 && *v < 1e12) dailyTimeStamp = *v;
    if (auto v = storedText(storedValue(stored, "info"))) info.setFacebookId(*v);
    if (auto requests = StoredUserRecord::readRequests(stored)) {
        _localRequest = *requests;
        if (_requestStore) _requestStore->setLocalRequest(_localRequest);
    }
    if (auto v = storedTrue(storedValue(stored, "isLocked"))) isLocked = *v;
    if (auto tasks = StoredUserRecord::readTasks(stored, TASK_COUNT)) _taskFinished = *tasks;
    if (auto limits = StoredUserRecord::readLimitTools(stored)) _limitTool = *limits;
    if (auto v = storedTrue(storedValue(stored, "isRated"))) _isRated = *v;
    if (auto v = storedInteger(storedValue(stored, "lastRateTime"), -1, kBig)) _lastRateTimeStamp = *v;
    if (auto v = storedTrue(storedValue(stored, "isUnlimit"))) _isUnlimit = *v;
    if (auto v = storedTrue(storedValue(stored, "isNewBiePackAccept"))) _isNewBiePackAccept = *v;
    if (auto v = storedInteger(storedValue(stored, "unlimitDuration"), 1, kBig)) _unlimitDuration = *v;
    if (auto v = storedTrue(storedValue(stored, "_isEditGuideGet"))) _isEditGuideGet = *v;
    if (auto v = storedTrue(storedValue(stored, "hasMakeUp"))) _hasMakeUp = *v;
    if (auto mails = StoredUserRecord::readMails(stored)) _mailArray = *mails;
    if (auto v = storedTrue(storedValue(stored, "isTurkeyPackAccept"))) _isTurkeyPackAccept = *v;
    if (auto v = storedTrue(storedValue(stored, "coinPackAtStart"))) _coinPackAtStart = *v;
    if (auto v = storedTrue(storedValue(stored, "coinPackAtEnd"))) _coinPackAtEnd = *v;
    if (const nlohmann::json* v = storedValue(stored, "advInfo")) _advInfo.initWithInfo(*v);
    if (auto v = storedTrue(storedValue(stored, "christmasGuided"))) _christmasInfo.setGuided(*v);
    // Needs the levels, curLevel and isLocked in place, and has to run before the star total,
    // which counts up to curLevel.
    keepProgressValid();
    info.setGameLevel(curLevel);
    gameModel().setCurLevel(curLevel);
    info.setGameStar(getTotalStar());
    saveProfile();
    // Comes last: with heart and timeStamp both loaded, it credits the hearts earned since the
    // last stamp and then saves.
    refreshData();
}

// The keys have to match those read on loading. Temporary boosts in _tempTool are not written, so
// they last no longer than the record in memory.
nlohmann::json StructUserData::getDataToSave() const {
    nlohmann::json out = {
        {"name", name},
        {"id", id},
        {"iconName", iconName},
        {"levelInfo", StoredUserRecord::writeLevels(levelInfo)},
        {"curLevel", curLevel},
        {"tool", StoredUserRecord::writeTools(tool)},
        {"heart", heart},
        {"timeStamp", timeStamp},
        {"diamond", diamond},
        {"coin", coin},
        {"dailyReward", dailyReward},
        {"dailyTimeStamp", dailyTimeStamp},
        {"isLocked", isLocked},
        {"request", StoredUserRecord::writeRequests(_requestStore ? _requestStore->getLocalRequest() : _localRequest)},
        {"taskFinished", _taskFinished},
        {"advInfo", _advInfo.getData()},
        {"limitTool", StoredUserRecord::writeLimitTools(_limitTool)},
        {"isRated", _isRated},
        {"lastRateTime", _lastRateTimeStamp},
        {"isUnlimit", _isUnlimit},
        {"isNewBiePackAccept", _isNewBiePackAccept},
        {"unlimitDuration", _unlimitDuration},
        {"_isEditGuideGet", _isEditGuideGet},
        {"hasMakeUp", _hasMakeUp},
        {"mailArray", StoredUserRecord::writeMails(_mailArray)},
        {"isTurkeyPackAccept", _isTurkeyPackAccept},
        {"coinPackAtStart", _coinPackAtStart},
        {"coinPackAtEnd", _coinPackAtEnd},
        {"christmasGuided", _christmasInfo.isGuided()},
    };
    if (info.isFaceookPlayer()) out["info"] = info.getFacebookId();
    return out;
}

void StructUserData::setLocalRequestStore(LocalRequestStore* store) {
    // The store receives the loaded list at once, because from now on getDataToSave asks the store
    // and not _localRequest. A null store brings _localRequest back into use.
    _requestStore = store;
    if (_requestStore) _requestStore->setLocalRequest(_localRequest);
}

// ---- energy, currencies and boosts

void StructUserData::save() { _once.saveData(); }

void StructUserData::sendMainFrameUpdate() { _once.updateMainFrame(); }

void StructUserData::clampTimeStamp(long long t) {
    // A stamp in the future, left by a clock that was set back, would make the elapsed time
    // negative and hold up the next heart. With timeStamp 5000 and now 4000 it becomes 4000.
    if (t < timeStamp) timeStamp = t;
}

void StructUserData::refreshData() {
    const long long t = now();
    clampTimeStamp(t);
    if (heart < MAX_HEART) {
        const long long elapsed = t - timeStamp;
        // A period has to be exceeded, not just reached. A timeStamp of -1 counts as very long ago
        // and fills the hearts.
        if (elapsed > HEART_PERIOD) {
            const long long k = elapsed / HEART_PERIOD;
            heart = static_cast<int>(std::min<long long>(MAX_HEART, heart + k));
            // The stamp moves by whole periods and not to now, so a part of a period is not lost.
            // Were HEART_PERIOD 600, 1500 elapsed seconds would be 2 periods and leave 300 towards
            // the next heart.
            timeStamp += HEART_PERIOD * k;
        }
    }
    sendMainFrameUpdate();
    save();
}

bool StructUserData::costEnergy() {
    if (_isUnlimit) return true;
    // The wait starts when hearts drop from full to below full. Without a new stamp, refreshData
    // would credit the time spent at full and refill them at once. A wait already running is left
    // alone.
    if (heart >= MAX_HEART && heart - LEVEL_COST < MAX_HEART) timeStamp = now();
    if (heart < LEVEL_COST) return false;
    heart -= LEVEL_COST;
    refreshData();
    return true;
}

void StructUserData::addHeart(int n) {
    if (_isUnlimit) return;
    // There is no upper cap, so rewards may lift hearts above MAX_HEART; a negative n stops at 0.
    heart = std::max(0, heart + n);
    refreshData();
}

void StructUserData::fullHeart() {
    if (heart >= MAX_HEART) return;
    // Adds a full set to what is left, so 2 hearts become MAX_HEART + 2.
    heart += MAX_HEART;
    refreshData();
}

// Gives the time left of unlimited play or until the next heart, and an empty text when hearts are
// full or unlimited play has just ended. It is no plain getter: a call can add hearts, save and
// send an update.
std::string StructUserData::getTime() {
    // A handler of the refresh event may ask for the time again; it gets the
    // text without a second event.
    struct Reentry {
        // outer reads the flag before the body raises it, so it is true just for the outermost
        // call, which alone lowers the flag again.
        explicit Reentry(bool& flag) : flag(flag), outer(!flag) { flag = true; }
        ~Reentry() {
            if (outer) flag = false;
        }
        bool& flag;
        bool outer;
    } reentry(_inGetTime);
    const bool notify = reentry.outer;
    std::string text;
    const long long t = now();
    clampTimeStamp(t);
    char buffer[32];
    if (_isUnlimit) {
        const long long remaining = _unlimitDuration + timeStamp - t;
        if (remaining < 0) {
            timeStamp = t;
            _isUnlimit = false;
            // Hearts for the unlimited time are credited up to MAX_HEART. The test in front keeps
            // a surplus above MAX_HEART from being cut down.
            if (heart < MAX_HEART)
                heart = static_cast<int>(std::min<long long>(MAX_HEART, heart + _unlimitDuration / HEART_PERIOD));
            // Reset after the hearts are worked out from it, because setUnlimit may have made it
            // longer than one period.
            _unlimitDuration = UNLIMIT_PERIOD;
            refreshData();
        } else if (remaining < 3600) {
            std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", remaining / 60, remaining % 60);
            text = buffer;
        } else {
            // 3725 seconds show as 01:02:05, while 3599 take the shorter form above as 59:59.
            std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", remaining / 3600, remaining % 3600 / 60,
                          remaining % 60);
            text = buffer;
        }
    } else if (heart < MAX_HEART) {
        long long countdown = HEART_PERIOD + timeStamp - t;
        // Below zero a whole period has passed; refreshData credits it and moves timeStamp, so the
        // countdown is worked out again. Hearts may be full by then, hence the second test.
        if (countdown < 0) {
            refreshData();
            countdown = HEART_PERIOD + timeStamp - t;
        }
        if (heart < MAX_HEART) {
            countdown = std::clamp<long long>(countdown, 0, HEART_PERIOD);
            std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", countdown / 60 % 60, countdown % 60);
            text = buffer;
        }
    }
    if (notify) sendMainFrameUpdate();
    return text;
}

void StructUserData::setUnlimit(bool on) {
    if (!on) {
        _isUnlimit = false;
        return;
    }
    // A further grant during unlimited play lengthens it by UNLIMIT_PERIOD; the start is set just
    // when it was off.
    if (_isUnlimit)
        _unlimitDuration += UNLIMIT_PERIOD;
    else
        timeStamp = now();
    _isUnlimit = true;
    refreshData();
}

void StructUserData::addCoin(long long n) {
    coin += n;
    refreshData();
}

void StructUserData::addDiamond(long long n) {
    diamond += n;
    refreshData();
}

bool StructUserData::decCoin(long long n) {
    // A shortage of coins also raises showLayer, while decDiamond reports a shortage by its result
    // alone.
    if (n > coin) {
        _events.showLayer();
        return false;
    }
    coin -= n;
    refreshData();
    return true;
}

bool StructUserData::decDiamond(long long n) {
    if (n > diamond) return false;
    diamond -= n;
    refreshData();
    return true;
}

int StructUserData::getToolNum(int code) const {
    return tool.getAtFromFront(code).value_or(0);
}

void StructUserData::addTool(int code, int n) {
    if (code < 1 || code > tool.getObjCounts()) {
        Log::warn("addTool: no boost code " + std::to_string(code));
        return;
    }
    // A negative n takes boosts away, but not below 0.
    tool.setAtFromFront(code, std::max(0, getToolNum(code) + n));
    save();
}

void StructUserData::setToolNum(int code, int n) {
    if (code < 1 || code > tool.getObjCounts()) {
        Log::warn("toolSprite: no owned count for boost " + std::to_string(code));
        return;
    }
    if (getToolNum(code) == n) return;
    tool.setAtFromFront(code, n);
    save();
}

void StructUserData::addTempTool(int code, int n) {
    // Neither code nor sign is checked and nothing is saved; returnStartBoosts tests the count
    // itself before it takes one away.
    _tempTool[code] += n;
}

int StructUserData::getTempToolNum(int code) const {
    auto it = _tempTool.find(code);
    return it == _tempTool.end() ? 0 : it->second;
}

void StructUserData::pushLimitTool(int code) {
    if (code < 1 || code > 16) {
        Log::warn("pushLimitTool: no boost code " + std::to_string(code));
        return;
    }
    // Appending keeps the list in order of expiry while the clock runs forward; useLimitTool and
    // checkLimit build on that order.
    _limitTool[code].push_back(now() + LIMIT_TOOL_LIFE);
    save();
}

void StructUserData::useLimitTool(int code) {
    auto it = _limitTool.find(code);
    if (it == _limitTool.end() || it->second.empty()) return;
    // The front entry expires first, so it is used up first.
    it->second.erase(it->second.begin());
    save();
}

void StructUserData::checkLimit() {
    const long long t = now();
    for (auto& [code, times] : _limitTool) {
        // Drops the entries before the first live one; an expiry equal to now is still live. At
        // time 100, the list 80, 100, 130 becomes 100, 130.
        auto firstLive = std::find_if(times.begin(), times.end(), [t](long long expiry) { return expiry >= t; });
        times.erase(times.begin(), firstLive);
    }
}

// ---- purchases, claims and wins

bool StructUserData::buyCoins(long long diamonds, long long coins) {
    // Payment and gain each refresh and save, and the scope spans both. Paying first means that a
    // failed payment leaves the balances unchanged.
    SaveOnce::Scope once(_once);
    if (!decDiamond(diamonds)) return false;
    addCoin(coins);
    return true;
}

void StructUserData::acceptDiamondPack(long long diamonds, bool unlimit) {
    SaveOnce::Scope once(_once);
    addDiamond(diamonds);
    if (unlimit) setUnlimit(true);
}

bool StructUserData::buyFullHeart(long long diamonds) {
    SaveOnce::Scope once(_once);
    if (!decDiamond(diamonds)) return false;
    fullHeart();
    return true;
}

bool StructUserData::buyPlayChance(long long diamonds) {
    SaveOnce::Scope once(_once);
    if (!decDiamond(diamonds)) return false;
    _advInfo.addPlayTime(1);
    return true;
}

bool StructUserData::buyTool(int code, int n, long long diamonds) {
    // Checked before paying, because addTool would just log a wrong code after the diamonds were
    // gone.
    if (code < 1 || code > tool.getObjCounts()) {
        Log::warn("buyTool: no boost code " + std::to_string(code));
        return false;
    }
    SaveOnce::Scope once(_once);
    if (!decDiamond(diamonds)) return false;
    addTool(code, n);
    return true;
}

bool StructUserData::buyStartBoost(int code, long long coins) {
    if (!decCoin(coins)) return false;
    addTempTool(code, 1);
    return true;
}

void StructUserData::returnStartBoosts(const std::vector<std::pair<int, long long>>& boosts) {
    SaveOnce::Scope once(_once);
    for (const auto& [code, coins] : boosts) {
        // Each pair gives back one boost that is still unused. With one left and its code listed
        // twice, the first pair is refunded and the second skipped.
        if (getTempToolNum(code) <= 0) continue;
        addTempTool(code, -1);
        addCoin(coins);
    }
}

bool StructUserData::claimDailyReward(long long coins, long long diamonds, int hearts) {
    // A second claim on the same day ends here, once acceptDailyReward below has marked the day.
    if (isDailyAccepted()) return false;
    SaveOnce::Scope once(_once);
    if (coins != 0) addCoin(coins);
    if (diamonds != 0) addDiamond(diamonds);
    if (hearts != 0) addHeart(hearts);
    acceptDailyReward();
    return true;
}

LevelReward StructUserData::winReward(int level, int stars) const {
    std::optional<LevelEntry> item = levelInfo.getAtFromFront(level);
    // Weighs the stars stored so far against the new ones; without an entry for the level the new
    // stars serve as both.
    return LevelWin::rewardFor(item ? item->starNum : stars, stars);
}

LevelWinChange StructUserData::recordWin(int level, int stars, long long score) {
    if (stars <= 0) return {};
    LevelWin win;
    win.level = level;
    win.stars = std::min(stars, 3);
    win.score = score;
    // Worked out before storeIn, which may change the stored stars that the reward is measured
    // against.
    const LevelReward reward = winReward(level, win.stars);
    SaveOnce::Scope once(_once);
    addHeart(reward.energy);
    addCoin(reward.coins);
    LevelWinChange change = win.storeIn(*this);
    change.paid = reward;
    save();
    return change;
}

bool StructUserData::openGate() {
    // Needs a shut gate and a further level in the list. From level 15 the player then moves to 16
    // and its entry is opened.
    if (!isLocked || curLevel >= levelInfo.getObjCounts()) return false;
    SaveOnce::Scope once(_once);
    isLocked = false;
    curLevel += 1;
    if (std::optional<LevelEntry> entry = levelInfo.getAtFromFront(curLevel)) {
        entry->lock = false;
        levelInfo.setAtFromFront(curLevel, *entry);
    }
    save();
    return true;
}

bool StructUserData::buyGate(long long diamonds, const std::function<void()>& open) {
    if (!isLocked) return true;  // nothing left to buy
    SaveOnce::Scope once(_once);
    if (!decDiamond(diamonds)) return false;
    if (open) open();
    // open has to clear isLocked, as openGate does. If it is empty or leaves the gate shut, the
    // price goes back.
    if (isLocked) addDiamond(diamonds);
    return true;
}

// ---- progress and isle gate

long long StructUserData::getBestScoreByLevel(const std::string& level) {
    if (level == "curLevel") return curLevel;
    char* end = nullptr;
    long long n = std::strtoll(level.c_str(), &end, 10);
    // The text has to be a whole number inside the list. "12a" stops the parse early and gives 0,
    // as does a number too large for the type, which strtoll limits to its maximum.
    if (level.empty() || !end || *end != '\0' || n < 1 || n > levelInfo.getObjCounts()) return 0;
    LevelEntry entry = levelInfo.getAtFromFront(static_cast<int>(n)).value_or(LevelEntry());
    info.setScoreByLevel(static_cast<int>(n), entry.score, curLevel);
    return entry.score;
}

int StructUserData::unlockStars(int isle) {
    static const int first[8] = {36, 75, 115, 148, 188, 234, 256, 278};
    if (isle < 1) return first[0];
    if (isle <= 8) return first[isle - 1];
    int stars = first[7];
    // The step shrinks by 2 per isle down to 15: isle 9 needs 278 + 22 = 300, isle 10 needs 320
    // and isle 11 needs 338. Past isle 100 the demand stays the same.
    for (int n = 9; n <= std::min(isle, 100); ++n) stars += std::max(15, 22 - 2 * (n - 9));
    return stars;
}

bool StructUserData::checkStar() const {
    // Levels 1 to 15 give isle 1, and level 16 gives isle 2.
    const int isle = (curLevel - 1) / 15 + 1;
    return getTotalStar() >= unlockStars(isle);
}

// ---- daily sign-in

int StructUserData::checkBonusDaily() const {
    // The answer 2 starts the series over, 1 continues it, and 0 means that today is already
    // taken.
    if (dailyTimeStamp < 0) return 2;
    const double t = _server.getServerTime();
    // A server time before the last sign-in counts as already taken, so time that went back gives
    // no second reward.
    if (t < dailyTimeStamp) return 0;
    const long long today = localDay(t);
    if (today == localDay(dailyTimeStamp)) return 0;
    // Calendar days are compared, not spans of 24 hours: 23:50 and 00:10 twenty minutes later are
    // consecutive days.
    if (today == nextLocalDay(dailyTimeStamp)) return 1;
    return 2;
}

std::pair<int, bool> StructUserData::getCurDay() const {
    switch (checkBonusDaily()) {
        case 0:
            return {dailyReward, true};
        case 1:
            // Days run from 1 to 6 and start over: 5 leads to 6, and 6 back to 1. max turns the 0
            // that follows from -1 into day 1.
            return {dailyReward + 1 >= 7 ? 1 : std::max(1, dailyReward + 1), false};
        default:
            return {1, false};
    }
}

void StructUserData::acceptDailyReward() {
    // The day is read before the stamp is set; afterwards checkBonusDaily would answer 0 and the
    // old day would be stored again.
    dailyReward = getCurDay().first;
    dailyTimeStamp = _server.getServerTime();
    save();
}

// ---- newcomer tasks

void StructUserData::setTaskState(const std::vector<int>& states) {
    // Missing states stay open at 2, surplus ones are ignored, and the others are forced into 0 to
    // 2.
    std::vector<int> kept(TASK_COUNT, 2);
    for (size_t i = 0; i < states.size() && i < kept.size(); ++i) kept[i] = std::clamp(states[i], 0, 2);
    _taskFinished = kept;
}

void StructUserData::setTaskFinished(int task) {
    if (task < 1 || task > static_cast<int>(_taskFinished.size())) return;
    int& state = _taskFinished[static_cast<size_t>(task - 1)];
    // Just an open task moves on, so checkLevelTask can run repeatedly without reopening a
    // finished one.
    if (state == 2) state = 1;
}

void StructUserData::checkLevelTask() {
    const int stars = getTotalStar();
    if (stars >= 15) setTaskFinished(1);
    if (stars >= 30) setTaskFinished(2);
    if (stars >= 45) setTaskFinished(3);
}

bool StructUserData::isGuideTaskFinished() const {
    // A task that is reached but not claimed still counts as unfinished.
    return std::none_of(_taskFinished.begin(), _taskFinished.end(), [](int s) { return s > 0; });
}

bool StructUserData::isTaskGetable() const {
    return getGetableTaskNum() > 0;
}

int StructUserData::getGetableTaskNum() const {
    return static_cast<int>(std::count(_taskFinished.begin(), _taskFinished.end(), 1));
}

// ---- mail queue

void StructUserData::addMail(const std::string& userId, int type) {
    // A user gets at most one queued mail of a type here; a duplicate is dropped without saving.
    for (const MailEntry& mail : _mailArray)
        if (mail.userid == userId && mail.type == type) return;
    _mailArray.push_back({userId, type});
    save();
}

void StructUserData::deleteMail(const std::string& userId, int type) {
    for (auto it = _mailArray.begin(); it != _mailArray.end(); ++it) {
        if (it->userid == userId && it->type == type) {
            _mailArray.erase(it);
            save();
            return;
        }
    }
}

void StructUserData::redomail() {
    // Groups the queue by type and hands on each group that is not empty in one call. The queue is
    // not emptied here; deleteMail takes entries out.
    if (!_mailResender) return;
    std::vector<std::string> giveLife, sendLife, acceptFriend, sendUnlock;
    for (const MailEntry& mail : _mailArray) {
        switch (mail.type) {
            case MAIL_GIVE_LIFE: giveLife.push_back(mail.userid); break;
            case MAIL_SEND_LIFE: sendLife.push_back(mail.userid); break;
            case MAIL_ACCEPT_FRIEND: acceptFriend.push_back(mail.userid); break;
            case MAIL_SEND_UNLOCK:
                // An unlock mail goes out just for a user that findFriend knows; otherwise it is
                // passed over.
                if (playerInfo* friendInfo = _mailResender->findFriend(mail.userid)) {
                    friendInfo->setEnableUnlock(false);
                    sendUnlock.push_back(mail.userid);
                }
                break;
            default: break;
        }
    }
    if (!giveLife.empty()) _mailResender->receiveLife(giveLife);
    if (!sendLife.empty()) _mailResender->dealSendLife(sendLife);
    if (!acceptFriend.empty()) _mailResender->refuseFriend(acceptFriend);
    if (!sendUnlock.empty()) _mailResender->acceptUnlockWithId(sendUnlock);
}

// ---- offers, guides and rating

void StructUserData::acceptNewBiePack() {
    _isNewBiePackAccept = true;
    // The flag is set first, so the callback already finds the pack accepted.
    if (_removeNewBie) _removeNewBie();
    save();
}

void StructUserData::editGuideFinish() {
    _isEditGuideGet = true;
    save();
}

void StructUserData::setCoinPackAtStart(bool shown) {
    if (_coinPackAtStart == shown) return;
    _coinPackAtStart = shown;
    save();
}

void StructUserData::setCoinPackAtEnd(bool shown) {
    if (_coinPackAtEnd == shown) return;
    _coinPackAtEnd = shown;
    save();
}

void StructUserData::claimMakeUp() {
    // Pays once, since the flag is saved together with the diamonds. The amount is added directly,
    // without the refresh that addDiamond brings.
    if (_hasMakeUp) return;
    _hasMakeUp = true;
    diamond += 25;
    save();
}

void StructUserData::Rated() {
    _isRated = true;
    save();
}

void StructUserData::setLastRateTime(long long time) {
    _lastRateTimeStamp = time;
    save();
}

void StructUserData::acceptTurkeyPack() {
    _isTurkeyPackAccept = true;
    if (_removeTurkey) _removeTurkey();
    save();
}

// ---- dump

nlohmann::json StructUserData::getDumpSummary() const {
    nlohmann::json tools = nlohmann::json::array();
    for (int i = 1; i <= tool.getObjCounts(); ++i) tools.push_back(tool.getAtFromFront(i).value_or(0));
    nlohmann::json limits = nlohmann::json::object();
    for (const auto& [code, times] : _limitTool) limits[std::to_string(code)] = times.size();
    auto [day, claimed] = getCurDay();
    return {
        {"name", name},
        {"id", id},
        {"curLevel", curLevel},
        {"heart", heart},
        {"coin", coin},
        {"diamond", diamond},
        {"totalStar", getTotalStar()},
        {"unlimit", {{"on", _isUnlimit}, {"duration", _unlimitDuration}, {"timeStamp", timeStamp}}},
        {"tool", tools},
        {"limitTool", StoredUserRecord::writeLimitTools(_limitTool)},
        {"signIn", {{"day", day}, {"claimed", claimed}, {"state", checkBonusDaily()}}},
        {"tasks", _taskFinished},
        {"isLocked", isLocked},
    };
}

}  // namespace vex
