#pragma once
// The game's seedable random generator (xoshiro256**, seeded through
// splitmix64) with its own integer and float draws, so a seed gives the same
// numbers on every platform.
#include <cstdint>

namespace vex {

class Random {
public:
    // The generator all game randomness comes from (`--seed`).
    static Random& getInstance();

    explicit Random(uint64_t seed = 1);
    void seed(uint64_t seed);

    uint64_t next();
    // Uniform in [0, bound), unbiased; 0 when bound is 0.
    uint64_t below(uint64_t bound);
    // Uniform in [low, high], both included; low when high < low.
    int nextInt(int low, int high);
    // Uniform in [0, 1).
    double nextDouble();
    float nextFloat();

private:
    uint64_t _s[4];
};

}  // namespace vex
