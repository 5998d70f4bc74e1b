#pragma once
// application/x-www-form-urlencoded: letters, digits and "*-._" stay, a blank
// becomes "+", every other byte "%XX".
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vex {

class FormCodec {
public:
    static std::string encode(std::string_view text);
    // "+" is a blank; a "%" not followed by two hex digits stays as it is.
    static std::string decode(std::string_view text);
    // Splits "a=1&b=2" into decoded pairs, in order; empty items are skipped.
    static std::vector<std::pair<std::string, std::string>> parse(std::string_view body);
};

}  // namespace vex
