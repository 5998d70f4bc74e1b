#pragma once
// Codes of pieces, floors, obstacles, targets and effect keys. Level files
// store these numbers, so no code may ever change.
#include <string_view>
#include <vector>

namespace vex {

// name, code; a name listed first owns a shared code when looked up by code.
#define VEX_OBS_CODES(X)                                                          \
    X(randomtype, -1) X(stone, 0) X(cat, 1) X(dog, 2) X(ox, 3) X(rabbit, 4)        \
    X(duck, 5) X(pig, 6) X(special, 7) X(cabbage, 8) X(bubble, 9) X(grass, 10)     \
    X(fall, 11) X(connect, 12) X(spidernetwhite, 13) X(rat, 14) X(carrot, 15)      \
    X(box, 16) X(connect2, 17) X(mix, 18) X(fen, 19) X(spidernet, 20) X(candy, 21) \
    X(line, 22) X(streak, 23) X(fish, 24) X(water, 25) X(pool, 26) X(ice, 27)      \
    X(block, 28) X(gamecoin, 29) X(hat, 30) X(catstone, 31) X(changeBall, 32)      \
    X(none, 33) X(empty, 121)                                                     \
    X(reset, 34) X(turkeyAppear, 35) X(paopao, 36) X(grassEli, 37)                 \
    X(leftShine, 38) X(levelUnlock, 39) X(remind, 40) X(backeffect1, 41)           \
    X(backeffect2, 42) X(moveAdd, 43) X(shinestar, 44) X(jamshine, 45) X(boar, 46) \
    X(cow, 47) X(chooseTool, 48) X(pets_frenzy, 49) X(elephant, 50)                \
    X(yellowdog, 51) X(bird, 52) X(strawBerry, 53) X(cross, 54) X(xingxing, 55)    \
    X(feixing, 56) X(sixiaohuhuan, 57) X(transtool_in, 58) X(transtool_out, 59)    \
    X(lineeffect, 60) X(specialLineEffect, 61) X(paw, 62) X(csmdj, 63)             \
    X(csmcs, 64) X(specialEffect, 65) X(pumpkin, 66) X(pump, 67) X(netEli, 68)     \
    X(spidernetwhiteup, 69) X(cat1, 70) X(cat2, 72) X(cat3, 73)                    \
    X(specialChoosedEffect, 74) X(line1, 75) X(line2, 76)                          \
    X(specialChoosedOutEffect, 77) X(streak1, 78) X(streak2, 79)                   \
    X(specialRunEffect, 80) X(fish1, 81) X(fish2, 82) X(fish3, 83) X(boat, 84)     \
    X(water1, 85) X(pool1, 86) X(cabbage1, 87) X(cabbage2, 88) X(ice1, 89)         \
    X(ice2, 90) X(ice3, 91) X(ice4, 92) X(csd1, 93) X(csd2, 94) X(water2, 94)      \
    X(breakice, 95) X(rat1, 95) X(rat2, 96) X(cloud, 97) X(deer_cat, 98)           \
    X(deer_dog, 99) X(deer_rabbit, 100) X(deer_ox, 101) X(deer_duck, 102)          \
    X(deer_end, 103) X(deer_pig, 104) X(deer_dog1, 105) X(deer_dog2, 106)          \
    X(deer_rabbit1, 107) X(deer_rabbit2, 108) X(deer_ox1, 109) X(deer_ox2, 110)    \
    X(deer_duck1, 111) X(deer_duck2, 112) X(deer_pig1, 113) X(deer_pig2, 114)      \
    X(transdoor, 115) X(bonusleft, 116) X(cloudEli1, 117) X(cloudEli2, 118)        \
    X(saoguang, 119) X(chanzi, 120)

struct CodeName {
    std::string_view name;
    int code;
};

class ObsCollection {
public:
#define VEX_CODE_MEMBER(n, c) static constexpr int n = c;
    VEX_OBS_CODES(VEX_CODE_MEMBER)
#undef VEX_CODE_MEMBER

    // Every name with its code, in table order.
    static const std::vector<CodeName>& entries();
    // The code of a name, or `fallback` when the table has no such name.
    static int codeOf(std::string_view name, int fallback = -2);
    // The first name of a code, or an empty view.
    static std::string_view nameOf(int code);

    // Animal tests that rest on the order cat..pig, special.
    static constexpr bool isAnimal(int code) { return code >= cat && code <= pig; }
    static constexpr bool isHintable(int code) { return code >= cat && code <= special; }
};

}  // namespace vex
