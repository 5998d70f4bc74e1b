// The mailbox: rows by kind, single answers, accept-all within the free
// friend places, and the flow against the local game server.
#include "friendscreens/ScreensFixture.h"

#include "app/GameManager/ConstantsManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/layers/layerMailBox.h"
#include "app/layers/messageSprite.h"
#include "engine/core/event/EventDispatcher.h"

namespace vex::test {
namespace {

using C = ConstantsManager;
using K = messageSprite::messageType;

// Drives the popup through its real opener and reads the result from its child nodes, the recorded
// posts and the shared managers. Those managers outlive a single pass of a loop, so the tests that
// loop over cases reset by hand what they fill.
class MailBoxTest : public ScreensTest {
protected:
    layerMailBox* openMail() { return open<layerMailBox>(&CustomManager::addLayerMail, C::layerMailBox); }
    static void request(const std::string& id, int kind) { requestManager().addRequest(player(id), kind); }
    // Looks at direct children only, in child order. A label nested deeper, such as one inside a
    // button, is not found.
    static std::vector<std::string> texts(Node* node) {
        std::vector<std::string> out;
        for (Node* c : node->getChildren())
            if (auto* l = dynamic_cast<MyLabel*>(c)) out.push_back(l->getString());
        return out;
    }
    static bool has(const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    }
    static void setFriendCap(int cap) {
        serverManager().handleTimeReply(
            nlohmann::json({{"currenttime", 1700000000}, {"friendsize", cap}}).dump(), 1700000000);
    }
};

// The table is also the expected row order, since requests are added in table order and compared
// with the rows by index. Each flag is checked in both directions: a row without a number must not
// show x1.
TEST_F(MailBoxTest, RowsShowTheirKind) {
    const struct {
        int kind;
        const char* text;
        bool ignoreShown;
        bool number;
    } cases[] = {
        {K::sendLife, "向你索要体力", false, true},
        {K::acceptFriend, "想添加你为好友", true, false},
        {K::giveLife, "向你赠送体力", false, false},
        {K::acceptGift, "", false, false},
        {K::sendUnlock, "请求帮助解锁岛屿", false, false},
    };
    // The kind is part of the sender's id, and player() uses the id as the name too, so the label
    // that names the sender proves which request a row stands for. An acceptFriend request, type
    // 3, must show p3.
    for (const auto& c : cases) request("p" + std::to_string(c.kind), c.kind);
    layerMailBox* box = openMail();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->rows().size(), std::size(cases));
    EXPECT_FALSE(box->showsEmpty());
    EXPECT_NE(box->acceptAllButton(), nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        messageSprite* row = box->rows()[i];
        EXPECT_EQ(row->getTag(), 101 + static_cast<int>(i));
        EXPECT_EQ(row->getLocalZOrder(), -1);
        const auto shown = texts(row);
        EXPECT_TRUE(has(shown, "p" + std::to_string(cases[i].kind))) << cases[i].kind;
        EXPECT_TRUE(has(shown, cases[i].text)) << cases[i].kind;
        EXPECT_EQ(row->ignoreButton()->isVisible(), cases[i].ignoreShown) << cases[i].kind;
        EXPECT_EQ(has(shown, "x1"), cases[i].number) << cases[i].kind;
    }
}

TEST_F(MailBoxTest, EmptyMailboxShowsOnlyTheText) {
    layerMailBox* box = openMail();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->showsEmpty());
    EXPECT_EQ(box->acceptAllButton(), nullptr);
    EXPECT_TRUE(box->rows().empty());
    EXPECT_EQ(box->getChildByTag(10), nullptr);  // no list window
    box->acceptAll();
    EXPECT_TRUE(posts.empty());
}

