/*
 * Answers a game's service scripts over HTTP on the loopback address, with a GameStore behind
 * them. The route set up in start reads the body and passes it to answer, which applies a
 * configured fault, logs the request and otherwise calls handle. That looks the script up in a
 * table and runs its handler inside one store transaction. Handlers draw checked fields from a
 * Context, and a BadRequest thrown on the way becomes the error reply. Handlers run under _lock,
 * which covers the store and the clock; _logLock covers the fault rules and the request log.
 */
#include "GameServer.h"

#include <httplib.h>
#include <openssl/evp.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "FormBody.h"
#include "GuardedHttpServer.h"
#include "ResourceHandler.h"
#include "Utf8Text.h"
#include "engine/core/base/JsonReader.h"

namespace vex {

using nlohmann::json;

namespace {

// Counted in bytes, so an id in a non-Latin script reaches the limit with fewer characters.
constexpr std::size_t MAX_ID_LENGTH = 128;
constexpr std::size_t MAX_IDS = 500;
constexpr std::size_t MAX_TEXT = 64 * 1024;  // a full score table is a few KiB
constexpr long long MAX_LEVEL = 10000;
constexpr long long MAX_SCORE = 1000000000000LL;
constexpr long long WEEK = 7 * 86400;
constexpr std::size_t MAX_LOGGED = 10000;  // requests kept for requests()

// Thrown by Context and the handlers to end a request with a 4xx status. It does not derive from
// std::exception, so handle needs a catch of its own for it.
struct BadRequest {
    int status;
    std::string why;
};

GameServer::Reply okReply() { return {200, "OK", "text/plain"}; }
// Texts from an older store may hold bytes that are no UTF-8; they are answered repaired.
GameServer::Reply jsonReply(const json& value) {
    // By default dump throws on bytes that are not UTF-8; the replace handler writes the
    // replacement character instead.
    return {200, value.dump(-1, ' ', false, json::error_handler_t::replace), "application/json"};
}

// Accepts digits with an optional leading minus and nothing else, so "+5", " 5" and "-" give no
// value. Twenty characters are enough for the longest signed 64-bit number with its sign; a longer
// value that still fits the length makes stoll throw, which also ends as no value.
std::optional<long long> wholeNumber(const std::string& text, long long lo, long long hi) {
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    try {
        long long v = std::stoll(text);
        if (v < lo || v > hi) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

// A score value: a whole number or a text holding one, 0 or more.
std::optional<long long> scoreValue(const json& v) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        // An unsigned number beyond the signed range turns negative in this conversion and is
        // refused by the next test.
        long long n = v.get<long long>();
        if (n < 0 || n > MAX_SCORE) return std::nullopt;
        return n;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        // The limit is far below 2^53 and thus exact as a double. A fraction is cut off: 12.9
        // counts as 12.
        if (!(d >= 0 && d <= static_cast<double>(MAX_SCORE))) return std::nullopt;
        return static_cast<long long>(d);
    }
    if (v.is_string()) return wholeNumber(v.get<std::string>(), 0, MAX_SCORE);
    return std::nullopt;
}

// Looks at bytes as unsigned, because with a signed char the bytes of a multi-byte UTF-8 character
// would be negative and be taken for control characters.
bool validId(const std::string& id) {
    if (id.empty() || id.size() > MAX_ID_LENGTH || !Utf8Text::valid(id)) return false;
    for (unsigned char c : id)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// An icon that reads as a whole number up to 1000000 is sent as a JSON number, any other as text:
// "3" becomes 3, "cat" stays "cat".
json entry(const GameStore::Player& p) {
    json icon;
    if (auto n = wholeNumber(p.icon, 0, 1000000)) icon = *n;
    else icon = p.icon;
    return {{"name", p.name}, {"icon", icon}, {"userid", p.userid}, {"level", p.level}, {"star", p.star}};
}

json entries(const std::vector<GameStore::Player>& players) {
    json out = json::array();
    for (const auto& p : players) out.push_back(entry(p));
    return out;
}

// Changes ASCII letters only, whatever the locale. It lets a digest sent in upper-case hex match
// the lower-case one from verifyString.
std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// addGeneratedPlayers picks from this list with a fixed divisor of 16, which must follow the
// number of names here.
const char* GENERATED_NAMES[] = {"Mira", "Tobin", "Essa", "Rowan", "Kalli", "Dario", "Fenna", "Juno",
                                 "Orrin", "Pella", "Sora", "Brin", "Tilda", "Lasse", "Nadia", "Ivo"};

}  // namespace

// The decoded fields of one request.
struct GameServer::Context {
    std::map<std::string, std::string> fields;

