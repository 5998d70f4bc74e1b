// The popup base's entrance and exit timings, the back key, the curtain's
// and the touch shield's touch rules.
#include "FrameTestEnv.h"
#include "app/layers/InVisibleLayer.h"
#include "app/layers/layerGrey.h"
#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {
namespace {

// Both hooks only record, and neither calls the base or removes anything. A frame number of 0
// means the hook has not run; the starting scale of -1 cannot be mistaken for the 0 expected at
// the close.
class CountingPopup : public layerPop {
public:
    static RefPtr<CountingPopup> create() { return RefPtr<CountingPopup>(new CountingPopup()); }
    void StartFunc() override { startAt = Director::getInstance()->getTotalFrames(); }
    void CloseFunc() override {
        ++closes;
        closeAt = Director::getInstance()->getTotalFrames();
        scaleAtClose = Node::getScale();
        onSceneAtClose = getParent() != nullptr;
    }
    uint64_t startAt = 0, closeAt = 0;
    int closes = 0;
    float scaleAtClose = -1.f;
    bool onSceneAtClose = false;
};

class PopLayerTest : public FrameTest {
protected:
    uint64_t now() const { return Director::getInstance()->getTotalFrames(); }
    RefPtr<CountingPopup> open() {
        auto popup = CountingPopup::create();
        running()->addChild(popup.get(), 101);
        return popup;
    }
};

// The scale passes 1.1, 0.95 and 1.05 in steps of 9 frames and settles at 1 after 6 more: 9 + 9 +
// 9 + 6 = 33 frames, 0.55 s. StartFunc runs in that last frame, not the one before.
TEST_F(PopLayerTest, EntranceBouncesAndRunsStartFuncAfterAboutHalfASecond) {
    uint64_t t0 = now();
    auto popup = open();
    EXPECT_FLOAT_EQ(popup->getScale(), 0.f);
    ASSERT_EQ(audio->callsOf("playEffect").size(), 1u);
    EXPECT_EQ(audio->callsOf("playEffect")[0].path.find("bumpframe") != std::string::npos, true);
    frames(9);  // 0.15 s
    EXPECT_NEAR(popup->getScale(), 1.1f, 1e-4);
    frames(9);
    EXPECT_NEAR(popup->getScale(), 0.95f, 1e-4);
    frames(9);
    EXPECT_NEAR(popup->getScale(), 1.05f, 1e-4);
    frames(5);
    EXPECT_EQ(popup->startAt, 0u);
    frames(1);  // 33 frames = 0.55 s
    EXPECT_NEAR(popup->getScale(), 1.f, 1e-4);
    // Counted inside the 33rd frame, before the frame count moves on.
    EXPECT_EQ(popup->startAt, t0 + 32);
}

// Growing to 1.2 takes 12 frames and shrinking to 0 another 12; CloseFunc follows in the 25th,
// where the counter still reads t0 + 24.
TEST_F(PopLayerTest, ExitShrinksThenCloseFuncOnTheNextFrameOnceEvenAfterTwoBackPresses) {
    auto popup = open();
    frames(40);
    uint64_t t0 = now();
    backKey();
    backKey();  // consumed, changes nothing
    frames(12);
    EXPECT_NEAR(popup->getScale(), 1.2f, 1e-4);
    frames(12);  // 0.4 s: shrunk, still there
    EXPECT_NEAR(popup->getScale(), 0.f, 1e-4);
    EXPECT_EQ(popup->closes, 0);
    EXPECT_NE(popup->getParent(), nullptr);
    frames(1);
    EXPECT_EQ(popup->closes, 1);
    EXPECT_EQ(popup->closeAt, t0 + 24);  // inside the 25th frame
    EXPECT_FLOAT_EQ(popup->scaleAtClose, 0.f);
    EXPECT_TRUE(popup->onSceneAtClose);
    // The override removes nothing, so the popup base takes the node off the scene itself, after
    // CloseFunc has seen it there.
    EXPECT_EQ(popup->getParent(), nullptr);
    frames(10);
    EXPECT_EQ(popup->closes, 1);
}

TEST_F(PopLayerTest, ClosedDuringItsEntranceClosesOnce) {
    auto popup = open();
    frames(5);
    popup->closeLayer();
    popup->closeLayer();
    frames(60);
    EXPECT_EQ(popup->closes, 1);
    EXPECT_EQ(popup->startAt, 0u) << "the entrance was cut short";
    EXPECT_EQ(popup->getParent(), nullptr);
}

// Removal 10 frames into the exit stops the sequence, so work that must happen on any departure
// cannot rely on CloseFunc.
TEST_F(PopLayerTest, RemovedByOtherCodeSkipsCloseFunc) {
    auto popup = open();
    popup->closeLayer();
    frames(10);
    popup->removeFromParent();
    frames(30);
    EXPECT_EQ(popup->closes, 0);
}

// A close asked for before the popup is on the scene is dropped, not saved up: 60 frames after
// entering it is still open.
TEST_F(PopLayerTest, NotEnteredCannotClose) {
    auto popup = CountingPopup::create();
    popup->closeLayer();
    running()->addChild(popup.get());
    frames(60);
    EXPECT_EQ(popup->closes, 0);
    EXPECT_NE(popup->getParent(), nullptr);
}

TEST_F(PopLayerTest, ReplacedCloseFuncRunsInstead) {
    auto popup = open();
    int other = 0;
    popup->setCloseFunc([&] { ++other; });
    popup->closeLayer();
    frames(30);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(popup->closes, 0);
}

// Both popups share order 101, so being added later decides. One key press closes one popup.
TEST_F(PopLayerTest, BackKeyGoesToTheNewestPopupFirst) {
    auto first = open();
    auto second = open();
    frames(40);
    backKey();
    frames(30);
    EXPECT_EQ(second->closes, 1);
    EXPECT_EQ(first->closes, 0);
}

// A full-screen node that counts the touches it is offered.
struct Probe {
    RefPtr<Node> node = Node::create();
    RefPtr<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    int began = 0;
    explicit Probe(Node* parent, int z) {
        node->setContentSize(Size(540, 960));
        parent->addChild(node.get(), z);
        // The listener captures this, so a Probe must stay where it was built, and its node must
        // leave the scene before the Probe dies if touches can still come. Returning true claims
        // the touch but does not swallow it.
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++began;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(),
                                                                                               node.get());
    }
};

