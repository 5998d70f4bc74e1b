// The button node's press sequence, hit box, swallow switches and timed
// scalings, and the label's scale, shaders and shortening.
#include <functional>
#include <vector>

#include "FrameTestEnv.h"
#include "app/GameManager/ShaderManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "engine/core/event/EventListener.h"
#include "engine/core/scene/LayerColor.h"

namespace vex {
namespace {

using Phase = Director::TouchPhase;

// Puts one 100 by 50 button with a label on the running scene for each test and records its
// release callback, both how often it ran and in which frame.
class NodeButtonTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        picture = LayerColor::create(Color4B(255, 0, 0, 255), 100.f, 50.f);
        label = MyLabel::create("ok", "", 30);
        picture->addChild(label.get());
        button = NodeButton::create(picture.get());
        button->setPosition(200.f, 200.f);  // box (150, 175) to (250, 225)
        button->setTouchEndCallBack([this] {
            ++fired;
            firedAtFrame = Director::getInstance()->getTotalFrames();
        });
        running()->addChild(button.get(), 10);
    }
    size_t clicks() const { return audio->callsOf("playEffect").size(); }

    RefPtr<LayerColor> picture;
    RefPtr<MyLabel> label;
    RefPtr<NodeButton> button;
    int fired = 0;
    uint64_t firedAtFrame = 0;
};