// One row answered with its own button: the local part at once, the
// request, and what the reply (or its failure) leaves in the mail queue.
TEST_F(MailBoxTest, SingleAnswersByKind) {
    const struct {
        int kind;
        bool ignore;
        const char* script;
        int heartGain;
        const char* queued;  // the mail right after the answer, "" for none
        const char* reply;
        bool mailAfterOk;
    } cases[] = {
        {K::sendLife, false, "sendlife.php", 0, "f:2", "OK", false},
        {K::giveLife, false, "receivelife.php", 1, "f:4", "OK", false},
        {K::sendUnlock, false, "sendunlock.php", 0, "f:7", "OK", false},
        {K::acceptFriend, true, "refusefriend2.php", 0, "f:3", "OK", false},
        {K::acceptFriend, false, "agreefriend.php", 0, "", R"({"errorcode":0})", false},
    };
    // Success and failure share the checks up to the reply, because the local effect must not
    // depend on it. Only the mail queue differs afterwards.
    for (bool fail : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.script) + (fail ? " failing" : ""));
            // The lists and the recorded posts carry over from the previous case; a leftover mail
            // would break the exact comparison of the queue.
            randomFriendsManager().getFriendDatas().clear();
            UserData().getMailArray().clear();
            posts.clear();
            auto mate = addFriend("f");
            mate->setEnableUnlock(true);
            // An applicant is no friend yet, so the list is emptied again. mate still holds the
            // player, which the request needs.
            if (c.kind == K::acceptFriend) randomFriendsManager().getFriendDatas().clear();
            requestManager().addRequest(mate, c.kind);
            UserData().setHeart(40);
            layerMailBox* box = openMail();
            ASSERT_NE(box, nullptr);
            messageSprite* row = box->rows().at(0);
            tapAt(worldOf(c.ignore ? row->ignoreButton() : row->acceptButton()));
            EXPECT_FALSE(row->isVisible());
            EXPECT_EQ(UserData().getHeart(), 40 + c.heartGain);
            EXPECT_EQ(mails(), std::string(c.queued).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.queued});
            ASSERT_EQ(postsTo(c.script).size(), 1u);
            // Some scripts take a JSON list in fuids, others a single id in fuid. Both are brought
            // to the same list form, so a fuid of f compares as ["f"].
            EXPECT_EQ(postsTo(c.script)[0].fields.count("fuids") ? postsTo(c.script)[0].ids() : nlohmann::json::array({postsTo(c.script)[0].fields.at("fuid")}),
                      nlohmann::json::array({"f"}));
            if (c.kind == K::sendUnlock) { EXPECT_FALSE(mate->isEnableUnlock()); }
            EXPECT_TRUE(box->showsEmpty());  // the last row went, the popup stays
            // Setting the reply only now is early enough, since the table is consulted when
            // deliver() runs and not when the post is made.
            canned[c.script] = c.reply;
            if (fail) failAll();
            else deliver();
            canned.clear();
            // A mail is the stored answer and survives only a failed post. agreefriend.php queues
            // none, so it leaves none after a failure either.
            const bool mailStays = fail && !std::string(c.queued).empty();
            EXPECT_EQ(mails().size(), mailStays || c.mailAfterOk ? 1u : 0u);
            // Tapping the answered row's place again does nothing more.
            posts.clear();
            tapAt(worldOf(c.ignore ? row->ignoreButton() : row->acceptButton()));
            EXPECT_TRUE(posts.empty());
            EXPECT_EQ(UserData().getHeart(), 40 + c.heartGain);  // no double credit
            box->closeLayer();
            seconds(0.6);
            requestManager().deleteRequest({"f", c.kind});
        }
    }
}

