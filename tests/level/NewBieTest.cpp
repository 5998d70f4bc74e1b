// The newcomer tasks popup: rows by task state, claiming each task once with
// its reward and its claimed state stored at the claim, and what closing
// tells the caller.
#include <vector>

#include "LevelFixture.h"
#include "app/GameManager/DataManager.h"
#include "app/define/ToolType.h"
#include "app/level/layerNewBie.h"
#include "app/level/newBieSprite.h"
#include "app/MyTool/ScrollBar.h"

namespace vex::test {
namespace {

// Opens the tasks popup over the running scene, claims tasks by call or by tap, and checks the
// player record, the saved file and the popup's own rows. A task's state is 2 while it is open, 1
// when its reward can be claimed and 0 once claimed, and the state list is indexed by task number
// less one. Tests set the states before opening the popup.
class NewBieTest : public LevelTest {
protected:
    // Finds the popup by type among the running scene's children; null means it is closed, which
    // the closing test relies on.
    static layerNewBie* popup() {
        for (Node* n : running()->getChildren())
            if (auto* p = dynamic_cast<layerNewBie*>(n)) return p;
        return nullptr;
    }
    // Needs the popup to be open. Rows come in list order, so the first is task 1.
    static std::vector<newBieSprite*> rows() {
        std::vector<newBieSprite*> out;
        auto* list = dynamic_cast<ScrollBar*>(popup()->getChildByTag(layerNewBie::LIST_TAG));
        if (!list) return out;
        for (Node* item : list->items())
            if (auto* row = dynamic_cast<newBieSprite*>(item)) out.push_back(row);
        return out;
    }
    // The player file as it is on disk, read into the record.
    static std::vector<int> savedTasks() {
        // Loading replaces the record in memory, so coins read after this call come from the file
        // too.
        dataManager().loadData();
        return UserData().getTaskState();
    }
};

TEST_F(NewBieTest, ANewPlayerSeesSixGreyedClaimButtons) {
    EXPECT_EQ(layerNewBie::getInitTask(), std::vector<int>(6, 2));
    UserData().setTaskState(layerNewBie::getInitTask());
    customManager().addLayerNewBie();
    ASSERT_NE(popup(), nullptr);
    std::vector<newBieSprite*> list = rows();
    ASSERT_EQ(list.size(), 6u);
    for (newBieSprite* row : list) {
        auto* claim = dynamic_cast<NodeButton*>(row->getChildByTag(newBieSprite::CLAIM_TAG));
        ASSERT_NE(claim, nullptr);
        EXPECT_FALSE(claim->isTouchEffectEnabled()) << "task " << row->task().id;
    }
    // Goes past the greyed button on purpose: the claim itself must refuse a task in state 2.
    popup()->claim(1);
    EXPECT_EQ(UserData().getTaskState()[0], 2) << "an open task cannot be claimed";
}

TEST_F(NewBieTest, EachTaskPaysOnceAndItsClaimIsSavedAtOnce) {
    struct Case {
        int task;
        long long coins;
        int boost;
    } cases[] = {{1, 300, ToolType::rearrange},    {2, 500, ToolType::arrowsetting}, {3, 700, ToolType::forceremove},
                 {4, 300, ToolType::rearrange},    {5, 300, ToolType::arrowsetting}, {6, 300, ToolType::forceremove}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        UserData().setTaskState(std::vector<int>(6, 1));
        // Puts six unclaimed tasks in the file first, so a 0 read back later can only come from
        // the claim's own save.
        dataManager().saveData();
        customManager().addLayerNewBie();
        layerNewBie* p = popup();
        ASSERT_NE(p, nullptr);
        const long long coin = UserData().getCoin();
        const int boost = UserData().getToolNum(c.boost);
        p->claim(c.task);
        // The second claim must pay nothing: task 2 adds 500 coins and one boost in total, not
        // 1000 and two.
        p->claim(c.task);
        EXPECT_EQ(UserData().getCoin() - coin, c.coins);
        EXPECT_EQ(UserData().getToolNum(c.boost) - boost, 1);
        std::vector<int> expected(6, 1);
        expected[static_cast<size_t>(c.task - 1)] = 0;
        EXPECT_EQ(p->getTaskState(), expected);
        // A kill now must not allow a second claim: the file holds the claim.
        EXPECT_EQ(savedTasks(), expected);
        EXPECT_EQ(UserData().getCoin() - coin, c.coins) << "the file holds the reward too";
        // Removes the popup without its closing steps, so the curtain has to be lowered by hand
        // before the next case opens its own.
        p->removeFromParent();
        customManager().decLayerGray();
    }
}

TEST_F(NewBieTest, ClaimingByTheButtonShowsTheTick) {
    UserData().setTaskState({1, 2, 2, 2, 2, 2});
    customManager().addLayerNewBie();
    seconds(1.0);
    newBieSprite* row = rows().at(0);
    Node* button = row->getChildByTag(newBieSprite::CLAIM_TAG);
    ASSERT_NE(button, nullptr);
    const long long coin = UserData().getCoin();
    // The button's position is relative to its row, while a tap takes world coordinates.
    const Vec2 at = row->convertToWorldSpace(button->getPosition());
    tap(at.x, at.y);
    seconds(0.5);
    EXPECT_EQ(UserData().getCoin() - coin, 300);
    EXPECT_EQ(row->getChildByTag(newBieSprite::CLAIM_TAG), nullptr);
    EXPECT_NE(row->getChildByTag(newBieSprite::TICK_TAG), nullptr);
    EXPECT_EQ(UserData().getTaskState()[0], 0);
}

TEST_F(NewBieTest, ClosingRefreshesAndReportsTheLastClaim) {
    struct Case {
        const char* name;
        std::vector<int> states;
        int claim;
        bool allDone;
    } cases[] = {
        {"tasks still open", {1, 2, 2, 0, 0, 0}, 1, false},
        {"the last claim", {0, 0, 0, 0, 0, 1}, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData().setTaskState(c.states);
        int refreshed = 0, ended = 0;
        // The first callback is for all tasks done, the second for a refresh on every close.
        customManager().addLayerNewBie([&ended] { ++ended; }, [&refreshed] { ++refreshed; });
        seconds(1.0);
        popup()->claim(c.claim);
        backKey();
        seconds(1.0);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(refreshed, 1);
        // Claiming task 1 leaves {0, 2, 2, 0, 0, 0}, with two tasks open, so the end callback
        // stays silent; claiming task 6 leaves six zeros and it fires once.
        EXPECT_EQ(ended, c.allDone ? 1 : 0);
        EXPECT_EQ(customManager().getLayerGray(), nullptr) << "the curtain is lowered";
        EXPECT_EQ(UserData().getTaskState()[static_cast<size_t>(c.claim - 1)], 0);
    }
}

}  // namespace
}  // namespace vex::test
