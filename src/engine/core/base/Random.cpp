/*
 * Turns a 64-bit seed into four state words and derives integer and float draws from them. Every
 * draw goes through next(), so the order and number of calls decide what later callers get.
 */
#include "engine/core/base/Random.h"

namespace vex {

namespace {
uint64_t splitmix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random& Random::getInstance() {
    static Random instance(1);
    return instance;
}

Random::Random(uint64_t s) { seed(s); }

void Random::seed(uint64_t s) {
    uint64_t x = s;
    // splitmix64 advances x on each call, so even seed 0 fills the state with differing words; the
    // generator would stay stuck on an all-zero state.
    for (auto& word : _s) word = splitmix64(x);
}

uint64_t Random::next() {
    const uint64_t result = rotl(_s[1] * 5, 7) * 9;
    const uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotl(_s[3], 45);
    return result;
}

uint64_t Random::below(uint64_t bound) {
    // Guards the modulo below against division by zero, without consuming a draw.
    if (bound == 0) return 0;
    // Rejection of the short last stretch keeps every value equally likely.
    const uint64_t limit = (~0ull) - ((~0ull) % bound + 1) % bound;
    uint64_t x;
    do {
        x = next();
    } while (x > limit);
    // With bound 6, 2^64 leaves remainder 4, so the top four values are redrawn.
    return x % bound;
}

int Random::nextInt(int low, int high) {
    if (high <= low) return low;
    // Widened first, since the full int range has 2^32 values.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    return static_cast<int>(static_cast<int64_t>(low) + static_cast<int64_t>(below(span)));
}

// The top 53 bits are what a double holds exactly, so the result never rounds up to 1.
double Random::nextDouble() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

float Random::nextFloat() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }

}  // namespace vex
