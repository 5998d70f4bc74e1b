/*
 * Drives the board's water, pool, fish block, conveyor and target sprites through their state
 * changes without comparing pictures. Each test creates a sprite, calls its state methods and
 * checks the state, the image names of its child nodes and the effects counted by the host. What
 * changes at once is checked straight after the call, while fades and shakes are checked after
 * some frames. Host counts add up within a test, so an unchanged count proves that a repeated call
 * had no effect.
 */
#include <gtest/gtest.h>

#include "ViewsFixture.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/sprites/fishSprite.h"
#include "app/sprites/poolSprite.h"
#include "app/sprites/streakSprite.h"
#include "app/sprites/targetSprite.h"
#include "app/sprites/waterSprite.h"
#include "libs/resource/ResourceName.h"

namespace vex::test {
namespace {

using O = ObsCollection;

class BoardSprites : public ViewsTest {};

// Gives an empty string for a null node or one without an image, so a missing child fails a
// comparison instead of being dereferenced.
std::string imageOf(Node* node) {
    const std::string* image = node ? node->dumpImage() : nullptr;
    return image ? *image : "";
}

// The order is ROCK, WATER_ABLE, water. play() does nothing under rock, clearRock() works only on
// rock, and neither call takes the tile back a step.
TEST_F(BoardSprites, WaterStatesOnlyMoveTowardsWater) {
    RefPtr<waterSprite> water = waterSprite::create();
    EXPECT_EQ(water->getState(), waterSprite::ROCK);
    EXPECT_EQ(imageOf(water->getImage()), ResourceName::WATER1);
    EXPECT_FLOAT_EQ(water->getImage()->getScale(), 1.f);
    EXPECT_EQ(water->getShaderKey(), "");

    water->play();
    EXPECT_EQ(water->getState(), waterSprite::ROCK) << "no water enters under rock";
    EXPECT_TRUE(water->isDry());

    water->clearRock(Vec2(10, 20));
    EXPECT_EQ(water->getState(), waterSprite::WATER_ABLE);
    EXPECT_TRUE(water->isWaterAble());
    EXPECT_EQ(host->count("particle 25"), 1);
    EXPECT_EQ(imageOf(water->getImage()), ResourceName::WATER2);
    EXPECT_EQ(water->getShaderKey(), "water");

    water->clearRock(Vec2(10, 20));
    EXPECT_EQ(host->count("particle 25"), 1) << "a broken rock breaks once";

    water->play();
    EXPECT_TRUE(water->isWater());
    EXPECT_FALSE(water->isDry());
    water->play();
    // On a tile that already holds water, both calls must change nothing: still water, still one
    // rock particle, and one child node rather than a pile of old images.
    water->clearRock(Vec2());
    EXPECT_TRUE(water->isWater());
    EXPECT_EQ(host->count("particle 25"), 1);
    EXPECT_EQ(water->getChildren().size(), 1u);

    RefPtr<waterSprite> full = waterSprite::create();
    full->setWaterFull();
    EXPECT_TRUE(full->isWater());
    EXPECT_EQ(host->count("particle 25"), 1) << "water from the start breaks no rock";
}

// The first play() returns true and switches state and image at once; the second returns false and
// starts no second sound. The new image is laid over the old one, so there are two children until
// the effect ends.
TEST_F(BoardSprites, PoolFillsOnce) {
    RefPtr<poolSprite> pool = poolSprite::create();
    scene->addChild(pool.get());
    EXPECT_EQ(imageOf(pool->getImage()), ResourceName::POOL1);
    EXPECT_FLOAT_EQ(pool->getImage()->getScale(), 2.f);
    EXPECT_EQ(pool->getImage()->getPosition(), Vec2(32, 32));
    EXPECT_TRUE(pool->play());
    EXPECT_EQ(pool->getState(), poolSprite::FILLED);
    EXPECT_EQ(imageOf(pool->getImage()), ResourceName::POOL2);
    EXPECT_EQ(pool->getChildren().size(), 2u) << "the old image stays beneath for a while";
    EXPECT_FALSE(pool->play());
    EXPECT_EQ(host->audioCount(AudioType::waterConnect), 1);
    frames(60);
    EXPECT_EQ(pool->getChildren().size(), 1u) << "the shine and the old image went";
    EXPECT_FLOAT_EQ(pool->getImage()->getScale(), 2.f);

    pool->playRemove();
    // The RefPtr keeps the pool alive after it leaves the scene, so its parent can still be read
    // here.
    EXPECT_TRUE(runUntil([&] { return pool->getParent() == nullptr; }, 120));
}

// The state is the number of layers left, from 3 down to 0. Each play() takes one off and swaps
// the images under the fixed tags: state 3 shows FISH2 with ICE2, state 2 shows FISH1 with ICE1,
// and state 1 shows FISH with no layer image.
TEST_F(BoardSprites, FishBlockBreaksLayerByLayer) {
    RefPtr<fishSprite> block = fishSprite::create(true);
    scene->addChild(block.get());
    block->setState(3);
    auto image = [&](int tag) { return imageOf(block->getChildByTag(tag)); };
    ASSERT_TRUE(dynamic_cast<Armature*>(block->getChildByTag(fishSprite::BLOCK)));
    EXPECT_EQ(image(fishSprite::FISH), ResourceName::FISH2);
    EXPECT_EQ(image(fishSprite::LAYER3), ResourceName::ICE2);
    EXPECT_EQ(block->getChildByTag(fishSprite::LAYER2), nullptr);

    block->play();
    EXPECT_EQ(block->getState(), 2);
    EXPECT_EQ(image(fishSprite::FISH), ResourceName::FISH1);
    EXPECT_EQ(image(fishSprite::LAYER2), ResourceName::ICE1);
    EXPECT_EQ(block->getChildByTag(fishSprite::LAYER3), nullptr);

    block->play();
    EXPECT_EQ(image(fishSprite::FISH), ResourceName::FISH);
    EXPECT_EQ(block->getChildByTag(fishSprite::LAYER2), nullptr);
    frames(40);
    // A broken layer loses its tag at once but stays a child while it fades. After 40 frames the
    // ice armature and the fish are the two children left.
    EXPECT_EQ(block->getChildren().size(), 2u) << "broken layers fade and go";

    block->play();
    EXPECT_EQ(block->getState(), 0);
    EXPECT_EQ(block->getChildByTag(fishSprite::FISH), nullptr) << "the fish goes at once";
    auto* ice = dynamic_cast<Armature*>(block->getChildByTag(fishSprite::BLOCK));
    ASSERT_TRUE(ice);
    EXPECT_EQ(ice->getAnimation()->getCurrentMovementID(), "xiaochu_fei ren wu");
    // The fish goes with the last play(), but the ice armature must remain to show its breaking
    // movement, so the block empties some frames later.
    EXPECT_TRUE(runUntil([&] { return block->getChildren().empty(); }, 60));
}

TEST_F(BoardSprites, PlainIceBlockUsesItsOwnLayersAndDoesNotShake) {
    RefPtr<fishSprite> block = fishSprite::create(false);
    scene->addChild(block.get());
    block->setState(3);
    EXPECT_EQ(block->getChildByTag(fishSprite::FISH), nullptr);
    EXPECT_EQ(imageOf(block->getChildByTag(fishSprite::LAYER3)), ResourceName::ICE4);
    block->play();
    EXPECT_EQ(imageOf(block->getChildByTag(fishSprite::LAYER2)), ResourceName::ICE3);
    block->shake();
    for (Node* child : block->getChildren()) {
        // Only children with a tag of zero or more must be still. The layer broken by play() above
        // may still be fading, and a fade is itself a running action.
        if (child->getTag() < 0) continue;
        EXPECT_EQ(child->getNumberOfRunningActions(), 0);
    }
    // The block is at 2 after one play() from 3, and a refused value must leave it there, not
    // clamp it to the nearest layer.
    block->setState(7);
    EXPECT_EQ(block->getState(), 2) << "out-of-range layers are ignored";
}

// Half a second in, the fish must be tilted, which proves the shake runs; after a full second it
// must be upright again, so repeated shakes do not add up to a lean.
TEST_F(BoardSprites, FishShakeEndsAtItsStartingAngle) {
    RefPtr<fishSprite> block = fishSprite::create(true);
    scene->addChild(block.get());
    block->setState(1);
    block->shake();
    Node* fish = block->getChildByTag(fishSprite::FISH);
    frames(30);
    EXPECT_NE(fish->getRotation(), 0.f);
    frames(30);
    EXPECT_NEAR(fish->getRotation(), 0.f, 1e-3);
}

TEST_F(BoardSprites, ConveyorTileBendsOnlyForSidesOneAndTwo) {
    struct Case {
        int dir;
        const char* armature;
    } cases[] = {{1, "csd_wan"}, {2, "csd_wan"}, {0, "csd_zhi"}, {-1, "csd_zhi"}, {3, "csd_zhi"}};
    for (const Case& c : cases) {
        RefPtr<streakSprite> tile = streakSprite::create(c.dir);
        ASSERT_TRUE(tile->getTile());
        EXPECT_EQ(tile->getTile()->getName(), c.armature) << c.dir;
        EXPECT_FLOAT_EQ(tile->getTile()->getScale(), 0.5f);
        tile->playMove();
        EXPECT_EQ(tile->getTile()->getAnimation()->getCurrentMovementID(), "play");
    }
}

// Two minus three gives -1: the count is not held at zero, and the tip text prints it as it
// stands.
TEST_F(BoardSprites, TargetCountsBelowZeroAndExplainsItself) {
    RefPtr<targetSprite> target = targetSprite::create(O::mix, 2);
    scene->addChild(target.get());
    for (int i = 0; i < 3; ++i) target->decNumber();
    EXPECT_EQ(target->getNumber(), -1);
    EXPECT_EQ(target->tipText(), "Target: eliminate -1 special animals with line or area crash power.");

    target->play();
    Node* copy = target->getCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getOpacity(), 255);
    frames(30);
    EXPECT_EQ(copy->getOpacity(), 0);
    EXPECT_NEAR(copy->getScale(), 1.5f, 1e-3);
    // The same copy node is used again, so play() has to put back the scale of 1 that the first
    // run left at 1.5.
    target->play();
    EXPECT_FLOAT_EQ(copy->getScale(), 1.f);
}

}  // namespace
}  // namespace vex::test
