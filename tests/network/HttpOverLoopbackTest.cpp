// Commands over real sockets: the native HTTP manager against a server on
// 127.0.0.1, replies pumped on the test's thread.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <condition_variable>
#include <map>
#include <thread>

#include "engine/files/ConfigFile.h"
#include "libs/network/CommandManager.h"
#include "libs/network/NetworkPump.h"
#include "network/support/Pump.h"
#include "network/support/SelfSignedCert.h"
#include "network/support/TestServer.h"
#include "platform/FormCodec.h"
#include "platform/HttpManager.h"

namespace vex {

namespace {

// Tally that the callbacks built by makeCommand write into. Successes and failures are counted
// apart, so total() == 1 also rules out a command that reports both ways.
struct Outcome {
    int succeeded = 0;
    int failed = 0;
    std::string response;
    int code = 0;
    std::string message;
    int total() const { return succeeded + failed; }
};

// Both callbacks hold `out` by reference, so the Outcome has to outlive any callback the command
// can still make. Tests therefore drain or drop the pending replies before their Outcome leaves
// scope.
std::shared_ptr<Command> makeCommand(const std::string& url, Outcome& out, Sender sender = nullptr) {
    auto c = Command::create();
    c->init(
        [&out](const std::string& r) {
            ++out.succeeded;
            out.response = r;
        },
        [&out](int code, const std::string& m) {
            ++out.failed;
            out.code = code;
            out.message = m;
        },
        url, sender);
    // With JSON posting off, the parameters travel as form fields, which is what the body checks
    // below parse.
    c->setIsPostJson(false);
    return c;
}

// A loopback port that nobody listens on: bound, read back, closed.
int closedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port; getsockname then reads the choice back into `addr`.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        // A failed socket call leaves fd negative, so there is nothing to close. Port 1 then
        // stands in for the port that could not be found.
        if (fd >= 0) ::close(fd);
        return 1;
    }
    ::close(fd);
    // sin_port is in network byte order. On a little-endian machine port 8080 (0x1F90) would read
    // as 36895 (0x901F) without the swap.
    return ntohs(addr.sin_port);
}

// Gives each test a fresh server and manager, plus a gate (`hold` and `release`) that keeps a
// server handler waiting until the test has set up the moment it wants to check.
class HttpOverLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The configuration is a process-wide instance, so a timeout or reply cap set by one test
        // would otherwise carry over into the next.
        ConfigFile::instance().clear();
        ASSERT_TRUE(server.running());
    }
    void TearDown() override {
        // Release comes first: a handler still waiting in `hold` would keep its request in flight
        // and delay the server's shutdown. The pump then runs the remaining replies while the
        // fixture's members still exist.
        release();
        EXPECT_TRUE(test::pumpAll());
        ConfigFile::instance().clear();
    }
    // Lets a handler that waits in `hold` go on.
    void release() {
        {
            // The flag changes under the mutex, so a handler cannot check it, miss the
            // notification and then go to sleep.
            std::lock_guard<std::mutex> lock(mutex);
            released = true;
        }
        cv.notify_all();
    }
    void hold() {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate lets a handler that arrives after release() pass at once, and it filters
        // spurious wakeups. The 30 second bound frees the server thread even if no release comes.
        cv.wait_for(lock, std::chrono::seconds(30), [this] { return released; });
    }

    test::TestServer server;
    CommandManager manager;
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
};

}  // namespace

TEST_F(HttpOverLoopbackTest, BodyAndHeadersReachTheServerIntact) {
    Outcome out;
    auto c = makeCommand(server.url("/quarlin/service/p.php"), out);
    // The characters &, =, + and % and the newline all change or split a form value when sent raw.
    // An unescaped & alone would turn this value into two pairs.
    const std::string tricky = "Tom & Jerry = 1+1, 100% sure\nline two";
    c->addParam("game", "com.lanto.quib.morva");
    c->addParam("name", tricky);
    c->addParam("level", 15);
    c->addParam("ids", R"(["a","b"])");
    c->addHeader("X-Vex-Test: yes");
    manager.send(c);
    // Callbacks run inside the pump on this thread, so Outcome needs no lock.
    ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
    EXPECT_EQ(out.succeeded, 1);
    EXPECT_EQ(out.response, "OK");

    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/quarlin/service/p.php");
    EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
    EXPECT_EQ(seen[0].headers.find("X-Vex-Test")->second, "yes");
    const auto pairs = FormCodec::parse(seen[0].body);
    const std::map<std::string, std::string> got(pairs.begin(), pairs.end());
    // The count is taken from the parsed list because the map would hide a repeated key.
    EXPECT_EQ(pairs.size(), 4u) << seen[0].body;
    EXPECT_EQ(got.at("game"), "com.lanto.quib.morva");
    EXPECT_EQ(got.at("name"), tricky);
    EXPECT_EQ(got.at("level"), "15");
    EXPECT_EQ(got.at("ids"), R"(["a","b"])");
}

