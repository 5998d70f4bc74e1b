#pragma once
// The player's weekly fish tournament record: the week the server announced,
// the day of the week, the plays and chances of the day, the day's best run,
// the week's fish total and the reward steps claimed.
#include <nlohmann/json.hpp>

#include "app/Struct/RecordClock.h"
#include "app/Struct/RecordSaver.h"
#include "app/Struct/RecordServer.h"

namespace vex {

class playerInfo;

class adventureInfo {
public:
    adventureInfo() = default;

    // The own record, which shows the week's fish count.
    void setOwner(playerInfo* owner) { _owner = owner; }
    // The player record's ports; null keeps the plain one.
    void setPorts(RecordSaver* saver, RecordServer* server, RecordClock* clock);

    // Opens a new week when the start is more than 20 s after the stored one.
    void initAdventureTime(long long start, long long end);
    // Whether the week runs; moves the day and the week on.
    bool validTime();
    // The device clock minus the offset stored when the week began.
    double getServerTime() const;

    int getCurDay() const { return _day; }
    long long getTotalNum() const { return _totalNumber; }
    long long getTodayNum() const { return _todayNumber; }
    int getTodayState() const { return _oneDayBonus; }
    int getTotalState() const { return _totalBonus; }
    void acceptToday() { ++_oneDayBonus; }
    void acceptTotal() { ++_totalBonus; }

    int getPlayTime();
    void addPlayTime(int n);
    int getOneDayPlay();
    void addOneDayTime();
    void addCollect(long long n);
    // Seconds to the week's end on the device clock.
    long long getDiffTime() const;

    bool incOneDayPlay();
    void addSharePlayTime();
    bool hasShared() const { return _isShared; }

    // Stored form; a key of the wrong type or out of range keeps the fresh value.
    void initWithInfo(const nlohmann::json& stored);
    nlohmann::json getData() const;

    // Read directly by the main frame.
    long long _startTime = -1;

private:
    void startDay(int day);
    void save();

    int _day = -1;
    long long _endTime = -1;
    int _oneDayTime = 0;
    int _oneDayBonus = 0;
    int _totalBonus = 0;
    long long _todayNumber = 0;
    long long _totalNumber = 0;
    int _playTime = 0;
    bool _isShared = false;
    double _timeDiff = -1;
    playerInfo* _owner = nullptr;
    RecordSaver* _saver = &RecordSaver::plain();
    RecordServer* _server = &RecordServer::plain();
    RecordClock* _clock = &RecordClock::plain();
};

}  // namespace vex
