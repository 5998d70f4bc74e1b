/*
 * Runs the particle system as a node in a live scene, with the fixture advancing whole frames. The
 * tests follow a node from creation through emission to its removal, or to its staying on as a
 * finished child. They also cover what the node adds to the bare emitter: its seed coming from the
 * game's random generator, and the choice of space in which particles live when the node moves.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AnimSceneFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"

namespace vex {
namespace {

using ParticleNode = test::AnimScene;

TEST_F(ParticleNode, FiniteBurstRemovesItselfWhenFinished) {
    RefPtr<ParticleSystem> burst = ParticleSystem::create(test::animFixture("burst.json"));
    ASSERT_TRUE(burst);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(100, 100);
    scene->addChild(burst.get());
    // Watches the node without keeping it alive. Once the strong pointer is cleared below, the
    // scene's child list is what holds it, so a null here later proves that the removal also freed
    // it.
    WeakRef<ParticleSystem> weak(burst.get());
    burst = nullptr;
    frames(5);
    // Asserted before use: a node removed too early would otherwise be read through null.
    ASSERT_NE(weak.get(), nullptr);
    EXPECT_GT(weak.get()->getParticleCount(), 0u);
    EXPECT_GT(Director::getInstance()->getRenderer()->getDrawCalls(), 0);
    frames(60);  // 0.2 s of emission, lives of at most 0.4 s
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_TRUE(scene->getChildren().empty());
}

// Here the test keeps its strong pointer, since it inspects the node after the burst is over. A
// finished node remains a child of the scene, and resetSystem starts it again in place without a
// new node.
TEST_F(ParticleNode, WithoutAutoRemoveItStaysFinished) {
    RefPtr<ParticleSystem> burst = ParticleSystem::create(test::animFixture("burst.json"));
    scene->addChild(burst.get());
    frames(65);
    EXPECT_TRUE(burst->isFinished());
    EXPECT_EQ(burst->getParent(), scene.get());
    burst->resetSystem();
    frames(5);
    EXPECT_GT(burst->getParticleCount(), 0u);
}

TEST_F(ParticleNode, TheGameSeedReplaysTheSameParticles) {
    // Seeds the global generator right before the system is created, so that both the creation and
    // the ten frames start from the same state in each run.
    auto run = [this](uint64_t seed) {
        Random::getInstance().seed(seed);
        RefPtr<ParticleSystem> burst = ParticleSystem::create(test::animFixture("burst.json"));
        scene->addChild(burst.get());
        frames(10);
        // The positions are copied out before the node leaves the scene, which makes the runs
        // comparable after their nodes are gone.
        std::vector<Vec2> at = burst->particlePositions();
        burst->removeFromParent();
        return at;
    };
    std::vector<Vec2> first = run(99), again = run(99), other = run(100);
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i] == again[i]) << i;
    // The sizes are compared first, so other[0] is read when both lists are equally long; the
    // first list is known not to be empty.
    EXPECT_FALSE(first.size() == other.size() && first[0] == other[0]);
}

// One motionless particle is emitted at the node's origin, then the node moves 50 to the right. A
// free particle stays at 0 in the world, which is -50 as seen from the node. A relative one stays
// put in the parent, and as the scene does not move the result is the same. A grouped one travels
// with the node and stays at 0.
TEST_F(ParticleNode, FreeParticlesStayWhereTheyWereEmitted) {
    ParticleDefinition d;
    d.duration = 0;
    d.emissionRate = 1000;
    d.maxParticles = 1;
    d.life = 5;
    d.lifeVar = 0;
    d.speed = d.speedVar = 0;
    d.gravityY = 0;
    struct Case {
        ParticlePositionType type;
        float expectX;  // the particle's x in node space after the node moved by 50
    };
    const Case cases[] = {{ParticlePositionType::Free, -50}, {ParticlePositionType::Relative, -50},
                          {ParticlePositionType::Grouped, 0}};
    for (const Case& c : cases) {
        d.positionType = c.type;
        // A new system for each case, as the position type is part of the definition given at
        // creation.
        RefPtr<ParticleSystem> p = ParticleSystem::createWithDefinition(d, 1);
        scene->addChild(p.get());
        frames(1);
        ASSERT_EQ(p->getParticleCount(), 1u);
        p->setPosition(p->getPositionX() + 50, 0);
        frames(1);
        EXPECT_NEAR(p->particlePositions()[0].x, c.expectX, 1e-3) << int(c.type);
        p->removeFromParent();
    }
}

// The JSON itself is well formed; it is the value "glow" that is turned down. The caller gets a
// null node, and the reason goes to the log.
TEST_F(ParticleNode, MalformedDefinitionIsRefusedWithAReason) {
    std::string path = test::scratchFile("badparticle.json", "{\"blend\": \"glow\"}");
    LogCapture log;
    EXPECT_FALSE(ParticleSystem::create(path));
    EXPECT_TRUE(log.contains("'blend' must be"));
}

}  // namespace
}  // namespace vex
