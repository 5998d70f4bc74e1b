// The own score table merge and upload, friends' tables and boards, fish and
// level statistics.
#include "friends/FriendsFixture.h"

namespace vex {

using nlohmann::json;

namespace {

// Levels are text keys counted from "1": {300, 50} with 3 gives "1": 300, "2": 50 and curLevel 3.
// curLevel is passed separately, so a table may claim more levels than it has scores for.
json tableOf(const std::vector<long long>& scores, long long curLevel) {
    json t = json::object();
    for (std::size_t i = 0; i < scores.size(); ++i) t[std::to_string(i + 1)] = scores[i];
    t["curLevel"] = curLevel;
    return t;
}

}  // namespace

TEST_F(FriendsTest, TheServerTableMergesWithTheLocalOneAndGoesBackVerified) {
    launch();
    settle();
    // Twelve local levels at 1200 meet ten server levels that are 1500 when odd and 1000 when
    // even, so each side wins some levels and 11 and 12 exist only locally.
    std::vector<long long> serverScores, local(12, 1200);
    for (int i = 1; i <= 10; ++i) serverScores.push_back(i % 2 ? 1500 : 1000);
    const std::string id = me();
    server->withStore([&](GameStore& store) { store.setScoreTable(id, tableOf(serverScores, 10).dump()); });
    setLocalScores(local);

    client().loadScores();
    settle();
    json expected = json::object();
    // Level 3 keeps the server's 1500, level 4 rises from 1000 to 1200, and level 12 takes the
    // local 1200. curLevel grows from the server's 10 to 12.
    for (int i = 1; i <= 12; ++i) expected[std::to_string(i)] = (i <= 10 && i % 2) ? 1500 : 1200;
    expected["curLevel"] = 12;
    EXPECT_EQ(UserData().getFacebookInfo().getScoreInfo(), expected);

    auto uploads = received("savescore.php");
    ASSERT_EQ(uploads.size(), 1u);
    // Kept as the exact text that was sent, because the verify value is computed over these
    // characters; parsing and dumping it again could change them.
    const std::string sent = uploads[0].fields.at("scores");
    EXPECT_EQ(json::parse(sent), expected);
    EXPECT_EQ(uploads[0].fields.at("facebookid"), id);
    EXPECT_EQ(uploads[0].fields.at("verify"),
              GameServer::verifyString(sent, Util::getGamePackageName(), id, ServerOptions::DEFAULT_VERIFY_KEY));
    server->withStore([&](GameStore& store) { EXPECT_EQ(json::parse(*store.scoreTable(id)), expected); });
}

TEST_F(FriendsTest, TheVerifyKeyComesFromTheSettings) {
    launch();
    settle();
    // Only the client's setting changes, so its verify values no longer match what the server
    // computes. Both uploads are still sent, but neither may reach the store.
    ConfigFile::instance().set(RandomFriendsManager::VERIFY_KEY_SETTING, "AnotherKeyOfTwentyFive25x");
    client().saveScores(tableOf({10}, 1));
    client().saveAdventureScore(7);
    settle();
    const std::string id = me();
    server->withStore([&](GameStore& store) {
        EXPECT_FALSE(store.scoreTable(id));  // the server holds the default key
        EXPECT_EQ(store.fish(id, GameServer::weekStart(T0)), 0);
    });
    EXPECT_EQ(received("savescore.php").at(0).fields.at("verify"),
              GameServer::verifyString(received("savescore.php").at(0).fields.at("scores"), Util::getGamePackageName(), id,
                                       "AnotherKeyOfTwentyFive25x"));
}

// Each case gets its own launch and calls mergeScores directly. The merge returns true in every
// case, even when nothing is uploaded, so the return value tells only that the reply was usable.
TEST_F(FriendsTest, MergeCases) {
    struct Case {
        const char* name;
        std::vector<long long> local;
        json own;  // the reply's entry for the player; null: none
        json merged;
        bool uploads;
    };
    const Case cases[] = {
        {"identical tables are uploaded again", {100, 200}, tableOf({100, 200}, 2), tableOf({100, 200}, 2), true},
        {"a level above the server's curLevel takes the local score, unmarked",
         {30},
         {{"1", 50}, {"curLevel", 0}},
         tableOf({30}, 1),
         false},
        {"no own entry: the local table up to the current level", {7, 8, 9}, nullptr, tableOf({7, 8, 9}, 3), true},
        {"texts holding numbers compare as numbers",
         {500, 10},
         {{"1", "400"}, {"2", "20"}, {"curLevel", "2"}},
         {{"1", 500}, {"2", "20"}, {"curLevel", 2}},
         true},
        {"a level without a local record counts 0", {0, 40}, tableOf({90, 10}, 2), tableOf({90, 40}, 2), true},
    };
    // In the case with texts, local 500 beats "400" and is stored as a number, while "20" beats
    // local 10 and stays a text; curLevel "2" still becomes the number 2. In the unmarked case
    // curLevel is 0, so level 1 lies above it and local 30 replaces the server's 50 without an
    // upload.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        settle();
        setLocalScores(c.local);
        json reply = json::object();
        // A null entry leaves the player's key out altogether. The other player's entry is always
        // added, so the reply is never an empty object and the merge must find its own key.
        if (!c.own.is_null()) reply[me()] = c.own;
        reply["someone"] = tableOf({1}, 1);
        // Drops what the launch posted, so the count below covers the merge alone.
        posts.clear();
        EXPECT_TRUE(client().mergeScores(reply));
        EXPECT_EQ(UserData().getFacebookInfo().getScoreInfo(), c.merged);
        EXPECT_EQ(postsTo("savescore.php").size(), c.uploads ? 1u : 0u);
        settle();
    }
}

