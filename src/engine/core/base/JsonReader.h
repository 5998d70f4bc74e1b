#pragma once
// Reads JSON that comes from outside the program (files, replies, archives).
// Nesting deeper than the limit counts as unreadable, so hostile input can
// neither overflow the stack while parsing nor later while it is dumped.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace vex {

class JsonReader {
public:
    static constexpr std::size_t kMaxDepth = 64;

    // The parsed value, or a discarded value when the text is not JSON or
    // nests deeper than maxDepth lists and objects.
    static nlohmann::json parse(std::string_view text, std::size_t maxDepth = kMaxDepth);

    // Deepest nesting of lists and objects in text, scanning outside strings.
    // Stops counting once it passes limit (returns limit + 1 then).
    static std::size_t depth(std::string_view text, std::size_t limit = kMaxDepth);
};

}  // namespace vex
