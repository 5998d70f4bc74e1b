// The server under stress: a failing write, a second writer on the store,
// texts that are no UTF-8, hostile nesting, long bodies, a taken port, silent
// clients, and the game's error reports.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "GameServer.h"
#include "ServerOptions.h"
#include "Utf8Text.h"

namespace vex {

using nlohmann::json;

namespace {

constexpr const char* GAME = "com.lanto.quib.morva";

// Every byte but letters and digits as %XX.
std::string form(const std::map<std::string, std::string>& fields) {
    static const char* hex = "0123456789ABCDEF";
    std::string body;
    // The value ["bob"] becomes %5B%22bob%22%5D. Keys are written as they are, and fields come in
    // the map's key order.
    for (const auto& [key, value] : fields) {
        if (!body.empty()) body += '&';
        body += key + "=";
        for (unsigned char c : value) {
            if (std::isalnum(c)) {
                body.push_back(static_cast<char>(c));
            } else {
                body.push_back('%');
                body.push_back(hex[c >> 4]);
                body.push_back(hex[c & 15]);
            }
        }
    }
    return body;
}

// Calls the handler directly, without a socket. emplace() leaves a game field alone that the
// caller has set, so a test can override it.
GameServer::Reply post(GameServer& server, const std::string& script, std::map<std::string, std::string> fields) {
    fields.emplace("game", GAME);
    return server.handle(script, form(fields));
}

// Each server opened with these options gets a private SQLite database that goes away with its
// connection, so tests share nothing.
ServerOptions memoryOptions() {
    ServerOptions options;
    options.dbPath = ":memory:";
    return options;
}

// A store file of its own, removed with its journal files afterwards.
class StoreFile {
public:
    // The process id keeps test runs side by side apart, and the name keeps the tests of one run
    // apart. What an earlier run may have left under the same name is removed first.
    explicit StoreFile(const std::string& name)
        : path((std::filesystem::temp_directory_path() /
                ("vex-gameserver-" + std::to_string(::getpid()) + "-" + name + ".db"))
                   .string()) {
        remove();
    }
    // Declare the StoreFile before the servers that use it: locals are destroyed in reverse order,
    // so the servers are gone by the time the file is deleted.
    ~StoreFile() { remove(); }
    ServerOptions options() const {
        ServerOptions o;
        o.dbPath = path;
        return o;
    }
    // A second connection to the store, as another process would have.
    sqlite3* open() const {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        return db;
    }
    const std::string path;

private:
    void remove() const {
        // -wal and -shm are the side files SQLite keeps next to a database in WAL mode. Removing a
        // file that is not there is no error.
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
    }
};

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

// Repair works byte by byte: each byte that belongs to no valid sequence turns into one U+FFFD.
// The overlong slash C0 AF therefore gives two, the surrogate ED A0 80 three.
TEST(Utf8TextTest, KeepsGoodTextAndReplacesEachBadByte) {
    struct Case {
        std::string in;
        bool valid;
        std::string repaired;
    };
    const std::string r = "\xEF\xBF\xBD";
    // The literal "\xFF" "Ann" is split because a hex escape runs on over hex digits and would
    // swallow the A. The last case passes its length, as the text holds a zero byte.
    const Case cases[] = {
        {"Ann", true, "Ann"},
        {"Zo\xC3\xAB \xE4\xBD\xA0 \xF0\x9F\x98\x80", true, "Zo\xC3\xAB \xE4\xBD\xA0 \xF0\x9F\x98\x80"},
        {"", true, ""},
        {"\xFF" "Ann", false, r + "Ann"},
        {"Ann\xC3", false, "Ann" + r},                     // cut short at the end
        {"\xC3(", false, r + "("},                         // a lead byte without its follower
        {"\x80\x80", false, r + r},                        // followers alone
        {"\xC0\xAF", false, r + r},                        // an overlong "/"
        {"\xE0\x80\xAF", false, r + r + r},                // an overlong form of three bytes
        {"\xED\xA0\x80", false, r + r + r},                // a surrogate
        {"\xF4\x90\x80\x80", false, r + r + r + r},        // above U+10FFFF
        {std::string("a\0b", 3), true, std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Text::valid(c.in), c.valid) << c.in;
        EXPECT_EQ(Utf8Text::repaired(c.in), c.repaired) << c.in;
        EXPECT_TRUE(Utf8Text::valid(Utf8Text::repaired(c.in))) << c.in;
    }
}

TEST(GameServerStoreTest, AFailedWriteUndoesTheWholeRequest) {
    StoreFile file("undo");
    GameServer server{file.options()};
    ASSERT_TRUE(server.ok()) << server.error();
    for (const char* id : {"ann", "bob"}) ASSERT_EQ(post(server, "saveprofile.php", {{"userid", id}}).body, "OK");
    ASSERT_EQ(post(server, "applyfriend.php", {{"userid", "ann"}, {"fuids", R"(["bob"])"}}).body, "OK");

    // The second half of the friendship cannot be written, as in a crash between the two.
    sqlite3* other = file.open();
    // A friendship takes one row for each direction. The trigger lets bob's row in and aborts the
    // one with ann in column a, so the request fails with half its work done. ABORT undoes only
    // the failing statement; taking back the first row is up to the server.
    ASSERT_TRUE(exec(other, "CREATE TRIGGER boom BEFORE INSERT ON friends WHEN NEW.a = 'ann'"
                            " BEGIN SELECT RAISE(ABORT, 'internal boom'); END"));
    GameServer::Reply reply = post(server, "agreefriend.php", {{"userid", "bob"}, {"fuid", "ann"}});
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, "server error");  // nothing of the inside
    // Neither direction may remain, and the application must not be used up either, or the retry
    // below would have nothing to agree to.
    server.withStore([](GameStore& store) {
        EXPECT_FALSE(store.areFriends("bob", "ann"));
        EXPECT_FALSE(store.areFriends("ann", "bob"));
        EXPECT_TRUE(store.hasApply("ann", "bob"));  // the application is still there to agree to
    });

