// Start-up requests and the friend-list reload throttle.
#include "friends/FriendsFixture.h"

namespace vex {

TEST_F(FriendsTest, AFreshInstallAsksOnlyForApplications) {
    launch();
    settle();
    EXPECT_EQ(scripts(), std::vector<std::string>{"loadapply.php"});
    EXPECT_EQ(postsTo("loadapply.php")[0].fields.at("userid"), me());
    EXPECT_EQ(postsTo("loadapply.php")[0].fields.at("game"), Util::getGamePackageName());
}

TEST_F(FriendsTest, ASavedPlayerSendsTheProfileThenLoadsApplications) {
    launch();
    UserData().setName("Ada & Bo+1");
    UserData().addCoin(1);  // writes the save file
    settle();
    const std::string id = me();
    server->withStore([&id](GameStore& store) {
        store.saveProfile({"bob", "Bob", "4", 9, 20}, "");
        store.addApply("bob", id);
    });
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
    UserData().id = client().getBindId();
    UserData().getFacebookInfo().setGameId(client().getBindId());
    struct Step {
        long long advance;
        bool sends;
    };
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
    for (int i = 0; i < 3; ++i) client().reloadFriend();
    EXPECT_EQ(postsTo("loadfriend2.php").size(), 3u);
    EXPECT_EQ(client().getLastLoadFriendTime(), -1);
}

}  // namespace vex
