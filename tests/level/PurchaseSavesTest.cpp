// Purchases, claims and wins change the player record in memory and save it
// once: a kill at any moment finds the file as it was before the action or
// as it is after it, never a payment without what it bought.
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "app/GameManager/DataManager.h"
#include "app/GameManager/GameRecordServices.h"
#include "app/GameManager/ServerManager.h"
#include "app/define/ToolType.h"
#include "app/layers/layerBuy.h"
#include "app/layers/layerDunPop.h"
#include "app/layers/layerEnergy.h"
#include "app/layers/layerShop.h"
#include "app/layers/layerSignin.h"
#include "app/level/layerEndVictory.h"
#include "app/level/LevelBoosts.h"
#include "app/level/layerStart.h"
#include "engine/core/base/DeviceClock.h"

namespace vex::test {
namespace {

using C = ConstantsManager;
using T = ToolType;

// The game's saver port with a hook that keeps the player record of every file it writes.
struct SnapshotSaver : GameRecordServices {
    // The real save runs first, then the written file is read back, so a snapshot shows what a
    // kill right after this save would leave on disk.
    void saveData() override {
        GameRecordServices::saveData();
        const std::string path = FileUtils::getInstance().getWritablePath() + DataManager::fileName;
        // Binary mode keeps the encrypted bytes free of any newline translation.
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The last argument turns parse exceptions off. An unreadable file gives a null snapshot,
        // which then fails the comparison in the test instead of stopping it.
        nlohmann::json data = nlohmann::json::parse(dataManager().decrypt(text), nullptr, false);
        snapshots.push_back(data.is_object() ? data.value("user", nlohmann::json()) : nlohmann::json());
    }
    // One entry for each save, in order, so the size is also the number of saves.
    std::vector<nlohmann::json> snapshots;
};

// Runs the game's own record code with one port exchanged, the saver, so that saves really happen
// and are observed as well.
class PurchaseSavesTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        RecordPorts ports = GameRecordServices::ports();
        ports.saver = &saver;
        installUserData(ports);
        // The clock is cut loose from the machine's and set to a fixed time, so the daily stamps
        // and the time reply built from it don't depend on when the test runs.
        DeviceClock::getInstance().setFollowsRealClock(false);
        DeviceClock::getInstance().setTime(1781092800.0);
    }
    void TearDown() override {
        // The saver is a member of this fixture, so the record must let go of it before the
        // fixture is destroyed.
        installUserData(GameRecordServices::ports());
        LevelTest::TearDown();
    }
    static void clearScreens() {
        // Walks a copy of the list, because removing a child changes the list itself. The level,
        // if there is one, stays.
        for (Node* c : std::vector<Node*>(running()->getChildren()))
            if (c != level()) c->removeFromParent();
        // The screens were removed without their own closing, so the grey layer is cleared by
        // hand.
        customManager().emptyLayerGray();
    }

    SnapshotSaver saver;
};

