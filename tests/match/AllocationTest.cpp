// Heap allocations of the board's frames: none on a settled board; during
// an ordinary turn one per removed piece (the callback that frees its cell
// when the level screen has shrunk its view away) and nothing else: views
// come from the pool, bounces and timers allocate nothing.
#include "match/MatchFixture.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace vex::test {

class AllocationTest : public MatchTest {
protected:
    long countFrames(int n) {
        g_allocations = 0;
        g_counting = true;
        frames(n);
        g_counting = false;
        return g_allocations.load();
    }
};

TEST_F(AllocationTest, SettledBoardAllocatesNothing) {
    build({"---------", "---------", "---------", "---------", "---------", "---------", "---------",
           "---------", "11-1-----"});
    frames(300);  // warm-up: the hint fires once and holds
    board->_checkCounter = 1.f;
    EXPECT_EQ(countFrames(120), 0);
}

TEST_F(AllocationTest, OrdinaryTurnAllocatesOnlyTheRemovalCallbacks) {
    build({"---------", "---------", "---------", "---------", "---------", "---------", "---------",
           "---------", "11-1-----"});
    host.calls.reserve(4096);
    host.scores.reserve(4096);
    host.audio.reserve(4096);
    host.inputs.reserve(4096);
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    long total = 0;
    int frameCount = 0;
    g_allocations = 0;
    g_counting = true;
    for (; frameCount < 600 && !(board->isSettled() && board->_gameState == GameState::start && host.input);
         ++frameCount)
        frames(1);
    g_counting = false;
    total = g_allocations.load();
    // Three removed pieces; 27 landings and three new pieces allocate nothing.
    EXPECT_TRUE(board->isSettled());
    EXPECT_GT(frameCount, 20);
    EXPECT_EQ(total, 3);
}

}  // namespace vex::test
