#pragma once
// base64 and the XXTEA block cipher ("corrected block TEA", Wheeler and
// Needham 1998) used by the save file.
//
// Conventions, fixed once for writing and reading:
// - base64 is the standard alphabet (RFC 4648) with '=' padding; decoding is
//   strict: any other character, or a bad length, fails.
// - The XXTEA key is 16 bytes read as four little-endian words; a shorter key
//   is filled with zero bytes, a longer one is cut to 16 bytes.
// - Data is read as little-endian 32-bit words. Before enciphering, the bytes
//   are padded with zero bytes to a multiple of 4 (and to at least 4), then
//   one word holding the original byte length is appended; so the ciphertext
//   is always at least 8 bytes and a multiple of 4. Deciphering checks that
//   length word and fails when it does not fit the data.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vex {

std::string base64Encode(std::string_view bytes);
// Nothing when the text is not valid base64.
std::optional<std::string> base64Decode(std::string_view text);

// The raw cipher on whole words, in place; `words` must hold at least two.
void xxteaEncryptWords(std::vector<uint32_t>& words, const uint32_t key[4]);
void xxteaDecryptWords(std::vector<uint32_t>& words, const uint32_t key[4]);

// Byte forms with the padding and length word described above.
std::string xxteaEncrypt(std::string_view plain, std::string_view key);
// Nothing when the data is too short, not whole words, or its length word is wrong.
std::optional<std::string> xxteaDecrypt(std::string_view cipher, std::string_view key);

}  // namespace vex
