/*
 * Pins when scheduled callbacks run: in which frame they start, in what order, how often, and what
 * happens when a callback changes the schedule, destroys its target or throws. Tests register
 * entries through a node, or through the scheduler itself for handles, then step whole frames with
 * frames(n). One frame is 1/60 second, so times in the tests convert to frame counts, such as 0.5
 * s to 30.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DirectorFixture.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/base/Log.h"
#include "engine/core/action/Scheduler.h"

namespace vex {
namespace {

// Writes its id on every update, so a log shared by several nodes shows the order they were
// updated in.
class Counter : public Node {
public:
    static RefPtr<Counter> create(std::vector<int>* log, int id) {
        auto c = RefPtr<Counter>(new Counter());
        c->_log = log;
        c->_id = id;
        return c;
    }
    void update(float) override { _log->push_back(_id); }

private:
    std::vector<int>* _log = nullptr;
    int _id = 0;
};

using SchedulerTest = DirectorFixture;

TEST_F(SchedulerTest, EntryMadeDuringAFrameFirstRunsInTheNextFrame) {
    auto node = Node::create();
    scene->addChild(node);
    std::vector<uint64_t> ranIn;
    node->scheduleOnce(
        [&](float) {
            // Made while frame 1 runs.
            node->schedule([&](float) { ranIn.push_back(Director::getInstance()->getTotalFrames()); }, "inner");
        },
        0.f, "outer");
    // The outer entry runs in frame 1. In frame 2 one frame is finished, so the inner entry
    // records 1, then 2 in frame 3.
    frames(3);
    // Frame numbers count finished frames: the inner entry ran in frames 2 and 3.
    EXPECT_EQ(ranIn, (std::vector<uint64_t>{1, 2}));
}

TEST_F(SchedulerTest, EntryMadeByAnActionFirstRunsInTheNextFrame) {
    auto node = Node::create();
    scene->addChild(node);
    std::vector<uint64_t> ranIn;
    // Actions step before schedules within a frame; the entry still waits.
    node->runAction(CallFunc::create([&] {
        node->schedule([&](float) { ranIn.push_back(Director::getInstance()->getTotalFrames()); }, "k");
        node->scheduleUpdate();
    }));
    frames(2);
    // The action runs in frame 1, so of the two frames just the second runs the entry.
    EXPECT_EQ(ranIn, (std::vector<uint64_t>{1}));
}

TEST_F(SchedulerTest, EntryMadeBetweenFramesRunsInTheNextFrame) {
    auto node = Node::create();
    scene->addChild(node);
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "k");
    frames(1);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, IntervalDelayAndRepeatCounts) {
    struct Case {
        float interval;
        unsigned repeat;
        float delay;
        int frames;
        int expectedRuns;
        int firstFrame;
    };
    // repeat counts the runs after the first, so 2 gives three runs, at frames 30, 60 and 90.
    // Without a delay the first run waits one interval. With a delay, the delay replaces that
    // first wait: 0.5 s then 0.25 s means frames 30 and 45. The last row has an interval of
    // exactly one frame, where rounding must not cost a run.
    const std::vector<Case> cases = {
        {0.f, Scheduler::REPEAT_FOREVER, 0.f, 10, 10, 1},
        {0.5f, Scheduler::REPEAT_FOREVER, 0.f, 60, 2, 30},
        {0.5f, 2, 0.f, 300, 3, 30},
        {0.f, 0, 1.f, 120, 1, 60},         // scheduleOnce(1 s)
        {0.25f, 1, 0.5f, 120, 2, 30},      // at 0.5 s, then 0.25 s later
        {1.f / 60.f, Scheduler::REPEAT_FOREVER, 0.f, 60, 60, 1},
    };
    for (const auto& c : cases) {
        // Starts each row from a frame count of zero, which firstFrame relies on; the scene has to
        // be built anew after it.
        Director::getInstance()->reset();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        auto node = Node::create();
        scene->addChild(node);
        int runs = 0, first = -1;
        node->schedule(
            [&](float) {
                ++runs;
                // The running frame isn't counted as finished yet, hence the + 1.
                if (first < 0) first = static_cast<int>(Director::getInstance()->getTotalFrames()) + 1;
            },
            "k", c.interval, c.repeat, c.delay);
        frames(c.frames);
        EXPECT_EQ(runs, c.expectedRuns) << "interval " << c.interval << " repeat " << c.repeat;
        EXPECT_EQ(first, c.firstFrame) << "interval " << c.interval << " repeat " << c.repeat;
    }
}

TEST_F(SchedulerTest, UnschedulingInsideACallbackIsSafe) {
    auto node = Node::create();
    scene->addChild(node);
    int a = 0, b = 0;
    node->schedule(
        [&](float) {
            ++a;
            node->unschedule("a");
            // b is due in this same frame but hasn't run yet. Removing it must take effect at
            // once, so b stays at 0.
            node->unschedule("b");  // a later entry of the same frame
        },
        "a");
    node->schedule([&](float) { ++b; }, "b");
    frames(3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(SchedulerTest, DestroyingTheTargetInsideItsCallbackIsSafe) {
    RefPtr<Node> node = Node::create();
    scene->addChild(node);
    int runs = 0;
    Node* raw = node.get();
    raw->schedule(
        [&, raw](float) {
            ++runs;
            raw->removeFromParent();
        },
        "die");
    // Leaves the scene's reference as the one that keeps the node alive, until the callback takes
    // the node out.
    node = nullptr;
    frames(3);
    EXPECT_EQ(runs, 1);
}

TEST_F(SchedulerTest, PausedTargetsSkipAndNodesOutsideTheSceneWait) {
    auto node = Node::create();
    int runs = 0;
    node->schedule([&](float) { ++runs; }, "k");
    frames(2);
    EXPECT_EQ(runs, 0);  // not running yet
    scene->addChild(node);
    frames(2);
    // The entry made outside the scene was kept and starts once the node enters. Frames missed
    // before that, or during the pause below, aren't made up.
    EXPECT_EQ(runs, 2);
    node->pause();
    frames(2);
    EXPECT_EQ(runs, 2);
    node->resume();
    frames(1);
    EXPECT_EQ(runs, 3);

    // Resumed by hand, a node outside any scene runs its schedules.
    auto loose = Node::create();
    int looseRuns = 0;
    loose->schedule([&](float) { ++looseRuns; }, "k");
    loose->resume();
    frames(2);
    EXPECT_EQ(looseRuns, 2);
    // The entry refers to looseRuns, so it is removed before that local goes out of scope.
    loose->unscheduleAllCallbacks();
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenArrival) {
    std::vector<int> log;
    auto a = Counter::create(&log, 1);
    auto b = Counter::create(&log, 2);
    auto c = Counter::create(&log, 3);
    for (auto* n : {a.get(), b.get(), c.get()}) scene->addChild(n);
    a->scheduleUpdate(5);
    b->scheduleUpdate(-1);
    c->scheduleUpdate(5);
    frames(1);
    // b goes first with the lowest priority number; a and c share 5 and keep the order they were
    // scheduled in.
    EXPECT_EQ(log, (std::vector<int>{2, 1, 3}));
    log.clear();
    b->unscheduleUpdate();
    frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

TEST_F(SchedulerTest, SchedulingAKeyAgainReplacesTheEntry) {
    auto node = Node::create();
    scene->addChild(node);
    int fast = 0, slow = 0;
    node->schedule([&](float) { ++fast; }, "k");
    frames(2);
    node->schedule([&](float) { ++slow; }, "k", 0.5f);
    frames(30);
    // fast stays at its two runs from before the replacement. The new interval counts from the
    // second schedule call, so 30 frames give slow one run.
    EXPECT_EQ(fast, 2);
    EXPECT_EQ(slow, 1);
}

TEST_F(SchedulerTest, HandlesWithoutOwner) {
    Scheduler* s = Director::getInstance()->getScheduler();
    int runs = 0;
    uint64_t h = s->scheduleHandle([&](float) { ++runs; }, 0.f, Scheduler::REPEAT_FOREVER, 0.f);
    // Zero is never handed out here, so it can stand for no handle. With no node behind the entry,
    // the handle is what removes it.
    EXPECT_NE(h, 0u);
    frames(2);
    s->unscheduleHandle(h);
    frames(2);
    EXPECT_EQ(runs, 2);
}

TEST_F(SchedulerTest, ExceptionInACallbackIsReportedAndTheFrameGoesOn) {
    auto node = Node::create();
    scene->addChild(node);
    int after = 0;
    node->schedule([](float) { throw std::runtime_error("boom"); }, "bad");
    node->schedule([&](float) { ++after; }, "good");
    LogCapture capture;
    frames(2);
    // good comes after the throwing entry and still runs in both frames.
    EXPECT_EQ(after, 2);
    EXPECT_TRUE(capture.contains("SCRIPT ERROR: boom"));
}

}  // namespace
}  // namespace vex
