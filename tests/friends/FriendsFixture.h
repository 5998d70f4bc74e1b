/*
 * Drives the friends client against a local game server, with its posts passing through a poster
 * that SetUp installs. A post whose script name is a key of canned is answered inside the call;
 * the others become commands, and their replies arrive while settle pumps. A test calls launch and
 * settle first, then prepares the server's store through makeFriend, setFlag or withStore, acts
 * through client() and settles again. The store helpers change the server only, so the client
 * learns of such a change at its next load. Results are compared as short strings such as "bob:4".
 */
#pragma once
// A player record in a temp writable folder with the device clock stopped,
// the game server client, and the local game server on an ephemeral
// loopback port. Requests go through the real command manager and HTTP
// transport; every post is also noted here in the order it was sent.
#include <gtest/gtest.h>

#include <memory>

#include "support/PlayerTestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "app/GameManager/ClientManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/DataManager.h"
#include "app/GameManager/GameRecordServices.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameManager/RequestManager.h"
#include "app/GameManager/ServerManager.h"
#include "app/GameModel/GameModel.h"
#include "app/Struct/StructUserData.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/base/Random.h"
#include "engine/files/ConfigFile.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Preferences.h"
#include "libs/network/Command.h"
#include "libs/network/CommandManager.h"
#include "libs/util/Util.h"
#include "platform/PlatformLoop.h"
#include "network/support/Pump.h"

namespace vex {

// One post as the client handed it over: the last part of the URL, and the field texts before form
// encoding.
struct SentPost {
    std::string script;
    std::map<std::string, std::string> fields;
};

class FriendsTest : public ::testing::Test {
protected:
    // The environment, the server's clock and the clock member all start from this value, so times
    // do not vary between runs.
    static constexpr long long T0 = 1700000000;

    // The order matters: the service URL given to the constants manager holds the port, which is
    // known only once the server has started.
    void SetUp() override {
        _env = std::make_unique<testenv::PlayerTestEnv>("friends", static_cast<double>(T0), 11);

        ServerOptions options;
        options.dbPath = ":memory:";
        server = std::make_unique<GameServer>(options);
        server->setClock([] { return T0; });
        port = server->start(0);
        ASSERT_GT(port, 0);
        installConstantsManager("http://127.0.0.1:" + std::to_string(port) + "/quarlin/service/");
        CommandManager::createInstance();
        ServerManager::setPoster([this](const std::string& url, const ServerManager::Fields& fields,
                                        ServerManager::Reply onReply, ServerManager::Failure onFail) {
            // A URL ending in "/service/loadscore.php" gives "loadscore.php". Without a slash,
            // npos + 1 wraps to 0 and the whole URL is kept.
            SentPost sent{url.substr(url.rfind('/') + 1), {}};
            for (const auto& [key, value] : fields) sent.fields[key] = value.text;
            // The post is noted before its reply runs, because the reply may send follow-ups and
            // those must come later in posts.
            if (auto it = canned.find(sent.script); it != canned.end()) {
                posts.push_back(std::move(sent));
                if (onReply) onReply(it->second);  // answered here, at once
                return;
            }
            auto command = Command::create();
            command->init(std::move(onReply), std::move(onFail), url);
            command->setIsPostJson(false);
            // Each value says itself which of the two adders it needs; posts holds the same text
            // either way.
            for (const auto& [key, value] : fields) {
                if (value.encoded) command->addEncodedParam(key, value.text);
                else command->addParam(key, value.text);
            }
            posts.push_back(std::move(sent));
            CommandManager::getInstance()->send(command);
        });
    }

    // Replies still on their way are run first, while the poster, the server and the record exist.
    // The poster captures this fixture, so it must be gone before the fixture is. A failed
    // assertion in settle returns from settle only, and the steps below still run.
    void TearDown() override {
        settle();
        ServerManager::setPoster(nullptr);
        CommandManager::getInstance()->finalized();
        server->stop();
        _env.reset();
    }

