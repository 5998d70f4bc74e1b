/*
 * Hands out one shared LibsGlobals, built on the first call.
 */
#include "libs/LibsGlobals.h"

#include "libs/ScheduleManager.h"
#include "libs/device/KeyDispatcher.h"

namespace vex {

LibsGlobals& libs() {
    static LibsGlobals globals;
    return globals;
}

}  // namespace vex
