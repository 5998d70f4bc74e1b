#pragma once
// MD5 digests (OpenSSL EVP), as lower-case hex.
#include <optional>
#include <string>
#include <string_view>

namespace vex {

std::string md5Hex(std::string_view data);
// Nothing when the file cannot be read.
std::optional<std::string> md5FileHex(const std::string& path);
// 0 to 15 for a hex digit of either case, -1 for any other character.
int hexDigitValue(char c);

}  // namespace vex