TEST_F(PurchaseSavesTest, EachPurchaseClaimAndWinSavesOnceAndWhole) {
    struct Case {
        const char* name;
        std::function<void()> open;  // the record and the screen before the action
        std::function<void()> act;   // the player's tap, run with the frames that follow
    } cases[] = {
        {"the sign-in claim",
         [] {
             UserData().setDailyReward(2);
             // 86400 seconds is one day: the last claim was yesterday, which leaves today's open.
             UserData().setDailyTimeStamp(serverManager().getServerTime() - 86400);
             customManager().addLayerSignIn();
         },
         [] { top<layerSignin>()->Claim(); }},
        {"a coin shop row",
         [] {
             UserData().setDiamond(500);
             customManager().addLayerShop(C::layerCoinShop);
         },
         [] { top<layerShop>()->takeRow(1); }},
        {"a diamond bundle with unlimited energy",
         [] {
             // The reply carries the device's own time, so server and device agree, and it opens
             // the offer that the bundle needs.
             nlohmann::json reply = {{"currenttime", DeviceClock::getInstance().nowSeconds()},
                                     {"buy2immortal", {{"open", true}, {"interval", 3600}}}};
             ASSERT_TRUE(serverManager().handleTimeReply(reply.dump(), DeviceClock::getInstance().nowSeconds()));
             customManager().addLayerShop(C::layerDiamondShop);
         },
         [] { top<layerShop>()->takeRow(1); }},
        {"the energy refill",
         [] {
             // Few hearts, so that the refill has something to change, and enough diamonds to pay
             // for it.
             UserData().setHeart(5);
             UserData().setDiamond(500);
             customManager().addLayerEnergy();
         },
         [] { top<layerEnergy>()->reFill(); }},
        {"a tournament chance",
         [] {
             UserData().setDiamond(500);
             customManager().addLayerDunPop();
         },
         [] { top<layerDunPop>()->buy(); }},
        {"a start boost",
         [] {
             UserData().setCurLevel(20);
             UserData().setCoin(10000);
             customManager().addLayerStart(14);
         },
         [] {
             NodeButton* slot = top<layerStart>()->slotButton(1);
             const Rect box = slot->getBoundingBox();
             const Vec2 p = slot->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
             tap(p.x, p.y);
         }},
        // Levels whose offer after the level changes nothing (by the level modulo 6).
        {"a win",
         [] {
             // Level 7 leaves 1 modulo 6 and level 15 below leaves 3.
             UserData().setCurLevel(7);
             UserData().setHeart(10);
             UserData().getLevelInfo().setAtFromFront(7, LevelEntry{false, 100, 1});
         },
         [] {
             // The result opens in the action and not in the preparation, because its reward and
             // record are paid when its entrance ends. The score is set straight after, before
             // that moment.
             customManager().addLayerEndVictory(true, 3, 7);
             top<layerEndVictory>()->setScore(5000);
         }},
        {"the win of an isle's last level",
         [] {
             UserData().setCurLevel(15);
             // The gate is not set yet, so the win has it to set, along with the stars and score.
             UserData().setLock(false);
             UserData().getLevelInfo().setAtFromFront(15, LevelEntry{false, 0, 0});
         },
         [] {
             customManager().addLayerEndVictory(true, 2, 15);
             top<layerEndVictory>()->setScore(3000);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        seconds(0.7);  // the entrance
        // Taken after the entrance, and the snapshots are cleared next, so changes and saves made
        // by opening the screen don't count.
        const nlohmann::json before = UserData().getDataToSave();
        saver.snapshots.clear();
        c.act();
        // Also long enough for a late second save to show up in the count.
        seconds(3.0);
        const nlohmann::json after = UserData().getDataToSave();
        EXPECT_NE(before, after) << "the action changed the record";
        // Two saves would mean that a kill between them could find half an action.
        EXPECT_EQ(saver.snapshots.size(), 1u);
        // Comparing whole records catches a payment without its goods as well as goods without the
        // payment; the diff names the fields.
        for (const nlohmann::json& saved : saver.snapshots)
            EXPECT_TRUE(saved == before || saved == after) << "a file with half an action:\n"
                                                           << nlohmann::json::diff(before, saved).dump();
        clearScreens();
    }
}

TEST_F(PurchaseSavesTest, BoostsBoughtDuringALevelSaveOnceWithTheirPrice) {
    struct Case {
        const char* name;
        std::function<void(BackGround*, toolSprite*)> buy;
    } cases[] = {
        {"the slot of the boost bar", [](BackGround* s, toolSprite* slot) { EXPECT_TRUE(s->boosts().buyTool(slot)); }},
        {"the boost-buy popup",
         [](BackGround*, toolSprite*) {
             auto popup = layerBuy::create(T::rearrange);
             running()->addChild(popup.get(), 200);
             popup->onBuy();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserData().setCurLevel(20);
        // The stock is emptied before the level opens, and the check on the slot below confirms
        // that the boost bar took it over.
        UserData().getTool().setAtFromFront(T::rearrange, 0);
        BackGround* s = open(config({}, 30));
        ASSERT_TRUE(settle());
        toolSprite* slot = s->toolBar->getToolByType(T::rearrange);
        ASSERT_EQ(slot->getToolNum(), 0);
        // The money and the price are fixed before the snapshots are cleared, so only the purchase
        // itself can be in them.
        UserData().setDiamond(500);
        const long long price = LevelBoosts::priceOf(T::rearrange);
        saver.snapshots.clear();
        c.buy(s, slot);
        seconds(2.0);
        // Both ways sell a pack of three, and the slot on screen must agree with the record: 0 + 3
        // = 3.
        EXPECT_EQ(slot->getToolNum(), 3);
        EXPECT_EQ(UserData().getToolNum(T::rearrange), 3);
        // Fatal, because the next lines read the first snapshot.
        ASSERT_EQ(saver.snapshots.size(), 1u);
        EXPECT_EQ(saver.snapshots[0]["diamond"], 500 - price);
        // The lowered diamonds and the new boosts stand in the same file, so no kill can separate
        // them.
        EXPECT_EQ(saver.snapshots[0]["tool"], UserData().getDataToSave()["tool"]);
    }
}

TEST_F(PurchaseSavesTest, AShortPurchaseOrASecondClaimSavesNothing) {
    // Neither 10 diamonds nor 0 coins cover the 100 or more that the calls below ask for.
    UserData().setDiamond(10);
    UserData().setCoin(0);
    saver.snapshots.clear();
    StructUserData& user = UserData();
    EXPECT_FALSE(user.buyCoins(100, 500));
    EXPECT_FALSE(user.buyFullHeart(100));
    EXPECT_FALSE(user.buyPlayChance(100));
    EXPECT_FALSE(user.buyTool(T::rearrange, 3, 100));
    EXPECT_FALSE(user.buyStartBoost(T::rearrange, 100));
    EXPECT_EQ(saver.snapshots.size(), 0u);
    EXPECT_EQ(user.getDiamond(), 10);
    // A refusal takes nothing, grants nothing and writes nothing.
    EXPECT_EQ(user.getTempToolNum(T::rearrange), 0);

    EXPECT_TRUE(user.claimDailyReward(100, 0, 0));
    EXPECT_FALSE(user.claimDailyReward(100, 0, 0)) << "today is claimed";
    // The snapshots were not cleared since the refusals, so this one save is the first claim's
    // alone.
    EXPECT_EQ(saver.snapshots.size(), 1u);
    EXPECT_EQ(user.getCoin(), 100);
}

}  // namespace
}  // namespace vex::test