TEST_F(PopLayerTest, CurtainSwallowsUnlessMadeWithFalse) {
    struct Case {
        bool swallow;
        int reachesBelow;
    };
    for (Case c : {Case{true, 0}, Case{false, 1}}) {
        Probe below(running(), 0);
        auto grey = layerGrey::create(c.swallow);
        running()->addChild(grey.get(), 100);
        Probe above(running(), 101);
        tap(100, 100);
        EXPECT_EQ(below.began, c.reachesBelow) << c.swallow;
        EXPECT_EQ(above.began, 1);
        EXPECT_EQ(grey->getTag(), ConstantsManager::layerGrey);
        EXPECT_EQ(grey->getOpacity(), 127);
        // Without these removals the next round's tap would also reach listeners whose Probe has
        // ended.
        below.node->removeFromParent();
        above.node->removeFromParent();
        grey->removeFromParent();
    }
}

// Swallowing is off at first although the shield lies on top at order 100000; disableTouch turns
// it on and enableTouch turns it off again.
TEST_F(PopLayerTest, TouchShieldLetsTouchesThroughUntilDisabled) {
    Probe below(running(), 0);
    auto shield = InVisibleLayer::create();
    running()->addChild(shield.get(), 100000);
    tap(100, 100);
    EXPECT_EQ(below.began, 1);
    shield->disableTouch();
    tap(100, 100);
    EXPECT_EQ(below.began, 1);
    shield->enableTouch();
    tap(100, 100);
    EXPECT_EQ(below.began, 2);

    // The back key passes the shield.
    auto popup = open();
    frames(40);
    backKey();
    frames(30);
    EXPECT_EQ(popup->closes, 1);
}

}  // namespace
}  // namespace vex
