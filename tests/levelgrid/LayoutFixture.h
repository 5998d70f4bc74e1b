#pragma once
// A small layout that uses every cell character and every kind of line.
#include <string>

namespace vex::test {

inline const std::string EVERY_KIND_LAYOUT =
    "size 5 x 4\n"
    "mode 2\n"
    "moves 20\n"
    "targets bubble 2, carrot 1\n"
    "stars 100 200 300\n"
    "spawn dog 50, cat 50\n"
    "\n"
    "board\n"
    " 3 vC1... v..... .##... v....v .o1...\n"
    " 2 .D2.n. .b3.s. .__.S. ...1.v .$1...\n"
    " 1 ...w.. .f1W.. .i2... ...2.v .g1...\n"
    " 0 E..p.. .z1... .S4... B....* .r3...\n"
    "\n"
    "link (1,3) -> (1,1)\n"
    "link (4,3) -> (0,1)\n"
    "jump (3,0) -> (3,3)\n"
    "fence (1,2) bottom\n"
    "fence (1,2) left\n"
    "fence (4,0) top\n"
    "file fall: lines 2 2\n"
    "file obstruct: bottom rows 2\n";

// The layout with the first `from` replaced by `to`.
inline std::string layoutWith(const std::string& from, const std::string& to) {
    std::string text = EVERY_KIND_LAYOUT;
    auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace vex::test
