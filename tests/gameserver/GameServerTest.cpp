// The server's rules through handle(), its form reading, its options, and
// its fault switches over a loopback socket.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "FormBody.h"
#include "GameServer.h"
#include "ServerOptions.h"

namespace vex {

using nlohmann::json;

namespace {

constexpr const char* GAME = "com.lanto.quib.morva";
constexpr long long T0 = 1700000000;  // a Tuesday

std::string encode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '*') out.push_back(static_cast<char>(c));
        else if (c == ' ') out.push_back('+');
        else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string form(const std::map<std::string, std::string>& fields) {
    std::string body;
    for (const auto& [k, v] : fields) body += (body.empty() ? "" : "&") + encode(k) + "=" + encode(v);
    return body;
}

std::string ids(std::initializer_list<const char*> list) {
    json out = json::array();
    for (const char* id : list) out.push_back(id);
    return out.dump();
}

ServerOptions memoryOptions(int players = 0) {
    ServerOptions options;
    options.dbPath = ":memory:";
    options.players = players;
    return options;
}

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override { server.setClock([this] { return clock; }); }

    GameServer::Reply call(const std::string& script, std::map<std::string, std::string> fields) {
        fields.emplace("game", GAME);
        return server.handle(script, form(fields));
    }
    json callJson(const std::string& script, std::map<std::string, std::string> fields) {
        GameServer::Reply reply = call(script, std::move(fields));
        EXPECT_EQ(reply.status, 200) << script << ": " << reply.body;
        return json::parse(reply.body, nullptr, false);
    }
    void befriend(const std::string& a, const std::string& b) {
        ASSERT_EQ(call("applyfriend.php", {{"userid", a}, {"fuids", json::array({b}).dump()}}).body, "OK");
        ASSERT_EQ(callJson("agreefriend.php", {{"userid", b}, {"fuid", a}})["errorcode"], 0);
    }
    void profile(const std::string& id) { ASSERT_EQ(call("saveprofile.php", {{"userid", id}, {"name", id}}).body, "OK"); }
    std::string verify(const std::string& value, const std::string& id) {
        return GameServer::verifyString(value, GAME, id, ServerOptions::DEFAULT_VERIFY_KEY);
    }
    // The entry of friend in userid's friend list.
    json friendEntry(const std::string& userid, const std::string& other) {
        for (const json& e : callJson("loadfriend2.php", {{"userid", userid}}))
            if (e["userid"] == other) return e;
        return nullptr;
    }

    long long clock = T0;
    GameServer server{memoryOptions()};
};

}  // namespace

TEST(FormBodyTest, DecodesLikeAFormBody) {
    const std::pair<const char*, const char*> cases[] = {
        {"a+b", "a b"},       {"a%2Bb", "a+b"},    {"%26%3D%25", "&=%"}, {"%e4%bd%a0", "\xe4\xbd\xa0"},
        {"%zz", "%zz"},       {"50%", "50%"},      {"%4", "%4"},        {"%0D%0A", "\r\n"},
        {"plain", "plain"},   {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FormBody::decode(in), out) << in;
}

TEST(FormBodyTest, SplitsPairsAtTheFirstEquals) {
    auto fields = FormBody::parse("a=1&&b=&c&d=x%3Dy=z&a=2&e+f=g+h&userid=a%26fuid%3Db");
    EXPECT_EQ(fields["a"], "1");  // the first of two wins
    EXPECT_EQ(fields["b"], "");
    EXPECT_EQ(fields["c"], "");
    EXPECT_EQ(fields["d"], "x=y=z");
    EXPECT_EQ(fields["e f"], "g h");
    EXPECT_EQ(fields["userid"], "a&fuid=b");
    EXPECT_EQ(fields.count("fuid"), 0u);
    EXPECT_EQ(fields.size(), 6u);
}

TEST(ServerOptionsTest, ReadsTheCommandLine) {
    std::string why;
    auto defaults = ServerOptions::parse({}, &why);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->port, 8642);
    EXPECT_EQ(defaults->verifyKey, "ReplaceWithTheServersKey1");
    EXPECT_FALSE(defaults->dbPath.empty());

    auto set = ServerOptions::parse({"--port", "0", "--db", ":memory:", "--players", "20", "--fault", "500:p.php",
                                     "--fault", "close", "--delay-ms", "250:loadscore.php"},
                                    &why);
    ASSERT_TRUE(set) << why;
    EXPECT_EQ(set->port, 0);
    EXPECT_EQ(set->dbPath, ":memory:");
    EXPECT_EQ(set->players, 20);
    ASSERT_EQ(set->faults.size(), 3u);
    EXPECT_EQ(set->faults[0].first, "p.php");
    EXPECT_EQ(set->faults[0].second.fault, Fault::Status500);
    EXPECT_EQ(set->faults[1].first, "");
    EXPECT_EQ(set->faults[2].second.delayMs, 250);

    const std::vector<std::vector<std::string>> bad = {
        {"--port", "70000"}, {"--port"}, {"--players", "-1"}, {"--fault", "boom"},
        {"--verify-key", "has space"}, {"--what", "1"}, {"--delay-ms", "x"}, {"--welcome", "-1"}, {"--welcome", "51"},
    };
    for (const auto& args : bad) EXPECT_FALSE(ServerOptions::parse(args, &why)) << args[0];
}

