#pragma once
// Reads a raw form body (application/x-www-form-urlencoded): pairs joined by
// "&", key and value split at the first "=", "+" read as a blank and "%XX"
// as that byte. A "%" without two hex digits after it stays as it is.
#include <map>
#include <string>
#include <string_view>

namespace vex {

class FormBody {
public:
    static std::string decode(std::string_view text);
    // Decoded pairs; an empty item is skipped, a key without "=" has an empty
    // value, and the first of two equal keys wins.
    static std::map<std::string, std::string> parse(std::string_view body);
};

}  // namespace vex
