// The friends list, the strangers popup and the ask-for-lives popup.
#include "friendscreens/ScreensFixture.h"

#include "app/GameManager/ConstantsManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/layers/layerAdd.h"
#include "app/layers/layerAddfriend.h"
#include "app/layers/layerSendAskLives.h"
#include "app/layers/messageSprite.h"
#include "engine/media/ClippingNode.h"

namespace vex::test {
namespace {

using C = ConstantsManager;

class FriendScreensTest : public ScreensTest {
protected:
    layerAddfriend* openList() {
        return open<layerAddfriend>(&CustomManager::addLayerAddfriend, C::layerAddfriend);
    }
    layerAdd* openStrangers() { return open<layerAdd>(&CustomManager::addLayerAdd, C::layerAdd); }
    // One class serves both popups, so the tag decides which is opened and looked up. The result
    // is null if no such layer is found or it has another type.
    layerSendAskLives* openAsk(int tag = C::layerAskLives) {
        customManager().addLayerSendAskLives(tag);
        seconds(0.6);
        return dynamic_cast<layerSendAskLives*>(customManager().getLayerByTag(tag));
    }
    static std::vector<std::string> rankIds(layerAddfriend* list) {
        std::vector<std::string> out;
        for (messageSprite* row : list->rows()) out.push_back(row->getMessage()->getGameId());
        return out;
    }
    // A reply of n strangers.
    static std::string strangers(int n) {
        // Starts as an empty array, so strangers(0) gives the text [] and not null.
        nlohmann::json list = nlohmann::json::array();
        for (int i = 1; i <= n; ++i)
            list.push_back({{"userid", "s" + std::to_string(i)}, {"name", "S" + std::to_string(i)}, {"icon", 2}, {"level", i}, {"star", 3}});
        return list.dump();
    }
};

TEST_F(FriendScreensTest, RankingByStarsThenLevelWithTheOwnRow) {
    UserData().setCurLevel(7);
    const long long own = UserData().getTotalStar();
    // For a star total of 0 or more, both branches give the player's own total, so this friend
    // ties on stars and only level 50 against 7 puts it above the player.
    addFriend("low", 50, own - 1 < 0 ? 0 : own);  // same stars as the player, higher level
    addFriend("top", 3, own + 10);
    addFriend("tie", 2, own);  // same stars, lower level than the player
    layerAddfriend* list = openList();
    ASSERT_NE(list, nullptr);
    const std::string me = UserData().getId();
    // "top" leads by stars although its level is only 3. The other three tie on stars and follow
    // by level: 50, 7, 2.
    EXPECT_EQ(rankIds(list), (std::vector<std::string>{"top", "low", me, "tie"}));
    // A row's tag is 100 plus its position, which is how the tests below turn a row into the
    // argument for selectOne().
    for (messageSprite* row : list->rows()) EXPECT_EQ(row->getPos(), row->getTag() - 100);
    messageSprite* mine = list->rows()[2];
    EXPECT_TRUE(mine->isOwn());
    std::vector<std::string> texts;
    // Looks at the row's direct children only; a label nested deeper would not be found.
    for (Node* c : mine->getChildren())
        if (auto* l = dynamic_cast<MyLabel*>(c)) texts.push_back(l->getString());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "我"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "第7关"), texts.end());
}

TEST_F(FriendScreensTest, AloneTheOwnRowCannotBeMarked) {
    layerAddfriend* list = openList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rows().size(), 1u);
    EXPECT_EQ(list->_totalFriend, 1);
    tapAt(worldOf(list->getChildByTag(layerAddfriend::TAG_RIGHT)));
    EXPECT_TRUE(list->isEditing());
    EXPECT_EQ(list->leftText(), "移除");
    EXPECT_EQ(list->rightText(), "取消");
    // Edit mode gives the player's own row no mark to tap, selectOne(1) must not check it either,
    // and so the remove button has nobody to remove.
    EXPECT_FALSE(list->rows()[0]->blockNode()->isVisible());
    list->selectOne(1);
    EXPECT_FALSE(list->rows()[0]->isCheck());
    list->onLeft();
    EXPECT_TRUE(postsTo("delfriend.php").empty());
}

