// Replies the client reads: the presence rule of the friends' flags, replies
// of the wrong shape, values that hold form characters, and the fault
// switches of the server leading to the failure paths with the record intact.
#include "friends/FriendsFixture.h"

namespace vex {

using nlohmann::json;

// Each value is given to a friend of its own, so one list covers the whole rule. What counts is
// presence: 0, an empty text and an empty array still make a request, which a plain truth test
// would drop.
TEST_F(FriendsTest, AFlagCountsWhenPresentWithAnyValueButFalseOrNull) {
    launch();
    settle();
    const std::pair<json, bool> values[] = {
        {0, true}, {1, true}, {"", true}, {"0", true}, {json::array(), true}, {json::object(), true},
        {false, false}, {nullptr, false},
    };
    json list = json::array();
    // The index names the friend: f0 carries 0 and f7 carries null, and the check below finds them
    // again by the same index.
    for (std::size_t i = 0; i < std::size(values); ++i)
        list.push_back({{"userid", "f" + std::to_string(i)}, {"name", "F"}, {"icon", 2}, {"level", 3}, {"star", -1},
                        {"sendlife", values[i].first}});
    // No flag key at all, which must read the same as false or null.
    list.push_back({{"userid", "absent"}});
    canned["loadfriend2.php"] = list.dump();
    // A friend list that loads is followed by a score load, so that is answered here as well.
    canned["loadscore.php"] = "{}";
    client().loadFriends();
    settle();
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(requestManager().findRequest({"f" + std::to_string(i), requestInfo::giveLife}) != nullptr, values[i].second)
            << values[i].first.dump();
    EXPECT_FALSE(requestManager().findRequest({"absent", requestInfo::giveLife}));
    // 8 values and the entry without a flag make 9 friends: the flag decides on the request, not
    // on whether the friend is kept.
    EXPECT_EQ(client().getFriendDatas().size(), std::size(values) + 1);
}

TEST_F(FriendsTest, AFriendListOfTheWrongShapeKeepsTheFriends) {
    launch();
    settle();
    makeFriend("bob");
    client().loadFriends();
    settle();
    ASSERT_EQ(friendIds(), std::vector<std::string>{"bob"});
    // Both JSON that is not an array and text that does not parse. The friend loaded before must
    // survive each of them, since a list is replaced only by another list. The canned reply runs
    // inside loadFriends, so the check needs no settle.
    for (const char* text : {R"({"userid":"x"})", "7", "not json", "null", "", "[1,", R"("OK")"}) {
        canned["loadfriend2.php"] = text;
        client().loadFriends();
        EXPECT_EQ(friendIds(), std::vector<std::string>{"bob"}) << text;
    }
    // Entries without a usable id are left out; odd field types read as absent.
    canned["loadfriend2.php"] =
        R"([null, false, 3, "x", {"name":"no id"}, {"userid":{"a":1}}, {"userid":77,"name":5,"icon":[1],"level":"9","star":"x"}])";
    canned["loadscore.php"] = "{}";
    client().loadFriends();
    // Of the seven entries only the last has an id that can be used, and its number 77 becomes the
    // text "77".
    ASSERT_EQ(friendIds(), std::vector<std::string>{"77"});
    const playerInfo* odd = client().findFriend("77");
    // The three fields differ: a number is not taken as a name, the text "9" is read as level 9,
    // and the text "x" gives 0 stars.
    EXPECT_EQ(odd->getGameName(), "");
    EXPECT_EQ(odd->getGameLevel(), 9);
    EXPECT_EQ(odd->getGameStar(), 0);
}

TEST_F(FriendsTest, ApplicationAnswersOfTheWrongShape) {
    launch();
    settle();
    auto bob = std::make_shared<playerInfo>();
    bob->setGameId("bob");
    // A request can be present without being visible: accepting hides it at once, and the reply
    // decides whether it is deleted, shown again or left hidden.
    struct Case {
        const char* reply;
        bool visible;   // shown in the mailbox afterwards
        bool present;   // still in the request list
        bool befriended;
    };
    // Code 0 makes the friend and 5 drops the application without one. Another code, or JSON of
    // another shape, brings the request back to the mailbox, while text that does not parse leaves
    // it hidden.
    const Case cases[] = {
        {R"({"errorcode":0})", false, false, true},
        {R"({"errorcode":5})", false, false, false},
        {R"({"errorcode":2})", true, true, false},
        {R"({"errorcode":"x"})", true, true, false},
        {R"([0])", true, true, false},
        {"", false, true, false},          // no reply text: stays hidden
        {"not json", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // Undoes the case before: the friend made by code 0 and a request left hidden would
        // otherwise carry over into this one.
        client().removeFriendById("bob");
        requestManager().deleteRequest({"bob", requestInfo::acceptFriend});
        requestManager().addRequest(bob, requestInfo::acceptFriend);
        canned["agreefriend.php"] = c.reply;
        canned["loadscore.php"] = "{}";
        client().acceptFriend(requestManager().findRequest({"bob", requestInfo::acceptFriend}));
        // bob's request is the only one in the list, so a list that is not empty means it is
        // visible.
        EXPECT_EQ(!requestManager().getRequests().empty(), c.visible);
        EXPECT_EQ(requestManager().findRequest({"bob", requestInfo::acceptFriend}) != nullptr, c.present);
        EXPECT_EQ(client().findFriend("bob") != nullptr, c.befriended);
    }
}

TEST_F(FriendsTest, AnAcceptAllAnsweredZeroCallsOkThenFail) {
    launch();
    settle();
    auto ann = std::make_shared<playerInfo>();
    ann->setGameId("ann");
    requestManager().addRequest(ann, requestInfo::acceptFriend);
    // Both callbacks write to one list, so their order is checked as well as their number.
    std::vector<std::string> calls;
    canned["agreefriend2.php"] = R"({"errorcode":0})";
    canned["loadscore.php"] = "{}";
    client().acceptFriend2(requestManager().getRequests(), [&calls] { calls.push_back("ok"); },
                           [&calls](int, const std::string&) { calls.push_back("fail"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"ok", "fail"}));
    EXPECT_EQ(friendIds(), std::vector<std::string>{"ann"});
    EXPECT_FALSE(requestManager().findRequest({"ann", requestInfo::acceptFriend}));

    // 5 without the list of what was refused: the requests stay hidden, nothing else changes.
    auto bob = std::make_shared<playerInfo>();
    bob->setGameId("bob");
    requestManager().addRequest(bob, requestInfo::acceptFriend);
    canned["agreefriend2.php"] = R"({"errorcode":5})";
    calls.clear();
    // The failure callback is given, yet must not run for this reply.
    client().acceptFriend2(requestManager().getRequests(), nullptr, [&calls](int, const std::string&) { calls.push_back("fail"); });
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(requestManager().getRequests().empty());
    EXPECT_TRUE(requestManager().findRequest({"bob", requestInfo::acceptFriend}));
    EXPECT_EQ(friendIds(), std::vector<std::string>{"ann"});
}

TEST_F(FriendsTest, ApplicationsAcceptedRefusedAndOverTheCap) {
    launch();
    settle();
    // A copy of the id, for the store callbacks to capture.
    const std::string id = me();
    server->withStore([&id](GameStore& store) {
        for (const char* other : {"ann", "bob", "cid"}) {
            store.saveProfile({other, other, "1", 2, 3}, "");
            store.addApply(other, id);
        }
    });
    client().loadFriendApply();
    settle();
    ASSERT_EQ(requestKeys(), (std::vector<std::string>{"ann:3", "bob:3", "cid:3"}));

    client().acceptFriend(requestManager().findRequest({"ann", requestInfo::acceptFriend}));
    settle();
    EXPECT_EQ(friendIds(), std::vector<std::string>{"ann"});

    // Refusing: queued first, gone from the mailbox at once, off the queue on "OK".
    UserData().addMail("bob", StructUserData::MAIL_ACCEPT_FRIEND);
    // The list is checked before settle, so the removal must not wait for the server's answer.
    client().refuseFriend({"bob"});
    EXPECT_EQ(requestKeys(), std::vector<std::string>{"cid:3"});
    settle();
    EXPECT_TRUE(mails().empty());
    posts.clear();
    // With no ids there is nothing to ask, so no post may go out.
    client().refuseFriend({});
    EXPECT_TRUE(posts.empty());

    // The accept-all answered 5 lists what did not fit; those show again.
    server->withStore([&id](GameStore& store) {
        store.saveProfile({"dan", "dan", "1", 2, 3}, "");
        store.addApply("dan", id);
    });
    auto dan = std::make_shared<playerInfo>();
    dan->setGameId("dan");
    // The client has not loaded dan's application, so it is added by hand to match the one in the
    // store.
    requestManager().addRequest(dan, requestInfo::acceptFriend);
    // The client still holds cid's request while the server no longer does. Accept-all therefore
    // sends cid and dan, dan becomes a friend, and cid comes back as not accepted: only the
    // failure callback runs and "cid:3" shows again.
    server->withStore([&id](GameStore& store) { store.removeApply("cid", id); });  // cid withdrew
    int ok = 0, fail = 0;
    client().acceptFriend2(requestManager().getRequests(), [&ok] { ++ok; }, [&fail](int, const std::string&) { ++fail; });
    EXPECT_TRUE(requestKeys().empty());  // hidden while in flight
    settle();
    EXPECT_EQ(ok, 0);
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(requestKeys(), std::vector<std::string>{"cid:3"});
    EXPECT_EQ(friendIds(), (std::vector<std::string>{"ann", "dan"}));
    // ann and dan are held: 98 places and 2 friends make 100.
    EXPECT_EQ(client().friendAvailable(), 98);

    client().delFriend("ann");
    settle();
    EXPECT_EQ(friendIds(), std::vector<std::string>{"dan"});
}

TEST_F(FriendsTest, ValuesHoldingFormCharactersReachTheServerAsTheyAre) {
    launch();
    settle();
    // Sent unescaped, this would split into further fields, the plus would turn into a space and
    // %41 into A.
    const std::string odd = "bob&userid=mallory&fuid=x+y %41";
    makeFriend(odd);
    UserData().setId("me&userid=eve");
    // The id is kept in two places, and both must hold the new one.
    UserData().getFacebookInfo().setGameId(UserData().getId());
    // Repeated because me() now gives the new id, and the friendship made above belongs to the old
    // one.
    makeFriend(odd);
    client().loadFriends();
    settle();
    ASSERT_EQ(friendIds(), std::vector<std::string>{odd});  // a value from the server
    server->clearRequests();
    client().delFriend(odd);
    settle();
    // Looks at what the server parsed, not at posts, which holds the texts from before encoding
    // and could not show a value damaged on the way.
    const auto sent = received("delfriend.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fields.at("fuid"), odd);
    EXPECT_EQ(sent[0].fields.at("userid"), "me&userid=eve");
    EXPECT_EQ(sent[0].fields.size(), 3u);  // game, userid, fuid: nothing injected
    EXPECT_TRUE(friendIds().empty());
}

// Each round starts from a loaded friend, known scores and two queued mails, sends six kinds of
// call into the fault, and then compares the record with what it was before.
TEST_F(FriendsTest, EveryFaultTakesTheFailurePathWithTheRecordIntact) {
    const std::pair<const char*, Fault> faults[] = {
        {"500", Fault::Status500}, {"close", Fault::CloseConnection}, {"notjson", Fault::NotJson}};
    for (const auto& [name, fault] : faults) {
        SCOPED_TRACE(name);
        launch();
        settle();
        makeFriend("bob");
        setFlag(GameStore::SEND_LIFE, "bob", me());
        client().loadFriends();
        settle();
        setLocalScores({100, 200});
        // The same scores as the local ones, keyed by level as text, with the current level beside
        // them. The copy taken next shows whether a failed score load touched them.
        UserData().getFacebookInfo().setFacebookInfo(json{{"1", 100}, {"2", 200}, {"curLevel", 2}});
        const json ownBefore = UserData().getFacebookInfo().getScoreInfo();
        UserData().addMail("bob", StructUserData::MAIL_GIVE_LIFE);
        UserData().addMail("cid", StructUserData::MAIL_SEND_LIFE);
        const int heart = UserData().getHeart();
        const long long coins = UserData().getCoin();

        server->setFault("", {fault, 0, -1});
        int failures = 0;
        // Given to four of the six calls below; loadFriends and loadScores take no callback here,
        // so 4 is the full count.
        auto onFail = [&failures](int, const std::string&) { ++failures; };
        client().loadFriends();
        client().loadScores();
        client().receiveLife({"bob"}, nullptr, onFail);
        client().sendMessageAskForLife({"bob"}, nullptr, onFail);
        client().dealUnlock(client().getFriendDatas(), nullptr, onFail);
        client().acceptUnlock({"bob"}, nullptr, onFail);
        settle();
        // Lifted before the relaunch below, whose own requests need normal answers.
        server->clearFaults();

        EXPECT_EQ(friendIds(), std::vector<std::string>{"bob"});
        EXPECT_EQ(UserData().getFacebookInfo().getScoreInfo(), ownBefore);
        EXPECT_EQ(mails(), (std::vector<std::string>{"bob:4", "cid:2"}));
        EXPECT_EQ(UserData().getHeart(), heart);
        EXPECT_EQ(UserData().getCoin(), coins);
        // A failed transport calls back; a text that is neither "OK" nor JSON only changes nothing.
        EXPECT_EQ(failures, fault == Fault::NotJson ? 0 : 4);
        // The saved file holds the queue as well.
        UserData().getMailArray().clear();
        // The queue in memory was just emptied, so the two mails can only come back from the save
        // file.
        launch();
        settle();
        EXPECT_EQ(mails(), (std::vector<std::string>{"bob:4", "cid:2"}));
        UserData().getMailArray().clear();
    }
}

}  // namespace vex
