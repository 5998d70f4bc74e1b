/*
 * Pins the numeric layer tags and a few named constants, then checks that installing the constants
 * manager sets its service prefix. The tags are read from the class and the prefix from the
 * installed instance.
 */
#include "app/GameManager/ConstantsManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vex {
namespace {

TEST(ConstantsManagerTest, TagsRunFrom1001To1032WithoutDuplicates) {
    using C = ConstantsManager;
    // The order matters, because each entry is compared with 1001 plus its index.
    const int tags[] = {C::layerDiamondShop, C::layerCoinShop,   C::layerBackground,   C::layerSignin,
                        C::layerChooseBoost, C::layerCongrat,    C::layerEntering,     C::layerGrey,
                        C::layerLoading,     C::layerMainFrame,  C::layerPause,        C::layerSetting,
                        C::layerBuy,         C::layerEndBuy,     C::layerEndVictory,   C::layerEnergy,
                        C::layerStart,       C::toolGray,        C::layerLeaderBoard,  C::layerSendLives,
                        C::layerAskLives,    C::layerMailBox,    C::layerAddfriend,    C::layerEditProfile,
                        C::layerBoostUnlocked, C::layerUnlock,   C::layerAskUnlock,    C::layerTip,
                        C::layerDungeons,    C::layerAdd,        C::layerNewbiePack,   C::layerInvisible};
    // Matching consecutive numbers rules out gaps and duplicates in one pass. The bound repeats
    // the array's length by hand, so a new tag needs both changed.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(tags[i], 1001 + i);
}

TEST(ConstantsManagerTest, InstanceReadsTheSameValuesAndKeepsThePrefix) {
    installConstantsManager("http://127.0.0.1:8080/service/");
    EXPECT_EQ(constantsManager().serverPre, "http://127.0.0.1:8080/service/");
    EXPECT_EQ(constantsManager().layerMainFrame, 1010);
    EXPECT_EQ(std::string(constantsManager().EVENT_TOOL_USE), "use_tool");
    EXPECT_EQ(ConstantsManager::giftType::ENERGY, 8);
    // A second install replaces the prefix, which also keeps the local one from reaching later
    // tests.
    installConstantsManager("");
    EXPECT_EQ(constantsManager().serverPre, "");
}

}  // namespace
}  // namespace vex