TEST_F(GameServerTest, RejectsBadRequestsClearly) {
    struct Case {
        const char* script;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"p.php", "", 400},                                                     // no "game"
        {"nothere.php", "game=x", 404},
        {"loadfriend2.php", "game=x", 400},                                     // no userid
        {"asklife.php", "game=x&userid=a&fuids=not-json", 400},
        {"asklife.php", "game=x&userid=a&fuids=%7B%7D", 400},                   // an object, not a list
        {"asklife.php", "game=x&userid=a&fuids=%5B%5B1%5D%5D", 400},            // a list inside the list
        {"saveprofile.php", "game=x&userid=a&level=ten", 400},
        {"savescore.php", "game=x&facebookid=a&scores=%7B%7D", 400},            // no verify
        {"statistics.php", "game=x", 400},
    };
    for (const Case& c : cases) EXPECT_EQ(server.handle(c.script, c.body).status, c.status) << c.script << " " << c.body;
}

TEST_F(GameServerTest, TimeCarriesTheFriendCapAndTheWeek) {
    json reply = callJson("p.php", {});
    EXPECT_EQ(reply["currenttime"], T0);
    EXPECT_EQ(reply["friendsize"], 100);
    EXPECT_TRUE(reply["buy2immortal"].is_object());
    const long long start = reply["dungeon"]["starttime"];
    EXPECT_EQ(start, 1699833600);  // Monday 2023-11-13 00:00 UTC
    EXPECT_EQ(reply["dungeon"]["endtime"], start + 7 * 86400);
    EXPECT_EQ(GameServer::weekStart(start), start);
    EXPECT_EQ(GameServer::weekStart(start - 1), start - 7 * 86400);
}

TEST_F(GameServerTest, ApplicationsBecomeFriendships) {
    profile("ann");
    profile("bob");
    profile("cid");
    EXPECT_EQ(call("applyfriend.php", {{"userid", "ann"}, {"fuids", ids({"bob", "cid", "ann", "ghost"})}}).body, "OK");
    json applies = callJson("loadapply.php", {{"userid", "bob"}});
    ASSERT_EQ(applies.size(), 1u);
    EXPECT_EQ(applies[0]["userid"], "ann");
    for (const char* key : {"name", "icon", "level", "star"}) EXPECT_TRUE(applies[0].contains(key)) << key;
    EXPECT_EQ(applies[0]["icon"], 1);  // a number, not the text "1"
    EXPECT_TRUE(callJson("loadapply.php", {{"userid", "ghost"}}).empty());

    EXPECT_EQ(callJson("agreefriend.php", {{"userid", "bob"}, {"fuid", "ann"}})["errorcode"], 0);
    EXPECT_FALSE(friendEntry("bob", "ann").is_null());
    EXPECT_FALSE(friendEntry("ann", "bob").is_null());
    EXPECT_TRUE(callJson("loadapply.php", {{"userid", "bob"}}).empty());
    // No application (any more): 5.
    EXPECT_EQ(callJson("agreefriend.php", {{"userid", "cid"}, {"fuid", "bob"}})["errorcode"], 5);

    EXPECT_EQ(call("refusefriend2.php", {{"userid", "cid"}, {"fuids", ids({"ann"})}}).body, "OK");
    EXPECT_TRUE(callJson("loadapply.php", {{"userid", "cid"}}).empty());

    EXPECT_EQ(call("delfriend.php", {{"userid", "ann"}, {"fuid", "bob"}}).body, "OK");
    EXPECT_TRUE(callJson("loadfriend2.php", {{"userid", "bob"}}).empty());
}