    ASSERT_TRUE(exec(other, "DROP TRIGGER boom"));
    sqlite3_close(other);
    reply = post(server, "agreefriend.php", {{"userid", "bob"}, {"fuid", "ann"}});
    EXPECT_EQ(json::parse(reply.body, nullptr, false), json({{"errorcode", 0}}));
    server.withStore([](GameStore& store) {
        EXPECT_TRUE(store.areFriends("bob", "ann"));
        EXPECT_TRUE(store.areFriends("ann", "bob"));
    });
}

TEST(GameServerStoreTest, TwoServersOnOneStoreWaitForEachOther) {
    StoreFile file("shared");
    GameServer first{file.options()};
    GameServer second{file.options()};
    ASSERT_TRUE(first.ok() && second.ok());

    // Another writer holds the store for a moment.
    sqlite3* other = file.open();
    // BEGIN IMMEDIATE takes the write lock at once. The server's own write has to wait for the
    // commit 300 ms later instead of failing because the store is busy.
    ASSERT_TRUE(exec(other, "BEGIN IMMEDIATE"));
    ASSERT_TRUE(exec(other, "INSERT INTO players (userid, name, icon, level, star) VALUES ('cid', 'Cid', '1', 1, -1)"));
    // The commit runs on its own thread because post() below blocks this one. It must be joined
    // before the connection is closed, since the thread still uses it.
    std::thread writer([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        exec(other, "COMMIT");
    });
    GameServer::Reply reply = post(first, "saveprofile.php", {{"userid", "ann"}, {"name", "Ann"}});
    writer.join();
    sqlite3_close(other);
    EXPECT_EQ(reply.status, 200) << reply.body;

    EXPECT_EQ(post(second, "saveprofile.php", {{"userid", "bob"}, {"name", "Bob"}}).body, "OK");
    json strangers = json::parse(post(first, "loadstranger.php", {{"userid", "zed"}}).body, nullptr, false);
    ASSERT_TRUE(strangers.is_array());
    std::vector<std::string> ids;
    for (const json& e : strangers) ids.push_back(e["userid"]);
    // cid came through the raw connection, ann through the first server and bob through the
    // second; asking the first server must show all three, in that order.
    EXPECT_EQ(ids, (std::vector<std::string>{"cid", "ann", "bob"}));
}

TEST(GameServerTextTest, NamesThatAreNoUtf8AreStoredAndAnsweredRepaired) {
    // A bad name arrives either in a request or from a store written before.
    struct Case {
        const char* how;
        bool throughRequest;
    };
    const Case cases[] = {{"request", true}, {"older store", false}};
    for (const Case& c : cases) {
        GameServer server{memoryOptions()};
        const std::string bad = "\xFF" "Ann\xC3";
        if (c.throughRequest) {
            ASSERT_EQ(post(server, "saveprofile.php", {{"userid", "ann"}, {"name", bad}, {"icon", "\xFE"}}).body, "OK");
        } else {
            // Writes past the request handling, so the bad bytes do reach the store. The replies
            // then have to be repaired on the way out.
            server.withStore([&bad](GameStore& store) { store.saveProfile({"ann", bad, "\xFE", 3, 5}, ""); });
        }
        ASSERT_EQ(post(server, "saveprofile.php", {{"userid", "bob"}}).body, "OK");
        ASSERT_EQ(post(server, "applyfriend.php", {{"userid", "ann"}, {"fuids", R"(["bob"])"}}).body, "OK");
        for (const char* script : {"loadstranger.php", "loadapply.php"}) {
            GameServer::Reply reply = post(server, script, {{"userid", "bob"}});
            ASSERT_EQ(reply.status, 200) << c.how << " " << script << ": " << reply.body;
            EXPECT_TRUE(Utf8Text::valid(reply.body)) << c.how << " " << script;
            json list = json::parse(reply.body, nullptr, false);
            if (std::string(script) == "loadapply.php") {
                ASSERT_EQ(list.size(), 1u) << c.how;
                // One mark for the FF in front and one for the cut-off C3 at the end.
                EXPECT_EQ(list[0]["name"], "\xEF\xBF\xBD" "Ann" "\xEF\xBF\xBD") << c.how;
            }
        }
        // Only for the request case is the stored name checked; there the repair has to happen
        // before the write.
        if (c.throughRequest) {
            server.withStore([](GameStore& store) { EXPECT_TRUE(Utf8Text::valid(store.player("ann")->name)); });
        }
    }
}

// Ids are refused where names are repaired. Repair would merge different ids: FF and FE would both
// become the same U+FFFD.
TEST(GameServerTextTest, IdsThatAreNoUtf8AreBadRequests) {
    GameServer server{memoryOptions()};
    EXPECT_EQ(post(server, "saveprofile.php", {{"userid", "\xFF\xFE"}}).status, 400);
    EXPECT_EQ(post(server, "loadfriend2.php", {{"userid", "a\xC3"}}).status, 400);
    server.withStore([](GameStore& store) { EXPECT_FALSE(store.exists("a\xC3")); });
}

TEST(GameServerTextTest, DeepNestingIsABadRequest) {
    // Ten thousand brackets opened and closed again are well-formed JSON, so a syntax error cannot
    // be the cause of the 400.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    const std::string deepScores = R"({"1":)" + deep + "}";
    struct Case {
        const char* script;
        std::map<std::string, std::string> fields;
    };
    // savescore.php gets a matching verify string, so that its refusal cannot come from a wrong
    // one.
    const Case cases[] = {
        {"asklife.php", {{"userid", "ann"}, {"fuids", deep}}},
        {"glimrank.php", {{"fuids", deep}}},
        {"loadscore.php", {{"facebookids", deep}}},
        {"savescore.php",
         {{"facebookid", "ann"},
          {"scores", deepScores},
          {"verify", GameServer::verifyString(deepScores, GAME, "ann", ServerOptions::DEFAULT_VERIFY_KEY)}}},
    };
    GameServer server{memoryOptions()};
    for (const Case& c : cases) EXPECT_EQ(post(server, c.script, c.fields).status, 400) << c.script;
}

TEST(GameServerReportTest, KeepsTheGamesErrorReports) {
    GameServer server{memoryOptions()};
    const std::string error = "attempt to index nil\ntrace line 1\ntrace line 2";
    GameServer::Reply reply =
        post(server, "saverror.php", {{"channel", "test"}, {"version", "1_1_35"}, {"error", error}});
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, "OK");
    // A very long trace is kept in part, not refused.
    EXPECT_EQ(post(server, "saverror.php", {{"channel", "test"}, {"error", std::string(100000, 'x')}}).body, "OK");
    // Reports come back in order of arrival. For the long one only the bounds are checked, some
    // text but fewer than 100000 characters, so the exact limit can change.
    server.withStore([&error](GameStore& store) {
        auto reports = store.errorReports();
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[0].game, GAME);
        EXPECT_EQ(reports[0].channel, "test");
        EXPECT_EQ(reports[0].version, "1_1_35");
        EXPECT_EQ(reports[0].error, error);
        EXPECT_EQ(reports[1].version, "");
        EXPECT_FALSE(reports[1].error.empty());
        EXPECT_LT(reports[1].error.size(), 100000u);
    });
}

