#pragma once
// Options of the local game server, from the command line.
#include <optional>
#include <string>
#include <vector>

namespace vex {

// What a switched-on fault does instead of the endpoint's reply.
enum class Fault {
    None,
    Status500,        // HTTP 500 with a short text
    CloseConnection,  // the connection closes before the reply is complete
    NotJson,          // HTTP 200 with a text that is neither JSON nor "OK"
    Delay,            // the normal reply, made at once and sent after delayMs
};

struct FaultRule {
    Fault fault = Fault::None;
    int delayMs = 0;
    // Requests it still applies to; -1 for every request.
    int times = -1;
};

struct ServerOptions {
    static constexpr int DEFAULT_PORT = 8642;
    static constexpr const char* DEFAULT_VERIFY_KEY = "ReplaceWithTheServersKey1";
    static constexpr int DEFAULT_FRIEND_SIZE = 100;
    static constexpr int DEFAULT_WORKERS = 32;
    static constexpr int DEFAULT_QUEUED = 64;
    static constexpr int DEFAULT_REQUEST_DEADLINE_MS = 10000;

    int port = DEFAULT_PORT;
    std::string dbPath;  // empty: the default file
    std::string resourceDir;  // --res-dir: served under /quarlin/res/vex/, with resource.php
    int players = 0;
    // A player new to the server starts with this many made-up friends and
    // as many made-up applicants.
    int welcome = 0;
    std::string verifyKey = DEFAULT_VERIFY_KEY;
    int friendSize = DEFAULT_FRIEND_SIZE;
    // Script name ("" for every endpoint) and its fault.
    std::vector<std::pair<std::string, FaultRule>> faults;
    // Clients served at once, connections that may wait for them (more are
    // answered 503), and the time a whole request may take to arrive.
    int workers = DEFAULT_WORKERS;
    int queued = DEFAULT_QUEUED;
    int requestDeadlineMs = DEFAULT_REQUEST_DEADLINE_MS;
    bool help = false;

    // Nothing, with a reason in *why, for a bad command line.
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args, std::string* why);
    static std::string usage();
    // $XDG_DATA_HOME/vexaro/gameserver.db, else ~/.local/share/vexaro/gameserver.db.
    static std::string defaultDbPath();
    // Makes the folder of the default store when it is missing. A store given
    // by --db must be in a folder that exists: false, with the reason in *why.
    bool prepareStoreFolder(std::string* why) const;
};

}  // namespace vex
