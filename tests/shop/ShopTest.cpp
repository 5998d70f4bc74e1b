// The shop: coin rows paid in diamonds, diamond rows granted with the
// unlimited-energy bonus while the server's offer is open.
#include "app/layers/layerShop.h"
#include "app/MyTool/NodeButton.h"
#include "app/sprites/topfactorSprite.h"
#include "libs/resource/ResourceName.h"
#include "shop/ShopFixture.h"

namespace vex::test {
namespace {

using C = ConstantsManager;

// Each test works on the popups it opens over the main frame that SetUp put on the running scene.
class ShopTest : public ShopTestBase {
protected:
    // The kind is both what addLayerShop opens and the tag the popup is found by. The result is
    // null when no layerShop carries that tag, so callers assert on it before they tap.
    layerShop* openShop(int kind) {
        customManager().addLayerShop(kind);
        seconds(0.6);  // the entrance bounce
        return top<layerShop>(kind);
    }
};

TEST_F(ShopTest, RowsOfEachKind) {
    const auto coins = layerShop::rowsOf(C::layerCoinShop);
    const auto diamonds = layerShop::rowsOf(C::layerDiamondShop);
    ASSERT_EQ(coins.size(), 5u);
    ASSERT_EQ(diamonds.size(), 5u);
    // Index 0 is row 1 of the tests below, so row 5 is the last entry: 30 diamonds for 1000 coins.
    const int cost[] = {500, 300, 200, 100, 30}, coinNum[] = {40000, 20000, 12000, 5000, 1000},
              diamondNum[] = {500, 300, 150, 80, 30};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(coins[i].cost, cost[i]);
        EXPECT_EQ(coins[i].num, coinNum[i]);
        EXPECT_EQ(coins[i].plus, 0);
        EXPECT_EQ(diamonds[i].num, diamondNum[i]);
    }
    EXPECT_EQ(coins[0].picName, ResourceName::SHOPCOIN5);
    EXPECT_EQ(diamonds[4].picName, ResourceName::SHOPDIAMOND1);
    // A kind that is no shop gives an empty list, not an error.
    EXPECT_TRUE(layerShop::rowsOf(C::layerEnergy).empty());
}

// Pays for a row when the diamonds reach its price and otherwise expects the diamond shop on top.
// Row 4 costs 100, so 250 diamonds leave 150 and bring 5000 coins; row 1 costs 500, so 499 change
// nothing.
TEST_F(ShopTest, CoinRowsByDiamondsHeld) {
    const struct {
        int row;
        long long diamonds;
        bool paid;
        long long diamondsAfter;
        long long coinsAdded;
    } cases[] = {
        {5, 30, true, 0, 1000},     // exactly the price
        {4, 250, true, 150, 5000},  //
        {1, 499, false, 499, 0},    // one short
        {5, 0, false, 0, 0},
    };
    // The cases share one scene, so each has to end with its popups closed and the curtain gone
    // before the next one opens a shop.
    for (const auto& c : cases) {
        UserData().setDiamond(c.diamonds);
        // Starting from 100 shows that a purchase adds to the balance: row 5 has to end at 1100,
        // not 1000.
        UserData().setCoin(100);
        // Puts this case's balance on disk. An unpaid row is checked against the file too, and
        // without this save it would find the coins of the case before.
        dataManager().saveData();
        layerShop* shop = openShop(C::layerCoinShop);
        ASSERT_NE(shop, nullptr);
        tapNode(shop->rowButton(c.row));
        EXPECT_EQ(UserData().getDiamond(), c.diamondsAfter) << "row " << c.row;
        EXPECT_EQ(UserData().getCoin(), 100 + c.coinsAdded) << "row " << c.row;
        // The default of -1 makes a missing key fail, as no case expects that balance.
        EXPECT_EQ(saved().value("coin", -1LL), 100 + c.coinsAdded) << "saved";
        layerShop* above = top<layerShop>(C::layerDiamondShop);
        EXPECT_EQ(above != nullptr, !c.paid) << "the diamond shop opens above when short";
        seconds(1.0);
        // After a paid row the shop has closed, so from here on its pointer is used just in the
        // unpaid branch.
        EXPECT_EQ(top<layerShop>(C::layerCoinShop) != nullptr, !c.paid) << "a paid row closes the shop";
        if (!c.paid) {
            ASSERT_NE(above, nullptr);
            EXPECT_GT(above->getLocalZOrder(), shop->getLocalZOrder());
            // One stored z-order plus the curtain itself gives 2, one level for each open shop.
            EXPECT_EQ(curtainDepth(), 2);
            tapNode(above->closeButton());
            seconds(1.0);
            EXPECT_EQ(top<layerShop>(C::layerDiamondShop), nullptr);
            EXPECT_EQ(top<layerShop>(C::layerCoinShop), shop) << "the coin shop stays open";
            EXPECT_EQ(curtainDepth(), 1);
            backKey();
            seconds(1.0);
        }
        EXPECT_EQ(customManager().getLayerGray(), nullptr) << "each popup lowers the curtain once";
    }
}

// The order of the cases matters: the first needs a server manager that has had no reply yet, and
// a reply stays in force for what follows.
TEST_F(ShopTest, DiamondRowsWithAndWithoutTheOffer) {
    const struct {
        int row;
        bool reply, offer;
        long long periodLeft;  // -1: no period running
        long long diamondsAdded;
        bool unlimitAfter;
        long long durationAfter;
    } cases[] = {
        {2, false, false, -1, 300, false, 7200},        // before the server's reply
        {3, true, true, 1000, 150, true, 7200 + 7200},  // a running period gains 7200 s
        {1, true, true, -1, 500, true, 7200},           // a new period
        {5, true, false, -1, 30, false, 7200},          // the offer closed
    };
    for (const auto& c : cases) {
        if (c.reply) serverReply(c.offer);
        StructUserData& user = UserData();
        user.setUnlimit(false);
        // Every case starts from the base length of 7200 s, so the 14400 expected in the second
        // case is one purchase on top of it.
        user.setUnlimitDuration(7200);
        if (c.periodLeft >= 0) {
            user.setUnlimit(true);
            // The stamp is the start of the period. With 1000 s left of 7200 it lies 6200 s in the
            // past.
            user.setTimeStamp(DeviceClock::getInstance().nowSeconds() - (7200 - c.periodLeft));
        }
        user.setDiamond(10);
        dataManager().saveData();
        // Listeners of earlier cases stay registered but have counters of their own, so this one
        // starts at 0. It is added before the shop opens and therefore also covers the opening.
        int* icons = countEvents(C::EVENT_REFRESH_MAINFRAMEICON);
        layerShop* shop = openShop(C::layerDiamondShop);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->hasBanner(), c.offer);
        // The banner makes the panel 100 units taller.
        EXPECT_FLOAT_EQ(shop->panelHeight(), c.offer ? 784.f : 684.f);
        tapNode(shop->rowButton(c.row));
        // This tap comes one frame after the first. Granted twice, row 2 would leave 610 diamonds
        // instead of 310.
        tapNode(shop->rowButton(c.row));  // a second quick tap grants nothing
        EXPECT_EQ(user.getDiamond(), 10 + c.diamondsAdded) << "row " << c.row;
        EXPECT_EQ(user.isUnlimit(), c.unlimitAfter) << "row " << c.row;
        EXPECT_EQ(user.getUnlimitDuration(), c.durationAfter) << "row " << c.row;
        EXPECT_EQ(*icons, 1) << "the main frame rebuilds its icons";
        EXPECT_EQ(saved().value("diamond", -1LL), 10 + c.diamondsAdded);
        seconds(1.0);
        EXPECT_EQ(top<layerShop>(C::layerDiamondShop), nullptr) << "a taken row closes the shop";
    }
}

