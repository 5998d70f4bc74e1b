// The isle gate dialog and the dialog that asks friends to open the isle.
#include "map/MapFixture.h"
#include "app/layers/layerActivityPoster.h"

#include "app/layers/layerAskUnlock.h"
#include "app/layers/layerUnlock.h"
#include "engine/media/LabelAtlas.h"
#include "libs/screen/Screen.h"

namespace vex::test {
namespace {

using Phase = Director::TouchPhase;

// Opens the two dialogs through the custom manager, finds them again by tag and counts in opened
// how often the gate's callback ran. Both openers give null when the tag yields no layer of the
// expected type, so the tests assert the pointer before using it. One fixture instance serves all
// cases of a loop, so a looping test has to clear the counter, the dialogs and the grey layers
// before its next case.
class GateDialogTest : public MapTest {
protected:
    layerUnlock* openGate() {
        // The lock is set first, so the dialog opens over a shut gate; it is the callback, not the
        // dialog's presence, that opens the gate in the user record.
        UserData().setLock(true);
        customManager().addLayerUnlock([this] {
            ++opened;
            UserData().openGate();
        });
        seconds(0.6);  // the entrance bounce
        return dynamic_cast<layerUnlock*>(customManager().getLayerByTag(ConstantsManager::layerUnlock));
    }
    layerAskUnlock* openAsk() {
        customManager().addLayerAskUnlock();
        seconds(0.6);
        return dynamic_cast<layerAskUnlock*>(customManager().getLayerByTag(ConstantsManager::layerAskUnlock));
    }
    int opened = 0;
};

TEST_F(GateDialogTest, FriendsRowByHelpingFriends) {
    const struct {
        int helpers;
        const char* button;
        // Three tiles less the helpers, never below zero: 2 helpers leave 1 question, and 5
        // helpers still fill just 3 tiles.
        int questions;
    } cases[] = {{0, "求助", 3}, {2, "求助", 1}, {3, "解锁", 0}, {5, "解锁", 0}};
    for (const auto& c : cases) {
        randomFriendsManager().getFriendDatas().clear();
        // A friend who has not helped is in the list in every case and must not be counted: with
        // no helpers the expected count is 0, not 1.
        addFriend("idle", "Idle", 3, false);
        for (int i = 0; i < c.helpers; ++i) addFriend("h" + std::to_string(i), "H" + std::to_string(i), 3, true);
        layerUnlock* gate = openGate();
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(gate->friendButtonShown(), c.button) << c.helpers << " helping";
        EXPECT_EQ(gate->helperCount(), c.helpers);
        int questions = 0, shown = 0;
        // The tiles are children of the gate's rows, not of the gate, so the search goes one level
        // down; rows without such tiles are passed over by the cast.
        for (Node* row : gate->getChildren())
            for (int t = layerUnlock::TAG_TILE; t < layerUnlock::TAG_TILE + 3; ++t)
                if (auto* tile = dynamic_cast<friendSprite*>(row->getChildByTag(t))) {
                    // A tile with an empty game id is a question mark. The filled ones must keep
                    // the order of the friends list, so TAG_TILE + 1 holds "h1".
                    questions += tile->getInfo().getGameId().empty();
                    shown += !tile->getInfo().getGameId().empty();
                    if (!tile->getInfo().getGameId().empty()) {
                        EXPECT_EQ(tile->getInfo().getGameId(), "h" + std::to_string(t - layerUnlock::TAG_TILE));
                    }
                }
        EXPECT_EQ(questions, c.questions) << c.helpers << " helping";
        EXPECT_EQ(shown, 3 - c.questions) << c.helpers << " helping";

        gate->onFriendButton();
        seconds(1.0);
        // The same button has two results: below three helpers it opens the ask dialog, from three
        // up it runs the callback once.
        const bool asking = customManager().getLayerByTag(ConstantsManager::layerAskUnlock) != nullptr;
        EXPECT_EQ(asking, c.helpers < 3) << c.helpers << " helping";
        EXPECT_EQ(opened, c.helpers >= 3 ? 1 : 0);
        opened = 0;
        // Either dialog may already be gone, hence the null check. Removing them directly skips
        // their own closing, so the grey layers are taken down by hand until none is left.
        for (int tag : {ConstantsManager::layerAskUnlock, ConstantsManager::layerUnlock})
            if (Node* n = customManager().getLayerByTag(tag)) n->removeFromParent(true);
        while (customManager().getLayerGray()) customManager().decLayerGray();
    }
}

TEST_F(GateDialogTest, StarsRowShowsTheTotalAndTheIslesThreshold) {
    progress(30, 0, true);
    Array<LevelEntry>& records = UserData().getLevelInfo();
    for (int level = 1; level <= 20; ++level) {
        LevelEntry e = *records.getAtFromFront(level);
        // Levels 1 to 20 get 2 stars each, 20 x 2 = 40, the number expected before the semicolon.
        // The entry is a copy, so the change reaches the record only when it is written back.
        e.starNum = 2;
        records.setAtFromFront(level, e);
    }
    layerUnlock* gate = openGate();
    ASSERT_NE(gate, nullptr);
    LabelAtlas* stars = nullptr;
    for (Node* row : gate->getChildren())
        if (auto* l = dynamic_cast<LabelAtlas*>(row->getChildByTag(layerUnlock::TAG_STARS))) stars = l;
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getString(), "40;75");
}

TEST_F(GateDialogTest, DiamondsOpenTheGateOnceOrOfferThePack) {
    const struct {
        int extra;  // diamonds beyond the price
        bool opens;
    } cases[] = {{0, true}, {-1, false}, {50, true}};
    for (const auto& c : cases) {
        layerUnlock* gate = openGate();
        ASSERT_NE(gate, nullptr);
        // The balance is set relative to the dialog's own price, so the cases hold at whatever
        // price it shows: exactly enough, one short, and 50 to spare.
        const long long start = gate->unlockPrice + c.extra;
        // The argument is a difference, not a balance: holding 10 with a target of 50 adds 40. It
        // is negative when an earlier case left more than the target.
        UserData().addDiamond(start - UserData().getDiamond());
        gate->onDiamondButton();
        gate->onDiamondButton();  // a quick second tap while it closes
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.extra;
        // Two taps may take the price once: with 50 extra, 50 must remain. When the player is one
        // short, nothing is taken and the gate stays locked.
        EXPECT_EQ(UserData().getDiamond(), c.opens ? start - gate->unlockPrice : start) << c.extra;
        EXPECT_EQ(UserData().needUnlock(), !c.opens) << c.extra;
        seconds(1.0);
        bool offer = false;
        for (Node* n : running()->getChildren()) offer = offer || dynamic_cast<layerActivityPoster*>(n);
        EXPECT_EQ(offer, !c.opens) << c.extra;
        EXPECT_EQ(customManager().getLayerByTag(ConstantsManager::layerUnlock) == nullptr, c.opens) << c.extra;
        opened = 0;
        // The loop walks a copy of the child list, because removing a node changes the list it
        // came from.
        for (Node* n : std::vector<Node*>(running()->getChildren()))
            if (n->getTag() == ConstantsManager::layerUnlock || dynamic_cast<layerActivityPoster*>(n))
                n->removeFromParent(true);
        while (customManager().getLayerGray()) customManager().decLayerGray();
    }
}

TEST_F(GateDialogTest, ClosingLowersTheCurtainOnceAndKeepsTheGateShut) {
    layerUnlock* gate = openGate();
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(customManager().getLayerGray(), nullptr);
    backKey();
    // The back key has started the closing by now, so this press on a dialog that is going away
    // must neither run the callback nor bring a second lowering of the curtain.
    gate->onDiamondButton();
    seconds(1.0);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

TEST_F(GateDialogTest, AskListRowsAndScrolling) {
    const struct {
        // The row counts fit four tiles to a row, with a last row that may be partly filled: 5
        // friends need 2 rows and 13 need 4.
        int friends, rows;
        bool scrolls;
    } cases[] = {{0, 0, false}, {5, 2, false}, {13, 4, true}};
    for (const auto& c : cases) {
        randomFriendsManager().getFriendDatas().clear();
        for (int i = 0; i < c.friends; ++i) addFriend("f" + std::to_string(i), "F" + std::to_string(i), 3);
        addFriend("helped", "Helper", 3, true);  // not asked again
        layerAskUnlock* ask = openAsk();
        ASSERT_NE(ask, nullptr);
        // The helper added last is left out, so a list of 14 friends gives 13 items.
        EXPECT_EQ(static_cast<int>(ask->items().size()), c.friends);
        EXPECT_EQ(ask->rows(), c.rows);
        // max and min bound the list's position; a list that does not scroll has no distance
        // between them.
        EXPECT_EQ(ask->max > ask->min, c.scrolls) << c.friends;
        ask->closeLayer();
        seconds(1.0);
        EXPECT_EQ(customManager().getLayerGray(), nullptr);
    }
}

TEST_F(GateDialogTest, ATapTicksAndADragDoesNot) {
    for (int i = 0; i < 13; ++i) addFriend("f" + std::to_string(i), "F" + std::to_string(i), 3);
    layerAskUnlock* ask = openAsk();
    ASSERT_NE(ask, nullptr);
    askSprite* first = ask->items().front();
    // The bounding box is in the parent's coordinates, so the tile's centre is converted through
    // the parent to get the point a finger touches.
    const Vec2 at = first->getParent()->convertToWorldSpace(first->getBoundingBox().origin +
                                                            Vec2(first->getBoundingBox().size.width / 2,
                                                                 first->getBoundingBox().size.height / 2));
    finger(Phase::Began, 0, at);
    finger(Phase::Ended, 0, at);
    EXPECT_TRUE(first->isCheck());
    EXPECT_TRUE(first->tick->isVisible());

    const float before = ask->listY();
    // The finger starts 20 below the tile's centre and rises by 15 and then 5, so it is released
    // exactly where the tap was. The tick set by that tap must survive.
    finger(Phase::Began, 0, at + Vec2(0.f, -20.f));
    finger(Phase::Moved, 0, at + Vec2(0.f, -5.f));
    finger(Phase::Moved, 0, at);
    finger(Phase::Ended, 0, at);
    EXPECT_TRUE(first->isCheck()) << "a scroll that ends over a tile does not toggle it";
    EXPECT_GT(ask->listY(), before);
    EXPECT_LE(ask->listY(), ask->max);

    finger(Phase::Began, 0, at);
    // Thirty moves of 20 carry the finger 600 up; the list must stop at max instead of following
    // it.
    for (int i = 1; i <= 30; ++i) finger(Phase::Moved, 0, at + Vec2(0.f, 20.f * i));
    finger(Phase::Ended, 0, at + Vec2(0.f, 600.f));
    EXPECT_FLOAT_EQ(ask->listY(), ask->max) << "held at the end of the list";
}

TEST_F(GateDialogTest, SendWithoutATickOnlyCloses) {
    addFriend("f1", "F1", 3);
    layerAskUnlock* ask = openAsk();
    ASSERT_NE(ask, nullptr);
    // The one friend is left unticked, so there is nobody to ask; the dialog and its grey layer
    // must still go.
    ask->send();
    seconds(1.0);
    EXPECT_EQ(customManager().getLayerByTag(ConstantsManager::layerAskUnlock), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

}  // namespace
}  // namespace vex::test
