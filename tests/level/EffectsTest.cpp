// Effects the board asks of the level screen: the alternating removal
// effect, the bonus spark, the reshuffle banners, the kinds a super can
// take.
#include "LevelFixture.h"

#include "app/define/ObsCollection.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/base/Log.h"
#include "support/BoardProbe.h"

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

// A landed flight's flyer, spark and moves are flown again: the next flight
// shows from its own start, heads for its own target and lights its own
// place, whatever the last one did.
TEST_F(LevelTest, BonusFlightFlownAgainKeepsNothingOfTheLastOne) {
    armatureManager().initArmatureSource();
    while (!armatureManager().loadArmatureSource()) {
    }
    BackGround* s = open(config({}));
    ASSERT_TRUE(settle());
    const std::string flyerName = armatureManager().getOriginName(O::feixing);
    const std::string shineName = armatureManager().getOriginName(O::leftShine);
    struct Flight {
        Vec2 from, target;
        bool visible;
    } flights[] = {{Vec2(20, 20), Vec2(150, 300), false}, {Vec2(400, 600), Vec2(60, 90), true},
                   {Vec2(60, 90), Vec2(60, 500), true}};
    Armature* firstFlyer = nullptr;
    for (const Flight& f : flights) {
        int arrived = 0;
        s->showBonusEffect(f.target, [&arrived] { ++arrived; }, f.from, f.visible);
        Armature* flyer = nullptr;
        Node* spark = nullptr;
        for (Node* n : s->getChildren()) {
            if (n->getName() == flyerName) flyer = static_cast<Armature*>(n);
            if (dynamic_cast<ParticleSystem*>(n) && n->getPosition() == f.from) spark = n;
        }
        ASSERT_TRUE(flyer);
        if (!firstFlyer) firstFlyer = flyer;
        EXPECT_EQ(flyer, firstFlyer) << "a landed flyer is lent again";
        EXPECT_EQ(flyer->getPosition(), f.from);
        EXPECT_EQ(flyer->isVisible(), f.visible);
        EXPECT_EQ(flyer->getScale(), 1.f);
        Vec2 last = f.from, sparkLast = f.from;
        bool shineAtTarget = false, shineElsewhere = false;
        for (int i = 0; i < 180 && arrived == 0; ++i) {
            frames(1);
            for (Node* n : s->getChildren()) {
                if (n == flyer) last = n->getPosition();
                if (n == spark) sparkLast = n->getPosition();
                if (n->getName() == shineName) (n->getPosition() == f.target ? shineAtTarget : shineElsewhere) = true;
            }
        }
        EXPECT_EQ(arrived, 1);
        EXPECT_LT(last.distance(f.target), 1.f) << "the flyer heads for this flight's target";
        if (spark) {
            EXPECT_LT(sparkLast.distance(f.target), 1.f);
        }
        EXPECT_TRUE(shineAtTarget);
        EXPECT_FALSE(shineElsewhere);
        EXPECT_EQ(flyer->getParent(), nullptr) << "a landed flyer leaves the screen";
        seconds(2.0);
    }
    EXPECT_EQ(armatureManager().poolSize(flyerName), 1u);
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

// A super piece set off on a drawn board: its glow loops, each beam plays
// its movement once and each ring loops, shown once its beam has grown, all
// without a word in the log.
TEST_F(LevelTest, SuperPieceEffectsAnimate) {
    armatureManager().initArmatureSource();
    while (!armatureManager().loadArmatureSource()) {
    }
    BackGround* s = open(config({}));
    ASSERT_TRUE(settle());
    LogicLayer& board = *s->LogicLayer;
    board.setObstruct(O::special, 4, {2, 2}, false);
    board.obj({2, 2}).setArrowType(4);
    ASSERT_TRUE(board.obj({2, 2}).isSuper());
    LogCapture log;
    probe(board)._specials.runSuperAndNotSuper({2, 2});
    ASSERT_EQ(probe(board)._superKey.size(), 1u);
    frames(20);  // the first beams are on their way, the rings wait for them
    struct Seen {
        int count = 0, playing = 0, looping = 0, visible = 0;
    };
    std::map<std::string, Seen> seen;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (auto* a = dynamic_cast<Armature*>(n)) {
            Seen& e = seen[a->getName()];
            ++e.count;
            e.playing += a->getAnimation()->isPlaying();
            e.looping += a->getAnimation()->isLooping();
            e.visible += a->isVisible();
        }
        for (Node* c : n->getChildren()) walk(c);
    };
    walk(s);
    const struct {
        const char* armature;
        bool loops;
    } effects[] = {{"zd_play", true}, {"zx_play", false}, {"gc_play", true}};
    for (const auto& e : effects) {
        SCOPED_TRACE(e.armature);
        const Seen& got = seen[e.armature];
        ASSERT_GT(got.count, 0);
        EXPECT_EQ(got.playing, got.count);
        EXPECT_EQ(got.looping, e.loops ? got.count : 0);
    }
    EXPECT_EQ(seen["zd_play"].count, 1);
    EXPECT_EQ(seen["gc_play"].count, static_cast<int>(probe(board)._superKey[0].bindArray.size()));
    EXPECT_EQ(seen["gc_play"].visible, 0);
    frames(18);  // the first beam has grown: its ring shows
    seen.clear();
    walk(s);
    EXPECT_GT(seen["gc_play"].visible, 0);
    EXPECT_LT(seen["gc_play"].visible, seen["gc_play"].count);
    for (int i = 0; i < 600 && !probe(board)._superKey.empty(); ++i) frames(1);
    EXPECT_TRUE(probe(board)._superKey.empty());
    EXPECT_EQ(log.text(), "");
}

TEST_F(LevelTest, PossibleKindsAreTheSpawnKinds) {
    BackGround* s = open(config({{"fallTypeAndProp", list(nlohmann::json::array({1, 60}), nlohmann::json::array({4, 40}))}}));
    std::vector<int> kinds{9, 9, 9};  // what a list held before is replaced
    s->getPossibleType(kinds);
    EXPECT_EQ(kinds, (std::vector<int>{1, 4}));
}

}  // namespace
}  // namespace vex::test
