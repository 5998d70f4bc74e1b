// The screens around a level that hold no choice of their own: the boost
// help sheet, the loading cover, the water power show and the developer's
// screens.
#include "LevelFixture.h"

#include <cstdint>
#include <set>

#include "app/define/ObsCollection.h"
#include "app/define/ToolType.h"
#include "app/layers/layerGrey.h"
#include "app/level/MyButton.h"
#include "app/level/StartSceneLayer.h"
#include "app/level/layerBoostUnlocked.h"
#include "app/level/layerChooseBoost.h"
#include "app/level/layerCongrat.h"
#include "app/level/layerEntering.h"
#include "app/level/layerPower.h"
#include "app/level/layerStart.h"
#include "engine/core/event/EventDispatcher.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using C = ConstantsManager;
using O = ObsCollection;
using E = layerEntering;

// Opens each of these screens, through customManager or by adding it to the running scene, then
// drives it with touches and time and looks it up again with top to see whether it is still there.
// Screens that lie over a level are also checked for what they do to it: the help sheet must keep
// touches from the board, and the power show must change the board and start a turn. The static
// helpers at the end of the file's list, such as tip and name tables, are called without any
// scene.
class FlowScreensTest : public LevelTest {
protected:
    static Vec2 centreOf(Node* n) {
        // The bounding box is in the parent's space and includes the node's scale, so the parent
        // does the conversion; the node must already have a parent.
        const Rect box = n->getBoundingBox();
        return n->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY()));
    }
    static void drag(Vec2 from, Vec2 to, int steps = 6) {
        touch(Director::TouchPhase::Began, from.x, from.y);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division in floats; with whole numbers the fraction would be 0
            // until the last step. At i equal to steps it is 1, so the last move lands on the end
            // point.
            const Vec2 p = from + (to - from) * (static_cast<float>(i) / steps);
            touch(Director::TouchPhase::Moved, p.x, p.y);
            frames(1);
        }
        touch(Director::TouchPhase::Ended, to.x, to.y);
        frames(1);
    }
};

// --- the boost help sheet ---

TEST_F(FlowScreensTest, HelpSheetListsTheFourBoostsInOrder) {
    const int types[4] = {ToolType::rearrange, ToolType::arrowsetting, ToolType::forceremove, ToolType::moveadd5};
    const char* names[4] = {"刷新", "喂食", "铲子", "加步数"};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(layerChooseBoost::typeOfRow(row), types[row - 1]);
        EXPECT_EQ(layerChooseBoost::getWordByType(types[row - 1]), names[row - 1]);
        EXPECT_FALSE(layerChooseBoost::getDescriptionByType(types[row - 1]).empty()) << row;
    }
}

TEST_F(FlowScreensTest, HelpSheetDragStopsAtBothEndsAndOnlyWithinTheListsWidth) {
    customManager().addLayerChooseBoost();
    seconds(0.6);
    auto* sheet = top<layerChooseBoost>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getTag(), C::layerChooseBoost);
    Node* window = sheet->window();
    const Vec2 middle = window->convertToWorldSpace(Vec2(window->getContentSize().width / 2, window->getContentSize().height / 2));
    const float half = window->getContentSize().width / 2;
    // Longer than the list can travel, so a drag of this length from either end runs into a stop:
    // 140 going up, 0 going down.
    const float far = 400.f;
    struct Case {
        const char* name;
        float x;       // from the window's middle
        float y;       // of the start, from the middle
        float dy;      // of the move
        float offset;  // afterwards, in artwork units
    };
    const Case cases[] = {
        {"fast up stops with row 4 at the bottom", 0.f, 0.f, far, 140.f},
        {"fast down stops with row 1 at the top", 0.f, 0.f, -far, 0.f},
        {"left of the list", -half - 10.f, 0.f, far, 0.f},
        {"right of the list", half + 10.f, 0.f, far, 0.f},
        {"below the window, within its width", half - 10.f, -window->getContentSize().height, far, 140.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case shares the same sheet, so it is first pulled back to offset 0. This drag
        // starts 5 units inside the left edge, since one from outside the width would do nothing.
        drag(middle + Vec2(-half + 5.f, 0.f), middle + Vec2(-half + 5.f, -far));  // back to row 1
        ASSERT_FLOAT_EQ(sheet->offset(), 0.f);
        const Vec2 from = middle + Vec2(c.x, c.y);
        drag(from, from + Vec2(0.f, c.dy));
        EXPECT_NEAR(sheet->offset(), c.offset, 0.01f);
    }
    // A small drag moves it by just that much.
    drag(middle, middle + Vec2(0.f, -far));
    // The offset is in artwork units and the touch in screen units, hence the factor: at a ratio
    // of 0.5 a drag of 10 would move the list by 20.
    drag(middle, middle + Vec2(0.f, 20.f * Screen::getScaleRatio()));
    EXPECT_NEAR(sheet->offset(), 20.f, 0.5f);
}

