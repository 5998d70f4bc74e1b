/*
 * Reads single values out of parsed JSON, checking the kind of each before it is taken.
 * storedValue looks a key up and the typed readers accept its pointer, null included, so a missing
 * key and a wrong type both end as an empty optional. nullOverflowingNumbers works on raw text,
 * before any parsing. Returned pointers lead into the caller's JSON and hold only while that stays
 * alive and unchanged.
 */
#include "app/Struct/StoredValue.h"

#include <cmath>
#include <cstdlib>

namespace vex {

const nlohmann::json* storedValue(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    // Zero, an empty string and an empty array still count as present.
    if (it == object.end() || it->is_null() || (it->is_boolean() && !it->get<bool>())) return nullptr;
    return &*it;
}

std::optional<long long> storedInteger(const nlohmann::json* value, long long lo, long long hi) {
    if (!value) return std::nullopt;
    long long n = 0;
    if (value->is_number_integer()) {
        n = value->get<long long>();
    } else if (value->is_number_unsigned()) {
        unsigned long long u = value->get<unsigned long long>();
        if (u > static_cast<unsigned long long>(hi)) return std::nullopt;
        n = static_cast<long long>(u);
    } else if (value->is_number_float()) {
        double d = value->get<double>();
        // The cast below is defined only within long long, about 9.22e18 either way, so the limit
        // sits just under it. 3.0 reads as 3, 3.5 as nothing.
        if (!std::isfinite(d) || d != std::floor(d) || d < -9e18 || d > 9e18) return std::nullopt;
        n = static_cast<long long>(d);
    } else {
        return std::nullopt;
    }
    if (n < lo || n > hi) return std::nullopt;
    return n;
}

std::optional<double> storedNumber(const nlohmann::json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    double d = value->get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<bool> storedTrue(const nlohmann::json* value) {
    if (!value || !value->is_boolean()) return std::nullopt;
    return value->get<bool>();
}

std::optional<std::string> storedText(const nlohmann::json* value) {
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::string nullOverflowingNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    bool escaped = false;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            out += c;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            out += c;
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                     text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
            ++end;
        const std::string token(text.substr(i, end - i));
        const double value = std::strtod(token.c_str(), nullptr);
        // 1e400 and -1e400 overflow to infinity and become null; other numbers are copied
        // character for character, so they lose no digits here.
        out += std::isinf(value) ? std::string("null") : token;
        i = end;
    }
    return out;
}

const nlohmann::json* storedList(const nlohmann::json* value) {
    if (!value) return nullptr;
    if (value->is_array()) return value;
    // An object with members is refused, so a caller can iterate whatever comes back as a list.
    if (value->is_object() && value->empty()) return value;
    return nullptr;
}

}  // namespace vex
