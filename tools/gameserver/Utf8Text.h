#pragma once
// Checks and repairs UTF-8 texts that come from clients, so that every text
// the server stores and answers is valid UTF-8.
#include <string>
#include <string_view>

namespace vex {

class Utf8Text {
public:
    // True when text is well-formed UTF-8 (no overlong forms, surrogates or
    // code points above U+10FFFF).
    static bool valid(std::string_view text);
    // text with every byte that starts no well-formed sequence replaced by U+FFFD.
    static std::string repaired(std::string_view text);

private:
    // Length of the well-formed sequence at text[at], or 0.
    static std::size_t sequenceAt(std::string_view text, std::size_t at);
};

}  // namespace vex
