/*
 * Checks a queue that takes tasks from any thread and runs them on the thread that calls pump(). A
 * pump handles the batch present when it starts and returns how many tasks it ran. Tasks added
 * meanwhile, nested pumps and throwing tasks must not disturb that batch.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/base/ErrorHandler.h"
#include "platform/MainThreadQueue.h"

namespace vex {

TEST(MainThreadQueue, RunsTasksFromWorkersOnThePumpingThreadInOrder) {
    MainThreadQueue queue;
    std::vector<int> order;
    const std::thread::id self = std::this_thread::get_id();
    bool allOnSelf = true;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            queue.push([&, i] {
                order.push_back(i);
                allOnSelf = allOnSelf && std::this_thread::get_id() == self;
            });
        }
    });
    // Joining first makes the pending count exactly 50.
    worker.join();
    EXPECT_EQ(queue.pending(), 50u);
    EXPECT_EQ(queue.pump(), 50u);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    EXPECT_TRUE(allOnSelf);
}

TEST(MainThreadQueue, TaskQueuedWhilePumpingWaitsForTheNextPump) {
    MainThreadQueue queue;
    int runs = 0;
    queue.push([&] {
        ++runs;
        // If this ran in the same pump, a task that requeues itself would keep the pump from ever
        // returning.
        queue.push([&] { ++runs; });
    });
    EXPECT_EQ(queue.pump(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.pump(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, PumpFromInsideATaskRunsNothingAndTheBatchGoesOn) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.push([&] {
        order.push_back(1);
        queue.push([&] { order.push_back(3); });
        // The nested pump returns 0 although tasks are waiting. The outer batch goes on with 2,
        // and 3 runs in the next pump, giving 1, 2, 3.
        EXPECT_EQ(queue.pump(), 0u);
    });
    queue.push([&] { order.push_back(2); });
    EXPECT_EQ(queue.pump(), 2u);
    EXPECT_EQ(queue.pump(), 1u);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MainThreadQueue, ThrowingTaskGoesToTheErrorHandlerAndTheRestStillRun) {
    MainThreadQueue queue;
    std::vector<std::string> errors;
    ErrorHandler::setHook([&](const std::string& m) { errors.push_back(m); });
    bool laterRan = false;
    queue.push([] { throw std::runtime_error("boom"); });
    queue.push([&] { laterRan = true; });
    queue.pump();
    // The hook refers to the local `errors`, so it is removed before the assertions, one of which
    // can return early.
    ErrorHandler::setHook(nullptr);
    EXPECT_TRUE(laterRan);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "boom");
}

}  // namespace vex
