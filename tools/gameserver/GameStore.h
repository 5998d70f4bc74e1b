#pragma once
// The server's records in SQLite: players and their profiles, friendships,
// friend applications, the flags between two players (energy asked and
// sent, isle help asked and sent), score tables, the week's fish and level
// statistics, and the game's error reports. Every statement is prepared with
// bound values. Not thread-safe: the server calls it under one lock. Another
// process on the same file is waited for up to BUSY_TIMEOUT_MS.
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace vex {

class GameStore {
public:
    struct Player {
        std::string userid;
        std::string name;
        std::string icon;  // a number 1 to 10 or an image path, as text
        long long level = 1;
        long long star = -1;
    };
    struct Statistics {
        std::string levelid, percent, isSuccess, moves, targets, version, designmoves;
    };
    struct ErrorReport {
        std::string game, channel, version, error;
    };

    static constexpr int BUSY_TIMEOUT_MS = 10000;

    // Flags from one player to another.
    static constexpr const char* SEND_LIFE = "sendlife";
    static constexpr const char* ASK_LIFE = "asklife";
    static constexpr const char* ASK_UNLOCK = "askunlock";
    static constexpr const char* SEND_UNLOCK = "sendunlock";

    // ":memory:" for a store that lives with the object.
    explicit GameStore(const std::string& path);
    ~GameStore();
    GameStore(const GameStore&) = delete;
    GameStore& operator=(const GameStore&) = delete;

    bool ok() const { return _db != nullptr; }
    const std::string& error() const { return _error; }

    // One write transaction; it waits while another connection writes.
    void begin();
    void commit();
    // Undoes everything since begin(); nothing when no transaction is open.
    void rollback();

    bool exists(const std::string& userid);
    // Makes a player with a plain profile when the id is new.
    void touchPlayer(const std::string& userid);
    void saveProfile(const Player& player, const std::string& facebookid);
    std::optional<Player> player(const std::string& userid);

    std::vector<Player> friendsOf(const std::string& userid);
    int friendCount(const std::string& userid);
    bool areFriends(const std::string& a, const std::string& b);
    void addFriends(const std::string& a, const std::string& b);
    // Also drops every flag between the two.
    void removeFriends(const std::string& a, const std::string& b);

    void addApply(const std::string& from, const std::string& to);
    bool hasApply(const std::string& from, const std::string& to);
    void removeApply(const std::string& from, const std::string& to);
    // The players who applied to userid, oldest first.
    std::vector<Player> appliesTo(const std::string& userid);
    // Players who are not userid, not friends and not in an application with it.
    std::vector<Player> strangersFor(const std::string& userid, int limit);

    void setFlag(const char* kind, const std::string& from, const std::string& to);
    void clearFlag(const char* kind, const std::string& from, const std::string& to);
    bool hasFlag(const char* kind, const std::string& from, const std::string& to);

    std::optional<std::string> scoreTable(const std::string& userid);
    void setScoreTable(const std::string& userid, const std::string& json);

    long long fish(const std::string& userid, long long week);
    void addFish(const std::string& userid, long long week, long long fish);

    void addStatistics(const Statistics& row);
    int statisticsCount();

    void addErrorReport(const ErrorReport& report);
    std::vector<ErrorReport> errorReports();

    // Players made by --players.
    int generatedCount();
    bool isGenerated(const std::string& userid);
    void addGenerated(const Player& player, const std::string& scoreTable);

private:
    class Statement;
    void exec(const char* sql);
    std::vector<Player> players(Statement& statement);

    sqlite3* _db = nullptr;
    std::string _error;
};

}  // namespace vex
