// CommandManager against recorded transports: the replies are handed back by
// the test, so every order of events can be checked.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <deque>
#include <stdexcept>

#include "engine/files/ConfigFile.h"
#include "libs/network/CommandManager.h"
#include "platform/FileDownloadManager.h"
#include "platform/HttpManager.h"

namespace vex {

namespace {

// Lets the manager send commands into queues held by the test instead of a network. Each request
// is kept with its reply callback, and answering the oldest one drives the manager through
// success, failure, retry or silence. The command builders count their callbacks in a Calls
// object, so a test can check both that the right callback ran and that no other did. The time
// between sending and answering is where tests cancel, finalize or destroy the manager.
struct Pending {
    std::string envelope;
    CommandManager::ReplyCallback reply;
};

class RecordedTransport {
public:
    CommandManager::Transport bind() {
        // The function captures this transport by address, so the transport has to outlive any
        // manager bound to it. The fixture declares both transports before its manager for that
        // reason.
        return [this](const std::string& envelope, CommandManager::ReplyCallback reply) {
            pending.push_back({envelope, std::move(reply)});
        };
    }
    // Answers the oldest request.
    void answer(const std::string& reply) {
        ASSERT_FALSE(pending.empty());
        // The request leaves the queue before its callback runs, because a failed download queues
        // its next attempt from inside the callback. Afterwards the queue holds just what is still
        // unanswered, even if the callback throws.
        Pending p = std::move(pending.front());
        pending.pop_front();
        p.reply(reply);
    }
    std::deque<Pending> pending;
};

struct Calls {
    int succeeded = 0;
    int failed = 0;
    std::string response;
    int code = 0;
    std::string message;
};

// The callbacks write to the Calls object by reference, so it must live until the last reply has
// been given. With these settings the parameter is sent as form text, "game=g".
std::shared_ptr<Command> command(Calls& calls, Sender sender = nullptr) {
    auto c = Command::create();
    c->init(
        [&calls](const std::string& r) {
            ++calls.succeeded;
            calls.response = r;
        },
        [&calls](int code, const std::string& m) {
            ++calls.failed;
            calls.code = code;
            calls.message = m;
        },
        "http://127.0.0.1:9/quarlin/service/x.php", sender);
    c->addParam("game", "g");
    c->setIsPostJson(false);
    return c;
}

// Nothing is fetched or written: the recorded transport keeps the request, and the test's reply
// decides how the download went.
std::shared_ptr<DownloadCommand> downloadCommand(Calls& calls, Sender sender = nullptr) {
    auto d = DownloadCommand::create();
    d->init("http://127.0.0.1:9/quarlin/res/vex/a.zip", "00", "/tmp/vex-never/a.zip",
            [&calls] { ++calls.succeeded; },
            [&calls](int code, const std::string& m) {
                ++calls.failed;
                calls.code = code;
                calls.message = m;
            },
            sender);
    return d;
}

class CommandManagerTest : public ::testing::Test {
protected:
    RecordedTransport http;
    RecordedTransport files;
    CommandManager manager{http.bind(), files.bind()};
};

}  // namespace

TEST_F(CommandManagerTest, SendPostsTheEnvelopeAndTheReplyRunsOneCallback) {
    struct Case { const char* reply; int succeeded; int failed; const char* response; int code; const char* message; };
    // A numeric errorCode of 0 is all that success needs; the response may be empty or absent and
    // is then handed over as an empty string. Any other number goes to the failure callback with
    // its message. A code that is missing or is text, even "0", is a failure with -1, as is a
    // reply that is no JSON object.
    const Case cases[] = {
        {R"({"errorCode":0,"errorMessage":"","response":"OK"})", 1, 0, "OK", 0, ""},
        {R"({"errorCode":0,"errorMessage":"","response":""})", 1, 0, "", 0, ""},
        {R"({"errorCode":0})", 1, 0, "", 0, ""},
        {R"({"errorCode":500,"errorMessage":"HTTP 500","response":"x"})", 0, 1, "", 500, "HTTP 500"},
        {R"({"errorCode":-1,"errorMessage":"Timeout was reached"})", 0, 1, "", -1, "Timeout was reached"},
        {R"({"errorMessage":"no code","response":"OK"})", 0, 1, "", -1, "bad reply: no error code"},
        {R"({"errorCode":"0","response":"OK"})", 0, 1, "", -1, "bad reply: no error code"},
        {R"(not json)", 0, 1, "", -1, "bad reply"},
        {R"([0])", 0, 1, "", -1, "bad reply"},
        {"", 0, 1, "", -1, "bad reply"},
    };
    for (const Case& c : cases) {
        Calls calls;
        manager.send(command(calls));
        ASSERT_EQ(http.pending.size(), 1u);
        const auto env = nlohmann::json::parse(http.pending.front().envelope);
        EXPECT_EQ(env["url"], "http://127.0.0.1:9/quarlin/service/x.php");
        EXPECT_EQ(env["post"], "game=g");
        // The manager holds the command until its reply has been dealt with, and lets go of it for
        // good and bad replies alike.
        EXPECT_EQ(manager.liveCount(), 1u);
        http.answer(c.reply);
        EXPECT_EQ(calls.succeeded, c.succeeded) << c.reply;
        EXPECT_EQ(calls.failed, c.failed) << c.reply;
        EXPECT_EQ(calls.response, c.response) << c.reply;
        EXPECT_EQ(calls.code, c.code) << c.reply;
        EXPECT_EQ(calls.message, c.message) << c.reply;
        EXPECT_EQ(manager.liveCount(), 0u);
    }
}

TEST_F(CommandManagerTest, InvalidatedCommandRunsNoCallbackAndIsForgotten) {
    Calls calls;
    auto c = command(calls);
    manager.send(c);
    c->invalidate();
    http.answer(R"({"errorCode":0,"response":"OK"})");
    EXPECT_EQ(calls.succeeded + calls.failed, 0);
    EXPECT_EQ(manager.liveCount(), 0u);
}

TEST_F(CommandManagerTest, CancelBySenderTouchesOnlyThatSendersRequests) {
    // Senders are told apart by address, so two plain variables will do.
    int senderA = 0, senderB = 0;
    Calls a1, a2, b, none;
    manager.send(command(a1, &senderA));
    manager.download(downloadCommand(a2, &senderA));
    manager.send(command(b, &senderB));
    manager.send(command(none));
    manager.invalidateCommandBySender(&senderA);
    // Cancelling for a null sender must not catch the commands that were sent without one: the
    // command counted in none still succeeds.
    manager.invalidateCommandBySender(nullptr);
    while (!http.pending.empty()) http.answer(R"({"errorCode":0,"response":"OK"})");
    files.answer(R"({"errorCode":7,"errorMessage":"x"})");
    EXPECT_EQ(a1.succeeded + a1.failed, 0);
    EXPECT_EQ(a2.succeeded + a2.failed, 0);
    EXPECT_TRUE(files.pending.empty()) << "a cancelled download is not tried again";
    EXPECT_EQ(b.succeeded, 1);
    EXPECT_EQ(none.succeeded, 1);
    EXPECT_EQ(manager.liveCount(), 0u);
}

TEST_F(CommandManagerTest, FinalizeInvalidatesEverythingAndRefusesLaterRequests) {
    int sender = 0;
    Calls early, late, download;
    auto c = command(early, &sender);
    manager.send(c);
    manager.download(downloadCommand(download));
    manager.finalized();
    EXPECT_TRUE(manager.hasFinalized());
    EXPECT_FALSE(c->isValid());
    // A second call, and a cancel after it, must do no harm. Requests made from here on don't
    // reach the transports, so each queue still holds the one request from before.
    manager.finalized();
    manager.invalidateCommandBySender(&sender);
    manager.send(command(late));
    manager.download(downloadCommand(late));
    EXPECT_EQ(http.pending.size(), 1u);
    EXPECT_EQ(files.pending.size(), 1u);
    http.answer(R"({"errorCode":0,"response":"OK"})");
    files.answer(R"({"errorCode":0})");
    EXPECT_EQ(early.succeeded + early.failed + late.succeeded + late.failed, 0);
    EXPECT_EQ(download.succeeded + download.failed, 0);
}

TEST_F(CommandManagerTest, ReplyAfterTheManagerIsGoneIsDropped) {
    RecordedTransport otherHttp, otherFiles;
    Calls calls, dl;
    {
        CommandManager shortLived(otherHttp.bind(), otherFiles.bind());
        shortLived.send(command(calls));
        shortLived.download(downloadCommand(dl));
    }
    // The callbacks kept by the transports outlive the manager. They must notice that it is gone:
    // no callback of the command runs, and the error reply starts no further attempt.
    otherHttp.answer(R"({"errorCode":0,"response":"OK"})");
    otherFiles.answer(R"({"errorCode":5})");
    EXPECT_EQ(calls.succeeded + calls.failed + dl.succeeded + dl.failed, 0);
    EXPECT_TRUE(otherFiles.pending.empty());
}

TEST_F(CommandManagerTest, DownloadIsTriedThreeTimesAndReportsTheThirdReply) {
    Calls calls;
    auto d = downloadCommand(calls);
    manager.download(d);
    // Three attempts are the first one and two retries. Each error but the last stays silent and
    // queues the same request again; the failure is reported once, with the code and message of
    // the third reply, 503.
    files.answer(R"({"errorCode":500,"errorMessage":"first"})");
    files.answer(R"({"errorCode":502,"errorMessage":"second"})");
    EXPECT_EQ(calls.failed, 0);
    ASSERT_EQ(files.pending.size(), 1u);
    EXPECT_EQ(files.pending.front().envelope, d->getDownloadJson());
    files.answer(R"({"errorCode":503,"errorMessage":"third"})");
    EXPECT_EQ(calls.failed, 1);
    EXPECT_EQ(calls.code, 503);
    EXPECT_EQ(calls.message, "third");
    EXPECT_TRUE(files.pending.empty());
    EXPECT_EQ(manager.liveCount(), 0u);
}

TEST_F(CommandManagerTest, DownloadWithoutRetriesFailsOnTheFirstErrorAndSucceedsOnce) {
    Calls failing, passing;
    auto d = downloadCommand(failing);
    // With no retries the first error is also the last and is reported at once. The second
    // download keeps the default, so its first error is hidden and the success that follows is its
    // one callback.
    d->setRetryCount(0);
    manager.download(d);
    files.answer(R"({"errorCode":-2,"errorMessage":"md5 mismatch"})");
    EXPECT_EQ(failing.failed, 1);
    EXPECT_EQ(failing.code, -2);

    manager.download(downloadCommand(passing));
    files.answer(R"({"errorCode":1,"errorMessage":"x"})");
    files.answer(R"({"errorCode":0,"errorMessage":""})");
    EXPECT_EQ(passing.succeeded, 1);
    EXPECT_EQ(passing.failed, 0);
    EXPECT_TRUE(files.pending.empty());
}

TEST_F(CommandManagerTest, DownloadInvalidatedBetweenAttemptsIsNotTriedAgain) {
    Calls calls;
    auto d = downloadCommand(calls);
    manager.download(d);
    files.answer(R"({"errorCode":1})");
    ASSERT_EQ(files.pending.size(), 1u);
    // The second attempt is already under way here. Its error would normally lead to a third, but
    // the command is asked again whether it is still valid before anything is sent or reported.
    d->invalidate();
    files.answer(R"({"errorCode":1})");
    EXPECT_TRUE(files.pending.empty());
    EXPECT_EQ(calls.failed + calls.succeeded, 0);
    EXPECT_EQ(manager.liveCount(), 0u);
}

TEST_F(CommandManagerTest, ThrowingCallbackStillLetsTheManagerForgetTheCommand) {
    auto c = Command::create();
    c->init([](const std::string&) { throw std::runtime_error("handler failed"); }, nullptr, "http://x/");
    manager.send(c);
    // The exception passes through the manager to the caller of the reply, so the command has to
    // be forgotten on that path too, or it would stay in the live list.
    EXPECT_THROW(http.answer(R"({"errorCode":0,"response":""})"), std::runtime_error);
    EXPECT_EQ(manager.liveCount(), 0u);
}

TEST_F(CommandManagerTest, CallbackThatFinalizesItsManagerStopsTheLaterReplies) {
    RecordedTransport globalHttp;
    // A handler that finalizes its own manager, as a second library start-up does.
    CommandManager own(globalHttp.bind(), files.bind());
    Calls calls;
    auto c = Command::create();
    c->init([&](const std::string&) {
        ++calls.succeeded;
        // The manager is finalized while it is still handling this reply. The second command
        // shares the same counter, so a total of 1 shows that its later reply was dropped.
        own.finalized();
    }, nullptr, "http://x/");
    own.send(c);
    own.send(command(calls));
    globalHttp.answer(R"({"errorCode":0})");
    globalHttp.answer(R"({"errorCode":0})");
    EXPECT_EQ(calls.succeeded, 1);
}

TEST(CommandManagerUrls, PrefixesComeFromTheSettingsWithTheLivePaths) {
    // The settings are shared by the whole process, so they are cleared before the defaults are
    // read and again at the end, or the values set here would reach other tests.
    ConfigFile::instance().clear();
    EXPECT_FALSE(CommandManager::ENABLE_TEST_MODE);
    EXPECT_EQ(CommandManager::SERVER_URL_PREFIX(), "http://127.0.0.1:8642/quarlin/service/");
    EXPECT_EQ(CommandManager::DYNAMIC_UPDATE_URL(), "http://127.0.0.1:8642/quarlin/service/resource.php");
    EXPECT_EQ(CommandManager::REPORT_ERROR_URL(), "http://127.0.0.1:8642/quarlin/service/saverror.php");
    EXPECT_EQ(CommandManager::DOWNLOAD_URL(), "http://127.0.0.1:8642/quarlin/res/vex/");

    // Prefixes are read again on each call. One without a closing slash gets it before the script
    // name is added, and a download prefix with the file scheme is refused in favour of the
    // default.
    ConfigFile::instance().set("server.service_prefix", "https://game.example/quarlin/service");
    ConfigFile::instance().set("server.download_prefix", "file:///etc/");
    EXPECT_EQ(CommandManager::REPORT_ERROR_URL(), "https://game.example/quarlin/service/saverror.php");
    EXPECT_EQ(CommandManager::DOWNLOAD_URL(), "http://127.0.0.1:8642/quarlin/res/vex/");
    ConfigFile::instance().clear();
}

}  // namespace vex