TEST_F(FriendScreensTest, MarkedFriendsAreRemovedAndCancelClearsMarks) {
    for (const char* id : {"a", "b", "c"}) addFriend(id);
    layerAddfriend* list = openList();
    ASSERT_NE(list, nullptr);
    list->changeState();
    list->changeButton();
    // Taken in edit mode and compared when edit mode is entered a second time, so a shift that
    // added up with each change would show.
    const float starX = list->rows()[0]->starsNode()->getPositionX();
    list->selectOne(1);
    list->selectOne(2);
    list->changeState();  // "取消"
    list->changeButton();
    EXPECT_EQ(list->leftText(), "添加");
    for (messageSprite* row : list->rows()) EXPECT_FALSE(row->isCheck());
    list->changeState();
    list->changeButton();
    EXPECT_FLOAT_EQ(list->rows()[0]->starsNode()->getPositionX(), starX);
    // The left button now means remove. The marks made before the cancel must not count, so
    // nothing is posted.
    list->onLeft();
    EXPECT_TRUE(postsTo("delfriend.php").empty());  // nobody marked again

    // The own row's place depends on the ranking, so it is skipped by isOwn() and not by a fixed
    // position. The ids are kept in row order, since the first request must carry the first marked
    // friend.
    std::vector<std::string> marked;
    for (messageSprite* row : list->rows())
        if (!row->isOwn() && marked.size() < 2) {
            list->selectOne(row->getTag() - 100);
            marked.push_back(row->getMessage()->getGameId());
        }
    list->onLeft();
    // One request per friend, not one with a list of ids.
    ASSERT_EQ(postsTo("delfriend.php").size(), 2u);
    EXPECT_EQ(postsTo("delfriend.php")[0].fields.at("fuid"), marked[0]);
    // The requests wait until deliver(), so their answer can still be chosen after they were
    // posted.
    canned["delfriend.php"] = "OK";
    deliver();
    seconds(0.6);
    EXPECT_EQ(customManager().getLayerByTag(C::layerAddfriend), nullptr);
    EXPECT_EQ(randomFriendsManager().getFriendDatas().size(), 1u);  // both left on their "OK"
}

TEST_F(FriendScreensTest, AFailedRemovalKeepsThePopupAndTheFriend) {
    addFriend("a");
    layerAddfriend* list = openList();
    ASSERT_NE(list, nullptr);
    list->changeState();
    for (messageSprite* row : list->rows())
        if (!row->isOwn()) list->selectOne(row->getTag() - 100);
    list->onLeft();
    // Fails the waiting removal. The popup closes and the friend leaves the list only on an "OK",
    // so after the same 0.6 seconds both must still be there.
    failAll();
    seconds(0.6);
    EXPECT_NE(customManager().getLayerByTag(C::layerAddfriend), nullptr);
    EXPECT_EQ(randomFriendsManager().getFriendDatas().size(), 1u);
}

