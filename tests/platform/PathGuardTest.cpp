/*
 * Checks two path rules through tables of accepted and refused strings: a strict one for relative
 * names and a looser one for target paths.
 */
#include <gtest/gtest.h>

#include "platform/PathGuard.h"

namespace vex {

TEST(PathGuard, RelativeNames) {
    struct Case { std::string name; bool safe; };
    // Dots are refused as a whole component, so "..a/b.." passes while "res/.." does not. The
    // explicit length of 3 keeps the embedded NUL, which a plain literal would cut off.
    const Case cases[] = {
        {"a.png", true},
        {"res/images/a.png", true},
        {"res/", true},
        {"..a/b..", true},
        {"", false},
        {"/etc/passwd", false},
        {"../x", false},
        {"res/../../x", false},
        {"res/..", false},
        {"./x", false},
        {"a//b", false},
        {"a\\..\\b", false},
        {"C:/x", false},
        {std::string("a\0b", 3), false},
        {"a\nb", false},
        {std::string(1025, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(PathGuard::isSafeRelativeName(c.name), c.safe) << c.name;
}

TEST(PathGuard, TargetPaths) {
    struct Case { std::string path; bool safe; };
    // Unlike relative names, targets may be absolute and may contain "." components; "..", doubled
    // slashes, backslashes and control characters such as a newline stay refused.
    const Case cases[] = {
        {"/home/u/.vex/.tmp/res_36.zip", true},
        {"/home/u/.vex/.tmp_unzip/", true},
        {"rel/file", true},
        {"./writable/.tmp/a.zip", true},
        {"/home/u/./x", true},
        {"/", false},
        {"", false},
        {"/home/u/.tmp/../../etc/x", false},
        {"/home/u/.tmp/..", false},
        {"/home/u/.tmp//etc/passwd", false},
        {"/home/u/a\\b", false},
        {"/home/u/a\nb", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PathGuard::isSafeTargetPath(c.path), c.safe) << c.path;
}

}  // namespace vex