    // Null tells an absent field from one sent empty. The pointer leads into the map and holds as
    // long as the Context does.
    const std::string* find(const std::string& key) const {
        auto it = fields.find(key);
        return it == fields.end() ? nullptr : &it->second;
    }
    // The field must be present but may be empty; handlers with optional fields ask find first.
    std::string text(const std::string& key) const {
        const std::string* v = find(key);
        if (!v) throw BadRequest{400, "missing " + key};
        if (v->size() > MAX_TEXT) throw BadRequest{400, "too long: " + key};
        return *v;
    }
    std::string id(const std::string& key) const {
        std::string v = text(key);
        if (!validId(v)) throw BadRequest{400, "bad " + key};
        return v;
    }
    // A JSON array of ids (texts or whole numbers), without repeats, in order.
    std::vector<std::string> ids(const std::string& key) const {
        const std::string* v = find(key);
        if (!v) throw BadRequest{400, "missing " + key};
        json list = JsonReader::parse(*v);
        // The limit applies to the list as sent, before repeats are dropped.
        if (!list.is_array() || list.size() > MAX_IDS) throw BadRequest{400, "bad " + key};
        std::vector<std::string> out;
        std::set<std::string> seen;
        for (const json& item : list) {
            std::string one;
            // A whole number becomes its plain digits, so [42, "42"] yields the single id "42".
            if (item.is_string()) one = item.get<std::string>();
            else if (item.is_number_integer() || item.is_number_unsigned()) one = item.dump();
            else throw BadRequest{400, "bad " + key};
            if (!validId(one)) throw BadRequest{400, "bad " + key};
            if (seen.insert(one).second) out.push_back(one);
        }
        return out;
    }
};

// The store's path comes from _options, not from the parameter, which has been moved from by then.
GameServer::GameServer(ServerOptions options)
    : _options(std::move(options)),
      _store(std::make_unique<GameStore>(_options.dbPath.empty() ? ServerOptions::defaultDbPath() : _options.dbPath)) {
    // Maps the last part of the request path to its handler. Names match exactly, and handle
    // answers any other with 404.
    _handlers = {
        {"p.php", &GameServer::time},
        {"loadfriend2.php", &GameServer::loadFriends},
        {"loadapply.php", &GameServer::loadApply},
        {"loadstranger.php", &GameServer::loadStranger},
        {"applyfriend.php", &GameServer::applyFriend},
        {"agreefriend.php", &GameServer::agreeFriend},
        {"agreefriend2.php", &GameServer::agreeFriend2},
        {"refusefriend2.php", &GameServer::refuseFriend},
        {"delfriend.php", &GameServer::delFriend},
        {"saveprofile.php", &GameServer::saveProfile},
        {"asklife.php", &GameServer::askLife},
        {"sendlife.php", &GameServer::sendLife},
        {"receivelife.php", &GameServer::receiveLife},
        {"askunlock.php", &GameServer::askUnlock},
        {"sendunlock.php", &GameServer::sendUnlock},
        {"receiveunlock.php", &GameServer::receiveUnlock},
        {"loadscore.php", &GameServer::loadScore},
        {"savescore.php", &GameServer::saveScore},
        {"glimscore.php", &GameServer::saveFishScore},
        {"glimrank.php", &GameServer::fishRank},
        {"statistics.php", &GameServer::statistics},
        {"saverror.php", &GameServer::saveError},
    };
    for (const auto& [script, rule] : _options.faults) _faults[script] = rule;
    // The made-up players are added in one transaction. If that fails, the new ones are all taken
    // back and construction goes on.
    if (_store->ok()) {
        try {
            _store->begin();
            addGeneratedPlayers(_options.players);
            _store->commit();
        } catch (const std::exception&) {
            _store->rollback();
        }
    }
}

// The serving thread uses this object and must be joined before the members go; destroying a
// thread that is still joinable would end the program.
GameServer::~GameServer() { stop(); }

bool GameServer::ok() const { return _store->ok(); }
std::string GameServer::error() const { return _store->error(); }

// Takes no lock itself: the handlers that call it already hold _lock, and a std::mutex must not be
// locked twice by one thread. A clock set through setClock replaces the system time.
long long GameServer::now() const {
    if (_clock) return _clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void GameServer::setClock(std::function<long long()> clock) {
    std::lock_guard<std::mutex> guard(_lock);
    _clock = std::move(clock);
}

// The lock is held for the whole call, so fn must not call back into setClock, withStore or
// handle, which take it as well.
void GameServer::withStore(const std::function<void(GameStore&)>& fn) {
    std::lock_guard<std::mutex> guard(_lock);
    fn(*_store);
}

// Gives the Monday 00:00 UTC at or before t, in seconds. For t = 1000000 the day is 11, the
// weekday (11 + 3) % 7 = 0, and the result 11 * 86400 = 950400. For t = 0 the weekday is 3 and the
// result -259200.
long long GameServer::weekStart(long long t) {
    // Integer division cuts towards zero, so times before 1970 are rounded down by hand: t = -1
    // gives day -1, not 0.
    long long days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
    long long weekday = ((days + 3) % 7 + 7) % 7;  // 0 on a Monday; day 0 was a Thursday
    return (days - weekday) * 86400;
}

// The MD5 of "value#game#userid#key" as 32 lower-case hex digits. The order of the parts and the
// "#" between them are what a sender has to reproduce; the value goes in as the text received, not
// as a parsed number.
std::string GameServer::verifyString(const std::string& value, const std::string& game, const std::string& userid,
                                     const std::string& key) {
    const std::string text = value + "#" + game + "#" + userid + "#" + key;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

void GameServer::addGeneratedPlayers(int count) {
    int have = _store->generatedCount();
    // Numbering goes on after the players already stored, so a later start with a higher count
    // adds only the missing ones, and a lower count adds and removes none.
    for (int n = have + 1; n <= count; ++n) {
        // Seeding with the player's number makes each player independent of how many are created
        // in one go. The draws follow a fixed order, so a new one put between them would change
        // the values after it.
        std::mt19937 random(static_cast<unsigned>(n));
        auto draw = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
        GameStore::Player p;
        char id[32];
        std::snprintf(id, sizeof id, "npc-%04d", n);
        p.userid = id;
        // Number 1 is "Mira1" and number 17 starts the list again as "Mira17".
        p.name = std::string(GENERATED_NAMES[(n - 1) % 16]) + std::to_string(n);
        p.icon = std::to_string(draw(1, 10));
        p.level = draw(2, 60);
        json table = json::object();
        long long stars = 0;
        // Levels below the current one count as played. At level 5, levels 1 to 4 get scores from
        // 1000 to 30000 in steps of 100, the stars add up to between 4 and 12, and curLevel is 5.
        for (int level = 1; level < p.level; ++level) {
            table[std::to_string(level)] = draw(10, 300) * 100;
            stars += draw(1, 3);
        }
        table["curLevel"] = p.level;
        p.star = stars;
        _store->addGenerated(p, table.dump());
    }
}

// Makes sure the player exists. The welcome below is for a player seen for the first time; for a
// known one the function returns at once, so deleted friends are not added again by later
// requests.
void GameServer::touch(const std::string& me) {
    if (_store->exists(me)) return;
    _store->touchPlayer(me);
    if (_options.welcome <= 0 || _store->isGenerated(me)) return;
    // Made-up friends that give, ask for a life and ask for isle help in
    // turn, then made-up applicants.
    static const char* const flags[] = {GameStore::SEND_LIFE, GameStore::ASK_LIFE, GameStore::ASK_UNLOCK};
    const int made = _store->generatedCount();
    char id[32];
    // With welcome = 3 and enough made-up players, npc-0001 to npc-0003 become friends, one with
    // each flag, and npc-0004 to npc-0006 apply. With only four of them there is one applicant.
    // The id format must match the one in addGeneratedPlayers.
    for (int i = 0; i < 2 * _options.welcome && i < made; ++i) {
        std::snprintf(id, sizeof id, "npc-%04d", i + 1);
        if (i < _options.welcome) {
            _store->addFriends(me, id);
            _store->setFlag(flags[i % 3], id, me);
        } else {
            _store->addApply(id, me);
        }
    }
}

// Returns the port in use, or -1 with the reason in listenError. Port 0 lets the system choose a
// free one. A server already running is stopped first.
int GameServer::start(int port) {
    stop();
    // stop leaves this flag set, and while it is set a delay fault ends its wait at once.
    _stopping = false;
    _listenError.clear();
    GuardedHttpServer::Limits limits;
    limits.workers = _options.workers;
    limits.queued = _options.queued;
    limits.requestDeadlineMs = _options.requestDeadlineMs;
    // A client that sends or reads nothing for a while is dropped.
    limits.ioTimeoutMs = CLIENT_TIMEOUT_SECONDS * 1000;
    _http = std::make_unique<GuardedHttpServer>(limits);
    _http->set_payload_max_length(MAX_BODY);
    _http->set_tcp_nodelay(true);
    ResourceHandler::install(*_http, _options.resourceDir);
    // The body is read here rather than by the library, whose form reader
    // refuses form bodies far below MAX_BODY.
    _http->Post(std::string(SERVICE_PATH) + "([A-Za-z0-9_.]+)",
                [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& content) {
                    std::string body;
                    bool tooLong = false;
                    const bool read = content([&body, &tooLong](const char* data, std::size_t length) {
                        // Tested before the append, so the buffer never grows beyond MAX_BODY;
                        // returning false ends the reading.
                        if (body.size() + length > MAX_BODY) {
                            tooLong = true;
                            return false;
                        }
                        body.append(data, length);
                        return true;
                    });
                    if (!read || tooLong) {
                        // A body can be found too long here or by the library, which then has set
                        // 413 itself. Any other failed read is answered with 400.
                        res.status = tooLong || res.status == 413 ? 413 : 400;
                        res.set_content(res.status == 413 ? "body too long" : "bad body", "text/plain");
                        return;
                    }
                    answer(req.matches[1], body, res);
                });
    int bound = -1;
    // Cleared so that an error left by an earlier call is not reported as the reason for a failed
    // bind.
    errno = 0;
    if (port == 0) {
        bound = _http->bind_to_any_port("127.0.0.1");
    } else if (_http->bind_to_port("127.0.0.1", port)) {
        bound = port;
    }
    if (bound <= 0) {
        // Saved at once, because the calls that build the message may change errno.
        const int why = errno;
        _listenError = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                       (why == EADDRINUSE ? std::string("the port is already in use")
                                          : std::string(why ? std::strerror(why) : "unknown error"));
        _http.reset();
        return -1;
    }
    _http->setBacklog(BACKLOG);
    // listen_after_bind blocks until the server is stopped, so it gets a thread of its own. The
    // port is bound before that, which lets start report a failure directly.
    _thread = std::thread([this] { _http->listen_after_bind(); });
    // A stop() before the loop runs would be missed by the server and leave it listening.
    for (int i = 0; i < 5000 && !_http->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return bound;
}

std::string GameServer::listenError() const { return _listenError; }

// Runs on the server's worker threads. Each path logs the request once; the faults that replace
// the reply do so without calling handle, so the store stays unchanged.
void GameServer::answer(const std::string& script, const std::string& body, httplib::Response& res) {
    auto log = [this, &script, &body] {
        std::lock_guard<std::mutex> guard(_logLock);
        // A full log drops its older half at once, 5000 of 10000, rather than moving all the
        // entries for each new request.
        if (_requests.size() >= MAX_LOGGED) _requests.erase(_requests.begin(), _requests.begin() + MAX_LOGGED / 2);
        _requests.push_back({script, FormBody::parse(body), body});
    };
    // Taken once per request, since taking a rule with a limited number of uses spends one of
    // them.
    const FaultRule rule = takeFault(script);
    switch (rule.fault) {
        case Fault::Status500:
            log();
            res.status = 500;
            res.set_content("fault: server error", "text/plain");
            return;
        case Fault::NotJson:
            log();
            res.set_content("<html>fault: not json</html>", "text/html");
            return;
        case Fault::CloseConnection:
            log();
            // The provider fails on its first call, so the library breaks off the connection
            // without completing the reply.
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink&) { return false; });
            return;
        case Fault::Delay:
        case Fault::None: break;
    }
    // The reply is made now and, with a delay, sent later.
    Reply reply = handle(script, body);
    // Logged after handle has returned and before any delay, so a request seen in the log has
    // already had its effect on the store.
    log();
    if (rule.fault == Fault::Delay) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(rule.delayMs);
        // Waits in short steps and watches _stopping, so that stop need not sit out a long delay.
        // No lock is held here and other requests go on.
        while (!_stopping && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType.c_str());
}

// The flag comes first, to release handlers waiting in a delay. The thread is joined before the
// server object goes, as it is still running inside it. A second call finds no server and returns.
void GameServer::stop() {
    if (!_http) return;
    _stopping = true;
    _http->stopServing();
    if (_thread.joinable()) _thread.join();
    _http.reset();
}

void GameServer::setFault(const std::string& script, FaultRule rule) {
    std::lock_guard<std::mutex> guard(_logLock);
    _faults[script] = rule;
}

void GameServer::clearFaults() {
    std::lock_guard<std::mutex> guard(_logLock);
    _faults.clear();
}

// A rule for the script itself goes before the one stored under an empty name, which applies to
// any script. A positive count is used up, so times = 2 hits two requests and then lets others
// pass; a negative one never runs out.
FaultRule GameServer::takeFault(const std::string& script) {
    std::lock_guard<std::mutex> guard(_logLock);
    for (const std::string& key : {script, std::string()}) {
        auto it = _faults.find(key);
        if (it == _faults.end() || it->second.fault == Fault::None || it->second.times == 0) continue;
        FaultRule rule = it->second;
        if (it->second.times > 0) --it->second.times;
        return rule;
    }
    return {};
}

// Returns a copy, so the caller can go through it without the lock while new requests come in.
std::vector<GameServer::Request> GameServer::requests() const {
    std::lock_guard<std::mutex> guard(_logLock);
    return _requests;
}

void GameServer::clearRequests() {
    std::lock_guard<std::mutex> guard(_logLock);
    _requests.clear();
}

GameServer::Reply GameServer::handle(const std::string& script, const std::string& body) {
    auto it = _handlers.find(script);
    if (it == _handlers.end()) return {404, "unknown script", "text/plain"};
    Context context{FormBody::parse(body)};
    // Held until the reply is made, so requests work on the store one at a time, however many
    // workers there are.
    std::lock_guard<std::mutex> guard(_lock);
    if (!_store->ok()) return {500, "server error", "text/plain"};
    // One request is one transaction: it changes all it means to or nothing.
    try {
        // Called for its check alone: a request without this field is answered with 400 before its
        // handler runs.
        context.text("game");
        _store->begin();
        Reply reply = (this->*(it->second))(context);
        // The reply is handed back only after the commit; if that throws, the client gets the 500
        // below instead.
        _store->commit();
        return reply;
    } catch (const BadRequest& bad) {
        _store->rollback();
        return {bad.status, bad.why, "text/plain"};
    } catch (const std::exception& e) {
        _store->rollback();
        // The reason goes to the server's log, never to the client.
        std::fprintf(stderr, "gameserver: %s: %s\n", script.c_str(), e.what());
        return {500, "server error", "text/plain"};
    }
}

// ---- time

GameServer::Reply GameServer::time(Context&) {
    // The clock is read once, so the current time and the week's bounds in one reply belong
    // together. The end is the next Monday's start.
    const long long t = now();
    const long long start = weekStart(t);
    return jsonReply({{"currenttime", t},
                      {"buy2immortal", {{"open", false}, {"interval", 0}}},
                      {"friendsize", _options.friendSize},
                      {"dungeon", {{"starttime", start}, {"endtime", start + WEEK}}}});
}

// ---- friends and applications

GameServer::Reply GameServer::loadFriends(Context& c) {
    const std::string me = c.id("userid");
    touch(me);
    json out = json::array();
    for (const auto& p : _store->friendsOf(me)) {
        json e = entry(p);
        // A flag has a direction, from one player to another. These are the ones the friend has
        // set towards this player; a flag not set leaves its key out of the entry.
        if (_store->hasFlag(GameStore::SEND_LIFE, p.userid, me)) e["sendlife"] = 1;
        if (_store->hasFlag(GameStore::ASK_LIFE, p.userid, me)) e["asklife"] = 1;
        if (_store->hasFlag(GameStore::ASK_UNLOCK, p.userid, me)) e["askunlock"] = 1;
        if (_store->hasFlag(GameStore::SEND_UNLOCK, p.userid, me)) e["sendunlock"] = 1;
        out.push_back(std::move(e));
    }
    return jsonReply(out);
}

GameServer::Reply GameServer::loadApply(Context& c) {
    const std::string me = c.id("userid");
    touch(me);
    return jsonReply(entries(_store->appliesTo(me)));
}

GameServer::Reply GameServer::loadStranger(Context& c) {
    const std::string me = c.id("userid");
    touch(me);
    return jsonReply(entries(_store->strangersFor(me, STRANGER_COUNT)));
}

GameServer::Reply GameServer::applyFriend(Context& c) {
    const std::string me = c.id("userid");
    touch(me);
    for (const std::string& other : c.ids("fuids")) {
        // Unusable ids are passed over without an error, so one unknown player does not spoil the
        // rest of the list.
        if (other == me || !_store->exists(other) || _store->areFriends(me, other)) continue;
        // Must come before accept, which turns down anyone without an application on record.
        _store->addApply(me, other);
        // Made-up players have nobody to answer for them: they agree at once.
        if (_store->isGenerated(other)) accept(other, me);
    }
    return okReply();
}

// Here `me` is the one who agrees. Agreeing again to a friend succeeds, so a repeated request does
// no harm. Both sides must be below the friend limit: with a limit of 50, a player who has 50
// friends can neither accept nor be accepted. A refusal leaves the application in place.
bool GameServer::accept(const std::string& me, const std::string& applicant) {
    if (_store->areFriends(me, applicant)) return true;
    if (!_store->hasApply(applicant, me)) return false;
    const int cap = _options.friendSize;
    if (_store->friendCount(me) >= cap || _store->friendCount(applicant) >= cap) return false;
    _store->addFriends(me, applicant);
    return true;
}

GameServer::Reply GameServer::agreeFriend(Context& c) {
    const std::string me = c.id("userid");
    const std::string applicant = c.id("fuid");
    // A refusal is still an HTTP 200; the client learns of it from the errorcode.
    return jsonReply({{"errorcode", accept(me, applicant) ? 0 : 5}});
}

GameServer::Reply GameServer::agreeFriend2(Context& c) {
    const std::string me = c.id("userid");
    // Each applicant is decided separately. A refusal is no exception, so the friendships made in
    // the same request are committed, and the reply names only those turned down.
    json refused = json::array();
    for (const std::string& applicant : c.ids("fuids"))
        if (!accept(me, applicant)) refused.push_back(applicant);
    if (refused.empty()) return jsonReply({{"errorcode", 0}});
    return jsonReply({{"errorcode", 5}, {"fuids", refused}});
}

GameServer::Reply GameServer::refuseFriend(Context& c) {
    const std::string me = c.id("userid");
    for (const std::string& applicant : c.ids("fuids")) _store->removeApply(applicant, me);
    return okReply();
}

GameServer::Reply GameServer::delFriend(Context& c) {
    const std::string me = c.id("userid");
    _store->removeFriends(me, c.id("fuid"));
    return okReply();
}

GameServer::Reply GameServer::saveProfile(Context& c) {
    GameStore::Player p;
    p.userid = c.id("userid");
    // An absent name or icon gets a default here, while an absent level or star keeps the initial
    // value of Player. Invalid UTF-8 is repaired rather than refused, unlike in ids.
    p.name = c.find("name") ? Utf8Text::repaired(c.text("name")) : "Player";
    p.icon = c.find("icon") ? Utf8Text::repaired(c.text("icon")) : "1";
    if (c.find("level")) {
        auto level = wholeNumber(c.text("level"), 1, MAX_LEVEL);
        if (!level) throw BadRequest{400, "bad level"};
        p.level = *level;
    }
    if (c.find("star")) {
        // The upper bound allows three stars for each possible level, 30000 in all; -1 is accepted
        // as well.
        auto star = wholeNumber(c.text("star"), -1, MAX_LEVEL * 3);
        if (!star) throw BadRequest{400, "bad star"};
        p.star = *star;
    }
    const std::string facebookid = c.find("facebookid") ? c.text("facebookid") : std::string();
    _store->saveProfile(p, facebookid);
    return okReply();
}

// ---- energy and isle help between friends

GameServer::Reply GameServer::askLife(Context& c) {
    const std::string me = c.id("userid");
    for (const std::string& other : c.ids("fuids"))
        if (_store->areFriends(me, other)) _store->setFlag(GameStore::ASK_LIFE, me, other);
    return okReply();
}

GameServer::Reply GameServer::sendLife(Context& c) {
    const std::string me = c.id("userid");
    for (const std::string& other : c.ids("fuids")) {
        if (!_store->areFriends(me, other)) continue;
        // Sending answers the friend's request, so the flag from them to this player goes and the
        // one from this player to them is set.
        _store->clearFlag(GameStore::ASK_LIFE, other, me);
        _store->setFlag(GameStore::SEND_LIFE, me, other);
    }
    return okReply();
}

GameServer::Reply GameServer::receiveLife(Context& c) {
    const std::string me = c.id("userid");
    // No friendship is asked for here, so a gift can still be taken off the record when the two
    // are no longer friends.
    for (const std::string& other : c.ids("fuids")) _store->clearFlag(GameStore::SEND_LIFE, other, me);
    return okReply();
}

GameServer::Reply GameServer::askUnlock(Context& c) {
    const std::string me = c.id("userid");
    for (const std::string& other : c.ids("fuids"))
        if (_store->areFriends(me, other)) _store->setFlag(GameStore::ASK_UNLOCK, me, other);
    return okReply();
}

GameServer::Reply GameServer::sendUnlock(Context& c) {
    const std::string me = c.id("userid");
    for (const std::string& other : c.ids("fuids")) {
        if (!_store->areFriends(me, other)) continue;
        // The same exchange as in sendLife, with the flags for isle help.
        _store->clearFlag(GameStore::ASK_UNLOCK, other, me);
        _store->setFlag(GameStore::SEND_UNLOCK, me, other);
    }
    return okReply();
}

GameServer::Reply GameServer::receiveUnlock(Context& c) {
    const std::string me = c.id("userid");
    for (const std::string& other : c.ids("fuids")) _store->clearFlag(GameStore::SEND_UNLOCK, other, me);
    return okReply();
}

// ---- scores, fish and statistics

GameServer::Reply GameServer::loadScore(Context& c) {
    json out = json::object();
    for (const std::string& id : c.ids("facebookids")) {
        auto table = _store->scoreTable(id);
        // An id without a table, or with one that is no JSON object, is left out of the reply,
        // which may therefore hold fewer keys than were asked for.
        if (!table) continue;
        json parsed = JsonReader::parse(*table);
        if (parsed.is_object()) out[id] = std::move(parsed);
    }
    return jsonReply(out);
}

GameServer::Reply GameServer::saveScore(Context& c) {
    const std::string me = c.id("facebookid");
    const std::string scores = c.text("scores");
    // The digest covers the scores exactly as sent. It has to be checked on that text, since
    // parsing and writing it again could change blanks or the order of keys.
    if (lowerCase(c.text("verify")) != verifyString(scores, c.text("game"), me, _options.verifyKey))
        throw BadRequest{403, "bad verify"};
    json sent = JsonReader::parse(scores);
    if (!sent.is_object()) throw BadRequest{400, "bad scores"};
    json merged = json::object();
    if (auto stored = _store->scoreTable(me)) {
        json old = JsonReader::parse(*stored);
        if (old.is_object()) merged = std::move(old);
    }
    // Per level the higher score stays, so an upload never lowers a record.
    for (auto it = sent.begin(); it != sent.end(); ++it) {
        const std::string& key = it.key();
        if (key != "curLevel" && !wholeNumber(key, 1, MAX_LEVEL)) throw BadRequest{400, "bad level " + key};
        auto value = scoreValue(it.value());
        if (!value) throw BadRequest{400, "bad score for " + key};
        long long before = 0;
        if (merged.contains(key)) before = scoreValue(merged[key]).value_or(0);
        // With 500 stored for level 3 and 900 for level 4, an upload of 700 and 100 leaves 700 and
        // 900. curLevel follows the same rule and never goes back. A stored value that is no valid
        // score counts as 0.
        merged[key] = std::max(before, *value);
    }
    // Reached only when every key and value has passed, so a refused upload neither creates the
    // player nor changes the table.
    touch(me);
    _store->setScoreTable(me, merged.dump());
    return okReply();
}

GameServer::Reply GameServer::saveFishScore(Context& c) {
    const std::string me = c.id("userid");
    const std::string score = c.text("score");
    if (lowerCase(c.text("verify")) != verifyString(score, c.text("game"), me, _options.verifyKey))
        throw BadRequest{403, "bad verify"};
    auto fish = wholeNumber(score, 0, 1000000);
    if (!fish) throw BadRequest{400, "bad score"};
    touch(me);
    // Filed under the start of the week, the same key fishRank reads, so a new Monday begins with
    // a fresh ranking.
    _store->addFish(me, weekStart(now()), *fish);
    return okReply();
}

GameServer::Reply GameServer::fishRank(Context& c) {
    const long long week = weekStart(now());
    json out = json::object();
    for (const std::string& id : c.ids("fuids")) out[id] = _store->fish(id, week);
    return jsonReply(out);
}

GameServer::Reply GameServer::statistics(Context& c) {
    // Only levelid is required; every other field is stored empty when absent.
    auto field = [&c](const char* key) { return c.find(key) ? c.text(key) : std::string(); };
    GameStore::Statistics row{c.text("levelid"), field("percent"), field("isSuccess"), field("moves"),
                              field("targets"), field("version"), field("designmoves")};
    _store->addStatistics(row);
    return {200, "ok", "text/plain"};
}

// ---- error reports

GameServer::Reply GameServer::saveError(Context& c) {
    // A report is kept even when its trace is long: only its start is stored.
    auto field = [&c](const char* key) {
        const std::string* v = c.find(key);
        // Cut first and repaired afterwards, because the cut may fall inside a multi-byte
        // character. Reading through find avoids the length check in text, which would refuse the
        // report.
        return v ? Utf8Text::repaired(std::string_view(*v).substr(0, MAX_TEXT)) : std::string();
    };
    _store->addErrorReport({field("game"), field("channel"), field("version"), field("error")});
    return okReply();
}

}  // namespace vex