TEST(ServerOptionsStoreTest, AGivenStoreNeedsAnExistingFolder) {
    const auto base = std::filesystem::temp_directory_path() / ("vex-gameserver-folders-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    struct Case {
        std::string db;
        bool ready;
    };
    const Case cases[] = {
        {":memory:", true},
        {(base / "store.db").string(), true},
        {"store-in-the-working-folder.db", true},
        {(base / "missing" / "deeper" / "store.db").string(), false},
        {(base / "store.db" / "x.db").string(), false},  // a file where the folder should be
    };
    // Makes the last case: with a plain file called store.db in place, store.db/x.db has a file
    // where its folder should be. It has to exist before the loop runs.
    std::ofstream(base / "store.db").put('x');
    for (const Case& c : cases) {
        ServerOptions options;
        options.dbPath = c.db;
        std::string why;
        EXPECT_EQ(options.prepareStoreFolder(&why), c.ready) << c.db;
        if (!c.ready) {
            EXPECT_NE(why.find("no folder"), std::string::npos) << why;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(base / "missing"));
    std::filesystem::remove_all(base);
}

// ---- over loopback

namespace {

// Each test gets a new fixture and with it a new server on a port the system picked, so counts
// from requests() start at zero.
class GameServerSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        port = server.start(0);
        ASSERT_GT(port, 0);
    }
    httplib::Result send(const std::string& script, const std::string& body, int timeoutSeconds = 10) {
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(timeoutSeconds, 0);
        client.set_connection_timeout(timeoutSeconds, 0);
        return client.Post((std::string(GameServer::SERVICE_PATH) + script).c_str(), body,
                           "application/x-www-form-urlencoded");
    }
    // A plain TCP connection to the server that sends nothing.
    int connectSilently() const {
        // The caller closes the descriptor; -1 means the connection failed and nothing is left
        // open.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
    // The server's own sockets in this process: its listening one and those it accepted.
    struct ServerSockets {
        std::vector<int> listening, accepted;
    };
    // Client and server share this process, so both ends of a connection show up under
    // /proc/self/fd, which exists on Linux. The local port tells them apart: accepted sockets keep
    // the listening port, while the client's end has a port of its own.
    ServerSockets serverSockets() const {
        ServerSockets out;
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            const int fd = std::atoi(entry.path().filename().c_str());
            sockaddr_in local{};
            socklen_t length = sizeof local;
            if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET ||
                ntohs(local.sin_port) != port)
                continue;
            // SO_ACCEPTCONN is non-zero for a listening socket. length is set again because the
            // calls use it for input and output.
            int listening = 0;
            length = sizeof listening;
            ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length);
            (listening ? out.listening : out.accepted).push_back(fd);
        }
        return out;
    }
    static int option(int fd, int level, int name) {
        int value = -1;
        socklen_t length = sizeof value;
        ::getsockopt(fd, level, name, &value, &length);
        return value;
    }

    GameServer server{memoryOptions()};
    int port = 0;
};

}  // namespace

