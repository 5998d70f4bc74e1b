/*
 * Pins down the text and byte formats of the Base64, XXTEA and UUID helpers with fixed vectors,
 * round trips and malformed input. Decoders return an optional, so the tests check that it holds a
 * value before reading it. A change that breaks a fixed vector also means that data written
 * earlier can no longer be read the same way.
 */
#include <gtest/gtest.h>

#include "platform/Cipher.h"
#include "platform/Uuid.h"

#include "support/Regex.h"

namespace vex {

TEST(Cipher, Base64KnownVectors) {
    struct Case { const char* plain; const char* coded; };
    // The lengths run through all three padding cases: one leftover byte gives two signs, two give
    // one, and three give none.
    const Case cases[] = {
        {"", ""},       {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base64Encode(c.plain), c.coded) << c.plain;
        ASSERT_TRUE(base64Decode(c.coded).has_value()) << c.coded;
        EXPECT_EQ(*base64Decode(c.coded), c.plain);
    }
    // The explicit length is needed because the text begins with a zero byte; without it the
    // string would be empty.
    const std::string binary("\x00\xff\x10\x80", 4);
    EXPECT_EQ(*base64Decode(base64Encode(binary)), binary);
}

TEST(Cipher, Base64RejectsBadText) {
    // In order: two lengths that are not a multiple of four, a character outside the alphabet, too
    // much padding, and padding in the middle and at the front.
    for (const char* bad : {"Zg=", "Zm9", "Zm9v!A==", "Z===", "Zm=v", "=Zm9"}) {
        EXPECT_FALSE(base64Decode(bad).has_value()) << bad;
    }
}

// The published vector of the corrected block TEA: zero key, two zero words.
TEST(Cipher, XxteaReferenceVector) {
    const uint32_t key[4] = {0, 0, 0, 0};
    std::vector<uint32_t> v = {0, 0};
    // Works in place, so the same vector is then handed to the decryption.
    xxteaEncryptWords(v, key);
    EXPECT_EQ(v[0], 0x053704abu);
    EXPECT_EQ(v[1], 0x575d8c80u);
    xxteaDecryptWords(v, key);
    EXPECT_EQ(v[0], 0u);
    EXPECT_EQ(v[1], 0u);
}

// Our byte form (zero padding, length word, short key filled with zeros).
TEST(Cipher, XxteaByteFormVectors) {
    struct Case { std::string plain; std::string key; size_t cipherSize; };
    // The size is the plain length rounded up to four, plus four for the length word, and at least
    // 8 because the cipher needs two words. So "abcde" takes 8 + 4 = 12, while the empty text is
    // raised from 4 to 8.
    const Case cases[] = {
        {"", "abcdefghijkl", 8},
        {"a", "abcdefghijkl", 8},
        {"abcd", "abcdefghijkl", 8},
        {"abcde", "abcdefghijkl", 12},
        {std::string(1000, 'x'), "k", 1004},
    };
    for (const Case& c : cases) {
        std::string cipher = xxteaEncrypt(c.plain, c.key);
        EXPECT_EQ(cipher.size(), c.cipherSize) << c.plain.size();
        auto back = xxteaDecrypt(cipher, c.key);
        ASSERT_TRUE(back.has_value()) << c.plain.size();
        EXPECT_EQ(*back, c.plain);
    }
    // A short key is the same as that key filled with zero bytes; 16 bytes is the most used.
    EXPECT_EQ(xxteaEncrypt("hello", "ab"), xxteaEncrypt("hello", std::string("ab\0\0", 4)));
    EXPECT_EQ(xxteaEncrypt("hello", "0123456789abcdefXYZ"), xxteaEncrypt("hello", "0123456789abcdef"));
    // Fixed bytes, so the format cannot drift.
    EXPECT_EQ(base64Encode(xxteaEncrypt("vexaro", "abcdefghijkl")), "NtcJU/8fIsnGOT11");
}

TEST(Cipher, XxteaRejectsBadCipher) {
    const std::string key = "abcdefghijkl";
    std::string cipher = xxteaEncrypt("some save text", key);
    // The 14 characters give 20 bytes. Cutting four leaves 16, still a possible size, so the
    // content has to give it away; cutting one leaves 19, which is no whole number of words.
    EXPECT_FALSE(xxteaDecrypt(cipher.substr(0, cipher.size() - 4), key).has_value());
    EXPECT_FALSE(xxteaDecrypt(cipher.substr(0, cipher.size() - 1), key).has_value());
    EXPECT_FALSE(xxteaDecrypt("1234", key).has_value());
    EXPECT_FALSE(xxteaDecrypt(cipher, "another key").has_value());
}

// Character 14 is the version digit, 4 for random and 1 for time based. In the folding case the
// seventh byte 03 meets the first byte 01 and gives 02, as exclusive or does.
TEST(Uuid, Forms) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::string a = uuidRandom();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(a, uuidRandom());

    std::string t = uuidFromHardwareAddress("61:62:63:0a:1b:2c", 1700000000000, 0x1234);
    EXPECT_TRUE(std::regex_match(t, form)) << t;
    EXPECT_EQ(t[14], '1');
    EXPECT_EQ(t.substr(24), "6162630a1b2c");
    // The two top bits of the clock sequence are replaced by the variant bits 10, which turns
    // 0x1234 into 0x9234.
    EXPECT_EQ(t.substr(19, 4), "9234");
    // More than six bytes fold onto the six places.
    EXPECT_EQ(uuidFromHardwareAddress("01:00:00:00:00:00:03", 0, 0).substr(24), "020000000000");
    EXPECT_EQ(uuidFromHardwareAddress("61:62:63:0a:1b:2c", 5, 1),
              uuidFromHardwareAddress("61:62:63:0a:1b:2c", 5, 1));
}

}  // namespace vex
