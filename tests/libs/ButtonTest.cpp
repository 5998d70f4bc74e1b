/*
 * Drives a button by sending touch phases to the director and checks the clicks and the selected
 * state that follow. The fixture puts one button into a running scene and counts its clicks, so a
 * test only has to say where the finger goes. Separate tests cover when the touch area becomes
 * fixed and which image a ButtonSprite shows in each state. The last test is about a scroll bar,
 * whose thumb gets its length and place from the scroll offset.
 */
#include <gtest/gtest.h>

#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/Scene.h"
#include "libs/LibsTestEnv.h"
#include "libs/widget/Button.h"
#include "libs/widget/ButtonSprite.h"

namespace vex {
namespace {

class ButtonTest : public LibsTest {
protected:
    void SetUp() override {
        LibsTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene.get());
        button = Button::create();
        button->setContentSize(Size(40, 20));
        button->setPosition(100, 100);  // covers 80..120 x 90..110
        button->setClickSoundEnabled(false);
        button->addClickHandler([this](Button*) { ++clicks; });
        scene->addChild(button.get());
    }
    // The touch id is 1 throughout, so the phases sent one after another belong to the same touch.
    void touch(Director::TouchPhase phase, float x, float y) {
        Director::getInstance()->handleTouch(phase, 1, Vec2(x, y));
    }
    RefPtr<Scene> scene;
    RefPtr<Button> button;
    int clicks = 0;
};

using Phase = Director::TouchPhase;

TEST_F(ButtonTest, ClickDependsOnWhereTheTouchEnds) {
    struct Step {
        Phase phase;
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicks;
    };
    // Where the touch begins and where it ends decide the click, so leaving and coming back still
    // counts. A cancel inside clicks just as an end does. The bounds are inclusive: (80, 90) and
    // (120, 110) are opposite corners of the button.
    const Case cases[] = {
        {"tap", {{Phase::Began, 100, 100}, {Phase::Ended, 100, 100}}, 1},
        {"leave and come back",
         {{Phase::Began, 100, 100}, {Phase::Moved, 200, 200}, {Phase::Moved, 101, 101}, {Phase::Ended, 101, 101}},
         1},
        {"end outside", {{Phase::Began, 100, 100}, {Phase::Moved, 200, 200}, {Phase::Ended, 200, 200}}, 0},
        {"cancelled inside", {{Phase::Began, 100, 100}, {Phase::Cancelled, 100, 100}}, 1},
        {"began outside", {{Phase::Began, 10, 10}, {Phase::Moved, 100, 100}, {Phase::Ended, 100, 100}}, 0},
        {"edge counts", {{Phase::Began, 80, 90}, {Phase::Ended, 120, 110}}, 1},
    };
    for (const auto& c : cases) {
        // The cases share one button and one counter, so the counter starts over here, and the
        // check below makes sure that no press carries over into the next case.
        clicks = 0;
        for (const auto& step : c.steps) touch(step.phase, step.x, step.y);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_FALSE(button->isSelected()) << c.name;
    }
}

TEST_F(ButtonTest, PressShowsSelectedUntilTheTouchLeaves) {
    touch(Phase::Began, 100, 100);
    EXPECT_TRUE(button->isSelected());
    touch(Phase::Moved, 300, 300);
    EXPECT_FALSE(button->isSelected());
    touch(Phase::Moved, 100, 100);
    EXPECT_TRUE(button->isSelected());
    touch(Phase::Ended, 100, 100);
}

TEST_F(ButtonTest, MovedTestStopsTheClick) {
    // Frame 614 x 1024 over a 307 x 512 design: 2 pixels a point, 160 dpi:
    // 0.04375 inch is 3.5 points.
    button->setTouchMovedCheckEnabled(true);
    touch(Phase::Began, 100, 100);
    // The limit is 0.04375 x 160 = 7 pixels, or 3.5 points. A move of 3.4 stays under it and still
    // clicks, while the 3.6 used below goes over.
    touch(Phase::Moved, 103.4f, 100);
    touch(Phase::Ended, 103.4f, 100);
    EXPECT_EQ(clicks, 1);
    // Far enough from its start: no click, although it ends inside.
    touch(Phase::Began, 100, 100);
    touch(Phase::Moved, 103.6f, 100);
    // Going over the limit drops the selected state at once, before the touch ends.
    EXPECT_FALSE(button->isSelected());
    touch(Phase::Ended, 104, 100);
    EXPECT_EQ(clicks, 1);
    // Without the test the same touch clicks.
    button->setTouchMovedCheckEnabled(false);
    touch(Phase::Began, 100, 100);
    touch(Phase::Moved, 104, 100);
    touch(Phase::Ended, 104, 100);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, DisabledOrHiddenButtonLetsTheTouchThrough) {
    // Counts the touches that get past the button to a listener behind it.
    int below = 0;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener.get(), 5);
    // A claimed touch is swallowed by default.
    touch(Phase::Began, 100, 100);
    touch(Phase::Ended, 100, 100);
    EXPECT_EQ(below, 0);
    // Two touches get through, one while the button is disabled and one while it is hidden. That
    // makes below 2 and leaves clicks at the 1 from the first tap.
    button->setEnabled(false);
    touch(Phase::Began, 100, 100);
    touch(Phase::Ended, 100, 100);
    button->setEnabled(true);
    button->setVisible(false);
    touch(Phase::Began, 100, 100);
    touch(Phase::Ended, 100, 100);
    EXPECT_EQ(below, 2);
    EXPECT_EQ(clicks, 1);
    button->setVisible(true);
    // With swallowing off, the button still clicks and the listener behind it receives the same
    // touch, so both counts go up.
    button->setTouchSwallowEnabled(false);
    touch(Phase::Began, 100, 100);
    touch(Phase::Ended, 100, 100);
    EXPECT_EQ(below, 3);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TouchAreaIsFixedOnceComputed) {
    auto fresh = Button::create();
    fresh->setContentSize(Size(10, 10));
    // The margins are left, right, bottom and top. On a 10 x 10 button they move the origin to
    // (-1, -3) and give a width of 10 + 1 + 2 = 13 and a height of 10 + 3 + 4 = 17.
    fresh->setTouchRectExt(1, 2, 3, 4);
    ASSERT_TRUE(fresh->getTouchRect());
    EXPECT_EQ(fresh->getTouchRect()->origin.x, -1);
    EXPECT_EQ(fresh->getTouchRect()->origin.y, -3);
    EXPECT_EQ(fresh->getTouchRect()->size.width, 13);
    EXPECT_EQ(fresh->getTouchRect()->size.height, 17);
    // The area is already computed, so neither new margins nor a new content size changes it.
    fresh->setTouchRectExt(50, 50, 50, 50);
    fresh->setContentSize(Size(100, 100));
    EXPECT_EQ(fresh->getTouchRect()->size.width, 13);

    // Touched first, then margins: no change.
    touch(Phase::Began, 100, 100);
    touch(Phase::Ended, 100, 100);
    // The touch above has already fixed the area at 40 wide, so these margins come too late and x
    // = 130 stays outside 80..120.
    button->setTouchRectExt(100, 100, 100, 100);
    EXPECT_EQ(button->getTouchRect()->size.width, 40);
    EXPECT_FALSE(button->hasTouched(130, 100));
}

