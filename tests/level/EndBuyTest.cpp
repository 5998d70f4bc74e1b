// The out-of-moves offer over a level that has run out of moves: buying five
// moves, too few diamonds, giving up, a second tap while it closes, its
// price by level kind and the back key passing it by.
#include "LevelFixture.h"
#include "app/layers/layerActivityPoster.h"
#include "app/define/ObsCollection.h"
#include "app/level/layerEndBuy.h"
#include "engine/core/event/EventDispatcher.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using C = ConstantsManager;
using O = ObsCollection;

// Brings a level to zero moves, puts the out-of-moves offer over it and checks what each way out
// does to diamonds, moves and the board's state. outOfMoves opens the offer by hand with the board
// already waiting, while the diamond pack test sets the step before that and lets the board open
// the offer itself. The offer is looked up by tag on every use, because it leaves the scene when
// it closes and a kept pointer could dangle.
class EndBuyTest : public LevelTest {
protected:
    // A level out of moves with the board waiting for the offer.
    BackGround* outOfMoves(int level = 30) {
        // Fifty cats is a high target for a level that is only opened and settled, which keeps it
        // unfinished when the moves are taken away.
        BackGround* s = open(config({{"move", 20}, {"target", list(nlohmann::json::array({O::cat, 50}))}}, level));
        EXPECT_TRUE(settle());
        // Taking off the whole count leaves 0, so the 5 moves expected after a purchase are the
        // bought ones alone.
        s->setMoveCountDec(s->getMoveCount());
        probe(s->LogicLayer)._gameState = GameState::waitEndBuy;
        customManager().addLayerEndBuy();
        seconds(1.0);
        return s;
    }
    static layerEndBuy* offer() { return dynamic_cast<layerEndBuy*>(customManager().getLayerByTag(C::layerEndBuy)); }
    // The offer must still be open, as the lookup result is used without a null check. The
    // button's position is in its parent's space, so the parent converts it.
    static void tapButton(int tag) {
        Node* b = offer()->getChildByTag(layerEndBuy::PANEL_TAG)->getChildByTag(tag);
        const Vec2 at = b->getParent()->convertToWorldSpace(b->getPosition());
        tap(at.x, at.y);
    }
    static void setDiamonds(long long n) {
        // Emptying the purse first makes the result exactly n, whatever the case before left: 99
        // left over goes to 0 and then to 500.
        UserData().decDiamond(UserData().getDiamond());
        UserData().addDiamond(n);
    }
    static bool posterOpen() {
        for (Node* n : running()->getChildren())
            if (dynamic_cast<layerActivityPoster*>(n)) return true;
        return false;
    }
};

TEST_F(EndBuyTest, BuyWithEnoughOrTooFewDiamondsOrGiveUp) {
    struct Case {
        const char* name;
        long long diamonds;
        int button;
        long long diamondsAfter;
        int movesAfter;
        bool offerStays;
        bool diamondPack;
        bool lostResult;
    } cases[] = {
        {"exactly the price", 100, layerEndBuy::BUY_TAG, 0, 5, false, false, false},
        {"one diamond short", 99, layerEndBuy::BUY_TAG, 99, 0, true, true, false},
        {"give up", 500, layerEndBuy::CLOSE_TAG, 500, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackGround* s = outOfMoves();
        setDiamonds(c.diamonds);
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->diamondCost, 100);
        tapButton(c.button);
        seconds(1.0);
        EXPECT_EQ(UserData().getDiamond(), c.diamondsAfter);
        EXPECT_EQ(s->getMoveCount(), c.movesAfter);
        EXPECT_EQ(offer() != nullptr, c.offerStays);
        EXPECT_EQ(posterOpen(), c.diamondPack);
        if (!c.offerStays && !c.lostResult) {
            EXPECT_EQ(probe(s->LogicLayer)._gameState, GameState::start) << "play goes on";
            EXPECT_EQ(s->state, BackGround::start);
            EXPECT_EQ(customManager().getLayerGray(), nullptr) << "the curtain is down";
            EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->isEnabled());
        }
        if (c.lostResult) {
            auto* result = customManager().getLayerByTag(C::layerEndVictory);
            ASSERT_NE(result, nullptr) << "the board ends the level";
        }
    }
}