TEST_F(GameServerTest, AcceptAllListsWhatDidNotFitUnderTheCap) {
    GameServer small{[] {
        ServerOptions o = memoryOptions();
        o.friendSize = 1;
        return o;
    }()};
    auto post = [&small](const std::string& script, std::map<std::string, std::string> f) {
        f.emplace("game", GAME);
        return small.handle(script, form(f));
    };
    for (const char* id : {"me", "x", "y"}) post("saveprofile.php", {{"userid", id}});
    post("applyfriend.php", {{"userid", "x"}, {"fuids", ids({"me"})}});
    post("applyfriend.php", {{"userid", "y"}, {"fuids", ids({"me"})}});
    json reply = json::parse(post("agreefriend2.php", {{"userid", "me"}, {"fuids", ids({"x", "y", "z"})}}).body);
    EXPECT_EQ(reply["errorcode"], 5);
    EXPECT_EQ(reply["fuids"], json::array({"y", "z"}));
    // The application over the cap stays for later.
    EXPECT_EQ(json::parse(post("loadapply.php", {{"userid", "me"}}).body).size(), 1u);

    reply = json::parse(post("agreefriend2.php", {{"userid", "me"}, {"fuids", ids({"x"})}}).body);
    EXPECT_EQ(reply, json({{"errorcode", 0}}));
}

TEST_F(GameServerTest, FlagsTravelBetweenFriendsOnly) {
    for (const char* id : {"ann", "bob", "eve"}) profile(id);
    befriend("ann", "bob");
    struct Step {
        const char* who;
        const char* script;
        const char* other;
        const char* viewer;    // whose friend list is read
        const char* about;     // which friend entry
        const char* flag;
        bool set;
    };
    const Step steps[] = {
        {"ann", "asklife.php", "bob", "bob", "ann", "asklife", true},
        {"bob", "sendlife.php", "ann", "bob", "ann", "asklife", false},  // giving answers the ask
        {"bob", "sendlife.php", "ann", "ann", "bob", "sendlife", true},
        {"bob", "sendlife.php", "ann", "ann", "bob", "sendlife", true},  // a repeat stays one gift
        {"ann", "receivelife.php", "bob", "ann", "bob", "sendlife", false},
        {"ann", "askunlock.php", "bob", "bob", "ann", "askunlock", true},
        {"bob", "sendunlock.php", "ann", "bob", "ann", "askunlock", false},
        {"bob", "sendunlock.php", "ann", "ann", "bob", "sendunlock", true},
        {"ann", "receiveunlock.php", "bob", "ann", "bob", "sendunlock", false},
    };
    for (const Step& s : steps) {
        ASSERT_EQ(call(s.script, {{"userid", s.who}, {"fuids", json::array({s.other}).dump()}}).body, "OK") << s.script;
        json e = friendEntry(s.viewer, s.about);
        ASSERT_FALSE(e.is_null());
        EXPECT_EQ(e.contains(s.flag), s.set) << s.script << " " << s.flag;
    }
    // A player who is no friend cannot ask or give.
    call("asklife.php", {{"userid", "eve"}, {"fuids", ids({"ann"})}});
    call("sendlife.php", {{"userid", "eve"}, {"fuids", ids({"ann"})}});
    server.withStore([](GameStore& store) {
        EXPECT_FALSE(store.hasFlag(GameStore::ASK_LIFE, "eve", "ann"));
        EXPECT_FALSE(store.hasFlag(GameStore::SEND_LIFE, "eve", "ann"));
    });
    // Leaving a friendship drops its flags.
    call("asklife.php", {{"userid", "ann"}, {"fuids", ids({"bob"})}});
    call("delfriend.php", {{"userid", "bob"}, {"fuid", "ann"}});
    server.withStore([](GameStore& store) { EXPECT_FALSE(store.hasFlag(GameStore::ASK_LIFE, "ann", "bob")); });
}

TEST_F(GameServerTest, ANewPlayerIsWelcomedWithFriendsAndMail) {
    auto options = memoryOptions(7);
    options.welcome = 3;
    GameServer welcoming{options};
    auto ask = [&welcoming](const char* script, const std::string& me) {
        return json::parse(welcoming.handle(script, form({{"game", GAME}, {"userid", me}})).body);
    };
    json friends = ask("loadfriend2.php", "newcomer");
    ASSERT_EQ(friends.size(), 3u);
    const char* flags[] = {"sendlife", "asklife", "askunlock"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(friends[i]["userid"], "npc-000" + std::to_string(i + 1));
        EXPECT_EQ(friends[i].value(flags[i], 0), 1) << flags[i];
    }
    json applicants = ask("loadapply.php", "newcomer");
    ASSERT_EQ(applicants.size(), 3u);
    EXPECT_EQ(applicants[0]["userid"], "npc-0004");
    // Only once, and never for the made-up players themselves.
    ASSERT_EQ(welcoming.handle("delfriend.php", form({{"game", GAME}, {"userid", "newcomer"}, {"fuid", "npc-0001"}})).body, "OK");
    EXPECT_EQ(ask("loadfriend2.php", "newcomer").size(), 2u);
    EXPECT_EQ(ask("loadapply.php", "npc-0007").size(), 0u);
    // Without --welcome a new player starts alone.
    GameServer plain{memoryOptions(7)};
    EXPECT_EQ(json::parse(plain.handle("loadfriend2.php", form({{"game", GAME}, {"userid", "newcomer"}})).body).size(), 0u);
}

