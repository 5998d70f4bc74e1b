/*
 * Linear searches over a name and code list, where the first match wins, so list order decides
 * which name a shared code returns.
 */
#pragma once
// Lookups shared by the three code tables.
#include <string_view>
#include <vector>

#include "app/define/ObsCollection.h"

namespace vex::codetable {

inline int codeOf(const std::vector<CodeName>& table, std::string_view name, int fallback) {
    for (const auto& e : table)
        if (e.name == name) return e.code;
    return fallback;
}

inline std::string_view nameOf(const std::vector<CodeName>& table, int code) {
    for (const auto& e : table)
        if (e.code == code) return e.name;
    return {};
}

}  // namespace vex::codetable
