#pragma once
// The game's sound list, loaded over several frames by the loading screen
// under the game object's key.
#include "libs/resource/ResourceTable.h"

namespace vex {

class AudioResourceConfig {
public:
    static const ResourceTable& get();
};

}  // namespace vex