TEST_F(GameServerSocketTest, TakesBodiesUpToTheDocumentedLimit) {
    const std::string head = std::string("game=") + GAME + "&userid=ann&pad=";
    struct Case {
        std::size_t size;
        int status;
    };
    // 8193 is one byte more than httplib's default limit for form bodies, so the first case shows
    // that the server's own limit applies. MAX_BODY itself still passes, and one byte more gives
    // 413.
    const Case cases[] = {
        {8 * 1024 + 1, 200},
        {64 * 1024, 200},
        {GameServer::MAX_BODY, 200},
        {GameServer::MAX_BODY + 1, 413},
    };
    for (const Case& c : cases) {
        const std::string body = head + std::string(c.size - head.size(), 'a');
        auto res = send("loadfriend2.php", body);
        ASSERT_TRUE(res) << c.size;
        EXPECT_EQ(res->status, c.status) << c.size;
    }
}

TEST_F(GameServerSocketTest, ATakenPortIsRefusedClearly) {
    GameServer second{memoryOptions()};
    EXPECT_EQ(second.start(port), -1);
    EXPECT_NE(second.listenError().find("already in use"), std::string::npos) << second.listenError();
    EXPECT_NE(second.listenError().find(std::to_string(port)), std::string::npos) << second.listenError();
    // If both servers could listen on the port, the kernel would spread new connections over them.
    // All five requests must reach the first one.
    for (int i = 0; i < 5; ++i) {
        auto res = send("p.php", std::string("game=") + GAME);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
    }
    EXPECT_EQ(server.requests().size(), 5u);
    EXPECT_TRUE(second.requests().empty());
}

