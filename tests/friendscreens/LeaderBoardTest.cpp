// The level's strip of best scores under the start dialog and the result.
#include "friendscreens/ScreensFixture.h"

#include "app/GameManager/ConstantsManager.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/ScrollBar.h"
#include "app/layers/layerLeaderBoard.h"
#include "app/level/layerStart.h"
#include "engine/core/event/EventDispatcher.h"

namespace vex::test {
namespace {

using C = ConstantsManager;

class LeaderBoardTest : public ScreensTest {
protected:
    // Opens the start dialog but returns the strip, a separate layer with its own tag. It is null
    // if no strip came with the dialog.
    layerLeaderBoard* openStart(int level) {
        customManager().addLayerStart(level);
        seconds(1.0);
        return dynamic_cast<layerLeaderBoard*>(customManager().getLayerByTag(C::layerLeaderBoard));
    }
    // Keeps only the score entries among the scroll bar's items. Call it again after a rebuild,
    // since a list taken earlier may point to entries that are gone.
    static std::vector<fbSprite*> entries(layerLeaderBoard* strip) {
        std::vector<fbSprite*> out;
        for (Node* item : strip->scroll()->items())
            if (auto* e = dynamic_cast<fbSprite*>(item)) out.push_back(e);
        return out;
    }
    // Writes the record directly, without playing the level. Levels count from 1, the same as for
    // openStart().
    static void ownBest(int level, long long score) {
        UserData().getLevelInfo().setAtFromFront(level, LevelEntry{false, score, 1});
    }
    static bool sameColor(const Color3B& a, const Color3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
};

TEST(ConvertScore, ThousandsSeparators) {
    // Groups after the first must keep their leading zeros: 1002003 is 1,002,003 and not 1,2,3.
    const struct {
        long long score;
        const char* text;
    } cases[] = {{0, "0"},           {999, "999"},         {1000, "1,000"},         {1005, "1,005"},
                 {12345, "12,345"}, {100000, "100,000"}, {1000000, "1,000,000"}, {1002003, "1,002,003"}};
    for (const auto& c : cases) EXPECT_EQ(layerLeaderBoard::convertScore(c.score), c.text) << c.score;
}

TEST_F(LeaderBoardTest, NobodyScoredShowsTheDescription) {
    // A stored 0 counts like no score at all, and the second friend has no table. The player has
    // no best either, so the strip stays without entries.
    addFriend("zero")->setScoreInfo({{"1", 0}, {"curLevel", 3}});
    addFriend("none");
    layerLeaderBoard* strip = openStart(1);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(entries(strip).empty());
    EXPECT_TRUE(strip->showsDescrip());
}

TEST_F(LeaderBoardTest, OrderRanksAndColours) {
    ownBest(1, 12345);
    addFriend("best")->setScoreInfo({{"1", 20000}, {"curLevel", 3}});
    // This friend must not appear: two entries are expected from three players, ranked 20,000
    // before 12,345.
    addFriend("zero")->setScoreInfo({{"1", 0}, {"curLevel", 3}});
    layerLeaderBoard* strip = openStart(1);
    ASSERT_NE(strip, nullptr);
    auto list = entries(strip);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(strip->showsDescrip());
    const struct {
        const char* name;
        const char* score;
        const char* rank;
        bool self;
        Color3B color;
    } expected[] = {{"best", "20,000", "1", false, layerLeaderBoard::FRIEND_COLOR},
                    {"我", "12,345", "2", true, layerLeaderBoard::OWN_COLOR}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(list[i]->nameText(), expected[i].name);
        EXPECT_EQ(list[i]->scoreText(), expected[i].score);
        EXPECT_EQ(list[i]->rankText(), expected[i].rank);
        EXPECT_EQ(list[i]->isSelf(), expected[i].self);
        EXPECT_TRUE(sameColor(list[i]->color(), expected[i].color)) << i;
    }
}

TEST_F(LeaderBoardTest, ArrivingScoresRebuildTheStripAndBackClosesTheDialog) {
    layerLeaderBoard* strip = openStart(2);
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->showsDescrip());
    EXPECT_EQ(strip->getLocalZOrder(), customManager().getLayerByTag(C::layerStart)->getLocalZOrder());
    addFriend("late")->setScoreInfo({{"2", 5000}, {"curLevel", 3}});
    // Rebuilds the entries inside the same layer, so the strip pointer taken before stays in use
    // while its contents change.
    customManager().sendRefreshBoard();
    ASSERT_EQ(entries(strip).size(), 1u);
    EXPECT_EQ(entries(strip)[0]->scoreText(), "5,000");
    EXPECT_FALSE(strip->showsDescrip());

    // The strip's button asks for lives over the dialog.
    tapAt(worldOf(strip->askButton()));
    seconds(0.6);
    Node* ask = customManager().getLayerByTag(C::layerAskLives);
    ASSERT_NE(ask, nullptr);
    EXPECT_GT(ask->getLocalZOrder(), strip->getLocalZOrder());
    // The first back key closes only the popup on top. The second reaches the start dialog, which
    // takes the strip away with it.
    backKey();
    seconds(0.6);
    EXPECT_EQ(customManager().getLayerByTag(C::layerAskLives), nullptr);
    EXPECT_NE(customManager().getLayerByTag(C::layerLeaderBoard), nullptr);  // the strip takes no back key
    backKey();
    seconds(1.0);
    EXPECT_EQ(customManager().getLayerByTag(C::layerStart), nullptr);
    EXPECT_EQ(customManager().getLayerByTag(C::layerLeaderBoard), nullptr);
}

TEST_F(LeaderBoardTest, TheResultRebuildsTheStripWhenItsEntranceEnds) {
    customManager().addLayerEndVictory(true, 3, 1);
    // One frame is enough for the strip to exist while the entrance is still running, so the best
    // score set below comes after the first build.
    frames(1);
    auto* strip = dynamic_cast<layerLeaderBoard*>(customManager().getLayerByTag(C::layerLeaderBoard));
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(entries(strip).empty());
    ownBest(1, 7000);  // the stored best arrives during the entrance
    seconds(1.0);
    // No refresh was sent in between, so the entry can only come from the rebuild at the end of
    // the entrance. The strip must also have come to rest at 59.5.
    ASSERT_EQ(entries(strip).size(), 1u);
    EXPECT_EQ(entries(strip)[0]->scoreText(), "7,000");
    EXPECT_FLOAT_EQ(strip->getPositionY(), 119.f * 0.5f);
}

}  // namespace
}  // namespace vex::test
