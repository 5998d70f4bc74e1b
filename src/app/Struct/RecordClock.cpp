/*
 * Reads DeviceClock in both units; milliseconds are now() times 1000, with any fraction cut off by
 * the cast.
 */
#include "app/Struct/RecordClock.h"

#include "engine/core/base/DeviceClock.h"

namespace vex {

long long RecordClock::nowSeconds() const { return DeviceClock::getInstance().nowSeconds(); }

int64_t RecordClock::nowMillis() const { return static_cast<int64_t>(DeviceClock::getInstance().now() * 1000); }

RecordClock& RecordClock::plain() {
    static RecordClock clock;
    return clock;
}

}  // namespace vex