TEST_F(FriendsTest, AServerLevelBeyondTheRecordIsClamped) {
    launch();
    settle();
    setLocalScores({5, 6});
    // The merge must not run through as many levels as the server claims. It stops at LEVEL_COUNT,
    // and the size is one more than that because curLevel is a key of its own.
    json own = {{"1", 9}, {"curLevel", 1000000000}};
    EXPECT_TRUE(client().mergeScores({{me(), own}}));
    const json& merged = UserData().getFacebookInfo().getScoreInfo();
    EXPECT_EQ(merged["curLevel"], StructUserData::LEVEL_COUNT);
    EXPECT_EQ(merged.size(), static_cast<std::size_t>(StructUserData::LEVEL_COUNT) + 1);
    // Level 1 takes the server's 9 over the local 5, level 2 has only the local 6, and level 200
    // has a score on neither side, so it is filled with 0.
    EXPECT_EQ(merged["1"], 9);
    EXPECT_EQ(merged["2"], 6);
    EXPECT_EQ(merged["200"], 0);
}

TEST_F(FriendsTest, AnOwnTableOfTheWrongShapeChangesNothing) {
    launch();
    settle();
    setLocalScores({5, 6});
    const json before = tableOf({4, 4}, 2);
    UserData().getFacebookInfo().setFacebookInfo(before);
    const std::string id = me();
    // Each reply breaks at a different depth: the reply itself, the player's entry, curLevel, or a
    // single score.
    const json replies[] = {
        json::array({1, 2}),
        {{id, json::array({1})}},
        {{id, "table"}},
        {{id, {{"1", 3}}}},                                  // no curLevel
        {{id, {{"1", 3}, {"curLevel", "many"}}}},
        {{id, {{"1", 3}, {"curLevel", json::object()}}}},
        {{id, {{"1", "lots"}, {"curLevel", 2}}}},            // a score that is no number
        {{id, {{"2", json::array()}, {"curLevel", 2}}}},
    };
    posts.clear();
    for (const json& reply : replies) {
        EXPECT_FALSE(client().mergeScores(reply)) << reply.dump();
        // Checked after each reply, so that a merge which stops at a bad score cannot leave a
        // partly merged table behind.
        EXPECT_EQ(UserData().getFacebookInfo().getScoreInfo(), before) << reply.dump();
    }
    EXPECT_TRUE(postsTo("savescore.php").empty());

    // The same over the wire, answered by the client without the server.
    for (const char* text : {"[]", "not json", "null", "", R"({"x":)"}) {
        canned["loadscore.php"] = text;
        client().loadScores();
    }
    EXPECT_EQ(UserData().getFacebookInfo().getScoreInfo(), before);
    EXPECT_TRUE(postsTo("savescore.php").empty());
}