TEST_F(GameServerSocketTest, SocketsSendAtOnceAndReuseOnlyTheAddress) {
    const int client = connectSilently();
    ASSERT_GE(client, 0);
    ServerSockets sockets;
    // connect() can return before the server has called accept(), so this looks for the accepted
    // socket again and again, for 2000 rounds of 1 ms at most.
    for (int i = 0; i < 2000 && sockets.accepted.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sockets = serverSockets();
    }
    ::close(client);
    ASSERT_EQ(sockets.listening.size(), 1u);
    ASSERT_FALSE(sockets.accepted.empty());
    const int listening = sockets.listening[0];
    // SO_REUSEADDR allows a restart while old connections sit in TIME_WAIT. SO_REUSEPORT would let
    // a second server join the port, so it stays off. TCP_NODELAY sends small replies without
    // waiting for more data.
    EXPECT_NE(option(listening, SOL_SOCKET, SO_REUSEADDR), 0);
    EXPECT_EQ(option(listening, SOL_SOCKET, SO_REUSEPORT), 0);
    EXPECT_NE(option(listening, IPPROTO_TCP, TCP_NODELAY), 0);
    for (int fd : sockets.accepted) EXPECT_NE(option(fd, IPPROTO_TCP, TCP_NODELAY), 0);
}