// The heart count starts at 30: a gift makes it 31, but leaves it at 30 while hearts are
// unlimited.
TEST_F(MailBoxTest, AGiftGoesAboveTheCapButNotWhileUnlimited) {
    for (bool unlimited : {false, true}) {
        UserData().setHeart(30);
        UserData().setUnlimit(unlimited);
        requestManager().addRequest(addFriend("giver"), K::giveLife);
        layerMailBox* box = openMail();
        ASSERT_NE(box, nullptr);
        box->rows().at(0)->acceptFunc(true);
        EXPECT_EQ(UserData().getHeart(), unlimited ? 30 : 31);
        // posts is not cleared between the passes, so the second one counts its own post on top of
        // the first.
        EXPECT_EQ(postsTo("receivelife.php").size(), unlimited ? 2u : 1u);  // confirmed either way
        box->closeLayer();
        seconds(0.6);
        UserData().setUnlimit(false);
    }
}

// With one friend on the list, a cap of 3 leaves 3 - 1 = 2 places: a1 and a2 are agreed to and a3
// has to go. Caps of 1 and 0 leave no place, so all three are refused at once and no agreement is
// sent.
TEST_F(MailBoxTest, AcceptAllKeepsToTheFreePlaces) {
    const struct {
        int cap;
        bool agreeFails;
        std::vector<std::string> agreed;
        std::vector<std::string> refusedNow;   // refused before any reply
        std::vector<std::string> refusedLater;  // refused once the agreement succeeds
        std::vector<std::string> pendingAfter;
    } cases[] = {
        {3, false, {"a1", "a2"}, {}, {"a3"}, {}},
        {3, true, {"a1", "a2"}, {}, {}, {"a1:3", "a2:3", "a3:3"}},
        {1, false, {}, {"a1", "a2", "a3"}, {}, {}},
        {0, false, {}, {"a1", "a2", "a3"}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cap " + std::to_string(c.cap) + (c.agreeFails ? " failing" : ""));
        posts.clear();
        randomFriendsManager().getFriendDatas().clear();
        addFriend("old");  // one place taken
        setFriendCap(c.cap);
        for (const char* id : {"a1", "a2", "a3"}) requestManager().addRequest(player(id), K::acceptFriend);
        // The gift comes from the friend already on the list. It takes no place, so it must be
        // accepted whatever the cap is.
        requestManager().addRequest(randomFriendsManager().getFriendDatas()[0], K::giveLife);
        UserData().setHeart(40);
        layerMailBox* box = openMail();
        ASSERT_NE(box, nullptr);
        box->acceptAll();
        EXPECT_EQ(UserData().getHeart(), 41);
        EXPECT_EQ(postsTo("receivelife.php").size(), 1u);  // the queue went out again
        auto agree = postsTo("agreefriend2.php");
        ASSERT_EQ(agree.size(), c.agreed.empty() ? 0u : 1u);
        if (!c.agreed.empty()) { EXPECT_EQ(agree[0].ids(), nlohmann::json(c.agreed)); }
        auto refuse = postsTo("refusefriend2.php");
        ASSERT_EQ(refuse.size(), c.refusedNow.empty() ? 0u : 1u);
        if (!c.refusedNow.empty()) { EXPECT_EQ(refuse[0].ids(), nlohmann::json(c.refusedNow)); }
        EXPECT_TRUE(requestKeys().empty());  // everything is answered or waiting
        EXPECT_TRUE(box->showsEmpty());

        canned["agreefriend2.php"] = R"({"errorcode":0})";
        canned["refusefriend2.php"] = "OK";
        canned["receivelife.php"] = "OK";
        // The refusal of a3 is posted from within the reply to the agreement. deliver() keeps
        // going until the queue is empty, so that post is answered in the same run.
        if (c.agreeFails) failAll();
        else deliver();
        deliver();
        canned.clear();
        refuse = postsTo("refusefriend2.php");
        if (!c.refusedLater.empty()) {
            ASSERT_EQ(refuse.size(), 1u);
            EXPECT_EQ(refuse[0].ids(), nlohmann::json(c.refusedLater));
        }
        // A failed agreement brings back the three applications, a3 included, since it was waiting
        // on that reply. They print as a1:3, a2:3 and a3:3.
        EXPECT_EQ(requestKeys(), c.pendingAfter);
        if (!c.agreeFails && !c.agreed.empty()) { EXPECT_NE(randomFriendsManager().findFriend("a2"), nullptr); }
        EXPECT_EQ(UserData().getHeart(), 41);
        box->closeLayer();
        seconds(0.6);
        // Walks a copy of the list, because deleteRequest() may take entries out of the original
        // during the loop.
        for (const auto& r : std::vector<std::shared_ptr<requestInfo>>(requestManager().getAllRequests()))
            requestManager().deleteRequest({r->getGameId(), r->type});
        UserData().getMailArray().clear();
    }
}

// acceptAll() counts the free places itself, whereas one accepted row posts even when the list is
// full and lets the reply decide.
TEST_F(MailBoxTest, ASingleAcceptLeavesTheCapToTheServer) {
    addFriend("old");
    setFriendCap(1);  // no free place
    requestManager().addRequest(player("applicant"), K::acceptFriend);
    layerMailBox* box = openMail();
    ASSERT_NE(box, nullptr);
    box->rows().at(0)->acceptFunc(true);
    ASSERT_EQ(postsTo("agreefriend.php").size(), 1u);
    EXPECT_EQ(postsTo("agreefriend.php")[0].fields.at("fuid"), "applicant");
    canned["agreefriend.php"] = R"({"errorcode":5})";  // the server refuses at its cap
    deliver();
    EXPECT_EQ(randomFriendsManager().findFriend("applicant"), nullptr);
    // A refusal by the server settles the application, unlike a failed agreement in acceptAll(),
    // which brings it back.
    EXPECT_EQ(requestManager().findRequest({"applicant", K::acceptFriend}), nullptr);
}

// Answers the second and fourth of five rows, tags 102 and 104. The rows left over keep their tags
// and order and move up without gaps.
TEST_F(MailBoxTest, AnsweredRowsCloseUpAndClosingTellsTheMainFrame) {
    for (int i = 1; i <= 5; ++i) requestManager().addRequest(addFriend("g" + std::to_string(i)), K::giveLife);
    layerMailBox* box = openMail();
    ASSERT_NE(box, nullptr);
    const float pitch = box->list().pitch;
    const float top = box->rows()[0]->getPositionY();
    box->rows()[1]->acceptFunc(true);
    box->rows()[3]->acceptFunc(true);
    std::vector<float> ys;
    std::vector<int> tags;
    for (messageSprite* row : box->rows())
        if (row->isVisible()) {
            ys.push_back(row->getPositionY());
            tags.push_back(row->getTag());
        }
    EXPECT_EQ(tags, (std::vector<int>{101, 103, 105}));
    ASSERT_EQ(ys.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(ys[k], top - k * pitch);
    // The scroll range follows the visible rows, three here, and not the five that were created.
    EXPECT_FLOAT_EQ(box->list().max, 3 * pitch - layerMailBox::WINDOW_HEIGHT * 0.5f);
    EXPECT_GE(box->list().layer->getPositionY(), 0.f);

    int mailEvents = 0, iconEvents = 0;
    auto* events = Director::getInstance()->getEventDispatcher();
    auto l1 = events->addCustomEventListener(C::EVENT_REFRESH_MAIL, [&](EventCustom*) { ++mailEvents; });
    auto l2 = events->addCustomEventListener(C::EVENT_REFRESH_MAINFRAMEICON, [&](EventCustom*) { ++iconEvents; });
    backKey();
    seconds(0.6);
    EXPECT_EQ(customManager().getLayerByTag(C::layerMailBox), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
    EXPECT_EQ(mailEvents, 1);
    EXPECT_GE(iconEvents, 1);
    // The lambdas hold references to the two counters, so the listeners have to go before this
    // function returns.
    events->removeEventListener(l1.get());
    events->removeEventListener(l2.get());
}

}  // namespace
}  // namespace vex::test
