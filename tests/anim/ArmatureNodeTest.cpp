/*
 * Runs Armature nodes inside a live scene and checks what they show and report frame by frame. The
 * base fixture loads the armature files and steps the Director at 1/60 s; a test creates an
 * armature, adds it to the scene, plays a movement and calls frames. Callbacks are logged with the
 * fixture's running frame count, so the expected numbers go on from one call of frames to the
 * next. The other checks compare part sprites with the movement's keys, and cover reuse, removal
 * and missing data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimSceneFixture.h"
#include "engine/anim/Armature.h"
#include "engine/core/base/Log.h"
#include "engine/media/Sprite.h"

namespace vex {
namespace {

class ArmatureNode : public test::AnimScene {
protected:
    // Replaces both handlers of the armature, so earlier ones no longer run. A movement callback
    // that came without its armature would add a suffix and break the expected strings.
    void listen(Armature* a) {
        a->getAnimation()->setMovementEventCallFunc([this](Armature* who, MovementEventType type, const std::string& id) {
            const char* kind = type == MovementEventType::Start      ? "start"
                               : type == MovementEventType::Complete ? "complete"
                                                                     : "loop";
            log.push_back(std::string(kind) + " " + id + " @" + std::to_string(frame) + (who ? "" : " (no armature)"));
        });
        a->getAnimation()->setFrameEventCallFunc([this](Armature*, const std::string& name, int) {
            log.push_back(name + " @" + std::to_string(frame));
        });
    }
    std::vector<std::string> log;
};

TEST_F(ArmatureNode, MovementCompletesAtItsLengthInSceneFrames) {
    RefPtr<Armature> hero = Armature::create("hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->getName(), "hero");
    scene->addChild(hero.get());
    listen(hero.get());
    hero->getAnimation()->play("walk");
    // Ten frames more than the movement needs, to show that nothing is reported after the
    // completion. "step" at scene frame 24 is movement frame 12: 12 / 30 s = 0.4 s.
    frames(70);
    // 30 frames at 30 fps: one second, 60 frames of the game.
    EXPECT_EQ(log, (std::vector<std::string>{"start walk @1", "go @1", "step @24", "last @60", "complete walk @60"}));
}

TEST_F(ArmatureNode, PartsAreSpritesPosedFromTheMovement) {
    RefPtr<Armature> hero = Armature::create("hero");
    scene->addChild(hero.get());
    hero->getAnimation()->play("walk");
    frames(10);  // frame 5 of the movement
    Sprite* body = hero->getPartSprite("body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getImageId(), "hero_body.png");
    EXPECT_TRUE(body->isVisible());
    // The keys of "walk" cover x -4 to 34 and y -8 to 8.
    EXPECT_FLOAT_EQ(hero->getContentSize().width, 38);
    // Width is 34 + 4 and height 8 + 8, the full span of those keys.
    EXPECT_FLOAT_EQ(hero->getContentSize().height, 16);
    // Parts are shifted so that the lowest key lands on 0: the keyed x of 15 at frame 5 becomes
    // 19, and y 0 becomes 8.
    EXPECT_NEAR(body->getPositionX(), 15.0f + 4, 1e-3);
    EXPECT_NEAR(body->getPositionY(), 8, 1e-3);
    EXPECT_NEAR(body->getScaleY(), 1.5f, 1e-3);
    // A part's sprite is made when it is first shown, so callers must expect a null pointer until
    // then.
    EXPECT_EQ(hero->getPartSprite("eyes"), nullptr) << "not shown before its first key";
    frames(20);  // frame 15
    Sprite* eyes = hero->getPartSprite("eyes");
    ASSERT_NE(eyes, nullptr);
    EXPECT_TRUE(eyes->isVisible());
    EXPECT_GT(eyes->getLocalZOrder(), body->getLocalZOrder()) << "drawn in part order";
    EXPECT_EQ(body->getOpacity(), 155);

    hero->getAnimation()->play("idle");  // eyes have no key in "idle"
    frames(1);
    // The sprite is hidden and not deleted, so the pointer fetched earlier can still be used here.
    EXPECT_FALSE(eyes->isVisible());
}

// Parts are posed again only when their pose may change; after every frame
// of playing, holding, looping, replaying and jumping they show what the
// movement's keys give at that time.
TEST_F(ArmatureNode, PartsShowTheKeyedPoseOfEveryFrame) {
    RefPtr<Armature> hero = Armature::create("hero");
    scene->addChild(hero.get());
    ArmatureAnimation* animation = hero->getAnimation();
    const std::vector<std::string> parts = {"body", "eyes"};
    const Vec2 offset(4, 8);  // the keys of "walk" start at x -4, y -8
    // Samples the current movement's track afresh and compares it with the sprite. This catches a
    // pose that was skipped as unchanged although the time had moved. The offset of "walk" is used
    // for "idle" too, so the shift must not depend on which movement plays.
    auto check = [&](const std::string& when) {
        const MovementData* movement = animation->getCurrentMovement();
        ASSERT_NE(movement, nullptr);
        for (size_t i = 0; i < parts.size(); ++i) {
            const PartPose want = movement->tracks[i].sample(animation->getCurrentFrame());
            Sprite* sprite = hero->getPartSprite(parts[i]);
            const std::string where = when + ", " + parts[i] + " at frame " +
                                      std::to_string(animation->getCurrentFrame());
            if (!want.visible) {
                // A hidden part may have no sprite yet or an invisible one; both are right.
                EXPECT_TRUE(!sprite || !sprite->isVisible()) << where;
                continue;
            }
            ASSERT_NE(sprite, nullptr) << where;
            EXPECT_TRUE(sprite->isVisible()) << where;
            EXPECT_EQ(sprite->getImageId(), want.sprite) << where;
            EXPECT_FLOAT_EQ(sprite->getPositionX(), want.x + offset.x) << where;
            EXPECT_FLOAT_EQ(sprite->getPositionY(), want.y + offset.y) << where;
            EXPECT_FLOAT_EQ(sprite->getScaleX(), want.scaleX) << where;
            EXPECT_FLOAT_EQ(sprite->getScaleY(), want.scaleY) << where;
            EXPECT_FLOAT_EQ(sprite->getRotation(), want.rotation) << where;
            // Opacity is rounded to the nearest whole step: 154.6 is shown as 155.
            EXPECT_EQ(sprite->getOpacity(), static_cast<uint8_t>(want.opacity + 0.5f)) << where;
        }
    };
    auto run = [&](int n, const std::string& when) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            check(when);
        }
    };
    animation->play("walk");
    // 60 frames of playing and 10 of holding the last pose.
    run(70, "walk, then held at its end");
    animation->play("idle");
    run(40, "idle, looping");
    animation->play("walk");
    run(25, "walk again");
    animation->gotoAndPause(25);
    run(3, "paused at 25");
    // Goes backwards while paused, so the pose has to change although no time passes.
    animation->gotoAndPause(5);
    run(3, "paused at 5");
    animation->gotoAndPlay(28);
    // Two movement frames are left, about 4 scene frames; the rest checks the held end again.
    run(10, "played on from 28");
    animation->play("walk");
    run(3, "walk from its end to its start");
}

TEST_F(ArmatureNode, NeverPlayedShowsTheFirstFrameOfItsFirstMovement) {
    RefPtr<Armature> hero = Armature::create("hero");
    scene->addChild(hero.get());
    frames(2);
    Sprite* body = hero->getPartSprite("body");
    ASSERT_NE(body, nullptr) << "an armature nobody plays still shows its rest pose";
    EXPECT_EQ(body->getImageId(), "hero_body.png");
    EXPECT_TRUE(body->isVisible());
    // The rest pose is shown without making the movement current, so its name stays empty.
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "") << "nothing starts playing";
}

TEST_F(ArmatureNode, DefaultAnchorCentresArtDrawnAboutItsOrigin) {
    RefPtr<Armature> flash = Armature::create("flash");
    scene->addChild(flash.get());
    flash->setPosition(100, 200);
    flash->getAnimation()->playWithIndex(0);
    // Play followed by stop sets the armature to the first frame and holds it there.
    flash->getAnimation()->stop();
    frames(1);
    Rect box = flash->getBoundingBox();
    // The art is 8 wide and centred on the position: 100 - 8 / 2 = 96, and likewise 196 from 200.
    EXPECT_FLOAT_EQ(box.origin.x, 96);
    EXPECT_FLOAT_EQ(box.origin.y, 196);
    EXPECT_FLOAT_EQ(box.size.width, 8);
    Vec2 bodyCentre = flash->getPartSprite("glow")->convertToWorldSpaceAR(Vec2::ZERO);
    EXPECT_NEAR(bodyCentre.x, 100, 1e-3);
    EXPECT_NEAR(bodyCentre.y, 200, 1e-3);
}

TEST_F(ArmatureNode, LoopingMovementReportsEachLoop) {
    RefPtr<Armature> ring = Armature::create("ring");  // 6 frames at 12 fps: 0.5 s
    scene->addChild(ring.get());
    listen(ring.get());
    ring->getAnimation()->playWithIndex(0);
    frames(90);
    // 0.5 s is 30 scene frames, so loops are reported at 30, 60 and 90, with a single start.
    EXPECT_EQ(log, (std::vector<std::string>{"start play @1", "loop play @30", "loop play @60", "loop play @90"}));
}

// Walks one armature through a pool's cycle: used, given back, lent again and finally detached
// with clean-up. The old handlers count their calls, and that count must not rise once they are
// cleared.
TEST_F(ArmatureNode, PooledArmatureIsReusedAfterItsHandlersAreCleared) {
    RefPtr<Armature> flash = Armature::create("flash");
    RefPtr<Node> board = Node::create();
    scene->addChild(board.get());
    board->addChild(flash.get());
    int oldCalls = 0;
    flash->getAnimation()->setMovementEventCallFunc([&](Armature*, MovementEventType, const std::string&) { ++oldCalls; });
    flash->getAnimation()->setFrameEventCallFunc([&](Armature*, const std::string&, int) { ++oldCalls; });
    flash->getAnimation()->play("play");
    frames(5);
    const int before = oldCalls;

    // Given back to the pool: stopped, handlers cleared, detached, reset.
    flash->getAnimation()->stop();
    flash->getAnimation()->setMovementEventCallFunc(nullptr);
    flash->getAnimation()->setFrameEventCallFunc(nullptr);
    flash->stopAllActions();
    flash->setScale(1);
    flash->setOpacity(255);
    // Passing false detaches without clean-up, so what the node has set up is kept for its next
    // use.
    flash->removeFromParent(false);
    frames(30);
    // After 30 frames off the scene, this test's own pointer is the one reference left.
    EXPECT_EQ(flash->getReferenceCount(), 1u);

    // Lent again: rewound to its first movement's first frame.
    flash->getAnimation()->playWithIndex(0);
    flash->getAnimation()->stop();
    EXPECT_DOUBLE_EQ(flash->getAnimation()->getCurrentFrame(), 0);
    scene->addChild(flash.get());
    listen(flash.get());
    flash->getAnimation()->play("play");
    frames(40);
    EXPECT_EQ(oldCalls, before) << "no handler of the previous use runs";
    // 12 frames at 24 fps: 0.5 s; the event at frame 6 after 0.25 s.
    EXPECT_EQ(log, (std::vector<std::string>{"start play @36", "xiaoshi @50", "complete play @65"}));

    // Detached with clean-up it still plays once added again.
    flash->removeFromParent(true);
    log.clear();
    board->addChild(flash.get());
    flash->getAnimation()->play("play");
    frames(30);
    // The 40 frames above end at 75, and 30 more give 105.
    EXPECT_EQ(log.back(), "complete play @105");
}

// Removing the armature drops its last reference in the middle of its own callback, so the update
// that made the call must still be able to finish. The movement lasts 30 frames: alive after 29,
// freed by the end of the 30th.
TEST_F(ArmatureNode, CompleteHandlerMayRemoveItsArmature) {
    RefPtr<Armature> flash = Armature::create("flash");
    scene->addChild(flash.get());
    WeakRef<Armature> weak(flash.get());
    flash->getAnimation()->setMovementEventCallFunc([](Armature* a, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Complete) a->removeFromParent();
    });
    flash->getAnimation()->play("play");
    flash = nullptr;  // the scene holds it alone
    frames(29);
    EXPECT_NE(weak.get(), nullptr);
    frames(1);
    EXPECT_EQ(weak.get(), nullptr) << "freed once its handler removed it";
    // The scene must keep running without the freed armature.
    frames(5);
}

TEST_F(ArmatureNode, UnknownArmatureOrMissingFrameIsReported) {
    // Hides the fixture's list of the same name; this one captures log output.
    LogCapture log;
    EXPECT_FALSE(Armature::create("nobody"));
    EXPECT_TRUE(log.contains("no armature named 'nobody'"));

    std::string why;
    auto data = ArmatureData::parseFile(
        "{\"name\": \"ghost\", \"parts\": [\"p\"], \"movements\": [{\"name\": \"m\", \"frames\": 2, "
        "\"tracks\": {\"p\": [{\"frame\": 0, \"sprite\": \"not_in_any_sheet.png\"}]}}]}",
        "ghost.json", &why);
    ASSERT_EQ(data.size(), 1u) << why;
    // Made directly from parsed data, without registering it with the manager.
    RefPtr<Armature> ghost = Armature::create(data[0]);
    scene->addChild(ghost.get());
    ghost->getAnimation()->play("m");
    frames(5);
    EXPECT_TRUE(log.contains("no sprite frame 'not_in_any_sheet.png'"));
    // A missing picture is reported and leaves the part without a sprite, while the armature goes
    // on running.
    EXPECT_EQ(ghost->getPartSprite("p"), nullptr);
}

}  // namespace
}  // namespace vex
