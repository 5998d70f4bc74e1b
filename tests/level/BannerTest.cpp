// The target banner: its timeline, an early tap, start play called once,
// the icons it shows, and the board held still until it closes.
#include "LevelFixture.h"

#include "app/define/ObsCollection.h"
#include "engine/core/event/EventDispatcher.h"

namespace vex::test {
namespace {

using O = ObsCollection;

// Opens levels through the LevelTest fixture, moves time on with frames and seconds, and reads the
// banner node and the screen's state in between. The timeline test lets the banner run out by
// itself, while the tap tests hit or miss its panel in world coordinates. The early-tap test
// builds screen and banner by hand, so that it can pass in a start callback that counts its calls.
class BannerTest : public LevelTest {
protected:
    static Vec2 panelCentre(layerTarget* b) {
        Size c = b->getContentSize();
        return b->convertToWorldSpace(Vec2(c.width / 2, c.height / 2));
    }
};

TEST_F(BannerTest, ShowsTwoSecondsThenPlayStarts) {
    BackGround* s = open(config({}));
    layerTarget* b = banner(s);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->_targetNum, 1);
    EXPECT_EQ(s->state, BackGround::stop);
    const std::string board = s->LogicLayer->toText();
    // Read at 2.4 s and again at 2.8 s: the banner must still be fully open at the first and gone
    // at the second, so its closing has to fall in between.
    seconds(2.4);
    ASSERT_NE(banner(s), nullptr);
    EXPECT_FALSE(banner(s)->isClosing());
    EXPECT_EQ(s->LogicLayer->toText(), board) << "the board stands still";
    seconds(0.4);
    EXPECT_EQ(banner(s), nullptr);
    EXPECT_EQ(s->state, BackGround::start);
    EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->isEnabled());
}

TEST_F(BannerTest, ATapInThePanelClosesItEarlyAndOnce) {
    auto screen = BackGround::create();
    running()->addChild(screen.get());
    int started = 0;
    auto b = layerTarget::create(2, [&started] {
        ++started;
        return false;
    });
    screen->addChild(b.get(), BackGround::BANNER_Z);
    b->setPosition(Vec2(270, 480));
    LevelConfig c = config({});
    b->setTarget(c.target);
    frames(5);  // still in its entrance
    Vec2 p = panelCentre(b.get());
    tap(p.x, p.y);
    EXPECT_TRUE(b->isClosing());
    seconds(0.3);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(b->getParent(), nullptr);
    seconds(3.0);
    EXPECT_EQ(started, 1) << "the 2 s timer's later call does nothing";
}

TEST_F(BannerTest, ATapOutsideThePanelDoesNothing) {
    BackGround* s = open(config({}));
    frames(40);
    ASSERT_FALSE(banner(s)->isClosing());
    tap(5.f, 5.f);
    ASSERT_NE(banner(s), nullptr);
    EXPECT_FALSE(banner(s)->isClosing());
}

TEST_F(BannerTest, IconsByTargetKind) {
    // The leading count is taken from the list itself, so three pairs give [3, [pair, pair, pair]]
    // and the two cannot disagree.
    auto targets = [](nlohmann::json items) { return nlohmann::json{static_cast<int>(items.size()), items}; };
    auto bubble = [](int x) { return nlohmann::json::array({{{"type", O::bubble}, {"count", 1}}, cell(x, 0)}); };
    struct Case {
        nlohmann::json fields;
        int level, icons;
    } cases[] = {
        {{{"target", targets({{O::cat, 5}, {O::dog, 6}, {O::bubble, 2}})}, {"ground", list(bubble(0), bubble(1))}}, 30, 3},
        {{{"target", targets({{O::fish, 20}})}}, 1002, 1},
        {{{"target", targets({{O::fen, 5000}})}}, 30, 0},
    };
    for (const Case& c : cases) {
        BackGround* s = open(config(c.fields, c.level));
        ASSERT_NE(banner(s), nullptr);
        EXPECT_EQ(banner(s)->_targetNum, c.icons) << c.fields.dump();
    }
    // The default level shows one icon in the first test; with the same default target, mode 1
    // must show none.
    BackGround* timed = open(config({{"mode", 1}, {"move", 90}}));
    EXPECT_EQ(banner(timed)->mode, 1);
    EXPECT_EQ(banner(timed)->_targetNum, 0);
}

}  // namespace
}  // namespace vex::test
