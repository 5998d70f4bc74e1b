/*
 * Drives Director one frame at a time and checks what is visible between frames: scene switches,
 * screen fitting, time keeping and the end of the loop. The fixture resets Director around each
 * test, so the frame and time counts asserted here start from zero. A test asks for something,
 * either directly or from a scheduled callback inside a frame, then calls frames() and looks at
 * the result. Requests for a new scene stay pending until the next frame begins, so assertions
 * depend on which side of a frames() call they stand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DirectorFixture.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/render/null/NullRenderer.h"

namespace vex {
namespace {

using DirectorTest = DirectorFixture;

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame) {
    Director* d = Director::getInstance();
    auto old = scene;
    auto next = Scene::create();
    std::vector<Scene*> seenByUpdates;
    auto probe = Node::create();
    old->addChild(probe);
    // Captures locals by reference, which works because every frame runs inside this test body.
    // The size check makes the request once, on the first update.
    probe->schedule([&](float) {
        seenByUpdates.push_back(d->getRunningScene());
        if (seenByUpdates.size() == 1) d->replaceScene(next);
    }, "probe");

    frames(1);  // the update asks for the new scene
    EXPECT_EQ(d->getRunningScene(), old.get());
    EXPECT_TRUE(old->isRunning());
    EXPECT_FALSE(next->isRunning());

    frames(1);  // switched before anything else runs; the old scene's timers are gone
    EXPECT_EQ(d->getRunningScene(), next.get());
    EXPECT_FALSE(old->isRunning());
    EXPECT_TRUE(next->isRunning());
    // One entry means the probe was not called in the second frame, so the switch came before the
    // timers.
    EXPECT_EQ(seenByUpdates, (std::vector<Scene*>{old.get()}));
}

TEST_F(DirectorTest, OnlyTheLastReplacementOfAFrameCountsAndTheRunningSceneIsKept) {
    Director* d = Director::getInstance();
    auto a = Scene::create();
    auto b = Scene::create();
    d->replaceScene(a);
    d->replaceScene(b);
    frames(1);
    EXPECT_EQ(d->getRunningScene(), b.get());
    EXPECT_FALSE(a->isRunning());

    auto node = Node::create();
    b->addChild(node);
    node->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    d->replaceScene(b);  // the running scene again: nothing is torn down
    frames(1);
    EXPECT_EQ(d->getRunningScene(), b.get());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    // MoveBy covers 60 units in 1 s, so one frame of 1/60 s moves the node 1 unit. A restarted or
    // dropped action would show here.
    EXPECT_NEAR(node->getPositionX(), 1.f, 1e-4);
}

TEST_F(DirectorTest, ShowAllFitsTheDesignIntoTheFrame) {
    struct Case {
        Size frame, design;
        Rect viewport;
        float scale;
    };
    // The scale is the smaller of the two ratios and the rest is split evenly. For 1080x1080,
    // min(1080/540, 1080/960) = 1.125, the width is 540 * 1.125 = 607.5 and the left bar is (1080
    // - 607.5) / 2 = 236.25. For 540x1200 the scale is 1 and the bars are (1200 - 960) / 2 = 120.
    const std::vector<Case> cases = {
        {{540, 960}, {540, 960}, {0, 0, 540, 960}, 1.f},
        {{1080, 1920}, {540, 960}, {0, 0, 1080, 1920}, 2.f},
        {{1080, 1080}, {540, 960}, {236.25f, 0, 607.5f, 1080}, 1.125f},
        {{540, 1200}, {540, 960}, {0, 120, 540, 960}, 1.f},
    };
    Director* d = Director::getInstance();
    for (const auto& c : cases) {
        d->setFrameSize(c.frame.width, c.frame.height);
        d->setDesignResolutionSize(c.design.width, c.design.height);
        const Projection& p = d->getProjection();
        EXPECT_NEAR(p.scaleX, c.scale, 1e-4);
        EXPECT_NEAR(p.viewport.origin.x, c.viewport.origin.x, 1e-3);
        EXPECT_NEAR(p.viewport.origin.y, c.viewport.origin.y, 1e-3);
        EXPECT_NEAR(p.viewport.size.width, c.viewport.size.width, 1e-3);
        EXPECT_EQ(d->getVisibleSize(), c.design);
        // The frame's centre pixel is the design centre.
        Vec2 centre = d->convertToDesign(Vec2(c.frame.width / 2, c.frame.height / 2));
        EXPECT_NEAR(centre.x, c.design.width / 2, 1e-3);
        EXPECT_NEAR(centre.y, c.design.height / 2, 1e-3);
    }
    // Bad sizes are ignored.
    d->setFrameSize(0, 100);
    // The size set by the last case is still in force.
    EXPECT_EQ(d->getFrameSize(), Size(540, 1200));
}

TEST_F(DirectorTest, FramesCountTimeDrawAndAdvanceTheHeadlessClock) {
    Director* d = Director::getInstance();
    DeviceClock& clock = DeviceClock::getInstance();
    // The clock has to leave real time first, so that only drawn frames and advance() move it:
    // 1000 + 60/60 + 3600 = 4601.
    clock.setFollowsRealClock(false);
    clock.setTime(1000.0);
    auto layer = LayerColor::create(Color4B(1, 2, 3, 255));
    scene->addChild(layer);
    auto hidden = LayerColor::create(Color4B(1, 2, 3, 255));
    hidden->setVisible(false);
    scene->addChild(hidden);
    frames(60);
    EXPECT_EQ(d->getTotalFrames(), 60u);
    EXPECT_NEAR(d->getTotalTime(), 1.0, 1e-5);
    EXPECT_NEAR(clock.now(), 1001.0, 1e-5);
    clock.advance(3600);
    EXPECT_EQ(clock.nowSeconds(), 4601);
    // Sixty frames were drawn, yet the count is 1: it covers a single frame, and the hidden layer
    // adds nothing.
    EXPECT_EQ(d->getRenderer()->getDrawCalls(), 1);
}

TEST_F(DirectorTest, EndStopsTheLoop) {
    Director* d = Director::getInstance();
    auto node = Node::create();
    scene->addChild(node);
    node->scheduleOnce([d](float) { d->end(); }, 0.1f, "end");
    d->mainLoop(1000);
    EXPECT_TRUE(d->isEnded());
    // Six steps of 1/60 s reach the 0.1 s delay, and the frame that calls end() is still counted.
    EXPECT_EQ(d->getTotalFrames(), 6u);
}

}  // namespace
}  // namespace vex
