#pragma once
// MD5 digests (OpenSSL EVP), as lower-case hex.
#include <optional>
#include <string>
#include <string_view>

namespace vex {

std::string md5Hex(std::string_view data);
// Nothing when the file cannot be read.
std::optional<std::string> md5FileHex(const std::string& path);

}  // namespace vex
