/*
 * mapRoadFlags() returns the installed object or a lasting fallback; install() takes no ownership,
 * so uninstall an object before deleting it.
 */
#include "app/level/MapRoadFlags.h"

namespace vex {

namespace {
MapRoadFlags*& installed() {
    static MapRoadFlags* flags = nullptr;
    return flags;
}
}  // namespace

void MapRoadFlags::install(MapRoadFlags* flags) { installed() = flags; }

MapRoadFlags& mapRoadFlags() {
    static MapRoadFlags kept;
    return installed() ? *installed() : kept;
}

}  // namespace vex
