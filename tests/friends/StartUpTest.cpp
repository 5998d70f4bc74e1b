// Start-up requests and the friend-list reload throttle.
#include "friends/FriendsFixture.h"

namespace vex {

TEST_F(FriendsTest, AFreshInstallAsksOnlyForApplications) {
    launch();
    settle();
    // Compares the whole list of scripts, so an extra request at start-up, such as a profile
    // upload, fails the test.
    EXPECT_EQ(scripts(), std::vector<std::string>{"loadapply.php"});
    EXPECT_EQ(postsTo("loadapply.php")[0].fields.at("userid"), me());
    EXPECT_EQ(postsTo("loadapply.php")[0].fields.at("game"), Util::getGamePackageName());
}

TEST_F(FriendsTest, ASavedPlayerSendsTheProfileThenLoadsApplications) {
    launch();
    // Set before addCoin, whose save must already hold the name. In a form body & separates fields
    // and + reads as a space, so a name sent unencoded would arrive changed.
    UserData().setName("Ada & Bo+1");
    UserData().addCoin(1);  // writes the save file
    settle();
    const std::string id = me();
    // Bob's profile and application must be in the store before the second launch, whose
    // loadapply.php reply turns them into the request bob:3.
    server->withStore([&id](GameStore& store) {
        store.saveProfile({"bob", "Bob", "4", 9, 20}, "");
        store.addApply("bob", id);
    });
    // Leaves only the second launch's requests for the script list below.
    posts.clear();

    launch();
    settle();
    ASSERT_EQ(me(), id);
    EXPECT_EQ(scripts(), (std::vector<std::string>{"saveprofile.php", "loadapply.php"}));
    server->withStore([&id](GameStore& store) {
        auto saved = store.player(id);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->name, "Ada & Bo+1");  // the percent-encoded name decodes exactly
    });
    EXPECT_EQ(requestKeys(), std::vector<std::string>{"bob:3"});
    auto request = requestManager().findRequest({"bob", requestInfo::acceptFriend});
    ASSERT_TRUE(request);
    EXPECT_EQ(request->info->getGameName(), "Bob");
    EXPECT_EQ(request->info->getGameLevel(), 9);
}

TEST_F(FriendsTest, TheThrottleHoldsReloadsForSixHundredSecondsWhileTheIdIsTheBoundOne) {
    launch();
    settle();
    // The record's id made before the read is the bound one; here the read keeps it.
    UserData().setId(client().getBindId());
    UserData().getFacebookInfo().setGameId(client().getBindId());
    clock = 100;  // a clock near its start still loads the first time
    struct Step {
        long long advance;
        bool sends;
    };
    // The first load is sent at 100 and its repeat is held. At 700, exactly 600 seconds later, it
    // is still held; at 701 it is sent. 1300 is 599 after that and held, 1302 is 601 after and
    // sent. A held reload does not restart the count, or 701 would be held too.
    const Step steps[] = {{0, true}, {0, false}, {600, false}, {1, true}, {599, false}, {2, true}};
    for (const Step& step : steps) {
        clock += step.advance;
        posts.clear();
        client().reloadFriend();
        EXPECT_EQ(postsTo("loadfriend2.php").size(), step.sends ? 1u : 0u) << "after +" << step.advance;
        settle();
    }
}

TEST_F(FriendsTest, EveryReloadSendsWhenTheIdDiffersFromTheBoundOne) {
    launch();
    UserData().addCoin(1);
    settle();
    launch();  // the record reads another id than the one it made before the read
    settle();
    ASSERT_NE(client().getBindId(), UserData().getFacebookInfo().getGameId());
    posts.clear();
    // All three go out with no time passing between them. The last load time stays at -1, so these
    // sends leave no mark that could hold a later reload.
    for (int i = 0; i < 3; ++i) client().reloadFriend();
    EXPECT_EQ(postsTo("loadfriend2.php").size(), 3u);
    EXPECT_EQ(client().getLastLoadFriendTime(), -1);
}

TEST_F(FriendsTest, StrangersCanBeAskedAndMadeUpOnesAgree) {
    ServerOptions options;
    options.dbPath = ":memory:";
    options.players = 12;
    // The fixture's server is stopped and replaced. The new one picks its own port, so the service
    // address must be installed again before the launch that uses it.
    server->stop();
    server = std::make_unique<GameServer>(options);
    port = server->start(0);
    ASSERT_GT(port, 0);
    installConstantsManager("http://127.0.0.1:" + std::to_string(port) + "/quarlin/service/");
    launch();
    settle();

    int loaded = 0;
    client().loadStranger([&loaded] { ++loaded; });
    // Sent before the first load is answered; both must complete, and the second adds to the
    // first's strangers instead of replacing them.
    client().loadStranger([&loaded] { ++loaded; });
    settle();
    EXPECT_EQ(loaded, 2);
    ASSERT_EQ(client().getStrangerDatas().size(), 2u * GameServer::STRANGER_COUNT);  // each load appends
    // Copied rather than referenced, because clearStrangers() empties the list before the id is
    // used again.
    const std::string picked = client().getStrangerDatas().front()->getGameId();
    EXPECT_FALSE(client().getStrangerDatas().front()->getGameName().empty());
    client().clearStrangers();
    EXPECT_TRUE(client().getStrangerDatas().empty());

    std::string answer;
    client().sendAddFriendInfo({picked}, [&answer](const std::string& text) { answer = text; });
    settle();
    // A made-up player agrees at once: the picked id is in the friend list on the next load,
    // without an answer from anyone.
    EXPECT_EQ(answer, "OK");
    EXPECT_EQ(nlohmann::json::parse(received("applyfriend.php").at(0).fields.at("fuids")), nlohmann::json::array({picked}));
    client().loadFriends();
    settle();
    EXPECT_EQ(friendIds(), std::vector<std::string>{picked});
    EXPECT_GT(client().findFriend(picked)->getScoreByLevel("curLevel"), 0);  // its table came along

    bool failed = false;
    server->setFault("loadstranger.php", {Fault::Status500, 0, 1});
    // The success callback is null here; the status 500 must go to the second callback.
    client().loadStranger(nullptr, [&failed] { failed = true; });
    settle();
    EXPECT_TRUE(failed);
}

TEST_F(FriendsTest, TheServerTimeReplySetsTheClockAndTheFriendCap) {
    ServerOptions options;
    options.dbPath = ":memory:";
    options.friendSize = 3;
    server->stop();
    server = std::make_unique<GameServer>(options);
    server->setClock([] { return T0 + 5000; });
    port = server->start(0);
    ASSERT_GT(port, 0);
    installConstantsManager("http://127.0.0.1:" + std::to_string(port) + "/quarlin/service/");
    launch();
    settle();
    makeFriend("bob");
    client().loadFriends();
    settle();
    EXPECT_EQ(client().friendAvailable(), 99);  // the cap of 100 before any time reply

    bool done = false;
    serverManager().askForTime([&done] { done = true; });
    settle();
    ASSERT_TRUE(done);
    // The reply brings the server's friendSize: a cap of 3 less the one friend leaves 2, where the
    // default of 100 left 99.
    EXPECT_EQ(client().friendAvailable(), 2);
    EXPECT_FALSE(serverManager().needShowUnlimit());
    // Accepts T0 + 4998 to T0 + 5000, one second either side of T0 + 4999.
    EXPECT_NEAR(serverManager().getServerTime(), static_cast<double>(T0 + 5000 - 1), 1.0);
    EXPECT_EQ(received("p.php").at(0).fields.at("game"), Util::getGamePackageName());
}

}  // namespace vex