TEST_F(HttpOverLoopbackTest, EachOfManyCommandsGetsExactlyOneCallback) {
    server.setHandler([](const httplib::Request& req, httplib::Response& res) {
        // The body decides the status: "n=fail" gives 500 and "n=ok" gives 200, so the outcome
        // does not depend on the order in which requests arrive.
        const bool fail = req.body.find("fail") != std::string::npos;
        res.status = fail ? 500 : 200;
        res.set_content("echo:" + req.body, "text/plain");
    });
    constexpr int kCount = 12;
    // Sized up front because the callbacks keep references to the elements; growing the vector
    // later could move them.
    std::vector<Outcome> outs(kCount);
    for (int i = 0; i < kCount; ++i) {
        auto c = makeCommand(server.url("/quarlin/service/x.php"), outs[i]);
        // Indexes 0, 3, 6 and 9 fail, so four failures are interleaved with eight successes.
        c->addParam("n", i % 3 == 0 ? "fail" : "ok");
        manager.send(c);
    }
    // Waits for nothing in flight rather than for a number of callbacks, so a duplicate callback
    // would be counted too.
    ASSERT_TRUE(test::pumpAll());
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(outs[i].total(), 1) << i;
        if (i % 3 == 0) {
            EXPECT_EQ(outs[i].code, 500) << i;
        } else {
            EXPECT_EQ(outs[i].response, "echo:n=ok") << i;
        }
    }
    // Finished commands, failed ones included, must no longer be held by the manager.
    EXPECT_EQ(manager.liveCount(), 0u);
}

TEST_F(HttpOverLoopbackTest, RefusedConnectionFailsOnceWithMinusOne) {
    Outcome out;
    manager.send(makeCommand("http://127.0.0.1:" + std::to_string(closedPort()) + "/quarlin/service/x.php", out));
    ASSERT_TRUE(test::pumpAll());
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(out.succeeded, 0);
    // No HTTP status exists when the connection is refused, so the code is -1, unlike the 500 a
    // server error passes through.
    EXPECT_EQ(out.code, -1);
    EXPECT_FALSE(out.message.empty());
}

TEST_F(HttpOverLoopbackTest, TimeoutFailsOnceWithMinusOne) {
    // Has to be set before the send. 300 ms is far below both the 30 second hold and the 20 second
    // pump limit, so the client's timeout is what ends the wait.
    ConfigFile::instance().set("http.timeout_ms", 300);
    server.setHandler([this](const httplib::Request&, httplib::Response& res) {
        hold();
        res.set_content("late", "text/plain");
    });
    Outcome out;
    manager.send(makeCommand(server.url("/quarlin/service/slow.php"), out));
    // Waits for the callback while the handler is still held; TearDown lets the handler go.
    ASSERT_TRUE(test::pumpUntil([&] { return out.total() == 1; }));
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(out.code, -1);
    EXPECT_NE(out.message.find("timed out"), std::string::npos) << out.message;
}

TEST_F(HttpOverLoopbackTest, ReplyLargerThanTheCapFails) {
    ConfigFile::instance().set("http.max_reply_bytes", 1000);
    server.setHandler([](const httplib::Request&, httplib::Response& res) {
        // The reply is an ordinary one of 5000 bytes against a cap of 1000, so its size is the
        // cause of the failure.
        res.set_content(std::string(5000, 'x'), "text/plain");
    });
    Outcome out;
    manager.send(makeCommand(server.url("/quarlin/service/big.php"), out));
    ASSERT_TRUE(test::pumpAll());
    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(out.code, -1);
}

TEST_F(HttpOverLoopbackTest, BadAddressesFailWithoutTouchingTheNetwork) {
    // Two schemes other than HTTP, a raw space in the path, and an empty address. Each must still
    // produce one failure callback rather than silence.
    const char* urls[] = {"file:///etc/passwd", "ftp://127.0.0.1/x", "http://127.0.0.1/a b", ""};
    for (const char* url : urls) {
        Outcome out;
        manager.send(makeCommand(url, out));
        // Drained within the loop because `out` lives for a single round.
        ASSERT_TRUE(test::pumpAll());
        EXPECT_EQ(out.failed, 1) << url;
        EXPECT_EQ(out.code, -1) << url;
    }
    EXPECT_EQ(server.count(), 0u);
}