TEST_F(EndBuyTest, ASecondTapWhileClosingChangesNothing) {
    BackGround* s = outOfMoves();
    // 250 would pay for two offers at 100, so a second purchase would show as 50 diamonds and 10
    // moves instead of 150 and 5.
    setDiamonds(250);
    tapButton(layerEndBuy::BUY_TAG);
    frames(2);
    ASSERT_NE(offer(), nullptr);
    EXPECT_TRUE(offer()->isChosen());
    tapButton(layerEndBuy::BUY_TAG);
    frames(2);
    tapButton(layerEndBuy::CLOSE_TAG);
    seconds(1.0);
    EXPECT_EQ(UserData().getDiamond(), 150);
    EXPECT_EQ(s->getMoveCount(), 5);
    EXPECT_EQ(probe(s->LogicLayer)._gameState, GameState::start);
    EXPECT_EQ(customManager().getLayerByTag(C::layerEndVictory), nullptr);
}

// The board's out-of-moves step opens the offer and, when diamonds are
// short, one diamond pack over it.
TEST_F(EndBuyTest, TheDiamondPackComesWithTheOfferWhenDiamondsAreShort) {
    struct Case {
        long long diamonds;
        int packs;
    } cases[] = {{99, 1}, {100, 0}, {0, 1}};
    for (const Case& c : cases) {
        BackGround* s = open(config({{"move", 20}, {"target", list(nlohmann::json::array({O::cat, 50}))}}));
        EXPECT_TRUE(settle());
        setDiamonds(c.diamonds);
        s->setMoveCountDec(s->getMoveCount());
        // checkEndBuy, not waitEndBuy: the board has to take the step that opens the offer and
        // decides on the pack.
        probe(s->LogicLayer)._gameState = GameState::checkEndBuy;
        seconds(1.0);
        EXPECT_NE(offer(), nullptr) << c.diamonds;
        // Packs are counted and not just looked for, so one opened twice would fail as well.
        int packs = 0;
        for (Node* n : running()->getChildren()) packs += dynamic_cast<layerActivityPoster*>(n) != nullptr;
        EXPECT_EQ(packs, c.packs) << c.diamonds;
    }
}

TEST_F(EndBuyTest, PriceByLevelKind) {
    struct Case {
        // 999 still costs 100 and 1001 costs 60, so the lower price belongs to the levels from the
        // thousands on.
        int level;
        int price;
    } cases[] = {{30, 100}, {999, 100}, {1001, 60}};
    for (const Case& c : cases) {
        outOfMoves(c.level);
        ASSERT_NE(offer(), nullptr) << c.level;
        EXPECT_EQ(offer()->diamondCost, c.price) << c.level;
    }
}

TEST_F(EndBuyTest, TheShopsLeavingResumesTheOffer) {
    outOfMoves();
    // Pausing by hand stands in for the shop, so only the resuming call is tested.
    offer()->pause();
    ASSERT_TRUE(offer()->isPaused());
    customManager().endBuyResumeCounting();
    EXPECT_FALSE(offer()->isPaused());
}

TEST_F(EndBuyTest, TheBackKeyReachesTheLevelScreen) {
    BackGround* s = outOfMoves();
    backKey();
    frames(2);
    EXPECT_NE(offer(), nullptr) << "the offer does not take the back key";
    EXPECT_NE(customManager().getLayerByTag(C::layerPause), nullptr) << "the level screen opens its pause popup";
    EXPECT_EQ(probe(s->LogicLayer)._gameState, GameState::waitEndBuy);
}

}  // namespace
}  // namespace vex::test
