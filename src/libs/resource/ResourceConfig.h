#pragma once
// The app-wide resource table: what kind of resource every id is.
#include "libs/resource/ResourceTable.h"

namespace vex {

class ResourceConfig {
public:
    static const ResourceTable& get();
};

}  // namespace vex
