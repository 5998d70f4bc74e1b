/*
 * Checks form encoding in both directions, how the decoder treats malformed escapes, and how a
 * body is split into pairs.
 */
#include <gtest/gtest.h>

#include "platform/FormCodec.h"

namespace vex {

TEST(FormCodec, EncodesEverythingThatWouldSplitOrChangeAValue) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"", ""},
        {"abcXYZ019", "abcXYZ019"},
        {"*-._", "*-._"},
        {"a b", "a+b"},
        {"a&b=c", "a%26b%3Dc"},
        {"1+1%", "1%2B1%25"},
        {"{\"k\":[1]}", "%7B%22k%22%3A%5B1%5D%7D"},
        {"\xe4\xbd\xa0", "%E4%BD%A0"},
        {"line\nnext", "line%0Anext"},
    };
    // Running each row both ways shows that decoding restores exactly what was encoded, multi-byte
    // UTF-8 included.
    for (const Case& c : cases) {
        EXPECT_EQ(FormCodec::encode(c.in), c.out) << c.in;
        EXPECT_EQ(FormCodec::decode(c.out), c.in) << c.out;
    }
}

TEST(FormCodec, DecodeLeavesBrokenEscapesAlone) {
    EXPECT_EQ(FormCodec::decode("100%"), "100%");
    // "zz" is not hex and "%4" is cut short, so both stay as literal text.
    EXPECT_EQ(FormCodec::decode("%zz%4"), "%zz%4");
    EXPECT_EQ(FormCodec::decode("%41%62"), "Ab");
}

TEST(FormCodec, ParseSplitsPairsInOrder) {
    // The empty piece between && is dropped, leaving four pairs. Splitting comes before decoding:
    // %26 becomes an & inside b's value and starts no new pair.
    const auto pairs = FormCodec::parse("a=1&&b=x%26y&flag&c=");
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0], (std::pair<std::string, std::string>{"a", "1"}));
    EXPECT_EQ(pairs[1], (std::pair<std::string, std::string>{"b", "x&y"}));
    EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"flag", ""}));
    EXPECT_EQ(pairs[3], (std::pair<std::string, std::string>{"c", ""}));
}

}  // namespace vex
