/*
 * Pins how JsonReader limits nesting: depth() measures the bracket nesting of the raw text, and
 * parse() gives a discarded value for text that is too deep or not valid JSON. The inputs run from
 * small hand-written texts to generated ones on both sides of kMaxDepth.
 */
#include "engine/core/base/JsonReader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An object level needs a key before its value, a list level is just the bracket: nested(2, '{',
// '}') gives {"k":{"k":1}}.
std::string nested(std::size_t n, char open, char close, const std::string& inner = "1") {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += (open == '{') ? std::string("{\"k\":") : std::string(1, open);
    s += inner;
    s.append(n, close);
    return s;
}

struct DepthCase {
    const char* name;
    std::string text;
    std::size_t depth;
};

TEST(JsonReader, DepthCountsOnlyBracketsOutsideStrings) {
    // Closers without an opener must not take the count below zero, so "]]][1]" still reaches 1.
    const DepthCase cases[] = {
        {"scalar", "42", 0},
        {"flat list", "[1,2,3]", 1},
        {"object of lists", "{\"a\":[1,[2]],\"b\":[]}", 3},
        {"brackets in a string", "[\"[[[[{{{{\"]", 1},
        {"escaped quote in a string", "[\"a\\\"[[[\"]", 1},
        {"unbalanced closers", "]]][1]", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(vex::JsonReader::depth(c.text), c.depth) << c.name;
}

TEST(JsonReader, RefusesNestingPastTheLimitWithoutRecursing) {
    // Deep enough to overflow the stack of a recursive parser or dumper.
    const std::string deepList = nested(100000, '[', ']');
    EXPECT_TRUE(vex::JsonReader::parse(deepList).is_discarded());
    // The result stops one past the limit instead of reporting 100000.
    EXPECT_EQ(vex::JsonReader::depth(deepList), vex::JsonReader::kMaxDepth + 1);

    const std::string deepInRequest = "{\"requests\":[{\"date\":" + nested(100000, '[', ']') + "}]}";
    EXPECT_TRUE(vex::JsonReader::parse(deepInRequest).is_discarded());

    EXPECT_TRUE(vex::JsonReader::parse(nested(vex::JsonReader::kMaxDepth + 1, '{', '}')).is_discarded());
}

TEST(JsonReader, ReadsAtTheLimitAndRefusesInvalidText) {
    const auto atLimit = vex::JsonReader::parse(nested(vex::JsonReader::kMaxDepth, '[', ']'));
    ASSERT_FALSE(atLimit.is_discarded());
    EXPECT_TRUE(atLimit.is_array());

    EXPECT_TRUE(vex::JsonReader::parse("{\"a\":").is_discarded());
    EXPECT_TRUE(vex::JsonReader::parse("").is_discarded());
    // The second argument is the depth limit: this text is two levels deep, so it reads with 2 and
    // is refused with 1.
    EXPECT_EQ(vex::JsonReader::parse("{\"a\":[1,2]}", 2)["a"][1], 2);
    EXPECT_TRUE(vex::JsonReader::parse("{\"a\":[1,2]}", 1).is_discarded());
}

}  // namespace
