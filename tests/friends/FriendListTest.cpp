// What a friend-list load starts: the requests from the friends' flags, the
// mail queue resend, the score loads and the unlock receipt, in order.
#include "friends/FriendsFixture.h"

namespace vex {

using nlohmann::json;

TEST_F(FriendsTest, AFriendListLoadSendsItsFollowUpsInOrder) {
    launch();
    settle();
    makeFriend("bob");
    makeFriend("cid");
    setFlag(GameStore::SEND_UNLOCK, "bob", me());
    server->withStore([](GameStore& store) { store.saveProfile({"dan", "Dan", "1", 3, 2}, ""); });
    // Two energy gifts taken and one application refused, all still unconfirmed.
    UserData().addMail("bob", StructUserData::MAIL_GIVE_LIFE);
    UserData().addMail("cid", StructUserData::MAIL_GIVE_LIFE);
    UserData().addMail("dan", StructUserData::MAIL_ACCEPT_FRIEND);
    posts.clear();

    client().loadFriends();
    settle();
    EXPECT_EQ(scripts(), (std::vector<std::string>{"loadfriend2.php", "receivelife.php", "refusefriend2.php",
                                                   "loadscore.php", "loadscore.php", "receiveunlock.php",
                                                   "savescore.php"}));
    EXPECT_EQ(friendIds(), (std::vector<std::string>{"bob", "cid"}));
    EXPECT_EQ(json::parse(postsTo("receivelife.php")[0].fields.at("fuids")), json::array({"bob", "cid"}));
    EXPECT_EQ(json::parse(postsTo("refusefriend2.php")[0].fields.at("fuids")), json::array({"dan"}));
    const auto scoreLoads = postsTo("loadscore.php");
    EXPECT_EQ(json::parse(scoreLoads[0].fields.at("facebookids")), json::array({"bob", "cid"}));
    EXPECT_EQ(json::parse(scoreLoads[1].fields.at("facebookids")), json::array({"bob", "cid", me()}));
    EXPECT_EQ(json::parse(postsTo("receiveunlock.php")[0].fields.at("fuids")), json::array({"bob"}));

    // Every "OK" took its mails off the queue and the unlock flag off the friend.
    EXPECT_TRUE(mails().empty());
    EXPECT_FALSE(client().findFriend("bob")->isEnableUnlock());
    EXPECT_FALSE(hasFlag(GameStore::SEND_UNLOCK, "bob", me()));
}

TEST_F(FriendsTest, AnEmptyFriendListStillLoadsTheOwnTable) {
    launch();
    settle();
    posts.clear();
    client().loadFriends();
    settle();
    EXPECT_EQ(scripts(), (std::vector<std::string>{"loadfriend2.php", "loadscore.php", "savescore.php"}));
    EXPECT_EQ(json::parse(postsTo("loadscore.php")[0].fields.at("facebookids")), json::array({me()}));
}

TEST_F(FriendsTest, FlagsBecomeOneRequestEachHoweverOftenTheyCome) {
    launch();
    settle();
    makeFriend("bob");
    setFlag(GameStore::SEND_LIFE, "bob", me());
    setFlag(GameStore::ASK_LIFE, "bob", me());
    setFlag(GameStore::ASK_UNLOCK, "bob", me());
    for (int i = 0; i < 2; ++i) {
        client().loadFriends();
        settle();
    }
    EXPECT_EQ(requestKeys(), (std::vector<std::string>{"bob:4", "bob:2", "bob:7"}));
    // The request shares the friend record of the load that made it.
    EXPECT_EQ(requestManager().findRequest({"bob", requestInfo::sendLife})->info->getGameName(), "bob");
}

TEST_F(FriendsTest, AnEnergyRequestAnsweredTwiceLeavesOneMail) {
    launch();
    settle();
    makeFriend("bob");
    setFlag(GameStore::ASK_LIFE, "bob", me());
    server->setFault("sendlife.php", {Fault::Status500, 0, -1});
    client().loadFriends();
    settle();
    UserData().addMail("bob", StructUserData::MAIL_SEND_LIFE);  // the mailbox answers
    client().dealSendLife({"bob"});
    settle();
    UserData().addMail("bob", StructUserData::MAIL_SEND_LIFE);  // and again after a reload
    client().loadFriends();
    settle();
    EXPECT_EQ(mails(), std::vector<std::string>{"bob:2"});
    server->clearFaults();
    client().loadFriends();
    settle();
    EXPECT_TRUE(mails().empty());
    EXPECT_TRUE(hasFlag(GameStore::SEND_LIFE, me(), "bob"));
}

// A gift taken while a friend list is on its way: whether the list comes
// back before the server confirms the gift or after, the gift is offered and
// credited once.
TEST_F(FriendsTest, AGiftIsNotCreditedTwiceWhenAnOlderFriendListArrives) {
    struct Case {
        const char* name;
        const char* slowScript;  // whose reply comes late
        Fault fault;
    };
    const Case cases[] = {
        {"list made before the gift, answered after its confirmation", "loadfriend2.php", Fault::Delay},
        {"confirmation failed, list still carries the gift", "receivelife.php", Fault::Status500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launch();
        settle();
        makeFriend("bob");
        setFlag(GameStore::SEND_LIFE, "bob", me());
        client().loadFriends();
        settle();
        ASSERT_EQ(requestKeys(), std::vector<std::string>{"bob:4"});

        const int heartBefore = UserData().getHeart();
        // What the mailbox does when the player takes the gifts it shows.
        auto takeGifts = [] {
            for (const auto& r : requestManager().getRequests()) {
                if (r->type != requestInfo::giveLife) continue;
                UserData().addHeart(1);
                UserData().addMail(r->getGameId(), StructUserData::MAIL_GIVE_LIFE);
                randomFriendsManager().receiveLife({r->getGameId()});
            }
        };
        server->clearRequests();
        server->setFault(c.slowScript, {c.fault, 300, 1});
        if (c.fault == Fault::Delay) {
            client().loadFriends();  // made by the server now, with the gift flag
            ASSERT_TRUE(test::pumpUntil([this] { return !received("loadfriend2.php").empty(); }));
            takeGifts();
            ASSERT_TRUE(test::pumpUntil([this] { return mails().empty(); }));  // confirmed
        } else {
            takeGifts();
            settle();
            ASSERT_EQ(mails(), std::vector<std::string>{"bob:4"});
            client().loadFriends();
        }
        settle();
        EXPECT_TRUE(requestKeys().empty());
        takeGifts();
        settle();
        EXPECT_EQ(UserData().getHeart(), heartBefore + 1);
        EXPECT_TRUE(mails().empty());
        EXPECT_FALSE(hasFlag(GameStore::SEND_LIFE, "bob", me()));

        // A new gift from the same friend is offered again.
        setFlag(GameStore::SEND_LIFE, "bob", me());
        client().loadFriends();
        settle();
        EXPECT_EQ(requestKeys(), std::vector<std::string>{"bob:4"});
        server->clearFaults();
    }
}

TEST_F(FriendsTest, UnlocksWaitAtAGateAndAQueuedHelpForAFormerFriendStays) {
    launch();
    settle();
    makeFriend("bob");
    makeFriend("cid");
    setFlag(GameStore::SEND_UNLOCK, "bob", me());
    setFlag(GameStore::SEND_UNLOCK, "cid", me());
    UserData().addMail("eve", StructUserData::MAIL_SEND_UNLOCK);
    UserData().setLock(true);
    client().loadFriends();
    settle();
    EXPECT_TRUE(postsTo("receiveunlock.php").empty());
    EXPECT_TRUE(postsTo("sendunlock.php").empty());
    EXPECT_TRUE(client().findFriend("bob")->isEnableUnlock());
    EXPECT_TRUE(client().getUnlockFriendDatas().empty());
    EXPECT_EQ(mails(), std::vector<std::string>{"eve:7"});

    UserData().setLock(false);
    client().replyUnlock();
    settle();
    ASSERT_EQ(postsTo("receiveunlock.php").size(), 1u);
    EXPECT_EQ(json::parse(postsTo("receiveunlock.php")[0].fields.at("fuids")), json::array({"bob", "cid"}));
    EXPECT_EQ(client().getUnlockFriendDatas().size(), 2u);
}

TEST_F(FriendsTest, HelpingWithAnUnlockUsesTheFirstIdOnly) {
    launch();
    settle();
    makeFriend("bob");
    makeFriend("cid");
    setFlag(GameStore::ASK_UNLOCK, "bob", me());
    client().loadFriends();
    settle();
    UserData().addMail("bob", StructUserData::MAIL_SEND_UNLOCK);
    int ok = 0;
    client().acceptUnlock({"bob", "cid", "dan"}, [&ok] { ++ok; });
    settle();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(json::parse(postsTo("sendunlock.php")[0].fields.at("fuids")), json::array({"bob"}));
    EXPECT_TRUE(hasFlag(GameStore::SEND_UNLOCK, me(), "bob"));
    EXPECT_FALSE(hasFlag(GameStore::SEND_UNLOCK, me(), "cid"));
    EXPECT_EQ(mails(), std::vector<std::string>{"bob:7"});  // removed by the next resend
    client().loadFriends();
    settle();
    EXPECT_TRUE(mails().empty());
}

}  // namespace vex
