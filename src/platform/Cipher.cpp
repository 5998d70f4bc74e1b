/*
 * Converts bytes to and from base64 text, and enciphers and deciphers them with XXTEA. The byte
 * forms wrap the word forms: the key becomes four words, the data becomes little-endian words with
 * its byte length as the last one, the word cipher runs in place, and the words go out as bytes
 * again. Deciphering reverses this and uses the length word to cut off the padding. No state is
 * kept between calls.
 */
#include "platform/Cipher.h"

namespace vex {
namespace {

const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet: 'A' gives 0, 'a' 26, '0' 52. '=' gives -1, so the decoder has to deal
// with padding before it calls this.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

const uint32_t kDelta = 0x9e3779b9u;

// Enciphering adds this value to a word and deciphering subtracts it, so both must pass the same
// sum, neighbours, p and e for that word. Both p & 3 and e are below 4, which keeps the key index
// within 0 to 3.
uint32_t mx(uint32_t sum, uint32_t y, uint32_t z, uint32_t p, uint32_t e, const uint32_t k[4]) {
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (k[(p & 3) ^ e] ^ z));
}

void keyWords(std::string_view key, uint32_t out[4]) {
    unsigned char bytes[16] = {};
    for (size_t i = 0; i < key.size() && i < 16; ++i) bytes[i] = static_cast<unsigned char>(key[i]);
    for (int i = 0; i < 4; ++i) {
        out[i] = uint32_t(bytes[i * 4]) | (uint32_t(bytes[i * 4 + 1]) << 8) |
                 (uint32_t(bytes[i * 4 + 2]) << 16) | (uint32_t(bytes[i * 4 + 3]) << 24);
    }
}

// The word count is rounded up and the unused high bytes stay zero: "abcde" becomes 0x64636261 and
// 0x00000065.
std::vector<uint32_t> toWords(std::string_view bytes) {
    std::vector<uint32_t> words((bytes.size() + 3) / 4, 0);
    for (size_t i = 0; i < bytes.size(); ++i) {
        words[i / 4] |= uint32_t(static_cast<unsigned char>(bytes[i])) << ((i % 4) * 8);
    }
    return words;
}

// `count` may be at most four times the number of words; a smaller count drops the padding bytes.
std::string toBytes(const std::vector<uint32_t>& words, size_t count) {
    std::string out(count, '\0');
    for (size_t i = 0; i < count; ++i) out[i] = static_cast<char>((words[i / 4] >> ((i % 4) * 8)) & 0xff);
    return out;
}

}  // namespace

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        uint32_t v = (uint32_t(static_cast<unsigned char>(bytes[i])) << 16) |
                     (uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8) |
                     uint32_t(static_cast<unsigned char>(bytes[i + 2]));
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    size_t rest = bytes.size() - i;
    // One byte left over fills two characters: "A" is 0x41, which gives "QQ==". Two bytes fill
    // three: "AB" gives "QUI=".
    if (rest == 1) {
        uint32_t v = uint32_t(static_cast<unsigned char>(bytes[i])) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t v = (uint32_t(static_cast<unsigned char>(bytes[i])) << 16) |
                     (uint32_t(static_cast<unsigned char>(bytes[i + 1])) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        bool last = i + 4 == text.size();
        int pad = 0;
        // Padding counts just in the last group; an '=' anywhere else reaches base64Value and
        // fails the decoding. "QUI=" has pad 1 and yields two bytes, "QQ==" has pad 2 and yields
        // one.
        if (last && text[i + 3] == '=') pad = (text[i + 2] == '=') ? 2 : 1;
        uint32_t v = 0;
        for (int j = 0; j < 4; ++j) {
            int d = 0;
            if (j >= 4 - pad) {
                d = 0;
            } else {
                d = base64Value(text[i + j]);
                if (d < 0) return std::nullopt;
            }
            v = (v << 6) | uint32_t(d);
        }
        out += static_cast<char>((v >> 16) & 0xff);
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xff);
        if (pad < 1) out += static_cast<char>(v & 0xff);
    }
    return out;
}

void xxteaEncryptWords(std::vector<uint32_t>& v, const uint32_t key[4]) {
    const uint32_t n = static_cast<uint32_t>(v.size());
    if (n < 2) return;
    // Short data gets more rounds: 2 words take 32, 10 words take 11, and 53 or more take 6.
    uint32_t rounds = 6 + 52 / n;
    uint32_t sum = 0;
    uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        uint32_t e = (sum >> 2) & 3;
        uint32_t p = 0;
        for (; p < n - 1; ++p) {
            uint32_t y = v[p + 1];
            // z carries the word just written into the next step, so the words must be handled in
            // rising order.
            z = v[p] += mx(sum, y, z, p, e, key);
        }
        uint32_t y = v[0];
        z = v[n - 1] += mx(sum, y, z, p, e, key);
    }
}

void xxteaDecryptWords(std::vector<uint32_t>& v, const uint32_t key[4]) {
    const uint32_t n = static_cast<uint32_t>(v.size());
    if (n < 2) return;
    uint32_t rounds = 6 + 52 / n;
    // The value the sum reached after the last enciphering round, wrapped to 32 bits in the same
    // way. The rounds are then undone from last to first, and the words in each from the highest
    // index down.
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    while (rounds-- > 0) {
        uint32_t e = (sum >> 2) & 3;
        uint32_t p = n - 1;
        for (; p > 0; --p) {
            uint32_t z = v[p - 1];
            y = v[p] -= mx(sum, y, z, p, e, key);
        }
        uint32_t z = v[n - 1];
        y = v[0] -= mx(sum, y, z, p, e, key);
        sum -= kDelta;
    }
}

std::string xxteaEncrypt(std::string_view plain, std::string_view key) {
    uint32_t k[4];
    keyWords(key, k);
    std::vector<uint32_t> words = toWords(plain);
    // With the length word added, this gives the cipher the two words it needs even for empty
    // data.
    if (words.empty()) words.push_back(0);
    words.push_back(static_cast<uint32_t>(plain.size()));
    xxteaEncryptWords(words, k);
    return toBytes(words, words.size() * 4);
}

std::optional<std::string> xxteaDecrypt(std::string_view cipher, std::string_view key) {
    if (cipher.size() < 8 || cipher.size() % 4 != 0) return std::nullopt;
    uint32_t k[4];
    keyWords(key, k);
    std::vector<uint32_t> words = toWords(cipher);
    xxteaDecryptWords(words, k);
    const size_t dataBytes = (words.size() - 1) * 4;
    const size_t length = words.back();
    // The padding is at most three bytes, or four for empty data.
    if (length > dataBytes) return std::nullopt;
    // For 12 bytes of ciphertext dataBytes is 8, so a length from 5 to 8 passes. A wrong key
    // normally ends here, as the length word then deciphers to some unrelated number.
    if (dataBytes - length > 3 && !(length == 0 && dataBytes == 4)) return std::nullopt;
    return toBytes(words, length);
}

}  // namespace vex
