#pragma once
// Boost codes; 1 to 6 index the owned boost counts of the player record.
#include <string_view>
#include <vector>

#include "app/define/ObsCollection.h"

namespace vex {

#define VEX_TOOL_CODES(X)                                                        \
    X(lock, 0) X(rearrange, 1) X(arrowsetting, 2) X(specialcreating, 3)          \
    X(forceremove, 4) X(moveadd5, 5) X(energy1, 6) X(energy5, 7) X(energy30, 8)

class ToolType {
public:
#define VEX_CODE_MEMBER(n, c) static constexpr int n = c;
    VEX_TOOL_CODES(VEX_CODE_MEMBER)
#undef VEX_CODE_MEMBER

    static const std::vector<CodeName>& entries();
    static int codeOf(std::string_view name, int fallback = -1);
    static std::string_view nameOf(int code);
};

}  // namespace vex
