/*
 * Checks that armatures, icons, particle systems and the board views around them are used again
 * without carrying anything over from their former use. Armatures go back to their manager by an
 * explicit recycleArmature call, and the tests follow them through the pool sizes and the lent
 * count. Particles, icons and rings have no such call: the scene and the handles let go, and the
 * next request for the same key or code finds the object free. Reuse is shown by an equal address,
 * and a clean state by comparison with a new object or with plain starting values.
 */
#include <gtest/gtest.h>

#include "ViewsFixture.h"
#include "app/GameManager/ObjectManager.h"
#include "app/GameModel/LightNing.h"
#include "app/define/ObsCollection.h"
#include "app/sprites/BoardArtHost.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/Random.h"
#include "engine/media/Sprite.h"
#include "libs/resource/ResourceName.h"

namespace vex::test {
namespace {

using O = ObsCollection;

// Adds nothing to ViewsTest; it gives these tests a suite name of their own.
class Pools : public ViewsTest {};

TEST_F(Pools, ArmatureFilesLoadOnePerCallLastQueuedFirst) {
    // The armature data is shared, so it is dropped first; data loaded earlier would make the
    // check that "tuzi_1" is still missing fail. The manager is a local one, so its queue starts
    // full.
    ArmatureDataManager::destroyInstance();
    ArmatureManager manager;
    manager.initArmatureSource();
    EXPECT_EQ(manager.queuedFileCount(), 30u);
    // The result is true only for a call that finds the queue empty. With 30 files, call 1 loads
    // cloudEli, call 30 loads rabbit and still gives false, and call 31 is the first to give true.
    EXPECT_FALSE(manager.loadArmatureSource());
    auto* data = ArmatureDataManager::getInstance();
    EXPECT_TRUE(data->getArmatureData("yunduoxiaochu_01_play")) << "cloudEli is loaded first";
    EXPECT_FALSE(data->getArmatureData("tuzi_1")) << "rabbit is loaded last";
    for (int call = 2; call <= 30; ++call) EXPECT_FALSE(manager.loadArmatureSource()) << "call " << call;
    EXPECT_TRUE(data->getArmatureData("tuzi_1"));
    EXPECT_TRUE(manager.loadArmatureSource());
    // Asking again after the end is harmless and keeps giving true.
    EXPECT_TRUE(manager.loadArmatureSource());
}

TEST_F(Pools, CodeAndNameShareOnePool) {
    const size_t out = armatureManager().lentOut();
    RefPtr<Armature> lent = armatureManager().getArmature(O::backeffect1);
    ASSERT_TRUE(lent);
    EXPECT_EQ(armatureManager().lentOut(), out + 1);
    EXPECT_EQ(lent->getName(), "dangexiaochu_01_play");
    armatureManager().recycleArmature(lent.get(), O::backeffect1);
    // If the second return were pooled too, two later callers would be given the same armature.
    // The lent count must not drop a second time either.
    armatureManager().recycleArmature(lent.get(), O::backeffect1);  // twice: pooled once
    EXPECT_EQ(armatureManager().lentOut(), out);
    EXPECT_EQ(armatureManager().poolSize("dangexiaochu_01_play"), 1u);
    // Returned by code and fetched by name, since the code only leads to the name that keys the
    // pool. The test still holds a reference, so an equal address means the same object and not a
    // new one in freed memory.
    EXPECT_EQ(armatureManager().getArmature("dangexiaochu_01_play").get(), lent.get());
    EXPECT_EQ(armatureManager().poolSize("dangexiaochu_01_play"), 0u);
}

TEST_F(Pools, CodesWithoutARowGiveNothing) {
    for (int code : {O::stone, O::fall, O::spidernet, O::deer_dog, 9999}) {
        // A code without a row gives an empty name, and both ways of asking for an armature then
        // give null, so callers have to check the result.
        EXPECT_EQ(armatureManager().getOriginName(code), "") << code;
        EXPECT_FALSE(armatureManager().getArmature(code)) << code;
        EXPECT_FALSE(armatureManager().getArmatureWithNoRecycle(code)) << code;
    }
    EXPECT_FALSE(armatureManager().getArmature("no such armature"));
    EXPECT_EQ(armatureManager().nameTable().size(), 64u);
    EXPECT_EQ(armatureManager().getOriginName(O::deer_end), "deer_end");
    // The double spaces here and in the next name belong to the key; a name with a single space
    // would not match.
    EXPECT_EQ(armatureManager().getOriginName(O::pets_frenzy), "pets  frenzy");
    EXPECT_EQ(armatureManager().getOriginName(O::breakice), "bing  suilie");
}

TEST_F(Pools, ReturnedArmatureComesBackCleanAndSilent) {
    RefPtr<Armature> lent = armatureManager().getArmature(O::backeffect2);
    ASSERT_TRUE(lent);
    int movementCalls = 0, frameCalls = 0;
    // Both handlers count into locals of this test, first to show that they fire and later to show
    // that they are gone.
    lent->getAnimation()->setMovementEventCallFunc(
        [&](Armature*, MovementEventType, const std::string&) { ++movementCalls; });
    lent->getAnimation()->setFrameEventCallFunc([&](Armature*, const std::string&, int) { ++frameCalls; });
    scene->addChild(lent.get());
    lent->getAnimation()->play("play");
    frames(2);
    // Shows that the handler does run in the first life; without this, the zero at the end would
    // prove nothing.
    ASSERT_GT(movementCalls, 0);
    lent->setScale(2.f);
    lent->setOpacity(90);
    lent->setRotation(30.f);
    lent->setVisible(false);
    lent->setPosition(Vec2(7.f, -9.f));
    // Five seconds is far more than the test plays before the return, so the action is still
    // running when the armature is recycled.
    lent->runAction(ScaleTo::create(5.f, 3.f).get());

    // Without a code the armature's own name chooses the pool. The return also takes the armature
    // out of the scene and stops its actions, so the caller need not do either first.
    armatureManager().recycleArmature(lent.get());
    EXPECT_EQ(lent->getParent(), nullptr);
    EXPECT_EQ(lent->getNumberOfRunningActions(), 0);

    RefPtr<Armature> again = armatureManager().getArmature(O::backeffect2);
    ASSERT_EQ(again.get(), lent.get());
    EXPECT_FLOAT_EQ(again->getScale(), 1.f);
    EXPECT_EQ(again->getOpacity(), 255);
    EXPECT_FLOAT_EQ(again->getRotation(), 0.f);
    EXPECT_EQ(again->getPosition(), Vec2::ZERO);
    EXPECT_TRUE(again->isVisible());
    // The armature comes back with "play" chosen but standing still; the user has to start it.
    EXPECT_EQ(again->getAnimation()->getCurrentMovementID(), "play");
    EXPECT_FALSE(again->getAnimation()->isPlaying());

    // The counts of the first life are cleared, then the movement is played to its end. Completing
    // it would have raised movement events, so a count of zero means that the old handler was
    // removed.
    movementCalls = frameCalls = 0;
    scene->addChild(again.get());
    again->getAnimation()->play("play");
    frames(30);
    EXPECT_TRUE(again->getAnimation()->isComplete());
    EXPECT_EQ(movementCalls, 0);
    EXPECT_EQ(frameCalls, 0);
}

TEST_F(Pools, ArmatureWithoutANameIsNotPooled) {
    RefPtr<Armature> lent = armatureManager().getArmature(O::backeffect1);
    ASSERT_TRUE(lent);
    // The name is the key of the pool, so without one there is nowhere to put the armature. It
    // lands neither under the empty name nor under the one it had.
    lent->setName("");
    armatureManager().recycleArmature(lent.get());
    EXPECT_EQ(armatureManager().poolSize(""), 0u);
    EXPECT_EQ(armatureManager().poolSize("dangexiaochu_01_play"), 0u);
}

TEST_F(Pools, PreFillStopsAtItsCaps) {
    ArmatureManager& manager = armatureManager();
    const auto& names = manager.preSavedNames();
    ASSERT_EQ(names.size(), 14u);
    // Sums the pools of the pre-saved names only.
    auto total = [&] {
        size_t n = 0;
        for (const auto& name : names) n += manager.poolSize(name);
        return n;
    };
    // Each call adds one armature, to the first name in the list that is below its cap. Ten calls
    // fill "mao_2", and the eleventh starts "mao_3".
    for (int i = 0; i < 10; ++i) manager.preSaveArmature();
    EXPECT_EQ(manager.poolSize("mao_2"), 10u);
    EXPECT_EQ(manager.poolSize("mao_3"), 0u);
    manager.preSaveArmature();
    EXPECT_EQ(manager.poolSize("mao_3"), 1u);
    // The 149 calls here follow the 11 above and make 160. That is the whole capacity: twelve
    // names with 10 each and the last two with 20 each, 120 + 40.
    for (int i = 11; i < 160; ++i) manager.preSaveArmature();
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(manager.poolSize(names[i]), i >= 12 ? 20u : 10u) << names[i];
    EXPECT_EQ(total(), 160u);
    // With every pool at its cap a further call does nothing.
    manager.preSaveArmature();
    EXPECT_EQ(total(), 160u);
}

TEST_F(Pools, LentArmatureLeavesAHoleThatPreFillMends) {
    ArmatureManager& manager = armatureManager();
    for (int i = 0; i < 10; ++i) manager.preSaveArmature();
    RefPtr<Armature> lent = manager.getArmature("mao_2");
    EXPECT_EQ(manager.poolSize("mao_2"), 9u);
    // Each call looks through the list from its start, so the gap in "mao_2" is filled before
    // "mao_3" gets its first. Only what lies in the pool counts: the lent armature is still out,
    // and "mao_2" goes from 9 back to 10 all the same.
    manager.preSaveArmature();
    EXPECT_EQ(manager.poolSize("mao_2"), 10u);
    EXPECT_EQ(manager.poolSize("mao_3"), 0u);
}

TEST_F(Pools, FreshArmaturesNeverTouchThePools) {
    RefPtr<Armature> fresh = armatureManager().getArmatureWithNoRecycle(O::bubble);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->getName(), "caodi");
    EXPECT_EQ(armatureManager().poolSize("caodi"), 0u);
    RefPtr<Armature> beam = armatureManager().getArmatureWithNoRecycle(O::specialLineEffect);
    ASSERT_TRUE(beam);
    // This code gives the subclass LightNing and not a plain Armature, so code that relies on the
    // subclass can cast the result.
    EXPECT_TRUE(dynamic_cast<LightNing*>(beam.get()));
    EXPECT_EQ(beam->getName(), "zx_play");
}

// Passes a null node on as a null result, so one check covers both a missing node and a node
// without an image.
const std::string* imageOf(Node* node) { return node ? node->dumpImage() : nullptr; }

TEST_F(Pools, ObjectsAndIconsByCode) {
    EXPECT_EQ(objectManager().objectTable().size(), 49u);
    EXPECT_EQ(objectManager().iconTable().size(), 48u);

    RefPtr<Node> tile = objectManager().getObject(O::csd2);
    // An object may be an armature or a plain sprite depending on its code, and the cast tells
    // which.
    ASSERT_TRUE(dynamic_cast<Armature*>(tile.get()));
    EXPECT_EQ(tile->getName(), "csd_wan");

    RefPtr<Sprite> icon = objectManager().getIconObject(O::water2);
    ASSERT_TRUE(icon);
    ASSERT_TRUE(imageOf(icon.get()));
    // The number in the code and the one in the picture's name differ: water2 shows WATER3.
    EXPECT_EQ(*imageOf(icon.get()), ResourceName::WATER3);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.5f);