TEST_F(FriendsTest, FriendsTablesMakeTheLevelBoard) {
    launch();
    settle();
    makeFriend("bob");
    makeFriend("cid");
    makeFriend("dan");
    server->withStore([](GameStore& store) {
        // Bob's curLevel is 3 with only two scores, and cid's is 2 with only one. Dan gets no
        // table at all, so his score must read as 0.
        store.setScoreTable("bob", tableOf({300, 50}, 3).dump());
        store.setScoreTable("cid", tableOf({900}, 2).dump());
    });
    setLocalScores({500, 0});
    client().loadFriends();
    settle();
    EXPECT_EQ(client().findFriend("bob")->getScoreByLevel(1), 300);
    EXPECT_EQ(client().findFriend("dan")->getScoreByLevel(1), 0);

    // On level 1 cid's 900 leads the player's 500 and bob's 300, and dan's 0 keeps him off the
    // board. On level 2 only bob's 50 counts, since cid has no score stored there.
    std::vector<std::string> board;
    for (const auto& p : client().getLeaderboard(1)) board.push_back(p->getGameId());
    EXPECT_EQ(board, (std::vector<std::string>{"cid", me(), "bob"}));
    board.clear();
    for (const auto& p : client().getLeaderboard(2)) board.push_back(p->getGameId());
    EXPECT_EQ(board, std::vector<std::string>{"bob"});  // the player has no score there
}

TEST_F(FriendsTest, FishGoUpVerifiedAndComeBackForTheBoard) {
    launch();
    settle();
    // With no friends loaded the request must still go out, asking for the player's own id alone.
    client().getScoreBoard();
    settle();
    ASSERT_EQ(received("glimrank.php").size(), 1u);
    EXPECT_EQ(json::parse(received("glimrank.php")[0].fields.at("fuids")), json::array({me()}));

    makeFriend("bob");
    makeFriend("cid");
    server->withStore([](GameStore& store) {
        // Fish are stored per week under the week's start, so writing and reading must both use
        // the week of T0.
        store.addFish("bob", GameServer::weekStart(T0), 12);
        store.addFish("cid", GameServer::weekStart(T0), 12);
    });
    client().saveAdventureScore(30);
    client().loadFriends();
    settle();
    server->withStore([this](GameStore& store) { EXPECT_EQ(store.fish(me(), GameServer::weekStart(T0)), 30); });
    int done = 0;
    client().getScoreBoard([&done] { ++done; });
    settle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(client().findFriend("bob")->getFishNum(), 12);

    // Bob and cid tie at 12 fish, so the level decides between them; the player's 20 leads both.
    client().findFriend("cid")->setGameLevel(9);
    UserData().getFacebookInfo().setFishNum(20);
    std::vector<std::string> board;
    for (const auto& p : client().getAdventureBoard()) board.push_back(p->getGameId());
    EXPECT_EQ(board, (std::vector<std::string>{me(), "cid", "bob"}));  // bob's level 5 is below cid's 9

    // A reply of the wrong shape keeps the counts and skips the callback.
    canned["glimrank.php"] = "[1]";
    client().getScoreBoard([&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(client().findFriend("bob")->getFishNum(), 12);
}

TEST_F(FriendsTest, LevelStatisticsCarryTheLevelDataVersion) {
    launch();
    settle();
    // The target list goes in as JSON and is sent as text, and the numbers become texts too. The
    // version is not among these arguments: the client adds it by itself.
    client().sendStaticsInfo(12, 1, 17, 23450, json::array({{{"id", 3}, {"count", 8}}}), nullptr, 25);
    settle();
    const auto sent = received("statistics.php");
    ASSERT_EQ(sent.size(), 1u);
    const auto& f = sent[0].fields;
    EXPECT_EQ(f.at("levelid"), "12");
    EXPECT_EQ(f.at("percent"), "23450");
    EXPECT_EQ(f.at("isSuccess"), "1");
    EXPECT_EQ(f.at("moves"), "17");
    EXPECT_EQ(json::parse(f.at("targets")), json::parse(R"([{"id":3,"count":8}])"));
    EXPECT_EQ(f.at("version"), "14");
    EXPECT_EQ(f.at("designmoves"), "25");
}

}  // namespace vex
