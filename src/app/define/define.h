#pragma once
// The game's three code tables. The tables are constant, so the globals below
// are the ones the start-up keeps; `define` gives fresh copies of them.
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/define/ToolType.h"

namespace vex {

class define {
public:
    ObsCollection obsCollection;
    ToolType toolType;
    AudioType audioType;
};

inline constexpr ObsCollection obsCollection{};
inline constexpr ToolType toolType{};
inline constexpr AudioType audioType{};

}  // namespace vex
