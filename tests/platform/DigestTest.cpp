/*
 * Checks the MD5 helpers against known digests, the file variant against the in-memory one, and
 * the conversion of single hex digits.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/Digest.h"

namespace vex {

TEST(Digest, Md5KnownVectors) {
    struct Case { const char* in; const char* hex; };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
    };
    for (const Case& c : cases) EXPECT_EQ(md5Hex(c.in), c.hex) << c.in;
}

TEST(Digest, Md5OfMissingFileIsNothing) {
    EXPECT_FALSE(md5FileHex("/nonexistent/file").has_value());
}

TEST(Digest, Md5OfFileMatchesMd5OfItsBytes) {
    // Larger than any read buffer, with every byte value, as downloads are checked.
    std::string data;
    // 1048583 bytes, seven past 1 MiB, so reading in power-of-two blocks ends on a partial one. As
    // 31 is odd, i * 31 % 256 passes through all 256 values.
    for (int i = 0; i < (1 << 20) + 7; ++i) data.push_back(static_cast<char>(i * 31 % 256));
    const std::string path =
        (std::filesystem::temp_directory_path() / ("vex_md5_" + std::to_string(::getpid()))).string();
    // The temporary stream is flushed and closed at the end of this statement, before the file is
    // hashed.
    std::ofstream(path, std::ios::binary) << data;
    EXPECT_EQ(md5FileHex(path), md5Hex(data));
    std::remove(path.c_str());
}

}  // namespace vex

namespace vex {

TEST(Digest, HexDigitValues) {
    struct Case { char c; int value; };
    const Case cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
                          {'g', -1}, {'G', -1}, {'%', -1}, {' ', -1}, {'\0', -1}};
    // Printed as a number so that the NUL case stays readable.
    for (const Case& c : cases) EXPECT_EQ(hexDigitValue(c.c), c.value) << int(c.c);
}

}  // namespace vex
