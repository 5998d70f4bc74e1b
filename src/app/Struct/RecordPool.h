#pragma once
// Storage for the board's records of one size: slots in blocks kept for the
// whole program, the lowest free slot taken first, so that the records a
// board makes one after another lie side by side in memory, each slot on
// its own cache lines.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace vex {

class RecordPool {
public:
    static constexpr size_t LINE = 64;
    static constexpr size_t SLOTS = 256;  // per block

    explicit RecordPool(size_t size);
    // Frees the blocks: only when no slot is still in use.
    ~RecordPool();
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    void* take();
    // False when the slot is not one of this pool's.
    bool give(void* slot);
    // Slots handed out and not given back.
    size_t inUse() const;
    size_t slotSize() const { return _slot; }

private:
    struct Block {
        unsigned char* base;
        uint64_t used[SLOTS / 64];
        size_t count;
    };
    size_t _slot;
    std::vector<Block> _blocks;
    size_t _open = 0;  // no block before this one has a free slot
    mutable std::mutex _lock;
};

}  // namespace vex