// The open offer belongs to the diamond shop alone: the coin shop keeps the height it has without
// a banner.
TEST_F(ShopTest, CoinShopShowsNoBannerWhileTheOfferHolds) {
    serverReply(true);
    layerShop* shop = openShop(C::layerCoinShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->hasBanner());
    EXPECT_FLOAT_EQ(shop->panelHeight(), 684.f);
}

TEST_F(ShopTest, TapsOffTheButtonsDoNothingAndReachNothingBeneath) {
    // 1000 diamonds cover the dearest row, so an unchanged balance means that no row was taken,
    // not that one was too dear.
    UserData().setDiamond(1000);
    layerShop* shop = openShop(C::layerCoinShop);
    ASSERT_NE(shop, nullptr);
    // Inside the panel between the picture and the amount, and over the
    // main frame's diamond counter outside it.
    const Vec2 inside = centre(shop) + Vec2(0.f, shop->getContentSize().height * 0.45f);
    tap(inside.x - 60.f, inside.y);
    Node* counter = frame->counter(layerMainFrame::TAG_DIAMOND);
    const Vec2 outside = centre(counter);
    tap(outside.x, outside.y);
    seconds(1.0);
    EXPECT_EQ(top<layerShop>(C::layerCoinShop), shop);
    // A tap that got through to the counter would show up here as a second shop.
    EXPECT_EQ(top<layerShop>(C::layerDiamondShop), nullptr);
    EXPECT_EQ(UserData().getDiamond(), 1000);
    EXPECT_EQ(curtainDepth(), 1);
}

// The listener is added before the shop opens, so the zero below shows that opening sends nothing
// and the final 1 that closing sends the event once.
TEST_F(ShopTest, LeavingTheScreenResumesTheOutOfMovesCountdown) {
    int* resumed = countEvents(C::EVENT_ENDBUY_RESUME);
    layerShop* shop = openShop(C::layerDiamondShop);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(*resumed, 0);
    backKey();
    seconds(1.0);
    EXPECT_EQ(top<layerShop>(C::layerDiamondShop), nullptr);
    EXPECT_EQ(*resumed, 1);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

}  // namespace
}  // namespace vex::test