    RefPtr<Node> net = objectManager().getObject(O::spidernet);
    ASSERT_TRUE(net);
    // This code has no row in the armature table, so its object is a plain image.
    EXPECT_FALSE(dynamic_cast<Armature*>(net.get()));
    EXPECT_EQ(*imageOf(net.get()), ResourceName::NET);

    // The two tables do not cover the same codes: pumpkin has an object but no icon, and asking
    // for the icon gives null.
    EXPECT_FALSE(objectManager().getIconObject(O::pumpkin));
    EXPECT_FALSE(objectManager().getObject(O::spidernetwhiteup + 1000));
    EXPECT_TRUE(objectManager().getObject(O::pumpkin));
}

TEST_F(Pools, ParticlesAreNewSystemsOfTheFirstBinding) {
    const char* keys[] = {"bubbleEffect", "chongzulizi", "bonusstar", "shangdian_xingxing", "dengluhedaoju_xingxing",
                          "lizi", "shanshuo", "baokai", "lizifei", "zhizhudi", "water", "waterpower", "rock", "smoke"};
    for (const char* key : keys) EXPECT_TRUE(particleManager().isBound(key)) << key;
    RefPtr<ParticleSystem> a = particleManager().getParticle("smoke");
    RefPtr<ParticleSystem> b = particleManager().getParticle("smoke");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    // A key that is already bound keeps its first file, and the call reports false. A file that
    // cannot be found, as below, leaves its key unbound.
    EXPECT_FALSE(particleManager().addParticle("rock.plist", "smoke"));
    EXPECT_FALSE(particleManager().getParticle("snow"));
    EXPECT_FALSE(particleManager().addParticle("no_such_file.plist", "nothing"));
    EXPECT_FALSE(particleManager().isBound("nothing"));
}

