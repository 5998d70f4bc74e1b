/*
 * Keeps players, friendships, applications, flags, score tables, weekly fish counts and reports in
 * one SQLite database. Each query builds a short-lived Statement, binds its values in the order of
 * the question marks, steps it and lets the destructor finalize it. A failed prepare or step
 * throws std::runtime_error; only the constructor catches it, leaving the text in _error and _db
 * null. Methods that run several statements open no transaction of their own, so a caller that
 * needs them to succeed or fail together wraps them in begin() and commit(), with rollback() on
 * failure.
 */
#include "GameStore.h"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

namespace vex {

// One prepared statement; values are bound by position, never written into the text.
class GameStore::Statement {
public:
    // On failure SQLite leaves _stmt null, so throwing here leaks nothing even though the
    // destructor will not run.
    Statement(sqlite3* db, const char* sql) : _db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("sql: ") + sqlite3_errmsg(db));
    }
    // Finalizing also ends a query that was left early, as in exists(), which stops at its first
    // row; until then the read would stay open.
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLite numbers parameters from 1, hence the increment before use; both overloads share the
    // counter, so chained calls must follow the order of the question marks. SQLITE_TRANSIENT
    // makes SQLite copy the text, which lets setFlag() pass a temporary string that is gone before
    // step().
    Statement& bind(const std::string& text) {
        sqlite3_bind_text(_stmt, ++_index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& bind(long long value) {
        sqlite3_bind_int64(_stmt, ++_index, value);
        return *this;
    }
    // true while a row is there.
    bool step() {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        // A lock still held by another connection when the busy timeout runs out also ends here.
        throw std::runtime_error(std::string("sql: ") + sqlite3_errmsg(_db));
    }
    void run() {
        while (step()) {
        }
    }
    std::string text(int column) const {
        // The text is fetched before its byte count, so the count belongs to the UTF-8 form. An
        // SQL NULL comes back as a null pointer and turns into an empty string.
        const unsigned char* p = sqlite3_column_text(_stmt, column);
        return p ? std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_column_bytes(_stmt, column)))
                 : std::string();
    }
    long long integer(int column) const { return sqlite3_column_int64(_stmt, column); }

private:
    sqlite3* _db;
    sqlite3_stmt* _stmt = nullptr;
    int _index = 0;
};

GameStore::GameStore(const std::string& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed; the message is copied first because closing frees it.
        _error = _db ? sqlite3_errmsg(_db) : "cannot open the database";
        sqlite3_close(_db);
        _db = nullptr;
        return;
    }
    // Set before the first statement, so that the journal change and table creation below also
    // wait for a busy database.
    sqlite3_busy_timeout(_db, BUSY_TIMEOUT_MS);
    try {
        exec("PRAGMA journal_mode=WAL");
        // An existing table is left as it is, so adding a column to one of these texts does not
        // change a database that already has that table.
        exec("CREATE TABLE IF NOT EXISTS players (userid TEXT PRIMARY KEY, name TEXT NOT NULL, icon TEXT NOT NULL,"
             " level INTEGER NOT NULL, star INTEGER NOT NULL, facebookid TEXT NOT NULL DEFAULT '',"
             " generated INTEGER NOT NULL DEFAULT 0)");
        // A friendship is two rows, (a, b) and (b, a), so one side's friends are found by column a
        // alone.
        exec("CREATE TABLE IF NOT EXISTS friends (a TEXT NOT NULL, b TEXT NOT NULL, since INTEGER NOT NULL,"
             " PRIMARY KEY (a, b))");
        exec("CREATE TABLE IF NOT EXISTS applies (from_id TEXT NOT NULL, to_id TEXT NOT NULL, PRIMARY KEY (from_id, to_id))");
        exec("CREATE TABLE IF NOT EXISTS flags (kind TEXT NOT NULL, from_id TEXT NOT NULL, to_id TEXT NOT NULL,"
             " PRIMARY KEY (kind, from_id, to_id))");
        exec("CREATE TABLE IF NOT EXISTS scores (userid TEXT PRIMARY KEY, tbl TEXT NOT NULL)");
        exec("CREATE TABLE IF NOT EXISTS fish (userid TEXT NOT NULL, week INTEGER NOT NULL, fish INTEGER NOT NULL,"
             " PRIMARY KEY (userid, week))");
        exec("CREATE TABLE IF NOT EXISTS statistics (id INTEGER PRIMARY KEY AUTOINCREMENT, levelid TEXT, percent TEXT,"
             " issuccess TEXT, moves TEXT, targets TEXT, version TEXT, designmoves TEXT)");
        exec("CREATE TABLE IF NOT EXISTS errors (id INTEGER PRIMARY KEY AUTOINCREMENT, game TEXT, channel TEXT,"
             " version TEXT, error TEXT)");
    } catch (const std::exception& e) {
        // The Statement that threw is already unwound here, so no open statement keeps the handle
        // from closing.
        _error = e.what();
        sqlite3_close(_db);
        _db = nullptr;
    }
}

