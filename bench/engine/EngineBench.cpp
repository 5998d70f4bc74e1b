// Engine core costs: a headless frame of a busy tree, touch dispatch through
// many listeners, and heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include "engine/core/action/ActionInterval.h"
#include "engine/core/action/ActionManager.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/event/Touch.h"

#include "support/AllocationCounter.h"

namespace {
// Heap blocks of the benchmarks' own thread are counted.
const bool gCounted = (vex::test::AllocationCounter::countThisThread(true), true);
}  // namespace

namespace vex {
namespace {

// 2,000 nodes: 20 groups of 99 children (every fourth a coloured quad), half
// of the children moving forever; 1,000 running actions in all.
RefPtr<Scene> busyScene() {
    // The director is one shared instance, so each benchmark starts by resetting it and building
    // its own tree; otherwise nodes and actions of the previous benchmark could still be running
    // in this one.
    Director* d = Director::getInstance();
    d->reset();
    d->setFrameSize(540, 960);
    d->setDesignResolutionSize(540, 960);
    auto scene = Scene::create();
    int actions = 0;
    for (int g = 0; g < 20; ++g) {
        auto group = Node::create();
        group->setPosition(g * 20.f, g * 40.f);
        scene->addChild(group, g % 3);
        for (int i = 0; i < 99; ++i) {
            RefPtr<Node> child;
            // For i from 0 to 98 this gives 25 quads a group, 500 in all. Multiples of four are
            // even, so each quad is also one of the moving children.
            if (i % 4 == 0)
                child = LayerColor::create(Color4B(200, 100, 50, 255), 20.f, 20.f);
            else
                child = Node::create();
            child->setContentSize(Size(20, 20));
            child->setPosition(i * 5.f, i * 3.f);
            // The order value cycles through 0 to 4, so siblings are not added in ascending order.
            group->addChild(child, i % 5);
            // Even i from 0 to 98 are 50 children a group, and 20 groups make 1,000.
            if (actions < 1000 && i % 2 == 0) {
                // The two moves cancel out: a loop lasts one second and ends where it began, so
                // nodes do not drift however many frames are run.
                auto move = Sequence::create(MoveBy::create(0.5f, Vec2(10, 5)), MoveBy::create(0.5f, Vec2(-10, -5)));
                child->runAction(RepeatForever::create(move));
                ++actions;
            }
        }
    }
    // Top up to exactly 1,000 actions on the groups.
    for (Node* group : scene->getChildren()) {
        if (actions >= 1000) break;
        group->runAction(RepeatForever::create(RotateBy::create(1.f, 10.f)));
        ++actions;
    }
    d->runWithScene(scene);
    return scene;
}

void BM_HeadlessFrame(benchmark::State& state) {
    auto scene = busyScene();
    Director* d = Director::getInstance();
    // These frames run before the timed loop, so first-frame work on the new tree is not measured.
    for (int i = 0; i < 10; ++i) d->drawFrame(1.f / 60.f);
    for (auto _ : state) d->drawFrame(1.f / 60.f);
    state.counters["actions"] = d->getActionManager()->getNumberOfRunningActions();
    state.counters["draw_calls"] = d->getRenderer()->getDrawCalls();
    d->reset();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_SteadyFrameAllocations(benchmark::State& state) {
    auto scene = busyScene();
    Director* d = Director::getInstance();
    // 120 frames of 1/60 s are two seconds, two turns of the one-second move loops.
    for (int i = 0; i < 120; ++i) d->drawFrame(1.f / 60.f);  // warm up: every loop has turned once
    long long frames = 0;
    long long before = test::AllocationCounter::count();
    for (auto _ : state) {
        d->drawFrame(1.f / 60.f);
        ++frames;
    }
    // Taken before any counter is stored, because adding an entry to state.counters allocates on
    // this same counted thread.
    long long allocations = test::AllocationCounter::count() - before;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    // The total is tested, not the average: a single block in 10,000 frames shows as 0.0001 per
    // frame and still fails the run.
    if (allocations != 0) state.SkipWithError("a steady frame allocated on the heap");
    d->reset();
}
BENCHMARK(BM_SteadyFrameAllocations)->Unit(benchmark::kMicrosecond);

// One touch (began, then ended) through 500 node listeners that all look at it.
void BM_TouchThrough500Listeners(benchmark::State& state) {
    Director* d = Director::getInstance();
    d->reset();
    auto scene = Scene::create();
    d->runWithScene(scene);
    EventDispatcher* dispatcher = d->getEventDispatcher();
    long long heard = 0;
    for (int i = 0; i < 500; ++i) {
        auto node = Node::create();
        node->setContentSize(Size(10, 10));
        node->setPosition(static_cast<float>(i), 0.f);
        scene->addChild(node, i % 7);
        auto listener = EventListenerTouchOneByOne::create();
        // The lambda holds the node as a raw pointer and the local count by reference, so the
        // scene must keep the node and this function must still be running whenever a touch is
        // dispatched.
        listener->onTouchBegan = [&heard, raw = node.get()](Touch* touch, Event*) {
            ++heard;
            // The hit test runs first and its cost is measured, but the result is always false, so
            // no listener claims the touch, even one whose box contains it.
            return raw->getBoundingBox().containsPoint(touch->getLocation()) && false;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    }
    d->drawFrame(1.f / 60.f);
    for (auto _ : state) {
        d->handleTouch(Director::TouchPhase::Began, 0, Vec2(250, 5));
        d->handleTouch(Director::TouchPhase::Ended, 0, Vec2(250, 5));
    }
    // Only Began adds to the count, so the figure is 500 when each listener is asked once per
    // touch.
    state.counters["listeners_per_touch"] = static_cast<double>(heard) / state.iterations();
    d->reset();
}
BENCHMARK(BM_TouchThrough500Listeners)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vex

BENCHMARK_MAIN();
