// The finished popups that no screen opens: the make-up notice, the rating
// dialog, the boost-buy popup and the item bag, opened here directly.
#include "LevelFixture.h"

#include "app/MyTool/NodeButton.h"
#include "app/MyTool/ScrollBar.h"
#include "app/define/ToolType.h"
#include "app/layers/layerActivityPoster.h"
#include "app/layers/layerBaggage.h"
#include "app/layers/layerBuy.h"
#include "app/layers/layerNotice.h"
#include "app/layers/layerRate.h"
#include "app/level/SlideToolBar.h"
#include "app/sprites/toolSprite.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"

namespace vex::test {
namespace {

using T = ToolType;

// Popups are built by hand here, set over a grey curtain, driven by calling their handlers
// directly and then looked up among the running scene's children. A close counts as complete when
// find() gives null and getLayerGray() is null too, so a popup that leaves its curtain up fails
// the test.
class UnopenedScreensTest : public LevelTest {
protected:
    // The popup goes one z step above the curtain, at the z that addLayerGray returns. The RefPtr
    // parameter ends with this call, so the raw pointer handed back relies on the scene holding
    // the popup and must not be used once a close has run its frames.
    template <class P>
    P* openOverCurtain(RefPtr<P> popup) {
        const int z = customManager().addLayerGray();
        running()->addChild(popup.get(), z + 1);
        LayoutUtil::layoutParentCenter(popup.get());
        seconds(0.6);
        return popup.get();
    }
    // Looks at direct children of the running scene and gives the first match in child order, or
    // null. A popup nested deeper would not be found.
    template <class P>
    static P* find() {
        for (Node* c : running()->getChildren())
            if (auto* p = dynamic_cast<P*>(c)) return p;
        return nullptr;
    }
    // Takes off the whole present balance before adding n, so the result does not depend on what
    // an earlier pass left.
    static void setDiamonds(long long n) {
        UserData().decDiamond(UserData().getDiamond());
        UserData().addDiamond(n);
    }
};

TEST_F(UnopenedScreensTest, NoticeClaimPaysNothingWithoutAPendingGift) {
    ASSERT_TRUE(UserData().hasMakeUpClaimed()) << "a new record has no gift pending";
    const long long diamonds = UserData().getDiamond();
    layerNotice* notice = openOverCurtain(layerNotice::create());
    // Both claims come before a frame runs, so the second one reaches a popup whose close has had
    // no time to finish.
    notice->onClaim();
    notice->onClaim();
    seconds(0.6);
    EXPECT_EQ(find<layerNotice>(), nullptr);
    EXPECT_EQ(UserData().getDiamond(), diamonds);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

TEST_F(UnopenedScreensTest, RatingNeverPays) {
    for (bool withReward : {true, false}) {
        // Read afresh on both passes, so the reward form and the plain form are judged apart.
        const long long diamonds = UserData().getDiamond();
        layerRate* rate = openOverCurtain(layerRate::create(50, withReward));
        rate->onRate();
        rate->onRate();  // a second press during the close
        seconds(0.6);
        EXPECT_EQ(find<layerRate>(), nullptr);
        EXPECT_EQ(UserData().getDiamond(), diamonds) << "with reward " << withReward;
        EXPECT_FALSE(UserData().isRated());
        EXPECT_EQ(customManager().getLayerGray(), nullptr);
    }
}

TEST_F(UnopenedScreensTest, BoostBuyPricesNamesAndIcons) {
    struct Case {
        int code;
        int price;
        const char* icon;
        // False where getWordByType must give an empty word. In the table these are the codes with
        // price 0.
        bool named;
    } cases[] = {
        {T::rearrange, 100, ResourceName::REARRANGE, true},
        {T::forceremove, 120, ResourceName::FORCEREMOVE, true},
        {T::arrowsetting, 120, ResourceName::SPECIALCHANGE, true},
        {T::specialcreating, 0, ResourceName::TURKEYCHANGE, false},
        {T::moveadd5, 0, ResourceName::MOVEADD5, false},
        {T::lock, 0, ResourceName::LOCK, false},
        {T::energy5, 0, ResourceName::LOCK, false},
    };
    for (const Case& c : cases) {
        // The popup is made just for its price and never joins the scene. The icon and the word
        // come from static lookups by code.
        auto popup = layerBuy::create(c.code);
        EXPECT_EQ(popup->getPrice(), c.price) << c.code;
        EXPECT_EQ(layerBuy::getNameByType(c.code), c.icon) << c.code;
        EXPECT_EQ(layerBuy::getWordByType(c.code).empty(), !c.named) << c.code;
    }
}

TEST_F(UnopenedScreensTest, BoostBuyWithTooFewOrEnoughDiamonds) {
    UserData().setCurLevel(20);
    BackGround* s = open(config({}, 30));
    ASSERT_TRUE(settle());
    // The popup is not handed this slot. The purchase is checked through it afterwards, so buying
    // has to reach the open level's tool bar.
    toolSprite* slot = s->toolBar->getToolByType(T::forceremove);
    ASSERT_NE(slot, nullptr);
    // One diamond short of the price of 120, then exactly the price. The short pass closes all it
    // opened, so the second pass starts without a curtain.
    for (long long held : {119LL, 120LL}) {
        SCOPED_TRACE(held);
        setDiamonds(held);
        layerBuy* buy = openOverCurtain(layerBuy::create(T::forceremove));
        buy->onBuy();
        if (held < 120) {
            frames(2);
            EXPECT_NE(find<layerActivityPoster>(), nullptr) << "the diamond pack offers";
            EXPECT_NE(find<layerBuy>(), nullptr) << "the popup stays";
            EXPECT_EQ(UserData().getDiamond(), held);
            // The poster is taken off by hand, so the curtain is lowered by hand once to match.
            // The popup's own curtain goes with onClose, and the null check below needs both to be
            // gone.
            find<layerActivityPoster>()->removeFromParent(true);
            customManager().decLayerGray();
            buy->onClose();
            seconds(0.5);
            EXPECT_EQ(find<layerBuy>(), nullptr);
            EXPECT_EQ(customManager().getLayerGray(), nullptr);
            continue;
        }
        // The balance is read before any frame runs, so the charge must fall within onBuy itself:
        // 120 - 120 = 0.
        buy->onBuy();  // a second tap while it leaves
        EXPECT_EQ(UserData().getDiamond(), 0);
        seconds(0.5);
        EXPECT_EQ(find<layerBuy>(), nullptr);
        EXPECT_EQ(slot->getToolNum(), layerBuy::BOUGHT) << "three, whatever it was";
        EXPECT_EQ(customManager().getLayerGray(), nullptr);
    }
}

TEST_F(UnopenedScreensTest, BagShowsItsFixedContent) {
    layerBaggage* bag = openOverCurtain(layerBaggage::create());
    ScrollBar* list = bag->list();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->items().size(), static_cast<size_t>(layerBaggage::ROWS));
    int filled = 0, limited = 0;
    for (Node* row : list->items())
        for (Node* cell : row->getChildren()) {
            // A cell counts as filled when it has any child. The limit mark is itself a child, so
            // the three limited cells are among the six filled ones.
            filled += !cell->getChildren().empty();
            limited += cell->getChildByTag(layerBaggage::TAG_LIMIT) != nullptr;
        }
    EXPECT_EQ(filled, 6);
    EXPECT_EQ(limited, 3);
    backKey();
    seconds(0.6);
    EXPECT_EQ(find<layerBaggage>(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

}  // namespace
}  // namespace vex::test