    // The start-up order of the singletons, the save file read, then the friends client's start.
    void launch() {
        // A test may call this again to read the save file back as a restart would. The request
        // manager and the user data must both be installed before they are joined, and loadData
        // comes after the installs.
        installClientManager();
        installServerManager();
        installRequestManager();
        installGameModel();
        installUserData(GameRecordServices::ports());
        UserData().setLocalRequestStore(&requestManager());
        // Reads the member at each call, so changing clock after launch moves the client's time
        // but not the server's, which stays at T0.
        installRandomFriendsManager([this] { return clock; });
        installDataManager();
        dataManager().loadData();
        randomFriendsManager().initData();
    }

    // Runs replies until no request is in flight.
    void settle() { ASSERT_TRUE(test::pumpAll()); }

    // Read afresh each time: after setId, makeFriend and setFlag act for the new id.
    std::string me() const { return UserData().getId(); }
    RandomFriendsManager& client() { return randomFriendsManager(); }

    // A request straight to the server's logic, as another player.
    GameServer::Reply serverCall(const std::string& script, std::map<std::string, std::string> fields) {
        // A field userid with the value bob adds "&userid=bob" after the game name. Nothing is
        // escaped here, so an ampersand in a value would start a new field.
        std::string body = "game=" + Util::getGamePackageName();
        for (const auto& [k, v] : fields) body += "&" + k + "=" + v;  // callers pass plain texts
        return server->handle(script, body);
    }
    void makeFriend(const std::string& other) {
        server->withStore([&](GameStore& store) {
            store.saveProfile({other, other, "2", 5, 7}, "");
            store.touchPlayer(me());
            store.addFriends(me(), other);
        });
    }
    void setFlag(const char* kind, const std::string& from, const std::string& to) {
        server->withStore([&](GameStore& store) { store.setFlag(kind, from, to); });
    }
    bool hasFlag(const char* kind, const std::string& from, const std::string& to) {
        bool set = false;
        server->withStore([&](GameStore& store) { set = store.hasFlag(kind, from, to); });
        return set;
    }

    std::vector<std::string> scripts() const {
        std::vector<std::string> out;
        for (const SentPost& p : posts) out.push_back(p.script);
        return out;
    }
    // Empty when the script was not posted, so check that before taking element 0.
    std::vector<SentPost> postsTo(const std::string& script) const {
        std::vector<SentPost> out;
        for (const SentPost& p : posts)
            if (p.script == script) out.push_back(p);
        return out;
    }
    // What the server received for a script, in arrival order.
    std::vector<GameServer::Request> received(const std::string& script) const {
        std::vector<GameServer::Request> out;
        // Canned posts do not appear here, as they are answered without the server.
        for (const auto& r : server->requests())
            if (r.script == script) out.push_back(r);
        return out;
    }
    std::vector<std::string> mails() const {
        std::vector<std::string> out;
        for (const MailEntry& m : UserData().getMailArray()) out.push_back(m.userid + ":" + std::to_string(m.type));
        return out;
    }
    std::vector<std::string> friendIds() {
        std::vector<std::string> out;
        for (const auto& p : client().getFriendDatas()) out.push_back(p->getGameId());
        return out;
    }
    void setLocalScores(const std::vector<long long>& scores) {
        // Levels count from 1: {100, 200} puts 100 at level 1 and 200 at level 2, and the current
        // level becomes 2.
        for (std::size_t i = 0; i < scores.size(); ++i)
            UserData().getLevelInfo().setAtFromFront(static_cast<int>(i + 1), LevelEntry{false, scores[i], 1});
        UserData().setCurLevel(static_cast<int>(scores.size()));
    }
    std::vector<std::string> requestKeys() const {
        std::vector<std::string> out;
        // Lists the requests the mailbox shows; a hidden one is missing here though findRequest
        // still finds it.
        for (const auto& r : requestManager().getRequests()) out.push_back(r->getGameId() + ":" + std::to_string(r->type));
        return out;
    }

    std::unique_ptr<GameServer> server;
    int port = 0;
    long long clock = T0;
    // Start-up posts land here too, so a test that compares the whole list clears it after launch
    // and settle.
    std::vector<SentPost> posts;
    // Replies given without the server, by script name.
    std::map<std::string, std::string> canned;

private:
    std::unique_ptr<testenv::PlayerTestEnv> _env;
};

}  // namespace vex
