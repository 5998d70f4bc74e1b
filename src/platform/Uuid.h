#pragma once
// UUID texts (lower-case, 8-4-4-4-12).
#include <cstdint>
#include <string>

namespace vex {

// A random (version 4) UUID from the system's random source.
std::string uuidRandom();

// A time-based (version 1) UUID for a hardware-address text of hex byte pairs
// joined by ':' ("61:62:63:0a:1b:2c"). Six bytes form the node; more bytes are
// folded in by XOR onto the six places; fewer are filled with zero. A pair
// that is not hex reads as 0. `unixMillis` gives the time fields and
// `clockSeq` the 14-bit clock sequence.
std::string uuidFromHardwareAddress(const std::string& address, int64_t unixMillis, uint16_t clockSeq);

}  // namespace vex
