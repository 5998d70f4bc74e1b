// The score arc's easing and markers, the count badge, the stopwatch and
// the scroll list's layout, bounds and dragging.
#include "FrameTestEnv.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/MyTool/MyProgressBar.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/ScrollBar.h"
#include "app/MyTool/TimeCounter.h"
#include "app/MyTool/circleSprite.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/core/base/MilliClock.h"
#include "engine/media/Sprite.h"
#include "libs/ui/BaseLayer.h"

namespace vex {
namespace {

using Phase = Director::TouchPhase;

class WidgetTest : public FrameTest {
protected:
    // The sprite is 100 by 100, so the arc's centre is (50, 50) and its radius 50, the figures the
    // marker positions are worked out from.
    RefPtr<MyProgressBar> bar() {
        auto sprite = Sprite::create();
        sprite->setContentSize(Size(100, 100));
        auto b = MyProgressBar::create(sprite.get());
        running()->addChild(b.get());
        return b;
    }
    // The children of a marker that are drawn: the reached star and the
    // shine wait hidden until the marker is reached.
    static size_t shown(const Node* marker) {
        size_t n = 0;
        for (const Node* child : marker->getChildren()) n += child->isVisible() ? 1 : 0;
        return n;
    }
    static void loadShine() {
        armatureManager().addName("xingxing");
        while (!armatureManager().loadArmatureSource()) {
        }
    }
};

// The step starts at 1 and grows by 0.5 each frame: 20 + 1 + 1.5 + 2 + 2.5 + 3 = 30. At the target
// the step, dt, is back at 1 for the next run.
TEST_F(WidgetTest, ArcEasesInGrowingStepsAndStopsAtTheTarget) {
    auto b = bar();
    b->setStartPerCent(20);
    EXPECT_FLOAT_EQ(b->getPercentage(), 20.f);
    b->localPercent = 30;
    std::vector<float> shown;
    for (int i = 0; i < 6; ++i) {
        frames(1);
        shown.push_back(b->getPercentage());
    }
    EXPECT_EQ(shown, (std::vector<float>{21.f, 22.5f, 24.5f, 27.f, 30.f, 30.f}));
    EXPECT_FLOAT_EQ(b->dt, 1.f);

    b->localPercent = 10;  // below: stays
    frames(3);
    EXPECT_FLOAT_EQ(b->getPercentage(), 30.f);
    b->localPercent = 150;  // above 100: ends full
    // From 30 to 100 the growing steps need 16 frames, as 15 add 67.5 and 16 would add 76, so 40
    // are more than enough and the overshoot is cut to 100.
    frames(40);
    EXPECT_FLOAT_EQ(b->getPercentage(), 100.f);
}

// A bar value v lands at start + (end - start) * v / 100: for 50 that is 45 + 37 * 0.5 = 63.5.
TEST_F(WidgetTest, ArcMapsTheBarScaleOntoItsPart) {
    auto b = bar();
    b->setStartPerCent(45);
    b->setEndPerCent(82);
    b->setPercentWithConvert(100);
    EXPECT_FLOAT_EQ(b->getTarget(), 82.f);
    b->setPercentWithConvert(50);
    EXPECT_FLOAT_EQ(b->getTarget(), 63.5f);
}

// A second call replaces the markers instead of adding to them, so two remain and not five, tagged
// from 1 in list order. An empty list clears them, and a tag without a marker is ignored.
TEST_F(WidgetTest, MarkersAreRebuiltAndReached) {
    auto b = bar();
    b->addStarWithStarLine({30, 60, 85});
    b->addStarWithStarLine({50, 85});
    EXPECT_EQ(b->getChildrenCount(), 2u);
    ASSERT_NE(b->getChildByTag(1), nullptr);
    // Bar value 50 at 0..100: angle 90 + 180 + 2 from the x axis, radius 50 + 4.5.
    Node* first = b->getChildByTag(1);
    EXPECT_NEAR(first->getRotation(), -(272.f) - 90.f, 1e-3);
    EXPECT_NEAR(first->getPositionX(), 50.f + 54.5f * std::cos(272.f * 3.14159265f / 180.f), 1e-2);
    EXPECT_NEAR(first->getPositionY(), 50.f + 54.5f * std::sin(272.f * 3.14159265f / 180.f), 1e-2);
    size_t before = shown(first);
    b->runStar(1);
    EXPECT_EQ(shown(first), before + 1) << "the reached star";
    b->runStar(7);  // no such marker
    b->addStarWithStarLine({});
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

// The shine's art is loaded before the marker is built, so star and shine are both there, hidden,
// from the start; reaching the marker only shows them and the child count stays the same.
TEST_F(WidgetTest, AReachedStarShinesOnceAndPlaysTheStarSound) {
    loadShine();
    auto b = bar();
    b->addStarWithStarLine({85});
    Node* marker = b->getChildByTag(1);
    const size_t children = marker->getChildrenCount();
    size_t before = shown(marker);
    audio->clear();
    b->runStar(1);
    EXPECT_EQ(shown(marker), before + 2) << "the reached star and its shine";
    ASSERT_EQ(audio->callsOf("playEffect").size(), 1u);
    EXPECT_NE(audio->callsOf("playEffect")[0].path.find("star.mp3"), std::string::npos);
    seconds(5.0);
    EXPECT_EQ(shown(marker), before + 1) << "the shine went when it completed";
    EXPECT_EQ(marker->getChildrenCount(), children) << "reaching a marker builds nothing";
}

// The kept star and shine of a reached marker come back hidden when the
// markers are rebuilt, and a shine made after its art was loaded late is
// kept and played again.
TEST_F(WidgetTest, RebuiltMarkersShowNoStaleReachedStar) {
    auto b = bar();
    b->addStarWithStarLine({30, 85});  // the shine's art is not loaded yet
    const size_t drawn = shown(b->getChildByTag(2));
    // Marker 2 is reached before the art is loaded and marker 1 after it, so the rebuild has to
    // reset both a star alone and a star with a late shine.
    b->runStar(2);
    loadShine();
    b->runStar(1);
    b->addStarWithStarLine({30, 85});
    for (int tag : {1, 2}) EXPECT_EQ(shown(b->getChildByTag(tag)), drawn) << "marker " << tag;

    b->runStar(1);
    Node* marker = b->getChildByTag(1);
    EXPECT_EQ(shown(marker), drawn + 2);
    seconds(5.0);
    const size_t children = marker->getChildrenCount();
    // The same child count after another run shows that the shine was used again and not built
    // anew.
    b->runStar(1);
    EXPECT_EQ(shown(marker), drawn + 2) << "the kept shine plays again";
    EXPECT_EQ(marker->getChildrenCount(), children);
}

TEST_F(WidgetTest, BadgeHidesAtZero) {
    auto badge = circleSprite::create(scene->getResourceKey());
    badge->setInfoNum(0);
    EXPECT_FALSE(badge->isVisible());
    badge->setInfoNum(3);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->shownText(), "3");
}

TEST_F(WidgetTest, StopwatchOnTheMilliClock) {
    TimeCounter tc;
    tc.mark("load");
    EXPECT_EQ(tc.getDiff(), 0);
    EXPECT_EQ(tc.marker, "load");
    MilliClock::getInstance().advance(0.25);
    EXPECT_EQ(tc.getDiff(), 250);
    // addDiff adds the time since the mark without moving the mark, so two calls at 250 ms give
    // 500.
    tc.addDiff();
    tc.addDiff();
    EXPECT_EQ(tc.getTotalDiff(), 500);
    tc.setDelta(5);
    tc.reset();
    EXPECT_EQ(tc.getDelta(), 0);
    EXPECT_EQ(tc.getTotalDiff(), 0);
}

class ScrollBarTest : public FrameTest {
protected:
    // Places the lower left corner at (0, 100), so a window 150 high covers y from 100 to 250 and
    // drags at y = 170 land inside it.
    RefPtr<ScrollBar> list(int type, const Size& window, const Size& item, int count) {
        auto l = ScrollBar::create(scene->getResourceKey(), type);
        l->setAnchorPoint(Vec2(0.f, 0.f));
        l->setPosition(0, 100);
        l->setClipModel(LayerColor::create(Color4B(0, 0, 0, 255), window.width, window.height).get());
        l->setItemSize(item);
        l->setSeperateLine("");
        for (int i = 0; i < count; ++i) {
            auto n = Node::create();
            n->setContentSize(item);
            l->addItemSprite(n.get());
        }
        running()->addChild(l.get());
        return l;
    }
    static float contentX(ScrollBar* l) { return l->getContentLayer()->getPositionX(); }
    static float contentY(ScrollBar* l) { return l->getContentLayer()->getPositionY(); }
    // One frame runs before each of the ten moves but none after the release, so a caller reads
    // the position before any spring back has moved it.
    static void drag(float x1, float y1, float x2, float y2) {
        touch(Phase::Began, x1, y1);
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            frames(1);
            touch(Phase::Moved, x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
        }
        touch(Phase::Ended, x2, y2);
    }
};

// Four items take 4 * 132 = 528 of 570, so there is no excess to scroll. The content rests at 285,
// half the window's width.
TEST_F(ScrollBarTest, SideListThatFitsDoesNotMove) {
    auto l = list(ScrollBar::LR, Size(570, 150), Size(132, 150), 4);
    EXPECT_FLOAT_EQ(l->items()[0]->getPositionX(), 66.f) << "half an item from the left edge";
    EXPECT_FLOAT_EQ(l->items()[3]->getPositionX(), 66.f + 3 * 132.f);
    drag(300, 170, 100, 170);
    EXPECT_FLOAT_EQ(contentX(l.get()), 285.f);
}

// Five items take 660, 90 more than the window, which is the distance between min and max. A drag
// may overshoot by 20, and after the release the content springs back to the bound within 12
// frames.
TEST_F(ScrollBarTest, SideListScrollsOverItsExcessAndSpringsBack) {
    auto l = list(ScrollBar::LR, Size(570, 150), Size(132, 150), 5);
    EXPECT_FLOAT_EQ(l->getMax() - l->getMin(), 90.f);
    drag(400, 170, 100, 170);  // 300 to the left: held at 20 beyond
    EXPECT_FLOAT_EQ(contentX(l.get()), l->getMin() - 20.f);
    frames(12);
    EXPECT_FLOAT_EQ(contentX(l.get()), l->getMin());
    drag(100, 170, 400, 170);
    EXPECT_FLOAT_EQ(contentX(l.get()), l->getMax() + 20.f);
    frames(12);
    EXPECT_FLOAT_EQ(contentX(l.get()), l->getMax());
    drag(300, 170, 260, 170);  // inside the bounds: stays where it is left
    frames(12);
    EXPECT_FLOAT_EQ(contentX(l.get()), l->getMax() - 40.f);
}

// The items take 5 * 120 = 600, 110 more than the window. The first item's middle lies half an
// item, 60, under the top, and the content starts at min, so dragging up by 100 stays within the
// bounds.
TEST_F(ScrollBarTest, DownListStartsAtTheTopAndRisesOverItsExcess) {
    auto l = list(ScrollBar::DU, Size(428, 490), Size(428, 120), 5);
    EXPECT_FLOAT_EQ(l->items()[0]->getPositionY(), 490.f - 60.f);
    EXPECT_FLOAT_EQ(l->items()[1]->getPositionY(), 490.f - 180.f);
    EXPECT_FLOAT_EQ(l->getMax() - l->getMin(), 110.f);
    drag(200, 200, 200, 300);
    EXPECT_FLOAT_EQ(contentY(l.get()), l->getMin() + 100.f);
}

TEST_F(ScrollBarTest, EmptyingShowsNewItemsFromTheStartEdge) {
    auto l = list(ScrollBar::LR, Size(570, 150), Size(132, 150), 5);
    drag(400, 170, 300, 170);
    l->emptyBar();
    EXPECT_TRUE(l->items().empty());
    EXPECT_FLOAT_EQ(contentX(l.get()), 285.f);
    auto n = Node::create();
    // The new node was given no size; 66 is half the item width of 132 set on the list.
    l->addItemSprite(n.get());
    EXPECT_FLOAT_EQ(n->getPositionX(), 66.f);
}

TEST_F(ScrollBarTest, AnItemAddedTwiceIsRefused) {
    auto l = list(ScrollBar::LR, Size(570, 150), Size(132, 150), 1);
    int errors = ErrorHandler::reportedCount();
    EXPECT_FALSE(l->addItemSprite(l->items()[0]));
    EXPECT_EQ(ErrorHandler::reportedCount(), errors + 1);
    EXPECT_EQ(l->items().size(), 1u);
}

TEST_F(ScrollBarTest, ADragStartedOnAButtonMovesItAndAReleaseInsideFires) {
    auto l = list(ScrollBar::LR, Size(570, 150), Size(132, 150), 5);
    auto button = NodeButton::create(LayerColor::create(Color4B(0, 0, 0, 255), 100, 100).get());
    int fired = 0;
    button->setTouchEndCallBack([&] { ++fired; });
    l->getContentLayer()->addChild(button.get());
    button->setPosition(300, 75);  // world x 250..350 before the drag
    // The button moves along with the content by 20, so the finger is still inside it at the
    // release. The list can follow the same touch because the button claims it without swallowing.
    drag(300, 175, 280, 175);
    frames(12);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(contentX(l.get()), 265.f);
}

}  // namespace
}  // namespace vex