TEST_F(GameServerTest, StrangersLeaveOutFriendsAndApplications) {
    GameServer withPlayers{memoryOptions(5)};
    auto strangers = [&withPlayers](const std::string& me) {
        std::vector<std::string> out;
        for (const json& e : json::parse(withPlayers.handle("loadstranger.php", form({{"game", GAME}, {"userid", me}})).body))
            out.push_back(e["userid"]);
        return out;
    };
    EXPECT_EQ(strangers("me"), (std::vector<std::string>{"npc-0001", "npc-0002", "npc-0003", "npc-0004", "npc-0005"}));
    withPlayers.handle("applyfriend.php", form({{"game", GAME}, {"userid", "me"}, {"fuids", ids({"npc-0002"})}}));
    withPlayers.handle("applyfriend.php", form({{"game", GAME}, {"userid", "npc-0003"}, {"fuids", ids({"me"})}}));
    withPlayers.handle("agreefriend.php", form({{"game", GAME}, {"userid", "me"}, {"fuid", "npc-0003"}}));
    EXPECT_EQ(strangers("me"), (std::vector<std::string>{"npc-0001", "npc-0004", "npc-0005"}));
    // A made-up player agrees to an application at once.
    json friends = json::parse(withPlayers.handle("loadfriend2.php", form({{"game", GAME}, {"userid", "me"}})).body);
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(friends[0]["userid"], "npc-0002");
    EXPECT_EQ(friends[1]["userid"], "npc-0003");
    // A generated player has a score table up to its level.
    json tables = json::parse(withPlayers.handle("loadscore.php", form({{"game", GAME}, {"facebookids", ids({"npc-0001"})}})).body);
    ASSERT_TRUE(tables["npc-0001"].is_object());
    EXPECT_TRUE(tables["npc-0001"]["curLevel"].is_number());
}