// Follows one whole press: the claim with its sound and pressed shaders, the shrink to 0.9, then a
// release that takes 12 frames, 0.2 s at 60 frames a second, before the callback runs.
TEST_F(NodeButtonTest, PressShrinksAndReleaseFiresAfterAFifthOfASecond) {
    EXPECT_TRUE(button->isScaling()) << "an idle button breathes";
    touch(Phase::Began, 200, 200);
    EXPECT_TRUE(button->isClicked);
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(picture->getShaderProgram(), shaderManager().getGLProgram("ButtonClickedGrey"));
    EXPECT_EQ(label->getShaderProgram(), shaderManager().getGLProgram("ButtonClickedGreyFont"));
    frames(12);
    // The qualified call reads the scale the node is drawn with, while the button's own getScale()
    // gives the rest size it returns to. Dropping the qualifier would compare 1 with 0.9.
    EXPECT_NEAR(button->Node::getScale(), 0.9f, 1e-3);
    EXPECT_FLOAT_EQ(button->getScale(), 1.f) << "the rest size stays";

    touch(Phase::Ended, 200, 200);
    EXPECT_FALSE(button->isClicked);
    EXPECT_EQ(picture->getShaderProgram(), shaderManager().getGLProgram("default"));
    EXPECT_EQ(label->getShaderProgram(), shaderManager().getGLProgram("defaultFont"));
    // touch() runs no frame, so this is the count at the moment of release. The callback comes in
    // the 12th frame after it, while the counter still reads released + 11, because the counter
    // moves on only after the frame's work.
    uint64_t released = Director::getInstance()->getTotalFrames();
    frames(11);
    EXPECT_EQ(fired, 0);
    // A second tap during the release is not claimed.
    touch(Phase::Began, 200, 200);
    EXPECT_FALSE(button->isClicked);
    touch(Phase::Ended, 200, 200);
    frames(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(firedAtFrame, released + 11);  // inside the 12th frame
    frames(30);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(button->isTouchEffectEnabled());
    EXPECT_TRUE(button->isScaling());
}

// A held press that leaves the box drops its pressed look and grows back, and takes up the press
// again on return. The place where the finger lifts decides whether the callback runs.
TEST_F(NodeButtonTest, SlideOutAndBackIn) {
    touch(Phase::Began, 200, 200);
    frames(3);
    touch(Phase::Moved, 400, 400);
    EXPECT_FALSE(button->isClicked);
    EXPECT_EQ(picture->getShaderProgram(), shaderManager().getGLProgram("default"));
    frames(15);
    // Breathing may already have begun again, and it swings the scale between about 0.98 and 1.02,
    // hence the wide tolerance of 0.03.
    EXPECT_NEAR(button->Node::getScale(), 1.f, 0.03f);
    touch(Phase::Moved, 210, 200);
    EXPECT_TRUE(button->isClicked);
    EXPECT_EQ(clicks(), 1u) << "no second click sound";
    touch(Phase::Ended, 210, 200);
    frames(12);
    EXPECT_EQ(fired, 1);

    // Released outside: no callback.
    frames(5);
    touch(Phase::Began, 200, 200);
    touch(Phase::Moved, 400, 400);
    touch(Phase::Ended, 400, 400);
    frames(30);
    EXPECT_EQ(fired, 1);
}

TEST_F(NodeButtonTest, RemovedDuringTheReleaseNeverFires) {
    touch(Phase::Began, 200, 200);
    touch(Phase::Ended, 200, 200);
    frames(5);
    button->removeFromParent();
    frames(30);
    EXPECT_EQ(fired, 0);
}

// The normal box has its edges at x 150 and 250, y 175 and 225. The enlarged form grows to the
// right and upwards only: (265, 200) and (200, 234) are hits, while 149 and 174, one unit past the
// left and lower edges, stay outside.
TEST_F(NodeButtonTest, HitBoxAndItsEnlargedForm) {
    struct Case {
        bool extended;
        float x, y;
        bool inside;
    };
    for (Case c : {Case{false, 249, 224, true}, Case{false, 251, 200, false}, Case{false, 200, 226, false},
                   Case{true, 265, 200, true}, Case{true, 200, 234, true}, Case{true, 271, 200, false},
                   Case{true, 149, 200, false}, Case{true, 200, 174, false}}) {
        button->setButtonExtended(c.extended);
        EXPECT_EQ(button->isInButton(Vec2(c.x, c.y)), c.inside) << c.extended << " " << c.x << "," << c.y;
    }
    touch(Phase::Began, 140, 200);
    EXPECT_FALSE(button->isClicked) << "a touch outside is not claimed";
}

TEST_F(NodeButtonTest, PictureIsCentredEvenWhenPlacedByItsCorner) {
    button->stopFuncScale();
    button->Node::setScale(1.f);
    Rect pictureBox = picture->getWorldBoundingBox();
    Rect buttonBox = button->getWorldBoundingBox();
    EXPECT_FLOAT_EQ(pictureBox.getMidX(), buttonBox.getMidX());
    EXPECT_FLOAT_EQ(pictureBox.getMidY(), buttonBox.getMidY());
}

TEST_F(NodeButtonTest, NoSpriteNoHitBox) {
    auto bare = NodeButton::create();
    bare->setPosition(50, 50);
    running()->addChild(bare.get());
    touch(Phase::Began, 50, 50);
    EXPECT_FALSE(bare->isClicked);
}

// A full-screen listener under the button counts what gets through. Scene graph priority offers a
// touch to the node drawn on top first, so the button at order 10 decides whether the one at order
// 0 sees it.
TEST_F(NodeButtonTest, SwallowSwitches) {
    int below = 0;
    auto under = Node::create();
    under->setContentSize(Size(540, 960));
    running()->addChild(under.get(), 0);
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), under.get());
    // The 15 frames outlast the 12-frame release; a press sent sooner would meet a button that is
    // not yet taking touches again.
    auto press = [&](float x) {
        touch(Phase::Began, x, 200);
        touch(Phase::Ended, x, 200);
        frames(15);
    };
    press(200);
    EXPECT_EQ(below, 1) << "claims without swallowing by default";

    button->setEnableSwallowWhenTouch(true);
    press(200);
    EXPECT_EQ(below, 1) << "swallowed while its press lasts";
    press(400);
    EXPECT_EQ(below, 2) << "touches beside it still pass";

    // Both switches: the end of the first press turns swallowing off.
    button->setSwallow(true);
    // Taking the button out and adding it again makes it enter the scene anew, which is when the
    // setSwallow switch reaches the listener.
    button->removeFromParent();
    running()->addChild(button.get(), 10);
    EXPECT_TRUE(button->getListener()->isSwallowTouches());
    press(200);
    EXPECT_EQ(below, 2);
    EXPECT_FALSE(button->getListener()->isSwallowTouches()) << "off until it enters again";
}

