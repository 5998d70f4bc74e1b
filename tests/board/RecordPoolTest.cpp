/*
 * Checks a pool that hands out equal slots, each starting on a RecordPool::LINE boundary. Three
 * tests drive a pool directly through take and give: how a record size becomes a slot size, which
 * free slot comes next, and what give answers for an address from elsewhere. The last makes board
 * records through make_unique and judges only the addresses that come out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/Struct/RecordPool.h"
#include "app/Struct/StructObjInfo.h"
#include "app/Struct/StructPosInfo.h"

namespace vex {
namespace {

uintptr_t address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

TEST(RecordPool, SlotsOneAfterAnotherOnTheirOwnLines) {
    struct Case {
        size_t size;
        size_t slot;
    };
    // Sizes round up to whole 64-byte lines: 64 fits one exactly and stays 64, 65 needs a second
    // and takes 128, 392 needs seven and takes 448.
    for (Case c : {Case{1, 64}, Case{64, 64}, Case{65, 128}, Case{152, 192}, Case{392, 448}}) {
        RecordPool pool(c.size);
        EXPECT_EQ(pool.slotSize(), c.slot) << c.size;
        void* a = pool.take();
        void* b = pool.take();
        EXPECT_EQ(address(a) % RecordPool::LINE, 0u) << c.size;
        // The subtraction is unsigned, so a second slot below the first would wrap to a huge
        // number and fail: order is checked along with distance.
        EXPECT_EQ(address(b) - address(a), c.slot) << c.size;
        EXPECT_TRUE(pool.give(a));
        EXPECT_TRUE(pool.give(b));
    }
}

TEST(RecordPool, LowestFreeSlotFirstAcrossBlocks) {
    RecordPool pool(100);
    std::vector<void*> slots;
    for (size_t i = 0; i < RecordPool::SLOTS + 10; ++i) slots.push_back(pool.take());
    EXPECT_EQ(pool.inUse(), slots.size());
    std::vector<void*> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "a slot handed out twice";
    // A board given back in any order makes the next one lie as the first did.
    const std::vector<void*> first(slots.begin() + 5, slots.begin() + 25);
    // Given back from last to first, yet taken again below in the old order: the next slot depends
    // on its place, not on how lately it was freed.
    for (size_t i = first.size(); i-- > 0;) EXPECT_TRUE(pool.give(first[i]));
    // This slot lies beyond the first SLOTS, so it must come back only after the twenty lower ones
    // are used up.
    pool.give(slots[RecordPool::SLOTS + 3]);
    for (void* p : first) EXPECT_EQ(pool.take(), p);
    EXPECT_EQ(pool.take(), slots[RecordPool::SLOTS + 3]);
    for (void* p : slots) EXPECT_TRUE(pool.give(p));
    EXPECT_EQ(pool.inUse(), 0u);
}

TEST(RecordPool, ForeignAddressRefused) {
    RecordPool pool(100);
    void* mine = pool.take();
    int outside = 0;
    auto heap = std::make_unique<char[]>(64);
    EXPECT_FALSE(pool.give(&outside));
    EXPECT_FALSE(pool.give(heap.get()));
    // Null counts as accepted, but inUse must not drop for it.
    EXPECT_TRUE(pool.give(nullptr));
    EXPECT_EQ(pool.inUse(), 1u);
    EXPECT_TRUE(pool.give(mine));
    EXPECT_EQ(pool.inUse(), 0u);
}

TEST(RecordPool, BoardRecordsMadeInTurnLieSideBySide) {
    // As a board's set-up makes them: a piece and a cell per cell, with
    // other heap blocks between.
    std::vector<std::unique_ptr<StructObjInfo>> pieces;
    std::vector<std::unique_ptr<StructPosInfo>> cells;
    std::vector<std::unique_ptr<int[]>> others;
    for (int i = 0; i < 81; ++i) {
        pieces.push_back(std::make_unique<StructObjInfo>());
        others.push_back(std::make_unique<int[]>(40));
        cells.push_back(std::make_unique<StructPosInfo>());
    }
    // Each one slot after the last, but where a block ends.
    auto apart = [](const auto& records, size_t size) {
        const size_t slot = (size + RecordPool::LINE - 1) / RecordPool::LINE * RecordPool::LINE;
        int breaks = 0;
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(address(records[i].get()) % RecordPool::LINE, 0u);
            // The first record of a new block has no fixed distance from the one before it, so a
            // crossing counts as one break.
            if (i > 0 && address(records[i].get()) - address(records[i - 1].get()) != slot) ++breaks;
        }
        return breaks;
    };
    EXPECT_LE(apart(pieces, sizeof(StructObjInfo)), 1);
    EXPECT_LE(apart(cells, sizeof(StructPosInfo)), 1);
}

}  // namespace
}  // namespace vex