TEST_F(GameServerSocketTest, SilentClientsDoNotStallTheOthers) {
    std::vector<int> silent;
    for (int i = 0; i < 20; ++i) {
        const int fd = connectSilently();
        ASSERT_GE(fd, 0);
        silent.push_back(fd);
    }
    // Without enough free workers this waits for the silent ones to time out.
    auto res = send("p.php", std::string("game=") + GAME, 3);
    // Closed before the assertion, which would otherwise leave the test with the descriptors still
    // open.
    for (int fd : silent) ::close(fd);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

namespace {

// Clients that send their request a byte at a time, every 50 ms, until told to stop.
class SlowClients {
public:
    SlowClients(int port, int count) {
        for (int i = 0; i < count; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
                _fds.push_back(fd);
            else
                ::close(fd);
            // Time for the server to take it up, as clients arriving one by one.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Starts only after _fds is complete; the list does not change while the thread runs, so
        // it needs no lock.
        _thread = std::thread([this] {
            // There is no blank line at the end, so the headers never finish, even when the text
            // starts over, and the server keeps waiting for more.
            static const std::string request = "POST /quarlin/service/p.php HTTP/1.1\r\nHost: x\r\n";
            // The text has 47 bytes, so the loop ends by itself after 47 * 50 = 2350 steps of 50
            // ms, about two minutes.
            for (std::size_t at = 0; !_stop && at < request.size() * 50; ++at) {
                // A client the server has cut must not raise SIGPIPE, and a full send buffer must
                // not hold up the others. Results are ignored for the same reason.
                for (int fd : _fds) ::send(fd, &request[at % request.size()], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        });
    }
    // Joined before closing, so the thread cannot send on a descriptor that is closed or already
    // reused.
    ~SlowClients() {
        _stop = true;
        _thread.join();
        for (int fd : _fds) ::close(fd);
    }
    std::size_t connected() const { return _fds.size(); }

private:
    std::vector<int> _fds;
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

ServerOptions guardedOptions(int workers, int queued, int deadlineMs) {
    ServerOptions options = memoryOptions();
    options.workers = workers;
    options.queued = queued;
    options.requestDeadlineMs = deadlineMs;
    return options;
}

httplib::Result postTime(int port, int timeoutSeconds) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(timeoutSeconds, 0);
    client.set_connection_timeout(timeoutSeconds, 0);
    return client.Post((std::string(GameServer::SERVICE_PATH) + "p.php").c_str(), std::string("game=") + GAME,
                       "application/x-www-form-urlencoded");
}

}  // namespace

TEST(GameServerSlowClientTest, ClientsSendingAByteAtATimeAreCutAtTheRequestDeadline) {
    // As many slow clients as workers, each still sending its headers.
    GameServer server{guardedOptions(ServerOptions::DEFAULT_WORKERS, ServerOptions::DEFAULT_QUEUED, 300)};
    const int port = server.start(0);
    ASSERT_GT(port, 0);
    SlowClients slow(port, ServerOptions::DEFAULT_WORKERS);
    ASSERT_EQ(slow.connected(), static_cast<std::size_t>(ServerOptions::DEFAULT_WORKERS));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto begin = std::chrono::steady_clock::now();
    // The workers are busy, so this waits until the 300 ms deadline cuts a slow client, which has
    // sent some six bytes by then.
    auto res = postTime(port, 3);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
}

TEST(GameServerSlowClientTest, AFullQueueIsAnswered503AtOnce) {
    // The 5 s deadline is longer than the checks should take, so no slow client is cut and frees a
    // place meanwhile.
    GameServer server{guardedOptions(2, 2, 5000)};
    const int port = server.start(0);
    ASSERT_GT(port, 0);
    {
        // Two hold the workers, two wait in the queue, the rest are turned away.
        SlowClients slow(port, 6);
        ASSERT_EQ(slow.connected(), 6u);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const auto begin = std::chrono::steady_clock::now();
        auto res = postTime(port, 3);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 503);
        EXPECT_EQ(res->body, "server busy");
        EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(1));
    }
    // Once they have gone (and the server has seen them go), requests are served again.
    httplib::Result res = postTime(port, 3);
    // Leaving the block destroyed the slow clients, but the server may notice this a little later.
    // A 503 is therefore tried again, up to 50 times with 20 ms between.
    for (int i = 0; i < 50 && res && res->status == 503; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        res = postTime(port, 3);
    }
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // Only the served request is recorded; refusals with 503 and the unfinished slow requests are
    // not.
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(GameServerSocketTest, ListensAgainAtOnceAfterItsConnectionsWereClosed) {
    // The server closes first, so its side of the connection waits in TIME_WAIT.
    const int client = connectSilently();
    ASSERT_GE(client, 0);
    // Content-Length is 5 for game= plus the 20 characters of GAME, 25 in all.
    const std::string request = std::string("POST /quarlin/service/p.php HTTP/1.1\r\nHost: x\r\n") +
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(5 + std::strlen(GAME)) + "\r\n\r\ngame=" + GAME;
    ASSERT_EQ(::send(client, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    char buffer[4096];
    // Reads until recv() returns 0, which means the server has closed its end. The client closes
    // only then; otherwise TIME_WAIT would fall to the client's side.
    while (::recv(client, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(client);
    server.stop();
    GameServer again{memoryOptions()};
    EXPECT_EQ(again.start(port), port) << again.listenError();
    // A second live server on that port still fails.
    GameServer third{memoryOptions()};
    EXPECT_EQ(third.start(port), -1);
    // send() goes to the fixture's port, which now belongs to again, so the request is counted
    // there.
    auto res = send("p.php", std::string("game=") + GAME);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(again.requests().size(), 1u);
}

TEST_F(GameServerSocketTest, AnswersErrorReports) {
    // The lower-case %2e and the %20 must both be decoded: a%2eb%20c is stored as a.b c.
    auto res = send("saverror.php", std::string("game=") + GAME + "&channel=test&version=1_1_35&error=a%2eb%20c");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "OK");
    server.withStore([](GameStore& store) {
        auto reports = store.errorReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].error, "a.b c");
    });
}

}  // namespace vex