TEST_F(NodeButtonTest, SoundOffPressIsSilent) {
    button->setClickSoundEnable(false);
    touch(Phase::Began, 200, 200);
    EXPECT_EQ(clicks(), 0u);
}

// After a delay of 0.2 s, 12 frames, spent at zero come four steps of 6 frames each, to 1.2, 0.9,
// 1.1 and 1 times the rest size. For 0.8 that gives 0.96, 0.72, 0.88 and 0.8.
TEST_F(NodeButtonTest, BumpInFromZero) {
    button->setScale(0);
    EXPECT_FALSE(button->isScaling());
    // Writing the field sets the size to bump to while the node is still drawn at 0; the check
    // after the delay relies on that.
    button->scale = 0.8f;
    button->runBump(nullptr, 0.2f);
    frames(12);
    EXPECT_NEAR(button->Node::getScale(), 0.f, 1e-4);
    const float expected[] = {0.96f, 0.72f, 0.88f, 0.8f};
    for (float e : expected) {
        frames(6);
        EXPECT_NEAR(button->Node::getScale(), e, 1e-3);
    }
    frames(1);
    EXPECT_TRUE(button->isScaling());
}

// Hiding and disabling go together. Shown again, the button grows from 0 to a drawn scale of 1,
// even though its rest size of 0.5 is kept and still reported by getScale().
TEST_F(NodeButtonTest, ShowingAHiddenButtonPopsItToFullSize) {
    button->setScale(0.5);
    button->setButtonDisabled(true);
    EXPECT_FALSE(button->isVisible());
    touch(Phase::Began, 200, 200);
    EXPECT_FALSE(button->isClicked);
    touch(Phase::Ended, 200, 200);
    button->setButtonDisabled(false);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FLOAT_EQ(button->Node::getScale(), 0.f);
    seconds(0.55);
    EXPECT_NEAR(button->Node::getScale(), 1.f, 1e-3);
    EXPECT_FLOAT_EQ(button->getScale(), 0.5f);
}

// The dimming is immediate, the shrinking is not: opacity goes to 204, which is 255 * 0.8, in the
// call itself, while the scale reaches 0.9 over the following frames. Unmasking works the same
// way.
TEST_F(NodeButtonTest, MaskDimsAndShrinksThenComesBack) {
    button->setMask(true);
    EXPECT_EQ(button->getOpacity(), 204);
    seconds(0.35);
    EXPECT_NEAR(button->Node::getScale(), 0.9f, 1e-3);
    button->setMask(false);
    EXPECT_EQ(button->getOpacity(), 255);
    seconds(0.2);
    EXPECT_NEAR(button->Node::getScale(), 1.f, 1e-3);
}

// Whatever cuts into a press or a release, the button ends idle: press
// handling on, normal look, rest size, breathing.
TEST_F(NodeButtonTest, InterruptedPressesAndReleasesEndIdle) {
    // One way of cutting in. fires is the number of callbacks expected from the interrupted
    // release, which masking does not cancel, and restScale is the drawn scale the button settles
    // at, 0.9 while the mask is on.
    struct Case {
        const char* name;
        std::function<void(NodeButton*)> interrupt;
        int fires;
        float restScale;
    };
    const std::vector<Case> cases = {
        {"masked during the release", [](NodeButton* b) { b->setMask(true); }, 1, 0.9f},
        {"masked and unmasked during the release",
         [](NodeButton* b) {
             b->setMask(true);
             b->setMask(false);
         },
         1, 1.f},
    };
    // The cases share the fixture's button, so each round resets the count and ends by unmasking
    // and waiting until the button is idle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fired = 0;
        touch(Phase::Began, 200, 200);
        frames(3);
        touch(Phase::Ended, 200, 200);
        frames(5);
        c.interrupt(button.get());
        frames(1);
        EXPECT_EQ(fired, 0) << "not before the release's time";
        frames(30);
        EXPECT_EQ(fired, c.fires);
        EXPECT_TRUE(button->isTouchEffectEnabled());
        EXPECT_FALSE(button->isReleasing());
        EXPECT_TRUE(button->isScaling());
        EXPECT_NEAR(button->Node::getScale(), c.restScale, 0.03f);
        // And it takes the next press.
        touch(Phase::Began, 200, 200);
        EXPECT_TRUE(button->isClicked);
        touch(Phase::Ended, 200, 200);
        frames(13);
        EXPECT_EQ(fired, c.fires + 1);
        button->setMask(false);
        frames(30);
    }
}

