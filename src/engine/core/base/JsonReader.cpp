/*
 * Measures nesting with a flat scan, without recursion, before the recursive work on a parsed
 * value can begin. Text within the limit goes to the parser with exceptions turned off, so bad
 * syntax also yields a discarded value.
 */
#include "engine/core/base/JsonReader.h"

namespace vex {

std::size_t JsonReader::depth(std::string_view text, std::size_t limit) {
    std::size_t level = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++level > deepest) {
                deepest = level;
                if (deepest > limit) return limit + 1;
            }
            break;
        case ']':
        case '}':
            // Surplus closers must not wrap the unsigned level; rejecting them is left to the
            // parser.
            if (level > 0) --level;
            break;
        default:
            break;
        }
    }
    return deepest;
}

nlohmann::json JsonReader::parse(std::string_view text, std::size_t maxDepth) {
    if (depth(text, maxDepth) > maxDepth) return nlohmann::json(nlohmann::json::value_t::discarded);
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace vex