TEST(GameServerFileTest, GeneratedPlayersAreMadeOnce) {
    const auto path = std::filesystem::temp_directory_path() / ("vex-gameserver-" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    ServerOptions options;
    options.dbPath = path.string();
    options.players = 4;
    { GameServer first{options}; ASSERT_TRUE(first.ok()) << first.error(); }
    options.players = 6;
    {
        GameServer second{options};
        second.withStore([](GameStore& store) { EXPECT_EQ(store.generatedCount(), 6); });
    }
    ServerOptions bad;
    bad.dbPath = "/nonexistent-folder/x/y.db";
    EXPECT_FALSE(GameServer(bad).ok());
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

TEST_F(GameServerTest, ScoresNeedTheVerifyStringAndNeverGoDown) {
    const std::string first = R"({"1":1200,"2":"900","curLevel":3})";
    EXPECT_EQ(call("savescore.php", {{"facebookid", "ann"}, {"scores", first}, {"verify", "0123"}}).status, 403);
    EXPECT_EQ(call("savescore.php", {{"facebookid", "bob"}, {"scores", first}, {"verify", verify(first, "ann")}}).status, 403);
    std::string upper = verify(first, "ann");
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    EXPECT_EQ(call("savescore.php", {{"facebookid", "ann"}, {"scores", first}, {"verify", upper}}).body, "OK");

    const std::string second = R"({"1":800,"2":1000,"3":50,"curLevel":4})";
    EXPECT_EQ(call("savescore.php", {{"facebookid", "ann"}, {"scores", second}, {"verify", verify(second, "ann")}}).body, "OK");
    json tables = callJson("loadscore.php", {{"facebookids", ids({"ann", "nobody"})}});
    EXPECT_EQ(tables, json({{"ann", {{"1", 1200}, {"2", 1000}, {"3", 50}, {"curLevel", 4}}}}));

    for (const std::string bad : {R"([1,2])", R"({"x":1})", R"({"1":"many"})", R"({"1":-5})", "nope"}) {
        EXPECT_EQ(call("savescore.php", {{"facebookid", "ann"}, {"scores", bad}, {"verify", verify(bad, "ann")}}).status, 400)
            << bad;
    }
    EXPECT_EQ(callJson("loadscore.php", {{"facebookids", ids({"ann"})}})["ann"]["2"], 1000);

    // A whole record of high scores fits.
    json full = json::object();
    for (int level = 1; level <= 200; ++level) full[std::to_string(level)] = 999999999;
    full["curLevel"] = 200;
    const std::string text = full.dump();
    EXPECT_EQ(call("savescore.php", {{"facebookid", "ann"}, {"scores", text}, {"verify", verify(text, "ann")}}).body, "OK");
}

TEST_F(GameServerTest, FishAddUpWithinTheWeek) {
    auto upload = [this](const std::string& id, const std::string& fish) {
        return call("glimscore.php", {{"userid", id}, {"score", fish}, {"verify", verify(fish, id)}});
    };
    EXPECT_EQ(upload("ann", "30").body, "OK");
    EXPECT_EQ(upload("ann", "12").body, "OK");
    EXPECT_EQ(call("glimscore.php", {{"userid", "ann"}, {"score", "99"}, {"verify", verify("98", "ann")}}).status, 403);
    EXPECT_EQ(upload("ann", "-3").status, 400);
    EXPECT_EQ(callJson("glimrank.php", {{"fuids", ids({"ann", "bob"})}}), json({{"ann", 42}, {"bob", 0}}));
    clock += 7 * 86400;
    EXPECT_EQ(callJson("glimrank.php", {{"fuids", ids({"ann"})}}), json({{"ann", 0}}));
}

TEST_F(GameServerTest, OddTextsAreJustTexts) {
    // Ids and names with form and SQL characters reach the store as they are.
    const std::string odd = "a&userid=b' OR '1'='1";
    ASSERT_EQ(call("saveprofile.php", {{"userid", odd}, {"name", "Zoë & co+1 %41"}, {"icon", "3"}, {"level", "7"}}).body, "OK");
    server.withStore([&odd](GameStore& store) {
        auto p = store.player(odd);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->name, "Zoë & co+1 %41");
        EXPECT_EQ(p->level, 7);
        EXPECT_FALSE(store.exists("b"));
    });
    EXPECT_EQ(call("statistics.php", {{"levelid", "3"}, {"targets", R"([{"id":1,"count":4}])"}, {"version", "14"}}).body, "ok");
    server.withStore([](GameStore& store) { EXPECT_EQ(store.statisticsCount(), 1); });
}

// ---- over loopback

class GameServerHttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        port = server.start(0);
        ASSERT_GT(port, 0);
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_read_timeout(5, 0);
    }
    httplib::Result post(const std::string& script, const std::string& body = std::string("game=") + GAME) {
        return client->Post((std::string(GameServer::SERVICE_PATH) + script).c_str(), body,
                            "application/x-www-form-urlencoded");
    }
    GameServer server{memoryOptions()};
    int port = 0;
    std::unique_ptr<httplib::Client> client;
};

TEST_F(GameServerHttpTest, AnswersUnderTheServicePath) {
    auto res = post("p.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(json::parse(res->body, nullptr, false).contains("currenttime"));
    auto other = client->Post("/elsewhere/p.php", "game=x", "application/x-www-form-urlencoded");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->status, 404);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].script, "p.php");
    EXPECT_EQ(server.requests()[0].fields.at("game"), GAME);
}

TEST_F(GameServerHttpTest, FaultSwitches) {
    server.setFault("p.php", {Fault::Status500, 0, 1});
    auto res = post("p.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    res = post("p.php");  // used up after one request
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);

    server.setFault("", {Fault::NotJson, 0, -1});
    res = post("p.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_TRUE(json::parse(res->body, nullptr, false).is_discarded());
    EXPECT_NE(res->body, "OK");

    server.setFault("", {Fault::CloseConnection, 0, -1});
    EXPECT_FALSE(post("p.php"));

    server.setFault("", {Fault::Delay, 150, -1});
    const auto before = std::chrono::steady_clock::now();
    res = post("p.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(150));

    server.clearFaults();
    res = post("p.php");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST(GameServerStartTest, StartsAndStopsRightAway) {
    GameServer server{memoryOptions()};
    for (int i = 0; i < 20; ++i) {
        ASSERT_GT(server.start(0), 0);
        server.stop();
    }
}

TEST_F(GameServerHttpTest, StopEndsADelayedReplyPromptly) {
    server.setFault("", {Fault::Delay, 60000, -1});
    std::thread waiting([this] { post("p.php"); });
    for (int i = 0; i < 200 && server.requests().empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto before = std::chrono::steady_clock::now();
    server.stop();
    waiting.join();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

}  // namespace vex