TEST_F(FlowScreensTest, HelpSheetOverALevelBlocksTheBoardUntilItsCloseButton) {
    BackGround* s = open(config({}));
    ASSERT_TRUE(settle());
    customManager().addLayerChooseBoost();
    seconds(0.6);
    auto* sheet = top<layerChooseBoost>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(s->state, BackGround::start) << "the level is not paused";
    const std::string board = s->LogicLayer->toText();
    // Two neighbouring cells, so the drag between them would count as a swap attempt if the sheet
    // let it through.
    const Vec2 a = s->LogicLayer->convertToWorldSpace(s->LogicLayer->cellCenter(0, 0));
    const Vec2 b = s->LogicLayer->convertToWorldSpace(s->LogicLayer->cellCenter(1, 0));
    drag(a, b);
    seconds(1.0);
    EXPECT_EQ(s->LogicLayer->toText(), board) << "no swap reached the board";
    const Vec2 close = centreOf(sheet->closeButton());
    tap(close.x, close.y);
    seconds(0.7);
    EXPECT_EQ(top<layerChooseBoost>(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

// --- the loading cover ---

TEST_F(FlowScreensTest, CoverTipsByTargetKinds) {
    struct Case {
        const char* name;
        std::vector<int> kinds;
        // A multiset ignores the order of the tips but still counts repeats. A rat adds two tips,
        // mouse and rat, so bubble with rat gives three; kinds without a tip of their own fall
        // back to the three general ones.
        std::multiset<int> tips;
    };
    const Case cases[] = {
        {"bubble and rat", {O::bubble, O::rat}, {E::bubble, E::mouse, E::rat}},
        {"cabbage and bubble", {O::cabbage, O::bubble}, {E::cabbage, E::bubble}},
        {"rat alone weighs twice", {O::rat}, {E::mouse, E::rat}},
        {"other kinds", {O::cat, O::carrot, O::spidernet, O::fish, O::hat}, {E::fourMatch, E::crossMatch, E::fiveMatch}},
        {"no targets", {}, {E::fourMatch, E::crossMatch, E::fiveMatch}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> tips = layerEntering::tipsFor(c.kinds);
        EXPECT_EQ(std::multiset<int>(tips.begin(), tips.end()), c.tips);
    }
    // Relies on the tip numbers running without a gap from cabbage to rat.
    for (int tip = E::cabbage; tip <= E::rat; ++tip) {
        EXPECT_FALSE(layerEntering::getNameByMode(tip).empty()) << tip;
        EXPECT_FALSE(layerEntering::getStringByMode(tip).empty()) << tip;
    }
}

TEST_F(FlowScreensTest, CoverShowsATipOfItsLevel) {
    // One target kind with a single tip makes the cover's choice certain, so it can be compared
    // exactly. Level 1001 below can give any of three general tips and is only checked against
    // that set.
    writeLevel(33, {{"target", list(nlohmann::json{9, 3})},
                    {"ground", list(nlohmann::json::array({{{"type", 9}, {"count", 1}}, cell(0, 0)}),
                                    nlohmann::json::array({{{"type", 9}, {"count", 1}}, cell(1, 0)}),
                                    nlohmann::json::array({{{"type", 9}, {"count", 1}}, cell(2, 0)}))}});
    armatureManager().setLevel(33);
    auto cover = layerEntering::create();
    EXPECT_EQ(cover->tip(), E::bubble);
    EXPECT_FALSE(cover->isLoadingNewGame());
    armatureManager().setLevel(1001);
    EXPECT_TRUE((std::set<int>{E::fourMatch, E::crossMatch, E::fiveMatch}.count(layerEntering::create()->tip())));
}

TEST_F(FlowScreensTest, PlainCoverCyclesItsDotsAndSwallowsTouches) {
    int taps = 0;
    auto under = NodeButton::create(LayerColor::create(Color4B(255, 0, 0, 255), 100.f, 100.f).get());
    under->setTouchEndCallBack([&taps] { ++taps; });
    running()->addChild(under.get());
    under->setPosition(Vec2(150.f, 250.f));
    customManager().addLoadLayer();
    auto* cover = top<layerEntering>();
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->getTag(), C::layerEntering);
    EXPECT_EQ(cover->getLocalZOrder(), CustomManager::COVER_ZORDER);
    EXPECT_EQ(customManager().getLayerGray(), nullptr) << "no curtain";
    frames(1);
    const char* cycle[] = {"..", "...", "....", ".", ".."};
    for (const char* dots : cycle) {
        seconds(0.4);
        // One frame beyond the 0.4 s, so the dots are read just after they change and not right on
        // the change.
        frames(1);
        EXPECT_EQ(cover->dots(), dots);
    }
    const Vec2 p = centreOf(under.get());
    tap(p.x, p.y);
    seconds(0.5);
    EXPECT_EQ(taps, 0) << "nothing under the cover reacts";
    EXPECT_FALSE(cover->onKeyBackClicked()) << "the back key goes on to the layers under it";
    customManager().removeLayerByTag(C::layerEntering);
    EXPECT_EQ(top<layerEntering>(), nullptr);
}

TEST_F(FlowScreensTest, CoverForANewGameStartsTheLevelOnceAndATournamentAsARun) {
    // Seven levels are written: 1001 is the one opened, and the six others are what _configArray
    // must hold.
    for (int n = 1001; n <= 1007; ++n) writeLevel(n, {});
    armatureManager().setLevel(1001);
    auto cover = layerEntering::create(true);
    running()->addChild(cover.get(), CustomManager::COVER_ZORDER);
    frames(3);
    BackGround* s = level();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->level, 1001);
    EXPECT_EQ(s->_configArray.size(), 6u) << "the six boards after it wait in the run";
    frames(5);
    EXPECT_EQ(level(), s) << "started once";
}

TEST_F(FlowScreensTest, CoverForALevelThatCannotBeReadGoesAndLeavesTheScreen) {
    armatureManager().setLevel(999);  // no such level
    auto cover = layerEntering::create(true);
    running()->addChild(cover.get(), CustomManager::COVER_ZORDER);
    frames(2);
    EXPECT_EQ(cover->getParent(), nullptr) << "the cover does not hold the touches for good";
    EXPECT_EQ(running(), scene.get());
}

// --- the water power show ---

TEST_F(FlowScreensTest, PowerShowTurnsAnimalsSpecialThenClearsTheBoardAndGoes) {
    BackGround* s = open(config({}));
    ASSERT_TRUE(settle());
    // Counts over the whole board on each call, so the same lambda shows none before the burst and
    // some after it.
    auto specials = [s] {
        int n = 0;
        for (int x = 0; x < s->LogicLayer->getWidth(); ++x)
            for (int y = 0; y < s->LogicLayer->getHeight(); ++y) n += s->LogicLayer->obj(LevelCell{x, y}).isSpecial();
        return n;
    };
    ASSERT_EQ(specials(), 0);
    customManager().addLayerPower();
    auto* show = top<layerPower>();
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->getLocalZOrder(), customManager().getLayerGray()->getLocalZOrder() + 1);
    ASSERT_NE(show->particle(), nullptr);
    const float h = Director::getInstance()->getVisibleSize().height;
    // The waits add up: 0.55 s for the rise, 1.05 s for the burst, 3.05 s with the show still
    // there and 4.15 s with it gone.
    seconds(0.55);
    // This 0.55 is a share of the screen's height and not the time just waited; the two only
    // happen to be equal.
    EXPECT_NEAR(show->particle()->getPosition().y, 0.55f * h, 1.f) << "risen";
    EXPECT_EQ(show->particle()->getGravity(), Vec2::ZERO);
    EXPECT_EQ(specials(), 0);
    seconds(0.5);
    EXPECT_FLOAT_EQ(show->particle()->getSpeed(), layerPower::BURST_SPEED);
    seconds(2.0);
    EXPECT_GT(specials(), 0) << "the burst made specials";
    EXPECT_NE(top<layerPower>(), nullptr);
    seconds(1.1);
    EXPECT_EQ(top<layerPower>(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
    // Read before settle, because settling lets the turn finish and the lack of input would no
    // longer show.
    EXPECT_FALSE(probe(s->LogicLayer)._inputOn) << "the clear runs as a turn";
    ASSERT_TRUE(settle());
}

TEST_F(FlowScreensTest, PowerShowWithoutALevelScreenOnlyComesAndGoes) {
    customManager().addLayerPower();
    ASSERT_NE(top<layerPower>(), nullptr);
    seconds(4.1);
    EXPECT_EQ(top<layerPower>(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

// --- the screens no road opens ---

TEST_F(FlowScreensTest, BoostNoticeByKind) {
    struct Case {
        int kind;
        const char* picture;
        const char* name;
    };
    // Kinds 1 to 4 have their own picture and texts; 0 and 9, on either side of that range, must
    // fall back to the lock picture and empty texts.
    const Case cases[] = {{1, ResourceName::REARRANGE, "Refresh"},  {2, ResourceName::SPECIALCHANGE, "Feed"},
                          {3, ResourceName::FORCEREMOVE, "Scoop"},  {4, ResourceName::MOVEADD5, "Add Moves"},
                          {0, ResourceName::LOCK, ""},              {9, ResourceName::LOCK, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
        EXPECT_STREQ(layerBoostUnlocked::pictureOf(c.kind), c.picture);
        EXPECT_EQ(layerBoostUnlocked::nameOf(c.kind), c.name);
        EXPECT_EQ(layerBoostUnlocked::descriptionOf(c.kind).empty(), c.kind < 1 || c.kind > 4);
    }
}

TEST_F(FlowScreensTest, BoostNoticeComesWithoutBounceIgnoresTheBackKeyAndClosesOverTheCurtain) {
    // The test builds the notice itself, so it also brings the curtain and uses the z order it
    // returns to place the notice just above it.
    const int z = customManager().addLayerGray();
    auto notice = layerBoostUnlocked::create(2);
    running()->addChild(notice.get(), z + 1);
    LayoutUtil::layoutParentCenter(notice.get());
    frames(1);
    // The qualified call reads the base class's scale even if a derived class has its own
    // getScale.
    EXPECT_FLOAT_EQ(notice->Node::getScale(), 1.f) << "no entry bounce";
    backKey();
    seconds(0.6);
    EXPECT_NE(notice->getParent(), nullptr) << "the back key leaves it";
    const Vec2 ok = centreOf(notice->button(layerBoostUnlocked::OK_TAG));
    tap(ok.x, ok.y);
    seconds(0.7);
    EXPECT_EQ(notice->getParent(), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

TEST_F(FlowScreensTest, CongratulationSplashGrowsInAndTwinklesItsStars) {
    customManager().addLayerCongrat();
    auto* splash = top<layerCongrat>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getTag(), C::layerCongrat);
    ASSERT_EQ(splash->stars().size(), 10u);
    for (Node* star : splash->stars()) EXPECT_FALSE(star->isVisible());
    seconds(0.25);
    EXPECT_FLOAT_EQ(splash->getScale(), 1.f);
    int seen = 0;
    // Adds up visible stars over 40 frames, since at a single moment all of them may be hidden.
    for (int i = 0; i < 40; ++i) {
        frames(1);
        for (Node* star : splash->stars()) seen += star->isVisible();
    }
    EXPECT_GT(seen, 0);
    EXPECT_FALSE(splash->onKeyBackClicked());
}

// The stars twinkle again and again, each picked on the game's generator: which
// show and how brightly at some moments, and the generator's next draw, are pinned.
TEST_F(FlowScreensTest, CongratulationStarsTwinkleOnTheSameDraws) {
    // Seeded before the splash is created, so draws made while it is being built are fixed too.
    Random::getInstance().seed(3);
    customManager().addLayerCongrat();
    auto* splash = top<layerCongrat>();
    ASSERT_NE(splash, nullptr);
    // Folds the ten stars into one number. A hidden star counts as 0 and a visible one as 256 plus
    // its opacity, so a visible star at opacity 0 still differs from a hidden one. Multiplying
    // after each star makes the order matter, and the unsigned overflow simply wraps.
    auto shown = [splash] {
        uint64_t h = 1469598103934665603ull;
        for (Node* star : splash->stars())
            h = (h ^ static_cast<uint64_t>(star->isVisible() ? 256 + star->getOpacity() : 0)) * 1099511628211ull;
        return h;
    };
    const struct {
        int frame;
        uint64_t hash;
    } moments[] = {
        {10, 11682912413601798586ull},  {45, 15112856758496606134ull},  {90, 794919499335112366ull},
        {200, 15562761167452736950ull}, {400, 13594037759698967779ull},
    };
    int at = 0;
    for (const auto& m : moments) {
        // The moments are counted from the start, so only the difference is run: from 10 to 45 is
        // 35 frames. They must stay in rising order.
        frames(m.frame - at);
        at = m.frame;
        EXPECT_EQ(shown(), m.hash) << "frame " << m.frame;
    }
    // Shows how many draws were made in all: one draw more or less would move this value even if
    // every star looked the same.
    EXPECT_EQ(Random::getInstance().next(), 8292508428407620880ull);
}

TEST_F(FlowScreensTest, DeveloperLevelButtonNeedsTheTextLevelFile) {
    auto button = MyButton::create();
    running()->addChild(button.get());
    button->setPosition(Vec2(150.f, 250.f));
    button->setLevel(7);
    const Vec2 p = button->convertToWorldSpace(Vec2(MyButton::WIDTH / 2, MyButton::HEIGHT / 2));
    EXPECT_FALSE(button->onTouch(p)) << "no file, nothing happens";
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before the button looks for it.
    std::ofstream(button->fileName()) << "1 2 3";
    // A full width to the right of the centre is half a width past the edge. The file exists by
    // now, so only the position can be the reason for false.
    EXPECT_FALSE(button->onTouch(p + Vec2(MyButton::WIDTH, 0.f))) << "outside the box";
    EXPECT_TRUE(button->onTouch(p));
    layerStart* dialog = top<layerStart>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLevel(), 7);
}

TEST_F(FlowScreensTest, DeveloperStartScreenOpensTheStartDialogOfItsField) {
    auto screen = StartSceneLayer::create();
    running()->addChild(screen.get());
    EXPECT_EQ(screen->levelText(), "1");
    // Text that is not a plain number is turned down, and so is empty text; the dialog below must
    // open with the 12 that was accepted.
    EXPECT_FALSE(screen->setLevelText("1a"));
    EXPECT_FALSE(screen->setLevelText(""));
    EXPECT_TRUE(screen->setLevelText("12"));
    screen->start();
    layerStart* dialog = top<layerStart>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLevel(), 12);
}

}  // namespace
}  // namespace vex::test
