#pragma once
// Seeded 9x9 boards without a move that still hold pairs: a random board of
// animals and obstacles, whose hinted move is taken away piece by piece
// (another kind, or an obstacle) until the move finder finds none. Each
// dead board comes with the last board before it that had a move.
#include <cstdint>
#include <string>
#include <vector>

#include "DeadEndCorpus.h"

namespace vex {

class DeadEndMaker {
public:
    // `count` dead boards and their live forerunners, answered by the move
    // finder of this build. The director must be free for the maker's use.
    static std::vector<DeadEndEntry> make(uint64_t seed, int count);
    // The comment a corpus file opens with.
    static std::string comment(uint64_t seed, int count);
};

}  // namespace vex
