// Heap blocks taken by the game's steady frame: the start-up played into the
// main frame, then frames with nothing going on. Every allocation on the
// game thread is counted through the replaced global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

#include "../FrameTestEnv.h"
#include "app/layers/placeholders/PlaceholderLoading.h"
#include "app/layers/placeholders/PlaceholderMainFrame.h"
#include "platform/MainThreadQueue.h"

namespace {

thread_local bool tCounting = false;
std::atomic<long> gAllocations{0};

void* allocate(std::size_t size) {
    if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    if (tCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace vex {
namespace {

// Heap blocks taken on this thread while fn runs.
template <typename Fn>
long allocationsDuring(Fn fn) {
    long before = gAllocations.load();
    tCounting = true;
    fn();
    tCounting = false;
    return gAllocations.load() - before;
}

using SteadyFrameTest = FrameTest;

TEST_F(SteadyFrameTest, CounterSeesAllocations) {
    EXPECT_EQ(allocationsDuring([] { delete new int(1); }), 1);
    EXPECT_EQ(allocationsDuring([] {}), 0);
}

TEST_F(SteadyFrameTest, EmptyMainThreadQueuePumpAllocatesNothing) {
    MainThreadQueue queue;
    queue.push([] {});
    queue.pump();
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 10; ++i) queue.pump();
              }),
              0);
}

TEST_F(SteadyFrameTest, IdleMainFrameAllocatesNothing) {
    appGlobals().gameApp = std::make_unique<MyApp>();
    gameApp()->run();
    seconds(1.0);
    Node* play = running()->getChildByTag(ConstantsManager::layerLoading);
    ASSERT_NE(play, nullptr);
    play = play->getChildByTag(PlaceholderLoading::BUTTON_PLAY);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->isVisible()) << "the sounds are loaded";
    Vec2 at = play->convertToWorldSpace(Vec2(play->getContentSize().width / 2, play->getContentSize().height / 2));
    tap(at.x, at.y);
    seconds(1.0);
    ASSERT_NE(running()->getChildByTag(ConstantsManager::layerMainFrame), nullptr);
    // Settle: every button has breathed a cycle and every cache has filled.
    seconds(5.0);

    // Five seconds: the buttons' breathing turns over twice in them.
    EXPECT_EQ(allocationsDuring([] { seconds(5.0); }), 0);
}

}  // namespace
}  // namespace vex