// A lent system is lent again only once nothing holds it, and then runs as
// a new system of the definition; each lend draws one seed from the game's
// generator, as making a new system does.
TEST_F(Pools, LentParticleIsLentAgainAsANewSystem) {
    RefPtr<ParticleSystem> first = particleManager().lendParticle("bubbleEffect");
    ASSERT_TRUE(first);
    // Kept only to compare addresses; it does not hold the system.
    ParticleSystem* lent = first.get();
    first->setAutoRemoveOnFinish(true);
    first->setPosition(Vec2(30, 40));
    first->setScale(2.f);
    first->setRotation(30.f);
    first->setOpacity(20);
    first->setDuration(9.f);
    scene->addChild(first.get(), 5);
    // Lets the system emit for a while, so that the particle count of 0 expected after the second
    // lend is the result of a reset.
    frames(20);
    // Stays held to the end of the test, so the later lend cannot return this one by chance.
    RefPtr<ParticleSystem> other = particleManager().lendParticle("bubbleEffect");
    EXPECT_NE(other.get(), lent) << "a system in the scene is not lent";
    first->removeFromParent();
    first = nullptr;

    // The generator is set to the same state before each way of getting a system. The draw that
    // follows can be equal only if both used up the same number of draws. It also gives both
    // systems the same seed, which the comparison frame by frame below depends on.
    Random::getInstance().seed(11);
    RefPtr<ParticleSystem> again = particleManager().lendParticle("bubbleEffect");
    const uint64_t nextDraw = Random::getInstance().next();
    Random::getInstance().seed(11);
    RefPtr<ParticleSystem> fresh = particleManager().getParticle("bubbleEffect");
    EXPECT_EQ(Random::getInstance().next(), nextDraw) << "one seed drawn, as by a new system";
    // The rest compares the reused system with the new one, so it must stop here if another system
    // was lent.
    ASSERT_EQ(again.get(), lent);
    EXPECT_EQ(again->getPosition(), fresh->getPosition());
    EXPECT_EQ(again->getAnchorPoint(), fresh->getAnchorPoint());
    EXPECT_EQ(again->getScale(), fresh->getScale());
    EXPECT_EQ(again->getRotation(), fresh->getRotation());
    EXPECT_EQ(again->getOpacity(), fresh->getOpacity());
    EXPECT_EQ(again->getDuration(), fresh->getDuration());
    EXPECT_EQ(again->isAutoRemoveOnFinish(), fresh->isAutoRemoveOnFinish());
    EXPECT_EQ(again->getParticleCount(), 0u);
    EXPECT_EQ(again->getNumberOfRunningActions(), 0);
    scene->addChild(again.get());
    scene->addChild(fresh.get());
    // Counting in every frame, and not just at the end, finds a difference in emission that would
    // even out later; ASSERT names the first frame that differs.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        ASSERT_EQ(again->getParticleCount(), fresh->getParticleCount()) << "frame " << i;
    }
    EXPECT_NE(particleManager().lendParticle("zhizhudi").get(), lent) << "only systems of the same key are lent";
}