TEST_F(FriendScreensTest, StrangerCardsAndTheRefreshCard) {
    // At most 7 cards are shown, and the refresh card appears only when the reply holds more: 8
    // strangers give 7 cards and a refresh card, 7 give 7 cards and none.
    const struct {
        int reply;
        std::size_t cards;
        bool refreshCard;
    } cases[] = {{10, 7, true}, {8, 7, true}, {7, 7, false}, {5, 5, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        layerAdd* add = openStrangers();
        ASSERT_NE(add, nullptr);
        EXPECT_TRUE(add->spinnerShown());
        canned["loadstranger.php"] = strangers(c.reply);
        deliver();
        EXPECT_FALSE(add->spinnerShown());
        EXPECT_EQ(add->items().size(), c.cards);
        EXPECT_EQ(add->refreshCard() != nullptr, c.refreshCard);
        // The popup must empty the manager's list once it has taken its cards, because each load
        // appends and the next one would otherwise bring the old strangers back.
        EXPECT_TRUE(randomFriendsManager().getStrangerDatas().empty());
        // Ticking every card one by one ticks the box; one less unticks it.
        for (addSprite* card : add->items()) card->onTap();
        // With no cards "every card is ticked" would hold trivially, yet the box must stay
        // unticked.
        EXPECT_EQ(add->boxTicked(), c.cards > 0);
        if (c.cards > 0) {
            add->items()[0]->onTap();
            EXPECT_FALSE(add->boxTicked());
        }
        // One card was just unticked, so selectAll() must complete the selection rather than clear
        // it.
        add->selectAll();
        EXPECT_EQ(add->boxTicked(), c.cards > 0);
        posts.clear();
        add->send();
        if (c.cards == 0) {
            EXPECT_TRUE(postsTo("applyfriend.php").empty());
        } else {
            ASSERT_EQ(postsTo("applyfriend.php").size(), 1u);
            // Only the strangers shown are asked: a reply of 10 gives 7 ids.
            EXPECT_EQ(postsTo("applyfriend.php")[0].ids().size(), c.cards);
        }
        // The popup is closed and the waiting request answered before the next round, which needs
        // a new popup and its own canned reply.
        add->closeLayer();
        seconds(0.6);
        deliver();
        canned.clear();
    }
}

TEST_F(FriendScreensTest, AFailedStrangersLoadStopsTheSpinnerAndAllowsARefresh) {
    for (const char* bad : {"", "not json", "{\"a\":1}"}) {
        SCOPED_TRACE(bad);
        layerAdd* add = openStrangers();
        ASSERT_NE(add, nullptr);
        // One case is a request that fails; the others are replies that do arrive, one that is not
        // JSON and one that is JSON but no list.
        if (std::string(bad).empty()) {
            failAll();
        } else {
            canned["loadstranger.php"] = bad;
            deliver();
        }
        EXPECT_FALSE(add->spinnerShown());
        EXPECT_FALSE(add->isLoading());
        posts.clear();
        canned["loadstranger.php"] = strangers(3);
        // A refresh is ignored while a load is under way, so the new request proves that the
        // failed load ended the loading state.
        customManager().RefreshAdd();
        EXPECT_EQ(postsTo("loadstranger.php").size(), 1u);
        deliver();
        EXPECT_EQ(add->items().size(), 3u);
        canned.clear();
        add->closeLayer();
        seconds(0.6);
    }
}

TEST_F(FriendScreensTest, ALoadWhileLoadingIsIgnoredAndAFailedSendKeepsTicks) {
    layerAdd* add = openStrangers();
    ASSERT_NE(add, nullptr);
    customManager().RefreshAdd();
    // Opening the popup already sent one load; a count of 1 means the refresh added none.
    EXPECT_EQ(postsTo("loadstranger.php").size(), 1u);
    canned["loadstranger.php"] = strangers(3);
    deliver();
    canned.clear();
    add->selectAll();
    add->send();
    // Cleared between the send and its failure, so a strangers load found below could only come
    // from the failure.
    posts.clear();
    failAll();
    for (addSprite* card : add->items()) EXPECT_TRUE(card->isTick());
    EXPECT_TRUE(postsTo("loadstranger.php").empty());
}

TEST_F(FriendScreensTest, AskForLivesSelectAllAndSend) {
    for (const char* id : {"a", "b", "c"}) addFriend(id);
    // Both popups must behave alike here, and both post to asklife.php.
    for (int tag : {C::layerAskLives, C::layerSendLives}) {
        SCOPED_TRACE(tag);
        posts.clear();
        layerSendAskLives* ask = openAsk(tag);
        ASSERT_NE(ask, nullptr);
        ASSERT_EQ(ask->rows().size(), 3u);
        // Positions count from 1. Marking the last of the three rows by hand must tick the box,
        // just as selectAll() would.
        for (int i = 1; i <= 3; ++i) ask->selectOne(i);
        EXPECT_TRUE(ask->boxTicked());
        ask->selectOne(2);
        EXPECT_FALSE(ask->boxTicked());
        // Marks the row again, so the box is ticked before the touches below and a tap that counts
        // must untick it.
        ask->selectOne(2);
        // A touch that begins on the box and ends just outside it, within
        // the margin, is a tap on it; one that begins there is not taken.
        Node* box = ask->selectAllBox();
        // The box's upper right corner in world coordinates; 5 more on both axes lies just outside
        // the box.
        const Vec2 corner = box->convertToWorldSpace(Vec2(box->getContentSize().width, box->getContentSize().height));
        tap(corner.x + 5.f, corner.y + 5.f);
        EXPECT_TRUE(ask->boxTicked());
        touch(Director::TouchPhase::Began, worldOf(box).x, worldOf(box).y);
        frames(1);
        touch(Director::TouchPhase::Ended, corner.x + 5.f, corner.y + 5.f);
        EXPECT_FALSE(ask->boxTicked());
        for (messageSprite* row : ask->rows()) EXPECT_FALSE(row->isCheck());
        // The tap on the box cleared every mark, so this marks all three again for the send.
        ask->selectAll();
        ask->send();
        ASSERT_EQ(postsTo("asklife.php").size(), 1u);
        EXPECT_EQ(postsTo("asklife.php")[0].ids(), nlohmann::json::array({"a", "b", "c"}));
        seconds(0.6);
        // The popup closes without waiting for the reply; the request is only failed afterwards,
        // so that none is left waiting for the next tag.
        EXPECT_EQ(customManager().getLayerByTag(tag), nullptr);
        failAll();
    }
}

TEST_F(FriendScreensTest, AskForLivesSendsNothingUnmarkedAndInvitesWithoutFriends) {
    layerSendAskLives* lonely = openAsk();
    ASSERT_NE(lonely, nullptr);
    EXPECT_TRUE(lonely->noFriend());
    EXPECT_EQ(lonely->selectAllBox(), nullptr);
    EXPECT_EQ(lonely->getChildByTag(layerSendAskLives::TAG_SEND), nullptr);
    EXPECT_EQ(lonely->getContentSize().height, 756.f * 0.5f);
    tapAt(worldOf(lonely->getChildByTag(layerSendAskLives::TAG_ADD)));
    seconds(0.6);
    EXPECT_NE(customManager().getLayerByTag(C::layerAdd), nullptr);
    // One back key for each open popup: first the strangers popup, then the one that opened it.
    // Both must be gone before openAsk() can build a popup that knows the new friend.
    backKey();
    seconds(0.6);
    backKey();
    seconds(0.6);

    addFriend("a");
    layerSendAskLives* ask = openAsk();
    ASSERT_NE(ask, nullptr);
    // With nobody marked, sending still closes the popup but posts nothing.
    ask->send();
    seconds(0.6);
    EXPECT_TRUE(postsTo("asklife.php").empty());
    EXPECT_EQ(customManager().getLayerByTag(C::layerAskLives), nullptr);
}

TEST_F(FriendScreensTest, ADragScrollsTheListAndMarksNothing) {
    for (int i = 0; i < 8; ++i) addFriend("f" + std::to_string(i));
    layerSendAskLives* ask = openAsk();
    ASSERT_NE(ask, nullptr);
    // The eight rows must overflow the view; with nothing to scroll, the drag below would prove
    // nothing.
    ASSERT_GT(ask->list().max, 0.f);
    const Vec2 start = worldOf(ask->rows()[0]);
    const Vec2 inside = ask->list().layerColor->convertToWorldSpace(Vec2(100.f, 60.f));
    (void)start;
    touch(Director::TouchPhase::Began, inside.x, inside.y);
    frames(1);
    // Six moves of 10 add up to 60, each handled in a frame of its own, and the touch ends where
    // the last move left it.
    for (int i = 1; i <= 6; ++i) {
        touch(Director::TouchPhase::Moved, inside.x, inside.y + 10.f * i);
        frames(1);
    }
    touch(Director::TouchPhase::Ended, inside.x, inside.y + 60.f);
    EXPECT_GT(ask->list().layer->getPositionY(), 0.f);
    for (messageSprite* row : ask->rows()) EXPECT_FALSE(row->isCheck());
    // The same point tapped without a drag marks exactly one row, which shows that the movement
    // kept the rows unmarked before.
    tapAt(inside);
    int marked = 0;
    for (messageSprite* row : ask->rows()) marked += row->isCheck();
    EXPECT_EQ(marked, 1);
}

}  // namespace
}  // namespace vex::test