TEST_F(HttpOverLoopbackTest, CancelledSenderHearsNothingWhileOthersDo) {
    server.setHandler([this](const httplib::Request&, httplib::Response& res) {
        hold();
        res.set_content("OK", "text/plain");
    });
    // Only the address matters: it serves as the sender's identity and the value is not read.
    int updater = 0;
    Outcome cancelled, kept;
    manager.send(makeCommand(server.url("/quarlin/service/resource.php"), cancelled, &updater));
    manager.send(makeCommand(server.url("/quarlin/service/p.php"), kept));
    // The server records a request before calling the handler, so a count of 2 means both commands
    // are in flight and held.
    ASSERT_TRUE(test::pumpUntil([&] { return server.count() == 2; }));
    // Cancelling before release() guarantees that no reply has come yet. Both replies then arrive,
    // and just the command without this sender may report.
    manager.invalidateCommandBySender(&updater);
    release();
    ASSERT_TRUE(test::pumpAll());
    EXPECT_EQ(cancelled.total(), 0);
    EXPECT_EQ(kept.succeeded, 1);
    EXPECT_EQ(manager.liveCount(), 0u);
}

TEST_F(HttpOverLoopbackTest, LateReplyAfterFinalizeIsDropped) {
    server.setHandler([this](const httplib::Request&, httplib::Response& res) {
        hold();
        res.set_content("OK", "text/plain");
    });
    Outcome out;
    {
        CommandManager old;
        old.send(makeCommand(server.url("/quarlin/service/p.php"), out));
        ASSERT_TRUE(test::pumpUntil([&] { return server.count() == 1; }));
        // The request is held by the server while its manager is finalized and then destroyed. The
        // reply pumped afterwards must not reach the command's callbacks.
        old.finalized();
    }
    release();
    ASSERT_TRUE(test::pumpAll());
    EXPECT_EQ(out.total(), 0);
}

TEST_F(HttpOverLoopbackTest, FrameHubModuleDeliversTheReplies) {
    Outcome out;
    manager.send(makeCommand(server.url("/quarlin/service/p.php"), out));
    NetworkPump pump;
    // Here the replies are driven by the frame module instead of the test pump. 20000 frames with
    // a 1 ms sleep bound the wait at 20 seconds or somewhat more.
    for (int frame = 0; frame < 20000 && out.total() == 0; ++frame) {
        pump.updateFrame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(out.succeeded, 1);
}

TEST(HttpsOverLoopback, PeerWithAnUncheckedCertificateIsRefused) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vex_tls_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    ASSERT_TRUE(test::writeSelfSignedCert(cert, key));
    httplib::SSLServer tls(cert.c_str(), key.c_str());
    ASSERT_TRUE(tls.is_valid());
    // Atomic because the server increments it on a thread of its own while the test reads it.
    std::atomic<int> served{0};
    tls.Post(".*", [&served](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("OK", "text/plain");
    });
    // Binding happens before the thread starts, so the chosen port is already known when the
    // address is built.
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread thread([&tls] { tls.listen_after_bind(); });

    CommandManager manager;
    Outcome out;
    manager.send(makeCommand("https://127.0.0.1:" + std::to_string(port) + "/quarlin/service/p.php", out));
    // EXPECT rather than ASSERT: an early return would skip stop() and join(), and destroying a
    // joinable std::thread terminates the process.
    EXPECT_TRUE(test::pumpAll());
    tls.stop();
    thread.join();
    fs::remove_all(dir);

    EXPECT_EQ(out.failed, 1);
    EXPECT_EQ(out.code, -1);
    EXPECT_NE(out.message.find("certificate"), std::string::npos) << out.message;
    // Zero means the refusal came before the POST reached the handler, not after the reply.
    EXPECT_EQ(served.load(), 0);
}

TEST(HttpManagerEnvelope, MalformedRequestEnvelopeGetsOneFailureReply) {
    // In order: no JSON, an array instead of an object, an object without a url, and a url that is
    // not a string.
    const char* envelopes[] = {"", "[]", "{\"post\":\"a=1\"}", "{\"url\":5}"};
    for (const char* envelope : envelopes) {
        int replies = 0;
        std::string reply;
        HttpManager::getInstance().post(envelope, [&](const std::string& r) {
            ++replies;
            reply = r;
        });
        ASSERT_TRUE(test::pumpAll());
        EXPECT_EQ(replies, 1) << envelope;
        // The failure reply is itself JSON, with the same -1 that commands see for transport
        // failures.
        EXPECT_EQ(nlohmann::json::parse(reply)["errorCode"], -1) << envelope;
    }
}

}  // namespace vex