// The board's particle views are kept too: a view no one holds lets go of its
// system, so the system is lent again, and comes back with no parent view.
TEST_F(Pools, BoardParticleViewsLetGoOfTheirSystemsAndKeepNoParent) {
    BoardArtHost art;
    BoardNodeViewPtr parent = art.makeIcon(O::box);
    ASSERT_TRUE(parent);
    scene->addChild(engineNodeOf(parent.get()), 4);
    BoardNodeViewPtr first = art.makeParticle("smoke");
    Node* firstSystem = engineNodeOf(first.get());
    ASSERT_NE(firstSystem, nullptr);
    first->addTo(parent.get(), 3, -1);
    // The view keeps its own link to the parent view, apart from the engine node's parent. This
    // link is what must be gone after reuse.
    ASSERT_EQ(first->getParent(), parent.get());

    BoardNodeViewPtr held = art.makeParticle("smoke");
    Node* heldSystem = engineNodeOf(held.get());
    EXPECT_NE(held.get(), first.get()) << "a held view is not lent";
    EXPECT_NE(heldSystem, firstSystem);

    first->removeFromParent();
    // The parent and the handle have both let go now, so the view is free. The request for
    // "baokai" that follows must still pass its system over, as that was made for "smoke".
    first.reset();
    BoardNodeViewPtr other = art.makeParticle("baokai");
    EXPECT_NE(engineNodeOf(other.get()), firstSystem) << "only systems of the same key are lent";
    other.reset();
    BoardNodeViewPtr again = art.makeParticle("smoke");
    ASSERT_EQ(engineNodeOf(again.get()), firstSystem) << "the system let go is lent again";
    // The node is added to the scene directly and not through addTo, so no parent view is set
    // here; anything but null below would be left from the former use.
    scene->addChild(firstSystem, 2);
    EXPECT_EQ(again->getParent(), nullptr) << "no parent view of a former use";
    EXPECT_EQ(engineNodeOf(held.get()), heldSystem) << "the held view keeps its own system";
}

