/*
 * Turns the command line into a ServerOptions value and works out where the store file lives.
 * parse() starts from the defaults, walks the arguments in pairs of option and value, and stops at
 * the first bad one with a reason. It fills in the default store path last but touches no folder
 * for it; prepareStoreFolder() does that as a separate step on the parsed options. The number
 * ranges checked here all fit an int, which the casts rely on.
 */
#include "ServerOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vex {

namespace {

// The whole text must be one decimal number within lo and hi, both included. "12x" fails because
// ptr stops before the end; empty text, a leading "+" or space, and overflow fail through ec.
std::optional<long long> number(const std::string& text, long long lo, long long hi) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
    return value;
}

// "ENDPOINT" or "" from the text after a ":" of a fault switch.
std::string endpointOf(const std::string& option) {
    // "500:loadfriend2.php" gives "loadfriend2.php"; "500" and "500:" both give empty text, which
    // stands for every endpoint.
    const std::size_t colon = option.find(':');
    return colon == std::string::npos ? std::string() : option.substr(colon + 1);
}

bool validKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

// The port and the store path are written out in this text, so a change to DEFAULT_PORT or
// defaultDbPath() has to be repeated here.
std::string ServerOptions::usage() {
    return "usage: gameserver [--port N] [--db FILE|:memory:] [--players N] [--verify-key KEY]\n"
           "                  [--friend-size N] [--fault KIND[:SCRIPT]] [--delay-ms N[:SCRIPT]]\n"
           "                  [--res-dir FOLDER]\n"
           "  --port         port on 127.0.0.1 (default 8642; 0 picks a free one)\n"
           "  --db           SQLite file (default $XDG_DATA_HOME/vexaro/gameserver.db)\n"
           "  --players      make sure N other players exist, for strangers to befriend\n"
           "  --welcome N    a new player starts with N made-up friends (gifts and requests) and N applicants\n"
           "  --verify-key   key of the score verify string (the game's \"score.verify_key\")\n"
           "  --friend-size  largest number of friends\n"
           "  --fault        500, close or notjson, for every script or one (e.g. 500:loadfriend2.php)\n"
           "  --delay-ms     delay the replies of every script or one\n"
           "  --res-dir      folder of update archives, served with resource.php (see tools/updatepack)\n";
}

// A variable that is set but empty counts as unset. The last resort has no folder part, so the
// file lands in the working directory and prepareStoreFolder() has nothing to make.
std::string ServerOptions::defaultDbPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vexaro/gameserver.db";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/vexaro/gameserver.db";
    return "gameserver.db";
}

bool ServerOptions::prepareStoreFolder(std::string* why) const {
    if (dbPath.empty() || dbPath == ":memory:") return true;
    const std::filesystem::path folder = std::filesystem::path(dbPath).parent_path();
    if (folder.empty()) return true;
    std::error_code ec;
    // The path's text decides, not how it was given: --db with exactly the default path also gets
    // its folder made. Any other path goes straight to the check below, so a mistyped folder is
    // reported rather than created.
    if (dbPath == defaultDbPath() && !std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            if (why) *why = "cannot make the folder " + folder.string() + ": " + ec.message();
            return false;
        }
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        if (why) *why = "no folder " + folder.string();
        return false;
    }
    return true;
}

std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args, std::string* why) {
    ServerOptions options;
    auto fail = [why](const std::string& reason) -> std::optional<ServerOptions> {
        if (why) *why = reason;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help switch, so a bad option later in the line still
            // fails.
            options.help = true;
            continue;
        }
        // The name is checked before its value, so an unknown option at the end is reported as
        // unknown, not as lacking a value. A new option needs an entry here and a branch below;
        // with the entry alone it falls to the last else.
        static const char* const known[] = {"--port", "--db", "--players", "--verify-key", "--friend-size",
                                            "--fault", "--delay-ms", "--res-dir", "--welcome"};
        if (std::find(std::begin(known), std::end(known), arg) == std::end(known)) return fail("unknown option: " + arg);
        if (i + 1 >= args.size()) return fail("missing value after " + arg);
        // Whatever follows is taken as the value, even another option: "--port --help" fails as a
        // bad port. A repeated option overwrites the earlier value, except --fault and --delay-ms,
        // which add a rule each time.
        const std::string& value = args[++i];
        if (arg == "--port") {
            auto n = number(value, 0, 65535);
            if (!n) return fail("bad port: " + value);
            options.port = static_cast<int>(*n);
        } else if (arg == "--db") {
            // Empty has to be refused, because an empty dbPath means that the default is wanted.
            if (value.empty()) return fail("empty --db");
            options.dbPath = value;
        } else if (arg == "--res-dir") {
            std::error_code ec;
            if (!std::filesystem::is_directory(value, ec)) return fail("--res-dir is not a folder: " + value);
            options.resourceDir = value;
        } else if (arg == "--players") {
            auto n = number(value, 0, 10000);
            if (!n) return fail("bad player count: " + value);
            options.players = static_cast<int>(*n);
        } else if (arg == "--welcome") {
            auto n = number(value, 0, 50);
            if (!n) return fail("bad welcome count: " + value);
            options.welcome = static_cast<int>(*n);
        } else if (arg == "--verify-key") {
            if (!validKey(value)) return fail("the verify key holds letters and digits only");
            options.verifyKey = value;
        } else if (arg == "--friend-size") {
            auto n = number(value, 0, 100000);
            if (!n) return fail("bad friend size: " + value);
            options.friendSize = static_cast<int>(*n);
        } else if (arg == "--fault") {
            // Without a colon find() gives npos and substr keeps the whole text, so "close" and
            // "close:NAME" both yield "close". rule.times stays at -1, so the rule does not run
            // out.
            const std::string kind = value.substr(0, value.find(':'));
            FaultRule rule;
            if (kind == "500") rule.fault = Fault::Status500;
            else if (kind == "close") rule.fault = Fault::CloseConnection;
            else if (kind == "notjson") rule.fault = Fault::NotJson;
            else return fail("unknown fault: " + kind);
            options.faults.emplace_back(endpointOf(value), rule);
        } else if (arg == "--delay-ms") {
            // "250:NAME" delays that one script by 250 ms; the upper bound of 600000 is ten
            // minutes.
            auto n = number(value.substr(0, value.find(':')), 0, 600000);
            if (!n) return fail("bad delay: " + value);
            FaultRule rule;
            rule.fault = Fault::Delay;
            rule.delayMs = static_cast<int>(*n);
            options.faults.emplace_back(endpointOf(value), rule);
        } else {
            return fail("unknown option: " + arg);
        }
    }
    // After the loop, so that dbPath is never empty in a successful result.
    if (options.dbPath.empty()) options.dbPath = defaultDbPath();
    return options;
}

}  // namespace vex
