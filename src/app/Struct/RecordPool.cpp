/*
 * Hands out fixed-size slots from blocks of 256 and takes them back for reuse. Each block tracks
 * its slots in a bit map, where a set bit means taken, and _open remembers where the search for a
 * free slot starts. take, give and inUse hold the same lock, so threads can share a pool.
 */
#include "app/Struct/RecordPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Under AddressSanitizer a free slot is poisoned, so touching it after give is reported.
#define VEX_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VEX_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VEX_POISON(p, n) ((void)(p), (void)(n))
#define VEX_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace vex {

// Rounds up to whole 64-byte lines: 65 becomes 128 and 64 stays 64.
RecordPool::RecordPool(size_t size) : _slot((size + LINE - 1) / LINE * LINE) {}

RecordPool::~RecordPool() {
    for (Block& b : _blocks) {
        VEX_UNPOISON(b.base, _slot * SLOTS);
        ::operator delete(b.base, std::align_val_t(LINE));
    }
}

void* RecordPool::take() {
    std::lock_guard<std::mutex> guard(_lock);
    while (_open < _blocks.size() && _blocks[_open].count == SLOTS) ++_open;
    if (_open == _blocks.size()) {
        Block b{};
        b.base = static_cast<unsigned char*>(::operator new(_slot * SLOTS, std::align_val_t(LINE)));
        VEX_POISON(b.base, _slot * SLOTS);
        _blocks.push_back(b);
    }
    Block& b = _blocks[_open];
    // Needs no bound, since the chosen block has a free slot; word 1 with bit 3 gives slot 67.
    for (size_t w = 0;; ++w) {
        if (b.used[w] == ~uint64_t{0}) continue;
        const int bit = __builtin_ctzll(~b.used[w]);
        b.used[w] |= uint64_t{1} << bit;
        ++b.count;
        unsigned char* slot = b.base + (w * 64 + static_cast<size_t>(bit)) * _slot;
        VEX_UNPOISON(slot, _slot);
        return slot;
    }
}

bool RecordPool::give(void* slot) {
    if (!slot) return true;
    std::lock_guard<std::mutex> guard(_lock);
    auto* p = static_cast<unsigned char*>(slot);
    for (size_t i = 0; i < _blocks.size(); ++i) {
        Block& b = _blocks[i];
        if (p < b.base || p >= b.base + _slot * SLOTS) continue;
        const size_t n = static_cast<size_t>(p - b.base) / _slot;
        b.used[n / 64] &= ~(uint64_t{1} << (n % 64));
        --b.count;
        VEX_POISON(b.base + n * _slot, _slot);
        // Moves the search back, or take would skip the slot just freed.
        if (i < _open) _open = i;
        return true;
    }
    return false;
}

size_t RecordPool::inUse() const {
    std::lock_guard<std::mutex> guard(_lock);
    size_t n = 0;
    for (const Block& b : _blocks) n += b.count;
    return n;
}

}  // namespace vex