// The rings and beams of special pieces are lent again once nothing holds them, as
// fresh armatures: no handler, action or look of their former use.
TEST_F(Pools, SpecialRingsAreLentAgainAsFreshArmatures) {
    BoardArtHost art;
    for (int code : {O::specialChoosedEffect, O::specialChoosedOutEffect, O::specialLineEffect}) {
        SCOPED_TRACE(code);
        BoardNodeViewPtr ring = art.makeArmature(code);
        auto* armature = dynamic_cast<Armature*>(engineNodeOf(ring.get()));
        ASSERT_NE(armature, nullptr);
        scene->addChild(armature, 100, 10000);
        int calls = 0;
        armature->getAnimation()->setMovementEventCallFunc(
            [&calls](Armature*, MovementEventType, const std::string&) { ++calls; });
        // Changes the look, starts an endless action and plays with the handler set, so that there
        // is something of each kind to clear.
        ring->setVisible(false);
        ring->setScale(0.4f);
        ring->setPosition(Vec2(12, 30));
        ring->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(5, 0))).get());
        ring->play("", false);
        frames(3);
        // Taken while the first ring is still in the scene, so a second armature has to be made.
        BoardNodeViewPtr other = art.makeArmature(code);
        EXPECT_NE(engineNodeOf(other.get()), armature) << "a ring in the scene is not lent";
        ring->removeFromParent();
        // Both rings are free after these resets, and the test expects the one lent first to come
        // back.
        ring.reset();
        other.reset();
        BoardNodeViewPtr again = art.makeArmature(code);
        ASSERT_EQ(engineNodeOf(again.get()), armature);
        EXPECT_TRUE(armature->isVisible());
        EXPECT_EQ(armature->getScale(), 1.f);
        EXPECT_EQ(armature->getPosition(), Vec2());
        // The ring was added with tag 10000; -1 is the tag of a node that was never given one.
        EXPECT_EQ(armature->getTag(), -1);
        EXPECT_EQ(armature->getNumberOfRunningActions(), 0);
        EXPECT_FALSE(armature->getAnimation()->isPlaying());
        // The handler may have counted during the first use, so the count starts again before the
        // ring is played without a handler of its own.
        calls = 0;
        scene->addChild(armature);
        again->play("", false);
        frames(300);
        EXPECT_EQ(calls, 0) << "no handler of the former use runs";
        again->removeFromParent();
    }
}

