/*
 * Stands between the game's ServerManager and the network so that a test decides when a reply
 * comes. SetUp() installs a poster that records each post and parks its callbacks in a queue; the
 * test can check what the game did on its own, then call deliver() or failAll() to run the
 * callbacks in order of posting. After serveOverHttp() new posts go out as real commands instead,
 * and settle() waits for them. The static helpers read and fill the game's shared managers
 * directly, so a test that loops over cases clears them itself.
 */
#pragma once
// The game started headless on a bare scene. Every post is recorded; a
// script with a canned reply is answered from it when deliver() runs (or
// failed with failAll), any other goes to the in-process game server.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameManager/RequestManager.h"
#include "app/GameManager/ServerManager.h"
#include "app/Struct/StructUserData.h"
#include "frame/FrameTestEnv.h"
#include "libs/network/Command.h"
#include "libs/network/CommandManager.h"
#include "libs/util/Util.h"
#include "network/support/Pump.h"

namespace vex::test {

struct Post {
    std::string script;
    std::map<std::string, std::string> fields;
    // Throws when the post has no fuids field or the field is no JSON, so it suits only the
    // scripts that take a list.
    nlohmann::json ids() const { return nlohmann::json::parse(fields.at("fuids")); }
};

class ScreensTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ServerOptions options;
        options.dbPath = ":memory:";
        server = std::make_unique<GameServer>(options);
        ServerManager::setPoster([this](const std::string& url, const ServerManager::Fields& fields,
                                        ServerManager::Reply onReply, ServerManager::Failure onFail) {
            // Keeps what follows the last slash: .../service/agreefriend.php is recorded as
            // agreefriend.php.
            Post post{url.substr(url.rfind('/') + 1), {}};
            for (const auto& [key, value] : fields) post.fields[key] = value.text;
            posts.push_back(post);
            if (_http) {
                auto command = Command::create();
                command->init(std::move(onReply), std::move(onFail), url);
                command->setIsPostJson(false);
                for (const auto& [key, value] : fields) {
                    if (value.encoded) command->addEncodedParam(key, value.text);
                    else command->addParam(key, value.text);
                }
                CommandManager::getInstance()->send(command);
                return;
            }
            _waiting.push_back({post, std::move(onReply), std::move(onFail)});
        });
    }
    void TearDown() override {
        if (_http) {
            // Replies still in flight are run before the server goes, and the poster is removed
            // afterwards because it captures this fixture.
            EXPECT_TRUE(pumpAll());
            server->stop();
        }
        ServerManager::setPoster(nullptr);
        FrameTest::TearDown();
    }

    // From now on posts go over HTTP to this server on a loopback port.
    void serveOverHttp(std::unique_ptr<GameServer> replacement) {
        server = std::move(replacement);
        // Port 0 lets the system pick a free one. If the start fails, the assertion leaves this
        // function with _http still false.
        const int port = server->start(0);
        ASSERT_GT(port, 0);
        installConstantsManager("http://127.0.0.1:" + std::to_string(port) + "/quarlin/service/");
        _http = true;
    }
    // Runs replies until no request is in flight.
    static void settle() { ASSERT_TRUE(pumpAll()); }

    // Answers every waiting post: canned text, or the game server's reply.
    void deliver() {
        while (!_waiting.empty()) {
            // Taken out of the queue before its callback runs, since a callback may post again and
            // so append to the queue; the loop then answers that post too.
            Waiting w = std::move(_waiting.front());
            _waiting.pop_front();
            if (auto it = canned.find(w.post.script); it != canned.end()) {
                if (w.onReply) w.onReply(it->second);
                continue;
            }
            GameServer::Reply reply = server->handle(w.post.script, body(w.post.fields));
            if (reply.status == 200) {
                if (w.onReply) w.onReply(reply.body);
            } else if (w.onFail) {
                w.onFail(reply.status, reply.body);
            }
        }
    }
    // Fails every waiting post as the transport would.
    void failAll() {
        while (!_waiting.empty()) {
            Waiting w = std::move(_waiting.front());
            _waiting.pop_front();
            if (w.onFail) w.onFail(-1, "no connection");
        }
    }

    // Bytes other than letters, digits, - _ and . become %XX, so a space (0x20) turns into %20.
    // The unsigned type keeps bytes from 0x80 up positive, as isalnum and the hex index need.
    static std::string encode(const std::string& text) {
        static const char* hex = "0123456789ABCDEF";
        std::string out;
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.') out += static_cast<char>(c);
            else out += {'%', hex[c >> 4], hex[c & 15]};
        }
        return out;
    }
    static std::string body(const std::map<std::string, std::string>& fields) {
        std::string out;
        // Keys go in as they are and only values are encoded, as in fuid=f&userid=me, in the map's
        // key order.
        for (const auto& [k, v] : fields) out += (out.empty() ? "" : "&") + k + "=" + encode(v);
        return out;
    }

    std::vector<Post> postsTo(const std::string& script) const {
        std::vector<Post> out;
        for (const Post& p : posts)
            if (p.script == script) out.push_back(p);
        return out;
    }
    // The id doubles as the name, and the level is also written to the score info as curLevel.
    static std::shared_ptr<playerInfo> player(const std::string& id, int level = 5, long long stars = 0) {
        auto p = std::make_shared<playerInfo>();
        p->setGameId(id);
        p->setGameName(id);
        p->setGameLevel(level);
        p->setGameStar(stars);
        p->setScoreInfo({{"curLevel", level}});
        return p;
    }
    // Bypasses the server; calling it twice with one id adds two entries.
    static std::shared_ptr<playerInfo> addFriend(const std::string& id, int level = 5, long long stars = 0) {
        auto p = player(id, level, stars);
        randomFriendsManager().getFriendDatas().push_back(p);
        return p;
    }
    static std::vector<std::string> mails() {
        std::vector<std::string> out;
        for (const MailEntry& m : UserData().getMailArray()) out.push_back(m.userid + ":" + std::to_string(m.type));
        return out;
    }
    static std::vector<std::string> requestKeys() {
        std::vector<std::string> out;
        for (const auto& r : requestManager().getRequests()) out.push_back(r->getGameId() + ":" + std::to_string(r->type));
        return out;
    }
    // Opens through the hub and runs the entrance bounce.
    template <class T>
    T* open(void (CustomManager::*opener)(), int tag) {
        (customManager().*opener)();
        seconds(0.6);
        // Null when no layer has the tag or it is of another type, so callers assert on it.
        return dynamic_cast<T*>(customManager().getLayerByTag(tag));
    }
    // A node's position is in its parent's space, so the parent converts it; the node must have
    // one.
    static Vec2 worldOf(Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    static void tapAt(const Vec2& p) { tap(p.x, p.y); }

    std::unique_ptr<GameServer> server;
    std::vector<Post> posts;
    std::map<std::string, std::string> canned;

private:
    struct Waiting {
        Post post;
        ServerManager::Reply onReply;
        ServerManager::Failure onFail;
    };
    std::deque<Waiting> _waiting;
    bool _http = false;
};

}  // namespace vex::test
