#pragma once
// The device clock as the player record reads it (energy, limited boosts,
// the tournament week, new user ids). The plain clock is DeviceClock.
#include <cstdint>

namespace vex {

class RecordClock {
public:
    virtual ~RecordClock() = default;
    virtual long long nowSeconds() const;
    virtual int64_t nowMillis() const;

    static RecordClock& plain();
};

}  // namespace vex
