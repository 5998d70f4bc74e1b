/*
 * Pins the code numbers and names that the obstacle, tool and audio tables give, so that a
 * renumbered, dropped or doubled entry fails here. The tests reach the tables three ways: as named
 * constants, as the rows of entries(), and through the lookups nameOf and codeOf. Obstacle names
 * may share a code, while audio codes may not repeat.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/define/define.h"

namespace vex {

TEST(CodeTables, SizesAndFixedCodes) {
    EXPECT_EQ(ObsCollection::entries().size(), 124u);
    EXPECT_EQ(ToolType::entries().size(), 9u);
    std::set<int> obsCodes;
    for (const auto& e : ObsCollection::entries()) obsCodes.insert(e.code);
    EXPECT_EQ(obsCodes.count(71), 0u);

    struct Case { int code; int expected; };
    const Case cases[] = {
        {obsCollection.randomtype, -1}, {obsCollection.stone, 0}, {obsCollection.cat, 1},
        {obsCollection.pig, 6}, {obsCollection.special, 7}, {obsCollection.streak, 23},
        {obsCollection.changeBall, 32}, {obsCollection.empty, 121}, {obsCollection.chanzi, 120},
        {toolType.lock, 0}, {toolType.moveadd5, 5}, {toolType.energy30, 8},
        {audioType.Combo1, 4}, {audioType.Combo8, 11}, {audioType.cloudEli, 61},
    };
    for (const auto& c : cases) EXPECT_EQ(c.code, c.expected);
}

TEST(CodeTables, SharedCodesFindOneRow) {
    EXPECT_EQ(ObsCollection::csd2, ObsCollection::water2);
    EXPECT_EQ(ObsCollection::breakice, ObsCollection::rat1);
    // A table keyed by code holds one row for both names.
    EXPECT_EQ(ObsCollection::nameOf(ObsCollection::water2), "csd2");
    EXPECT_EQ(ObsCollection::nameOf(ObsCollection::rat1), "breakice");
    // The second name of a shared code still resolves, though going back from 94 gives csd2. An
    // unknown name gives -2, since -1 is the real code of randomtype.
    EXPECT_EQ(ObsCollection::codeOf("water2"), 94);
    EXPECT_EQ(ObsCollection::codeOf("nothing"), -2);
}

TEST(CodeTables, AudioNamesAreUniqueAndLeaveTheUnassignedOut) {
    std::set<int> codes;
    // insert reports false in second when the code is already in the set, so a doubled code fails
    // and names its row.
    for (const auto& e : AudioType::entries()) EXPECT_TRUE(codes.insert(e.code).second) << e.name;
    for (int unassigned : {16, 21, 26, 29, 30, 33}) EXPECT_EQ(codes.count(unassigned), 0u) << unassigned;
    // 55 keys over the codes 1 to 61: every other code is taken.
    EXPECT_EQ(codes.size(), 55u);
    EXPECT_EQ(*codes.begin(), 1);
    EXPECT_EQ(*codes.rbegin(), 61);
    EXPECT_EQ(AudioType::codeOf("finishTarget"), 37);
}

TEST(CodeTables, ComboNeverPassesCombo8) {
    // Combo1 is 4 and Combo8 is 11, so counts 0 to 7 span the eight sounds and 30 is held at 11.
    EXPECT_EQ(AudioType::comboFor(0), AudioType::Combo1);
    EXPECT_EQ(AudioType::comboFor(7), AudioType::Combo8);
    EXPECT_EQ(AudioType::comboFor(30), AudioType::Combo8);
}

TEST(CodeTables, EachDefineHoldsTheSameTables) {
    define a, b;
    EXPECT_EQ(a.obsCollection.cabbage, 8);
    EXPECT_EQ(b.obsCollection.codeOf("cabbage"), a.obsCollection.cabbage);
    EXPECT_EQ(a.toolType.forceremove, 4);
    EXPECT_TRUE(ObsCollection::isAnimal(ObsCollection::pig));
    EXPECT_FALSE(ObsCollection::isAnimal(ObsCollection::special));
    EXPECT_TRUE(ObsCollection::isHintable(ObsCollection::special));
}

}  // namespace vex