TEST_F(NodeButtonTest, CancelledTouchReturnsToIdleWithoutTheCallback) {
    touch(Phase::Began, 200, 200);
    frames(12);
    ASSERT_TRUE(button->isClicked);
    touch(Phase::Cancelled, 200, 200);
    EXPECT_FALSE(button->isClicked);
    EXPECT_EQ(picture->getShaderProgram(), shaderManager().getGLProgram("default"));
    frames(13);
    EXPECT_NEAR(button->Node::getScale(), 1.f, 0.03f);
    EXPECT_TRUE(button->isScaling());
    EXPECT_EQ(fired, 0);
    touch(Phase::Began, 200, 200);
    touch(Phase::Ended, 200, 200);
    frames(13);
    EXPECT_EQ(fired, 1);
}

// The button widens while it flattens, then the reverse: 1.02 wide by 1 / 1.02, about 0.98, high
// after one second, and 0.98 wide after two. Restarting from scale 1 puts the cycle at a known
// point.
TEST_F(NodeButtonTest, BreathingIsOneTwoSecondCycle) {
    button->stopFuncScale();
    button->Node::setScale(1.f);
    button->FuncScale(1.f);
    seconds(1.0);
    EXPECT_NEAR(button->Node::getScaleX(), 1.02f, 1e-3);
    EXPECT_NEAR(button->Node::getScaleY(), 1.f / 1.02f, 1e-3);
    seconds(1.0);
    EXPECT_NEAR(button->Node::getScaleX(), 1.f / 1.02f, 1e-3);
    button->setFuncScaleEnabled(false);
    EXPECT_EQ(button->getActionByTag(NodeButton::BREATH_ACTION_TAG), nullptr);
    button->FuncScale();
    EXPECT_EQ(button->getActionByTag(NodeButton::BREATH_ACTION_TAG), nullptr);
}

// One call on the button covers the picture and the label inside it, and labels get a program of
// their own: asked for ButtonGray, the label ends with LabelGray.
TEST_F(NodeButtonTest, GreyingOutGivesLabelsTheirFontShader) {
    NodeButton::setChildNodeGLProgram(shaderManager().getGLProgram("ButtonGray"), button.get(), "ButtonGray");
    EXPECT_EQ(picture->getShaderProgram(), shaderManager().getGLProgram("ButtonGray"));
    EXPECT_EQ(label->getShaderProgram(), shaderManager().getGLProgram("LabelGray"));
    button->setClickedShader("");
    touch(Phase::Began, 200, 200);
    EXPECT_EQ(picture->getShaderProgram(), shaderManager().getGLProgram("ButtonGray")) << "pressed look off";
}

class MyLabelTest : public FrameTest {};

TEST_F(MyLabelTest, DrawnAtHalfTheAskedScale) {
    auto label = MyLabel::create("Level", "", 38);
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
    label->setScale(2);
    EXPECT_FLOAT_EQ(label->getScale(), 1.f);
    EXPECT_EQ(label->getFontName(), "ArialRoundedMTBold");
}

// n counts characters, not bytes. The lead byte gives the length: 0xC3 opens two bytes, 0xEF three
// and 0xF0 four, so 2 characters of the second text are three bytes. An n beyond the text returns
// all of it, and a stray continuation byte counts as one character.
TEST_F(MyLabelTest, FirstCharactersByLeadBytes) {
    struct Case {
        std::string text;
        int n;
        std::string expected;
    };
    for (const Case& c : {Case{"abc", 2, "ab"}, Case{"a\xC3\xA9z", 2, "a\xC3\xA9"}, Case{"\xEF\xBC\x81x", 1, "\xEF\xBC\x81"},
                          Case{"\xF0\x9F\x98\x80!", 1, "\xF0\x9F\x98\x80"}, Case{"ab", 5, "ab"}, Case{"", 3, ""},
                          // A lead byte whose character is cut off at the end: no byte beyond the text.
                          Case{"a\xE4", 2, "a\xE4"}, Case{"\xF0\x9F", 1, "\xF0\x9F"}, Case{"\x80\x80", 1, "\x80"}}) {
        EXPECT_EQ(MyLabel::getStringFormat(c.text, c.n), c.expected) << c.text;
    }
}

