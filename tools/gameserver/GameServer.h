#pragma once
// The local game server: answers the game's requests under
// "/quarlin/service/" on 127.0.0.1, with its records in a GameStore.
// Bodies are raw form bodies read with standard decoding; replies are the
// text "OK", a JSON text, or an HTTP error with a short reason (400 for a bad
// request, 403 for a score whose verify string does not match).
//
// start() listens on a worker thread (see GuardedHttpServer for the limits
// on slow clients); handle() answers one request without HTTP. Both may be
// used from tests; the store is reached under one lock.
#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameStore.h"
#include "ServerOptions.h"

namespace httplib {
struct Response;
}

namespace vex {

class GuardedHttpServer;

class GameServer {
public:
    static constexpr const char* SERVICE_PATH = "/quarlin/service/";
    // Strangers proposed by one "loadstranger.php".
    static constexpr int STRANGER_COUNT = 10;
    // The longest request body; a longer one is answered 413.
    static constexpr std::size_t MAX_BODY = 1 << 20;
    // How long a client may send or read nothing.
    static constexpr int CLIENT_TIMEOUT_SECONDS = 2;
    // Connections that may wait to be accepted.
    static constexpr int BACKLOG = 128;

    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
    };
    // One request as it arrived, for tests and the log.
    struct Request {
        std::string script;
        std::map<std::string, std::string> fields;
        std::string body;
    };

    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // False when the store could not be opened; error() says why.
    bool ok() const;
    std::string error() const;

    // Listens on 127.0.0.1; port 0 picks a free one. The bound port, or -1
    // with the reason in listenError() (a taken port is never shared).
    int start(int port);
    std::string listenError() const;
    void stop();

    // Answers one request for a script name ("loadfriend2.php") and raw form body.
    Reply handle(const std::string& script, const std::string& body);

    // Faults for a script name, "" for every script; the latest rule for a script wins.
    void setFault(const std::string& script, FaultRule rule);
    void clearFaults();
    // Requests that reached the HTTP side, in the order they were answered
    // (a delayed reply counts when it was made, before its delay); the
    // latest few thousand.
    std::vector<Request> requests() const;
    void clearRequests();
    // Seconds of the server clock (the system clock unless set).
    void setClock(std::function<long long()> clock);
    // Runs fn on the store under the server's lock.
    void withStore(const std::function<void(GameStore&)>& fn);

    // MD5 hex of value#game#userid#key.
    static std::string verifyString(const std::string& value, const std::string& game, const std::string& userid,
                                    const std::string& key);
    // Monday 00:00 (UTC) of the week holding t.
    static long long weekStart(long long t);

private:
    struct Context;
    using Handler = Reply (GameServer::*)(Context&);

    void addGeneratedPlayers(int count);
    // Makes a player new to the store, with the welcome friends and applicants.
    void touch(const std::string& me);
    // The HTTP side of one request: faults, the log, then handle().
    void answer(const std::string& script, const std::string& body, httplib::Response& res);
    long long now() const;
    // The rule for a script, used up by one; None when there is none.
    FaultRule takeFault(const std::string& script);

    Reply time(Context&);
    Reply loadFriends(Context&);
    Reply loadApply(Context&);
    Reply loadStranger(Context&);
    Reply applyFriend(Context&);
    Reply agreeFriend(Context&);
    Reply agreeFriend2(Context&);
    Reply refuseFriend(Context&);
    Reply delFriend(Context&);
    Reply saveProfile(Context&);
    Reply askLife(Context&);
    Reply sendLife(Context&);
    Reply receiveLife(Context&);
    Reply askUnlock(Context&);
    Reply sendUnlock(Context&);
    Reply receiveUnlock(Context&);
    Reply loadScore(Context&);
    Reply saveScore(Context&);
    Reply saveFishScore(Context&);
    Reply fishRank(Context&);
    Reply statistics(Context&);
    Reply saveError(Context&);

    // True when me could take applicant as a friend now.
    bool accept(const std::string& me, const std::string& applicant);

    ServerOptions _options;
    std::unique_ptr<GameStore> _store;
    mutable std::mutex _lock;  // the store and the clock
    std::function<long long()> _clock;
    std::map<std::string, Handler> _handlers;

    mutable std::mutex _logLock;  // faults and the request log
    std::map<std::string, FaultRule> _faults;
    std::vector<Request> _requests;

    std::unique_ptr<GuardedHttpServer> _http;
    std::thread _thread;
    std::string _listenError;
    std::atomic<bool> _stopping{false};
};

}  // namespace vex
