// The mailbox against the local game server over HTTP: the server's mail
// is shown, "全部同意" answers it, and the store holds the answers.
#include "friendscreens/ScreensFixture.h"

#include "app/GameManager/ConstantsManager.h"
#include "app/layers/layerMailBox.h"
#include "app/layers/messageSprite.h"

#include <set>

namespace vex::test {
namespace {

using C = ConstantsManager;

TEST_F(ScreensTest, MailboxFlowAgainstTheServer) {
    ServerOptions options;
    options.dbPath = ":memory:";
    options.players = 8;
    options.welcome = 3;  // friends npc-0001..3 (gives, asks a life, asks help), applicants npc-0004..6
    serveOverHttp(std::make_unique<GameServer>(options));
    const std::string me = UserData().getId();

    randomFriendsManager().loadFriendApply();
    settle();
    randomFriendsManager().loadFriends();
    settle();
    ASSERT_EQ(randomFriendsManager().getFriendDatas().size(), 3u);
    EXPECT_FALSE(server->requests().empty());  // they went over the wire

    customManager().addLayerMail();
    seconds(0.6);
    auto* box = dynamic_cast<layerMailBox*>(customManager().getLayerByTag(C::layerMailBox));
    ASSERT_NE(box, nullptr);
    std::multiset<int> kinds;
    for (messageSprite* row : box->rows()) kinds.insert(row->getMessage()->type);
    EXPECT_EQ(kinds, (std::multiset<int>{2, 3, 3, 3, 4, 7}));

    UserData().setHeart(40);
    box->acceptAll();
    settle();
    settle();
    EXPECT_EQ(UserData().getHeart(), 41);
    EXPECT_TRUE(box->showsEmpty());
    EXPECT_TRUE(UserData().getMailArray().empty());  // every answer confirmed

    server->withStore([&](GameStore& store) {
        for (const char* applicant : {"npc-0004", "npc-0005", "npc-0006"}) {
            EXPECT_TRUE(store.areFriends(me, applicant)) << applicant;
            EXPECT_FALSE(store.hasApply(applicant, me)) << applicant;
        }
        EXPECT_FALSE(store.hasFlag(GameStore::SEND_LIFE, "npc-0001", me));  // the gift was taken
        EXPECT_TRUE(store.hasFlag(GameStore::SEND_LIFE, me, "npc-0002"));   // the life was sent
        EXPECT_FALSE(store.hasFlag(GameStore::ASK_LIFE, "npc-0002", me));
        EXPECT_TRUE(store.hasFlag(GameStore::SEND_UNLOCK, me, "npc-0003"));  // the help was sent
    });

    // A second reload offers nothing that was answered.
    randomFriendsManager().loadFriends();
    settle();
    settle();
    EXPECT_TRUE(requestKeys().empty());
}

}  // namespace
}  // namespace vex::test
