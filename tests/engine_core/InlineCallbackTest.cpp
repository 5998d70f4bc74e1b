/*
 * Checks the storage and ownership rules of InlineCallback by counting: heap blocks through
 * test::CountedScope, and holders through shared_ptr use counts. A captured shared_ptr shows how
 * many callables are alive, so the tests can tell a copy from a move and see when an old callable
 * is released.
 */
#include "engine/core/base/InlineCallback.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "support/AllocationCounter.h"

namespace vex {
namespace {

TEST(InlineCallback, KeepsAPointerAndTwoSharedPointersWithoutAHeapBlock) {
    auto view = std::make_shared<int>(3);
    auto token = std::make_shared<bool>(true);
    std::weak_ptr<bool> alive = token;
    int calls = 0;
    int* counter = &calls;
    // Opened after the make_shared calls, so their blocks stay out of the count.
    test::CountedScope scope;
    InlineCallback cb([counter, alive, view] {
        if (alive.lock()) *counter += *view;
    });
    InlineCallback copy = cb;
    InlineCallback moved = std::move(cb);
    copy();
    moved();
    EXPECT_EQ(scope.blocks(), 0);
    EXPECT_EQ(calls, 6);
    EXPECT_FALSE(cb);
    EXPECT_EQ(view.use_count(), 3) << "the copy and the moved-to callback each hold the view";
}

TEST(InlineCallback, EmptyFormsStayEmptyAndCallingThemDoesNothing) {
    std::function<void()> none;
    void (*nullFn)() = nullptr;
    const InlineCallback forms[] = {InlineCallback(), InlineCallback(nullptr), InlineCallback(none),
                                    InlineCallback(nullFn)};
    for (const InlineCallback& cb : forms) {
        EXPECT_FALSE(cb);
        cb();
    }
}

TEST(InlineCallback, LargeCapturesLiveOnTheHeapAndAreFreedOnce) {
    auto held = std::make_shared<int>(0);
    std::array<char, 96> big{};
    big[0] = 5;
    {
        InlineCallback cb([held, big] { *held += big[0]; });
        InlineCallback copy = cb;
        InlineCallback other;
        other = std::move(cb);
        // copy has a callable of its own and other took over the one from cb, so the two calls add
        // 5 each and held has three owners: the local and the two callables.
        copy();
        other();
        EXPECT_EQ(held.use_count(), 3);
        other = nullptr;
        EXPECT_EQ(held.use_count(), 2);
    }
    EXPECT_EQ(*held, 10);
    EXPECT_EQ(held.use_count(), 1);
}

TEST(InlineCallback, AssigningReplacesAndReleasesTheOldCallable) {
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    int seen = 0;
    InlineCallback cb([first, &seen] { seen = *first; });
    cb = InlineCallback([second, &seen] { seen = *second; });
    // The old callable goes during the assignment, not when cb is destroyed.
    EXPECT_EQ(first.use_count(), 1);
    cb();
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace vex