// The icons of the board are lent again once nothing holds them, looking as
// the object manager makes them: no action, child or look of their former use.
TEST_F(Pools, BoardIconsAreLentAgainAsNewSprites) {
    BoardArtHost art;
    for (int code : {O::line, O::line1, O::cat, O::box}) {
        SCOPED_TRACE(code);
        // An icon may start with a look of its own, such as the scale of 0.5 that water2 has, so
        // the reused sprite is compared with a new one from the object manager and not with fixed
        // numbers.
        RefPtr<Sprite> fresh = objectManager().getIconObject(code);
        ASSERT_TRUE(fresh);
        BoardNodeViewPtr icon = art.makeIcon(code);
        auto* sprite = dynamic_cast<Sprite*>(engineNodeOf(icon.get()));
        ASSERT_NE(sprite, nullptr);
        scene->addChild(sprite, 99, 10000);
        // A child put on by the user has to be dropped before the next lend, or it would be drawn
        // on the next icon too.
        sprite->addChild(Sprite::create().get());
        icon->setVisible(false);
        icon->setScale(2.f);
        icon->setFlippedY(true);
        icon->setRotation(90.f);
        icon->setOpacity(80);
        icon->setPosition(Vec2(12, 30));
        icon->runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(5, 0))).get());
        frames(3);
        BoardNodeViewPtr other = art.makeIcon(code);
        EXPECT_NE(engineNodeOf(other.get()), sprite) << "an icon in the scene is not lent";
        BoardNodeViewPtr otherKind = art.makeIcon(O::line2);
        icon->removeFromParent();
        icon.reset();
        other.reset();
        BoardNodeViewPtr again = art.makeIcon(code);
        // The icon let go first is expected back, though the second one of this code is free as
        // well.
        ASSERT_EQ(engineNodeOf(again.get()), sprite);
        EXPECT_NE(engineNodeOf(otherKind.get()), sprite) << "only icons of the same code are lent";
        EXPECT_TRUE(sprite->isVisible());
        EXPECT_EQ(sprite->getScaleX(), fresh->getScaleX());
        EXPECT_EQ(sprite->getScaleY(), fresh->getScaleY());
        EXPECT_EQ(sprite->getRotation(), fresh->getRotation());
        EXPECT_EQ(sprite->getPosition(), fresh->getPosition());
        EXPECT_EQ(sprite->getAnchorPoint(), fresh->getAnchorPoint());
        EXPECT_EQ(sprite->getOpacity(), fresh->getOpacity());
        // Tag and z order are set when an icon is added to the scene, here 10000 and 99, so they
        // have to be put back too.
        EXPECT_EQ(sprite->getTag(), fresh->getTag());
        EXPECT_EQ(sprite->getLocalZOrder(), fresh->getLocalZOrder());
        EXPECT_EQ(sprite->getChildrenCount(), 0u);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);
        EXPECT_EQ(again->getParent(), nullptr);
    }
}

}  // namespace
}  // namespace vex::test
