/*
 * Expands the macro list into a lookup table on first use and passes searches to the shared
 * helpers.
 */
#include "app/define/ObsCollection.h"

#include "app/define/CodeTable.h"

namespace vex {

const std::vector<CodeName>& ObsCollection::entries() {
// The name is stringized into a literal, so the view stored in CodeName never dangles.
#define VEX_CODE_ENTRY(n, c) CodeName{#n, c},
    static const std::vector<CodeName> table{VEX_OBS_CODES(VEX_CODE_ENTRY)};
#undef VEX_CODE_ENTRY
    return table;
}

int ObsCollection::codeOf(std::string_view name, int fallback) {
    return codetable::codeOf(entries(), name, fallback);
}

std::string_view ObsCollection::nameOf(int code) { return codetable::nameOf(entries(), code); }

}  // namespace vex
