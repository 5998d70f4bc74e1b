// The tip popup's and the toast's timings and taps.
#include "FrameTestEnv.h"
#include "app/GameManager/CustomManager.h"
#include "app/layers/layerSendInfo.h"
#include "app/layers/layerTip.h"

namespace vex {
namespace {

using C = ConstantsManager;

class TipToastTest : public FrameTest {
protected:
    // Null when no tip is open, since dynamic_cast passes a null pointer through; the tests use
    // that to see that the tip has gone.
    static layerTip* tip() { return dynamic_cast<layerTip*>(running()->getChildByTag(C::layerTip)); }
    static layerSendInfo* toast() {
        for (Node* c : running()->getChildren())
            if (auto* t = dynamic_cast<layerSendInfo*>(c)) return t;
        return nullptr;
    }
    static Vec2 centre(Node* n) {
        Rect box = n->getWorldBoundingBox();
        return Vec2(box.getMidX(), box.getMidY());
    }
};

// It takes 120 frames, 2 s, from entering to the start of the close, then 24 frames of exit and
// one more in which the tip and its curtain go: 145 in all.
TEST_F(TipToastTest, TipClosesTwoSecondsAfterItEntered) {
    customManager().showTips("Hello", true);
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(tip()->shownText(), "Hello");
    EXPECT_EQ(tip()->getLocalZOrder(), 101);
    frames(119);
    EXPECT_TRUE(tip()->isCloseEnabled());
    frames(1);  // 2 s
    EXPECT_FALSE(tip()->isCloseEnabled());
    frames(24);
    ASSERT_NE(tip(), nullptr);
    frames(1);
    EXPECT_EQ(tip(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

TEST_F(TipToastTest, TappingTheTipClosesItAtOnceTappingBesideDoesNothing) {
    customManager().showTips("Hello", true);
    // At 1 s the entrance is over and the 2 s timer has not run out, so the close that follows can
    // come only from the tap.
    seconds(1.0);
    tap(5, 5);  // beside it: falls to the curtain
    EXPECT_TRUE(tip()->isCloseEnabled());
    Vec2 c = centre(tip());
    tap(c.x, c.y);
    EXPECT_FALSE(tip()->isCloseEnabled());
    seconds(0.45);
    EXPECT_EQ(tip(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

TEST_F(TipToastTest, TipByKeyShowsTheLocalizedText) {
    customManager().showTips("no such key");
    ASSERT_NE(tip(), nullptr);
    EXPECT_EQ(tip()->shownText(), "") << "a key without a record gives an empty text";
}

// The toast is at full size by 0.3 s, closing by 2.3 s, and gone 0.2 s and one frame later.
TEST_F(TipToastTest, ToastPopsShowsAndFadesWithoutCurtain) {
    customManager().addLayerSendTip("tip");
    ASSERT_NE(toast(), nullptr);
    EXPECT_EQ(toast()->getLocalZOrder(), 1000);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
    EXPECT_TRUE(audio->callsOf("playEffect").empty()) << "no bump sound";
    seconds(0.3);
    EXPECT_NEAR(toast()->Node::getScale(), 1.f, 1e-4);
    seconds(2.0);
    EXPECT_TRUE(toast()->isClosing());
    seconds(0.1);
    EXPECT_LT(toast()->getOpacity(), 255);
    seconds(0.1);
    frames(1);
    EXPECT_EQ(toast(), nullptr);
}

TEST_F(TipToastTest, ToastTappedWhileAppearingFadesAtOnce) {
    customManager().addLayerSendTip("tip");
    frames(6);
    tap(5, 5);  // anywhere
    ASSERT_TRUE(toast()->isClosing());
    tap(5, 5);  // changes nothing (and takes one frame)
    // With the second tap's own frame, these ten and the last one make twelve after the first tap.
    // A fade started anew by the second tap would end a frame later.
    frames(10);
    ASSERT_NE(toast(), nullptr);
    frames(1);
    EXPECT_EQ(toast(), nullptr);
}

TEST_F(TipToastTest, ToastIgnoresTheBackKey) {
    customManager().addLayerSendTip("tip");
    backKey();
    EXPECT_FALSE(toast()->isClosing());
}

}  // namespace
}  // namespace vex