TEST_F(ButtonTest, LeavingTheSceneEndsThePress) {
    touch(Phase::Began, 100, 100);
    EXPECT_TRUE(button->isSelected());
    // The fixture's own reference keeps the button alive outside the scene, so its state can still
    // be read and the late end of the touch can be shown to do nothing.
    button->removeFromParent(false);
    EXPECT_FALSE(button->isSelected());
    touch(Phase::Ended, 100, 100);
    EXPECT_EQ(clicks, 0);
}

TEST(ButtonSpriteTest, ImagesFollowTheState) {
    // This test does not use the fixture, so it resets the director itself.
    Director::getInstance()->reset();
    auto normal = Node::create();
    normal->setContentSize(Size(30, 12));
    auto pressed = Node::create();
    auto disabled = Node::create();

    auto onlyNormal = ButtonSprite::create();
    onlyNormal->init(normal.get(), nullptr, nullptr, nullptr);
    EXPECT_EQ(onlyNormal->getContentSize().width, 30);
    EXPECT_EQ(normal->getTag(), ButtonSprite::kNormalTag);
    // With no pressed or disabled image, the normal one has to stay visible in those states, or
    // the button would vanish.
    onlyNormal->selected();
    EXPECT_TRUE(normal->isVisible());
    onlyNormal->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());

    auto full = ButtonSprite::create();
    auto normal2 = Node::create();
    full->init(normal2.get(), pressed.get(), disabled.get(), nullptr);
    EXPECT_TRUE(normal2->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_FALSE(disabled->isVisible());
    // With all three images set, a change of state hides one image and shows another, so they do
    // not overlap.
    full->selected();
    EXPECT_FALSE(normal2->isVisible());
    EXPECT_TRUE(pressed->isVisible());
    full->unselected();
    EXPECT_TRUE(normal2->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    full->setEnabled(false);
    EXPECT_FALSE(normal2->isVisible());
    EXPECT_TRUE(disabled->isVisible());
    // Replacing an image removes the old one.
    auto other = Node::create();
    full->setSelectedImage(other.get());
    EXPECT_EQ(pressed->getParent(), nullptr);
    EXPECT_EQ(full->getSelectedImage(), other.get());
    // Passing null does not clear the image; the one set before stays.
    full->setSelectedImage(nullptr);
    EXPECT_EQ(full->getSelectedImage(), other.get());
}

}  // namespace
}  // namespace vex

#include "libs/widget/ScrollBar.h"

namespace vex {
namespace {

TEST(ScrollBarTest, ThumbFollowsTheContent) {
    Director::getInstance()->reset();
    auto bar = widget::ScrollBar::create(nullptr, "track", "thumb");
    bar->setMaxLength(100);
    // Content of 80 fits into a bar of 100, so there is nothing to scroll and the bar hides. At
    // 400 the thumb takes the visible share, 100 x 100 / 400 = 25.
    bar->setScrollableLength(80);
    EXPECT_FALSE(bar->isVisible());
    bar->setScrollableLength(400);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getThumbLength(), 25);
    struct Case {
        float offset, length, top;
    };
    // Offsets from 0 to 400 - 100 = 300 move the thumb by a quarter of their value, so 150 gives
    // 37.5. Beyond either end the thumb shrinks by a quarter of the excess and stays against that
    // end: 40 too far leaves 25 - 10 = 15, with the top at 0 or at 85. The length stops at 0 for
    // -1000.
    const Case cases[] = {
        {0, 25, 0}, {150, 25, 37.5f}, {300, 25, 75}, {-40, 15, 0}, {340, 15, 85}, {-1000, 0, 0},
    };
    for (const auto& c : cases) {
        bar->setOffset(c.offset);
        EXPECT_FLOAT_EQ(bar->getThumbLength(), c.length) << c.offset;
        EXPECT_FLOAT_EQ(bar->getThumbTop(), c.top) << c.offset;
    }
}

}  // namespace
}  // namespace vex
