/*
 * Tracks a seven-day event whose day is worked out from the clock rather than counted by a timer.
 * Most calls that depend on the day go through validTime() first, which moves the record to the
 * current day or week and clears what has expired. Changes are saved through a replaceable port,
 * and the week's total is copied to the owner's fish count whenever it changes.
 */
#include "app/Info/adventureInfo.h"

#include <algorithm>
#include <cmath>

#include "app/Info/playerInfo.h"
#include "app/Struct/StoredValue.h"

namespace vex {
namespace {

const long long kDay = 86400;
const long long kWeek = 604800;
const long long kBig = 1000000000000LL;

}  // namespace

// The ports are held as plain pointers and not owned, so they must outlive this record.
void adventureInfo::setPorts(RecordSaver* saver, RecordServer* server, RecordClock* clock) {
    _saver = saver ? saver : &RecordSaver::plain();
    _server = server ? server : &RecordServer::plain();
    _clock = clock ? clock : &RecordClock::plain();
}

void adventureInfo::initAdventureTime(long long start, long long end) {
    // A repeated announcement of the same week must not wipe progress: with 1000 stored, a start
    // of 1020 is ignored and 1021 opens a new week.
    if (!(_startTime + 20 < start)) return;
    _day = 1;
    _startTime = start;
    _endTime = end;
    _todayNumber = 0;
    _totalNumber = 0;
    _oneDayBonus = 0;
    _totalBonus = 0;
    _oneDayTime = 0;
    _playTime = 0;
    _isShared = false;
    // The offset is taken once per announced week and stored, so later day calculations need no
    // server call.
    _timeDiff = _server->getTimeDiff();
    if (_owner) _owner->setFishNum(0);
}

double adventureInfo::getServerTime() const {
    return static_cast<double>(_clock->nowSeconds()) - _timeDiff;
}

// Chances left from the day before are dropped with the other daily values; the week's totals are
// left to the caller.
void adventureInfo::startDay(int day) {
    _day = day;
    _oneDayTime = 0;
    _playTime = 0;
    _oneDayBonus = 0;
    _todayNumber = 0;
    _isShared = false;
    save();
}

bool adventureInfo::validTime() {
    // -1 in either field means that no week has been opened yet.
    if (_startTime < 0 || _day < 0) return false;
    double now = getServerTime();
    if (now < static_cast<double>(_startTime)) return false;
    // Days count from 1: two and a half days after the start gives floor(2.5) + 1 = 3.
    long long d = static_cast<long long>(std::floor((now - static_cast<double>(_startTime)) / kDay)) + 1;
    if (d == _day) return true;
    // The clock is behind the stored day, so the call fails without touching the record, and a day
    // already passed cannot be played again.
    if (d < _day) return false;
    if (d <= 7) {
        startDay(static_cast<int>(d));
        return true;
    }
    // Whole weeks are skipped at once, keeping the start on its weekly grid: d = 17 gives w = 2,
    // moves the start by two weeks and opens day 17 - 14 = 3.
    long long w = (d - 1) / 7;
    _startTime += kWeek * w;
    _endTime += kWeek * w;
    // The week's totals go before the save, so a quit cannot carry them on.
    _totalNumber = 0;
    _totalBonus = 0;
    if (_owner) _owner->setFishNum(0);
    startDay(static_cast<int>(d - 7 * w));
    return true;
}

int adventureInfo::getPlayTime() {
    if (!validTime()) return 0;
    if (_playTime < 0) {
        _playTime = 0;
        save();
    }
    return _playTime;
}

void adventureInfo::addPlayTime(int n) {
    _playTime += n;
    save();
}

int adventureInfo::getOneDayPlay() {
    if (!validTime()) return 0;
    return _oneDayTime;
}

void adventureInfo::addOneDayTime() {
    ++_oneDayTime;
    // The test for equality grants the two extra chances once a day, on the third play; startDay()
    // sets the count back to 0.
    if (_oneDayTime == 3) addPlayTime(2);
    save();
}

// Adds the run to the week's total but keeps only the best run for the day: runs of 30 and then 20
// give 50 and 30.
void adventureInfo::addCollect(long long n) {
    if (!validTime()) return;
    _totalNumber += n;
    _todayNumber = std::max(_todayNumber, n);
    if (_owner) _owner->setFishNum(_totalNumber);
    save();
}

// Uses the raw device clock, without the stored offset that validTime() applies; the result is
// negative once the end has passed.
long long adventureInfo::getDiffTime() const {
    return _endTime - _clock->nowSeconds();
}

// Unlike addOneDayTime(), this grants no chances and does not save the new count.
bool adventureInfo::incOneDayPlay() {
    if (!validTime()) return false;
    ++_oneDayTime;
    return true;
}

void adventureInfo::addSharePlayTime() {
    if (_isShared) return;
    // Set before addPlayTime(), whose save must already contain the flag, or a reload could grant
    // the chance again.
    _isShared = true;
    addPlayTime(1);
}

// Each key is checked separately, so one bad value does not discard the others.
void adventureInfo::initWithInfo(const nlohmann::json& stored) {
    if (!stored.is_object()) return;
    if (auto v = storedInteger(storedValue(stored, "_day"), -1, 7)) _day = static_cast<int>(*v);
    if (auto v = storedInteger(storedValue(stored, "_startTime"), -1, kBig)) _startTime = *v;
    if (auto v = storedInteger(storedValue(stored, "_endTime"), -1, kBig)) _endTime = *v;
    if (auto v = storedInteger(storedValue(stored, "_oneDayTime"), 0, 1000000)) _oneDayTime = static_cast<int>(*v);
    if (auto v = storedInteger(storedValue(stored, "_oneDayBonus"), 0, 1000000)) _oneDayBonus = static_cast<int>(*v);
    if (auto v = storedInteger(storedValue(stored, "_totalBonus"), 0, 1000000)) _totalBonus = static_cast<int>(*v);
    if (auto v = storedInteger(storedValue(stored, "_todayNumber"), 0, kBig)) _todayNumber = *v;
    if (auto v = storedInteger(storedValue(stored, "_totalNumber"), 0, kBig)) _totalNumber = *v;
    // A negative count of chances is repaired by getPlayTime.
    if (auto v = storedInteger(storedValue(stored, "_playTime"), -1000000, 1000000)) _playTime = static_cast<int>(*v);
    if (auto v = storedTrue(storedValue(stored, "_isShared"))) _isShared = *v;
    if (auto v = storedNumber(storedValue(stored, "_timeDiff")); v && *v > -kBig && *v < kBig) _timeDiff = *v;
    // The owner's fish count is derived from the total, so it is set again after loading.
    if (_owner) _owner->setFishNum(_totalNumber);
}

nlohmann::json adventureInfo::getData() const {
    return {{"_day", _day},
            {"_startTime", _startTime},
            {"_endTime", _endTime},
            {"_oneDayTime", _oneDayTime},
            {"_oneDayBonus", _oneDayBonus},
            {"_totalBonus", _totalBonus},
            {"_totalNumber", _totalNumber},
            {"_todayNumber", _todayNumber},
            {"_playTime", _playTime},
            {"_isShared", _isShared},
            {"_timeDiff", _timeDiff}};
}

void adventureInfo::save() {
    _saver->saveData();
}

}  // namespace vex