// Without a width the limit is 8 characters: 12 letters become the first 8 and three dots, and
// exactly 8 stay whole. The third text has 9 bytes but only 3 characters, so counting bytes would
// cut it.
TEST_F(MyLabelTest, ShorteningWithoutAWidthCountsCharacters) {
    struct Case {
        std::string text;
        std::string expected;
    };
    for (const Case& c : {Case{"abcdefghijkl", "abcdefgh..."}, Case{"abcdefgh", "abcdefgh"},
                          Case{"\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"},
                          Case{"", ""}}) {
        auto label = MyLabel::create(c.text, "", 26);
        label->convertString();
        EXPECT_EQ(label->getString(), c.expected) << c.text;
    }
}

TEST_F(MyLabelTest, ShorteningToAWidth) {
    auto narrow = MyLabel::create("ab", "", 20);
    ASSERT_LT(narrow->getContentSize().width, 60.f);
    narrow->convertString(60);
    EXPECT_EQ(narrow->getString(), "ab");

    auto wide = MyLabel::create("WWW", "", 200);
    ASSERT_GT(wide->getContentSize().width, 0.f) << "no font to measure with";
    wide->convertString(60);
    EXPECT_EQ(wide->getString(), "W");

    auto name = MyLabel::create("abcdefghijklmnop", "", 20);
    float one = MyLabel::create("abc", "", 20)->getContentSize().width;
    // The limit leaves room for abc and one unit more, so the dots are added on top of the width
    // and not fitted into it.
    name->convertString(one + 1.f);
    EXPECT_EQ(name->getString(), "abc...");
}

TEST_F(MyLabelTest, WrappedLinesStayWithinTheWidth) {
    // Widths as drawn: half the label's own units.
    auto drawn = [](const std::string& s) { return MyLabel::create(s, "", 22)->getContentSize().width * 0.5f; };
    // Limits are measured at run time with the same font and size, 22, that wrapLines is given, so
    // one unit more or less than a text's width decides the case whatever the font's metrics.
    const float ab = drawn("aaa bbb");
    ASSERT_GT(ab, 0.f) << "no font to measure with";
    const std::string han = "\xE6\x94\xB6\xE9\x9B\x86\xE9\xB1\xBC";  // three wide characters
    struct Case {
        const char* name;
        std::string text;
        float width;
        std::vector<std::string> expected;
    } cases[] = {
        {"fits on one line", "aaa bbb", ab + 1.f, {"aaa bbb"}},
        {"broken at the blank, no blank kept", "aaa bbb", ab - 1.f, {"aaa", "bbb"}},
        {"runs of blanks", "aaa   bbb  ", drawn("aaa") + 1.f, {"aaa", "bbb"}},
        {"a word wider than the width keeps its own line", "aaaaaaaa b", drawn("aaa"), {"aaaaaaaa", "b"}},
        {"wide characters break anywhere", han, drawn("\xE6\x94\xB6\xE9\x9B\x86") + 1.f,
         {"\xE6\x94\xB6\xE9\x9B\x86", "\xE9\xB1\xBC"}},
        {"nothing", "", 50.f, {}},
        {"blanks only", "   ", 50.f, {}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = MyLabel::wrapLines(c.text, "", 22, c.width);
        EXPECT_EQ(lines, c.expected) << c.name;
    }
}

TEST_F(MyLabelTest, ColourIsTheTextColour) {
    auto label = MyLabel::create("x", "", 20);
    label->setColor(Color3B(10, 20, 30));
    EXPECT_EQ(label->getTextColor().r, 10);
    EXPECT_EQ(label->getTextColor().a, 255);
    EXPECT_EQ(label->getColor().r, 255) << "not a tint of the node";
}

}  // namespace
}  // namespace vex
