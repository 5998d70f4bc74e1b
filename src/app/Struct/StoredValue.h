#pragma once
// Readers for stored and received JSON. A key counts as present when it
// exists with a value other than false or null; a value of the wrong type
// counts as absent; numbers outside their range count as absent too.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vex {

// The value under key when present, else null.
const nlohmann::json* storedValue(const nlohmann::json& object, const char* key);
// A whole number; a float with no fraction counts, other kinds do not.
std::optional<long long> storedInteger(const nlohmann::json* value, long long lo, long long hi);
std::optional<double> storedNumber(const nlohmann::json* value);
// Only true reads (false is absent by the presence rule).
std::optional<bool> storedTrue(const nlohmann::json* value);
std::optional<std::string> storedText(const nlohmann::json* value);
// The JSON text with every number that no double can hold (1e400) written
// as null, so that such a value reads as absent instead of making the whole
// text unreadable. Strings are left as they are.
std::string nullOverflowingNumbers(std::string_view text);

// A list stored as an array, or as an empty object (an empty list); nothing otherwise.
const nlohmann::json* storedList(const nlohmann::json* value);

}  // namespace vex
