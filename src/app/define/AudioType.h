/*
 * Defines the sound codes through one macro list, so a name and its number are written in a single
 * place. The class expands that list into integer constants, and comboFor does arithmetic on them
 * to pick a cascade sound. The numbering has gaps, such as 16 and 21, so a code is not a position
 * in the list.
 */
#pragma once
// Sound keys. Combo1..Combo8 are consecutive: a cascade plays Combo1 plus the
// matches so far, never beyond Combo8.
#include <string_view>
#include <vector>

#include "app/define/ObsCollection.h"

namespace vex {

#define VEX_AUDIO_CODES(X)                                                         \
    X(MainBack, 1) X(GameBack, 2) X(CLICK, 3) X(Combo1, 4) X(Combo2, 5)            \
    X(Combo3, 6) X(Combo4, 7) X(Combo5, 8) X(Combo6, 9) X(Combo7, 10)              \
    X(Combo8, 11) X(bump, 12) X(fourMatch, 13) X(fiveMatch, 14) X(crossMatch, 15)  \
    X(bonus, 17) X(boom_4xiao, 18) X(cirrus, 19) X(countdown, 20) X(move, 22)      \
    X(reset, 23) X(star, 24) X(claim, 25) X(great, 27) X(fantastic, 28)            \
    X(nice, 31) X(wonderful, 32) X(fail, 34) X(bonustime, 35) X(boom_niao, 36)     \
    X(finishTarget, 37) X(boom_cross, 38) X(carrot, 39) X(chanzi, 40) X(ice, 41)   \
    X(mud, 42) X(win_star, 43) X(fourcross, 44) X(flower, 45) X(doublebirds, 46)   \
    X(doublecross, 47) X(birdline, 48) X(waterDrop, 49) X(waterPower, 50)          \
    X(waterConnect, 51) X(fishscore, 52) X(dungeon, 53) X(unlock, 54)              \
    X(falldown, 55) X(deerjump, 56) X(bell, 57) X(chrismasDeer, 58)                \
    X(catstoneEli, 59) X(catstonePump, 60) X(cloudEli, 61)

class AudioType {
public:
#define VEX_CODE_MEMBER(n, c) static constexpr int n = c;
    VEX_AUDIO_CODES(VEX_CODE_MEMBER)
#undef VEX_CODE_MEMBER

    static const std::vector<CodeName>& entries();
    static int codeOf(std::string_view name, int fallback = -1);
    static std::string_view nameOf(int code);

    // The combo sound after `matches` matches of a turn, capped at Combo8.
    static constexpr int comboFor(int matches) {
        // A negative count is treated as 0 and gives Combo1. With 3 matches the code is 4 + 3 = 7,
        // Combo4; with 9 it would be 13, which the next line cuts to 11, Combo8.
        int code = Combo1 + (matches < 0 ? 0 : matches);
        return code > Combo8 ? Combo8 : code;
    }
};

}  // namespace vex
