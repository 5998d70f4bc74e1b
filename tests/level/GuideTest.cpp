// The tutorial board: its boards and their swaps, the demonstration cycle,
// the refills, and the close.
#include "level/LevelFixture.h"

#include "app/CSVFileReader.h"
#include "app/define/ObsCollection.h"
#include "app/level/GuideHost.h"
#include "app/level/layerGuide.h"

namespace vex::test {
namespace {

using O = ObsCollection;

const int GUIDE_LEVELS[] = {1, 2, 3, 4, 5, 8, 11, 16, 26, 31, 56, 65, 106, 136, 151, 1001, 1008, 2001, 2002, 2003, 2004};

class GuideTest : public LevelTest {
protected:
    RefPtr<layerGuide> open(int level, std::function<void()> onClose = nullptr) {
        auto guide = layerGuide::create(level, std::move(onClose));
        running()->addChild(guide.get(), 100);
        frames(1);
        return guide;
    }
};

TEST_F(GuideTest, EveryGuideBoardLoadsAndItsSwapMakesALine) {
    CSVFileReader reader;
    for (int level : GUIDE_LEVELS) {
        const layerGuide::Setting setting = layerGuide::settingFor(level);
        EXPECT_EQ(setting.boards.size(), (level == 2 || level == 3 || level == 4 || level == 106 || level == 136 ||
                                          level == 151 || level == 1001 || level == 1008)
                                             ? 2u
                                             : 1u)
            << level;
        auto guide = open(level);
        for (const std::string& name : setting.boards) {
            auto config = reader.getGuideConfig(name, level);
            ASSERT_TRUE(config) << name << ": " << reader.lastError();
            EXPECT_EQ(config->mode, 2) << name;
            guide->buildBoard(*config);
            const LevelCell a = setting.a, b = setting.b;
            ASSERT_TRUE(guide->isMovableGrid(a.x, a.y) && guide->isMovableGrid(b.x, b.y)) << name;
            for (int x = 0; x < guide->width; ++x)
                for (int y = 0; y < guide->height; ++y)
                    EXPECT_FALSE(guide->obj({x, y}).type == O::randomtype) << name << " leaves (" << x << "," << y << ") open";
            EXPECT_FALSE(guide->deathCheck(false)) << name << " has a move";
            guide->exChange(a, b);
            EXPECT_TRUE(guide->twoPointMatch(a, b)) << name << ": the hand's swap makes no line";
        }
        guide->removeFromParent();
    }
}

TEST_F(GuideTest, CycleLengthFollowsTheLevelsWaitAndTwoBoardsAlternate) {
    struct Case {
        int level;
        float cycle;
    };
    for (Case c : {Case{1, 3.7f}, Case{4, 5.2f}, Case{11, 4.2f}, Case{31, 4.2f}}) {
        auto guide = open(c.level);
        const int cycleFrames = static_cast<int>(c.cycle * 60.f + 0.5f);
        std::vector<const LevelConfig*> shown{guide->levelConfig};
        int done = 1;  // open() ran one
        auto runTo = [&done](int frame) {
            frames(frame - done);
            done = frame;
        };
        for (int n = 1; n <= 3; ++n) {
            runTo(n * cycleFrames - 3);
            EXPECT_EQ(guide->cycles(), n) << c.level << " before cycle " << n + 1;
            runTo(n * cycleFrames + 3);
            EXPECT_EQ(guide->cycles(), n + 1) << c.level << " cycle " << n + 1;
            shown.push_back(guide->levelConfig);
        }
        if (guide->_totalConfig.size() == 2) {
            EXPECT_NE(shown[0], shown[1]) << c.level;
            EXPECT_EQ(shown[0], shown[2]) << c.level << ": board 1 again after board 2";
        } else {
            EXPECT_EQ(shown[0], shown[1]) << c.level;
        }
        guide->removeFromParent();
    }
}

TEST_F(GuideTest, EveryRefillIsACat) {
    auto guide = open(1);
    int catsBefore = 0;
    for (int x = 0; x < guide->width; ++x)
        for (int y = 0; y < guide->height; ++y) catsBefore += guide->obj({x, y}).type == O::cat;
    EXPECT_EQ(catsBefore, 0);
    frames(60 * 2 + 20);  // hand, swap, line of three, refills, before the fade
    int cats = 0, others = 0;
    for (int x = 0; x < guide->width; ++x)
        for (int y = 0; y < guide->height; ++y) {
            const int t = guide->obj({x, y}).type;
            if (t == O::cat) ++cats;
            else if (t != O::rabbit && t != O::duck && t != O::ox && t != O::dog && t != O::randomtype) ++others;
        }
    EXPECT_GE(cats, 3) << "the three emptied cells refill with cats";
    EXPECT_EQ(others, 0);
}

TEST_F(GuideTest, ALongReadEndsNoLevel) {
    auto guide = open(16);
    frames(60 * 40);
    EXPECT_NE(guide->_gameState, GameState::finishGame) << "the hang guard stays off on a demonstration";
    EXPECT_GT(guide->cycles(), 9);
}

TEST_F(GuideTest, TouchClosesOnceAndTheCallbackFollowsTheScaleOut) {
    int closed = 0;
    auto guide = open(1, [&closed] { ++closed; });
    tap(270.f, 480.f);
    tap(270.f, 480.f);
    frames(20);
    EXPECT_EQ(closed, 0) << "the close scales out over 0.4 s";
    frames(6);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(guide->getParent(), nullptr);
    frames(60);
    EXPECT_EQ(closed, 1);
}

TEST_F(GuideTest, BackKeyClosesTheTutorialAndGoesNoFurther) {
    int closed = 0;
    auto scene = BaseScene::create();
    Director::getInstance()->replaceScene(scene.get());
    auto guide = layerGuide::create(2, [&closed] { ++closed; });
    scene->addChild(guide.get(), 100);
    frames(2);
    ASSERT_NE(guide->host()->getParent(), nullptr) << "the host goes on the scene being entered";
    backKey();
    frames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(guide->host()->getParent(), nullptr) << "the host leaves with the tutorial";
}

TEST_F(GuideTest, HostAnswersAsATutorialDoes) {
    auto host = GuideHost::create(1001);
    EXPECT_EQ(host->createObjType(), O::cat);
    EXPECT_EQ(host->getModeByLevel(), LevelServices::TOURNAMENT);
    EXPECT_EQ(GuideHost::create(2002)->getModeByLevel(), LevelServices::HOLIDAY);
    EXPECT_EQ(GuideHost::create(16)->getModeByLevel(), LevelServices::ORDINARY);
    EXPECT_FALSE(host->isGameOver());
    int calls = 0;
    host->DecTarget(O::cat, Vec2(), nullptr, 0.5f, 1, true, [&calls] { ++calls; });
    EXPECT_EQ(calls, 0) << "a kept view gets no callback";
}

}  // namespace
}  // namespace vex::test
