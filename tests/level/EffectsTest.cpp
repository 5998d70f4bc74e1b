// Effects the board asks of the level screen: the alternating removal
// effect, the bonus spark, the reshuffle banners, the kinds a super can
// take.
#include "LevelFixture.h"

#include "app/define/ObsCollection.h"

namespace vex::test {
namespace {

using O = ObsCollection;

TEST_F(LevelTest, RemovalEffectsAlternateAndGrassLeavesTheTurn) {
    BackGround* s = open(config({}));
    s->_effects.singleEffect = true;
    struct Step {
        int type;
        bool after;  // singleEffect after the call
    } steps[] = {{O::cat, false}, {O::grass, false}, {O::dog, true}, {O::special, true}, {O::pig, false},
                 {O::changeBall, true}};
    for (const Step& st : steps) {
        s->runSingle(Vec2(100, 100), st.type);
        EXPECT_EQ(s->_effects.singleEffect, st.after) << st.type;
    }
    s->runLine(Vec2(100, 100), 2);
    s->runCircle(Vec2(100, 100), 3.f);
    s->runParticle(O::bubble, Vec2(100, 100));
    s->runParticle(O::cat, Vec2(100, 100));
    seconds(2.0);  // effects finish and go back to their pools
}

TEST_F(LevelTest, BonusSparkArrivesAlsoWhenHidden) {
    BackGround* s = open(config({}));
    ASSERT_TRUE(settle());
    audio->clear();
    int arrived = 0;
    s->showBonusEffect(Vec2(150, 300), [&arrived] { ++arrived; }, Vec2(20, 20), false);
    s->showBonusEffect(Vec2(150, 300), [&arrived] { ++arrived; });
    seconds(3.0);
    EXPECT_EQ(arrived, 2);
    EXPECT_FALSE(audio->calls().empty());
}

TEST_F(LevelTest, ReshuffleBannersComeAndGo) {
    BackGround* s = open(config({}));
    const size_t children = s->getChildrenCount();
    s->showNoMove();
    s->showRequeue();
    EXPECT_EQ(s->getChildrenCount(), children + 2);
    seconds(2.0);
    EXPECT_EQ(s->getChildrenCount(), children);
}

TEST_F(LevelTest, PossibleKindsAreTheSpawnKinds) {
    BackGround* s = open(config({{"fallTypeAndProp", list(nlohmann::json::array({1, 60}), nlohmann::json::array({4, 40}))}}));
    EXPECT_EQ(s->getPossibleType(), (std::vector<int>{1, 4}));
}

}  // namespace
}  // namespace vex::test
