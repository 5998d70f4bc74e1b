#include <gtest/gtest.h>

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

}  // namespace vex