// Closing a null handle does nothing, which covers a store that failed to open.
GameStore::~GameStore() { sqlite3_close(_db); }

void GameStore::exec(const char* sql) { Statement(_db, sql).run(); }

// IMMEDIATE takes the write lock at once, so a transaction that reads first cannot lose the lock
// to another writer before its own first write.
void GameStore::begin() { exec("BEGIN IMMEDIATE"); }

void GameStore::commit() { exec("COMMIT"); }

// SQLite may already have ended the transaction itself after some errors, and autocommit is then
// on again. The result of ROLLBACK is ignored, so this does not throw during error handling.
void GameStore::rollback() {
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Reads columns by position: the query must select userid, name, icon, level and star in that
// order.
std::vector<GameStore::Player> GameStore::players(Statement& s) {
    std::vector<Player> out;
    while (s.step()) out.push_back({s.text(0), s.text(1), s.text(2), s.integer(3), s.integer(4)});
    return out;
}

bool GameStore::exists(const std::string& userid) {
    Statement s(_db, "SELECT 1 FROM players WHERE userid = ?");
    s.bind(userid);
    return s.step();
}

void GameStore::touchPlayer(const std::string& userid) {
    Statement s(_db, "INSERT OR IGNORE INTO players (userid, name, icon, level, star) VALUES (?, 'Player', '1', 1, -1)");
    s.bind(userid).run();
}

// An upsert keeps the row's generated mark and its rowid, which friendsOf() and strangersFor() use
// for ordering; replacing the row would lose both.
void GameStore::saveProfile(const Player& p, const std::string& facebookid) {
    Statement s(_db,
                "INSERT INTO players (userid, name, icon, level, star, facebookid) VALUES (?, ?, ?, ?, ?, ?)"
                " ON CONFLICT(userid) DO UPDATE SET name = excluded.name, icon = excluded.icon,"
                " level = excluded.level, star = excluded.star, facebookid = excluded.facebookid");
    s.bind(p.userid).bind(p.name).bind(p.icon).bind(p.level).bind(p.star).bind(facebookid).run();
}

std::optional<GameStore::Player> GameStore::player(const std::string& userid) {
    Statement s(_db, "SELECT userid, name, icon, level, star FROM players WHERE userid = ?");
    s.bind(userid);
    auto found = players(s);
    if (found.empty()) return std::nullopt;
    return found.front();
}

// The join drops a friend who has no players row, while friendCount() still counts them.
std::vector<GameStore::Player> GameStore::friendsOf(const std::string& userid) {
    Statement s(_db,
                "SELECT p.userid, p.name, p.icon, p.level, p.star FROM friends f JOIN players p ON p.userid = f.b"
                " WHERE f.a = ? ORDER BY f.since, p.rowid");
    s.bind(userid);
    return players(s);
}

int GameStore::friendCount(const std::string& userid) {
    Statement s(_db, "SELECT COUNT(*) FROM friends WHERE a = ?");
    s.bind(userid);
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

// One direction is enough, because addFriends() and removeFriends() handle both rows.
bool GameStore::areFriends(const std::string& a, const std::string& b) {
    Statement s(_db, "SELECT 1 FROM friends WHERE a = ? AND b = ?");
    s.bind(a).bind(b);
    return s.step();
}

// The since value is the number of rows at insertion, not a time: in an empty table the first pair
// gets 0 and 1, the next 2 and 3. An existing friendship keeps its values.
void GameStore::addFriends(const std::string& a, const std::string& b) {
    Statement s(_db, "INSERT OR IGNORE INTO friends (a, b, since) VALUES (?, ?, (SELECT COUNT(*) FROM friends))");
    s.bind(a).bind(b).run();
    Statement t(_db, "INSERT OR IGNORE INTO friends (a, b, since) VALUES (?, ?, (SELECT COUNT(*) FROM friends))");
    t.bind(b).bind(a).run();
    // Either side may have applied, so both directions are cleared; otherwise appliesTo() would go
    // on listing someone who is already a friend.
    removeApply(a, b);
    removeApply(b, a);
}

void GameStore::removeFriends(const std::string& a, const std::string& b) {
    Statement s(_db, "DELETE FROM friends WHERE (a = ? AND b = ?) OR (a = ? AND b = ?)");
    s.bind(a).bind(b).bind(b).bind(a).run();
    // Flags of every kind go in both directions, so a friendship made again later starts without
    // old ones.
    Statement t(_db, "DELETE FROM flags WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)");
    t.bind(a).bind(b).bind(b).bind(a).run();
}

// A repeated application is ignored and keeps its place in the order of appliesTo().
void GameStore::addApply(const std::string& from, const std::string& to) {
    Statement s(_db, "INSERT OR IGNORE INTO applies (from_id, to_id) VALUES (?, ?)");
    s.bind(from).bind(to).run();
}

bool GameStore::hasApply(const std::string& from, const std::string& to) {
    Statement s(_db, "SELECT 1 FROM applies WHERE from_id = ? AND to_id = ?");
    s.bind(from).bind(to);
    return s.step();
}

void GameStore::removeApply(const std::string& from, const std::string& to) {
    Statement s(_db, "DELETE FROM applies WHERE from_id = ? AND to_id = ?");
    s.bind(from).bind(to).run();
}

std::vector<GameStore::Player> GameStore::appliesTo(const std::string& userid) {
    Statement s(_db,
                "SELECT p.userid, p.name, p.icon, p.level, p.star FROM applies a JOIN players p ON p.userid = a.from_id"
                " WHERE a.to_id = ? ORDER BY a.rowid");
    s.bind(userid);
    return players(s);
}

// Leaves out the player, their friends and anyone with a pending application in either direction.
// With players p1 to p4, where p2 is a friend of p1 and p3 has applied to p1, p1 is offered only
// p4. The same id fills four parameters, and the limit comes last.
std::vector<GameStore::Player> GameStore::strangersFor(const std::string& userid, int limit) {
    Statement s(_db,
                "SELECT userid, name, icon, level, star FROM players p WHERE p.userid <> ?"
                " AND NOT EXISTS (SELECT 1 FROM friends f WHERE f.a = ? AND f.b = p.userid)"
                " AND NOT EXISTS (SELECT 1 FROM applies a WHERE (a.from_id = ? AND a.to_id = p.userid)"
                "                 OR (a.from_id = p.userid AND a.to_id = ?))"
                " ORDER BY p.rowid LIMIT ?");
    s.bind(userid).bind(userid).bind(userid).bind(userid).bind(static_cast<long long>(limit));
    return players(s);
}

// Flags have a direction: one from a to b says nothing about b to a. Setting one twice leaves a
// single row.
void GameStore::setFlag(const char* kind, const std::string& from, const std::string& to) {
    Statement s(_db, "INSERT OR IGNORE INTO flags (kind, from_id, to_id) VALUES (?, ?, ?)");
    s.bind(std::string(kind)).bind(from).bind(to).run();
}

void GameStore::clearFlag(const char* kind, const std::string& from, const std::string& to) {
    Statement s(_db, "DELETE FROM flags WHERE kind = ? AND from_id = ? AND to_id = ?");
    s.bind(std::string(kind)).bind(from).bind(to).run();
}

bool GameStore::hasFlag(const char* kind, const std::string& from, const std::string& to) {
    Statement s(_db, "SELECT 1 FROM flags WHERE kind = ? AND from_id = ? AND to_id = ?");
    s.bind(std::string(kind)).bind(from).bind(to);
    return s.step();
}

// No value means that no table was ever stored, which differs from a stored empty text.
std::optional<std::string> GameStore::scoreTable(const std::string& userid) {
    Statement s(_db, "SELECT tbl FROM scores WHERE userid = ?");
    s.bind(userid);
    if (!s.step()) return std::nullopt;
    return s.text(0);
}

void GameStore::setScoreTable(const std::string& userid, const std::string& json) {
    Statement s(_db, "INSERT INTO scores (userid, tbl) VALUES (?, ?) ON CONFLICT(userid) DO UPDATE SET tbl = excluded.tbl");
    s.bind(userid).bind(json).run();
}

// A week without a row and a stored zero both give 0. The week must equal the value passed to
// addFish() exactly.
long long GameStore::fish(const std::string& userid, long long week) {
    Statement s(_db, "SELECT fish FROM fish WHERE userid = ? AND week = ?");
    s.bind(userid).bind(week);
    return s.step() ? s.integer(0) : 0;
}

// Adds to the week's total: 5 and then 3 for the same week gives 8, while another week starts its
// own row.
void GameStore::addFish(const std::string& userid, long long week, long long count) {
    Statement s(_db,
                "INSERT INTO fish (userid, week, fish) VALUES (?, ?, ?)"
                " ON CONFLICT(userid, week) DO UPDATE SET fish = fish + excluded.fish");
    s.bind(userid).bind(week).bind(count).run();
}

void GameStore::addStatistics(const Statistics& r) {
    Statement s(_db,
                "INSERT INTO statistics (levelid, percent, issuccess, moves, targets, version, designmoves)"
                " VALUES (?, ?, ?, ?, ?, ?, ?)");
    s.bind(r.levelid).bind(r.percent).bind(r.isSuccess).bind(r.moves).bind(r.targets).bind(r.version).bind(r.designmoves).run();
}

int GameStore::statisticsCount() {
    Statement s(_db, "SELECT COUNT(*) FROM statistics");
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

void GameStore::addErrorReport(const ErrorReport& r) {
    Statement s(_db, "INSERT INTO errors (game, channel, version, error) VALUES (?, ?, ?, ?)");
    s.bind(r.game).bind(r.channel).bind(r.version).bind(r.error).run();
}

// Ids grow with each insertion, so the oldest report comes first.
std::vector<GameStore::ErrorReport> GameStore::errorReports() {
    Statement s(_db, "SELECT game, channel, version, error FROM errors ORDER BY id");
    std::vector<ErrorReport> out;
    while (s.step()) out.push_back({s.text(0), s.text(1), s.text(2), s.text(3)});
    return out;
}

int GameStore::generatedCount() {
    Statement s(_db, "SELECT COUNT(*) FROM players WHERE generated = 1");
    return s.step() ? static_cast<int>(s.integer(0)) : 0;
}

// False for an unknown id as well as for a player who was not generated.
bool GameStore::isGenerated(const std::string& userid) {
    Statement s(_db, "SELECT 1 FROM players WHERE userid = ? AND generated = 1");
    s.bind(userid);
    return s.step();
}

// A userid already present keeps its players row, including its generated mark, but its score
// table is replaced either way.
void GameStore::addGenerated(const Player& p, const std::string& table) {
    Statement s(_db,
                "INSERT OR IGNORE INTO players (userid, name, icon, level, star, generated) VALUES (?, ?, ?, ?, ?, 1)");
    s.bind(p.userid).bind(p.name).bind(p.icon).bind(p.level).bind(p.star).run();
    setScoreTable(p.userid, table);
}

}  // namespace vex
