// A tournament run from its launch: every board change builds the next
// queued board, and once the queue is down to the last board that board comes
// again; the run's moves, fish count and star marks stay those of board 1001.
#include "LevelFixture.h"

#include "app/MyTool/LevelLibrary.h"
#include "app/define/ObsCollection.h"

namespace vex::test {
namespace {

using O = ObsCollection;

constexpr int FIRST = 1001;
constexpr int LAST = 1007;

nlohmann::json placed(int type, int count, int x, int y) {
    return nlohmann::json::array({{{"type", type}, {"count", count}}, {{"x", x}, {"y", y}}});
}

class TournamentRunTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        LevelLibrary::unloadAll();  // the run's numbers are read from this test's folder
    }
    void TearDown() override {
        LevelLibrary::unloadAll();
        LevelTest::TearDown();
    }

    // Board n marks itself with ice in column n - 1001 of its bottom row.
    // Board 1001 stores the run's frame; every later board stores moves, a
    // target and stars of its own, which the run must not take.
    void writeRun() {
        for (int n = FIRST; n <= LAST; ++n) {
            const int i = n - FIRST;
            nlohmann::json fields = {{"width", 7}, {"height", 6}, {"obstruct", list(placed(O::ice, 1, i, 0))}};
            if (n == FIRST) {
                fields["move"] = 28;
                fields["target"] = list(nlohmann::json::array({O::fish, 1}));
                fields["starScore"] = list(1500, 7800, 25000);
            } else {
                fields["move"] = 10 + i;
                fields["target"] = list(nlohmann::json::array({O::dog, 10 + i}));
                fields["starScore"] = list(100 * i, 200 * i, 300 * i);
            }
            writeLevel(n, fields);
        }
    }
    // The board whose ice marker stands in the bottom row; 0 for none or several.
    static int marker(vex::LogicLayer* board) {
        int found = 0;
        for (int x = 0; x <= LAST - FIRST; ++x)
            if (board->obj({x, 0}).type == O::ice) found = found ? -1 : FIRST + x;
        return found < 0 ? 0 : found;
    }
    // Frames until the board waits for the player, closing every tutorial page.
    static bool playable(int limit = 6000) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (i % 30 == 29 && tutorialOpen()) tap(10.f, 10.f);
            BackGround* s = level();
            if (s && s->LogicLayer && s->LogicLayer->waitsForSwap() && !banner(s) && !tutorialOpen() && s->state == BackGround::start)
                return true;
        }
        return false;
    }
    // The lowest and highest bonus fish the board on show can draw.
    static std::pair<int, int> bonusRange(const BackGround* s) {
        int low = 1000, high = 0;
        for (int i = 0; i < 400; ++i) {
            const int n = s->getFishBonusNum();
            low = std::min(low, n);
            high = std::max(high, n);
        }
        return {low, high};
    }
};

TEST_F(TournamentRunTest, TheEighthBoardAndEveryLaterOneIs1007AndTheRunKeepsItsCounters) {
    writeRun();
    std::string why;
    ASSERT_TRUE(LevelLoader::decodeLevelSetting(FIRST, 0, &why)) << why;
    frames(1);
    BackGround* s = level();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(playable());
    ASSERT_EQ(marker(s->LogicLayer.get()), FIRST);
    ASSERT_EQ(s->getMoveCount(), 28);
    const std::vector<long long> stars = {1500, 7800, 25000};
    ASSERT_EQ(s->hud().starScore, stars);
    const std::vector<float> marks = s->hud().starMarks;
    // Three moves played and two fish freed on the first board.
    s->setMoveCountDec(3);
    s->targets().incTarget(O::fish);
    s->targets().incTarget(O::fish);

    // Boards 2 to 10 of the run.
    const int built[] = {1002, 1003, 1004, 1005, 1006, 1007, 1007, 1007, 1007};
    for (size_t change = 0; change < std::size(built); ++change) {
        const int want = built[change];
        SCOPED_TRACE("board " + std::to_string(change + 2) + " of the run");
        vex::LogicLayer* before = s->LogicLayer.get();
        s->changeLogic();
        ASSERT_NE(s->LogicLayer.get(), before) << "a new board";
        EXPECT_EQ(s->level, want);
        EXPECT_EQ(marker(s->LogicLayer.get()), want) << "the board is built from its own definition";
        EXPECT_EQ(s->LogicLayer->getWidth(), 7);
        seconds(3.5);
        ASSERT_TRUE(playable());
        EXPECT_EQ(s->getMoveCount(), 25) << "the run's moves go on";
        EXPECT_EQ(s->hud().starScore, stars) << "the star scores stay board 1001's";
        EXPECT_EQ(s->hud().starMarks, marks);
        ASSERT_EQ(s->targets().entries().size(), 1u) << "the target stays fish";
        const TargetCounter::Entry& fish = s->targets().entries()[0];
        EXPECT_EQ(fish.type, O::fish);
        EXPECT_EQ(fish.num, 2) << "the fish counted so far";
        EXPECT_EQ(fish.totalCount, 0);
        // k is the board's place in the run, and 6 for every 1007.
        const int k = std::min(want - 1000, 6);
        EXPECT_EQ(bonusRange(s), std::make_pair(6 + k, 8 + 2 * k));
    }
}

}  // namespace
}  // namespace vex::test
