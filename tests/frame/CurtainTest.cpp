// The screen hub's curtain, dimmer, lookups, offers and events.
#include <any>
#include "app/layers/layerActivityPoster.h"

#include "FrameTestEnv.h"
#include "app/level/layerEndVictory.h"
#include "app/GameManager/CustomManager.h"
#include "app/Struct/StructUserData.h"
#include "app/layers/layerGrey.h"
#include "frame/LevelScreenStandIn.h"
#include "app/layers/layerMainFrame.h"
#include "app/level/BackGround.h"
#include "app/level/layerStart.h"
#include "engine/core/event/EventListener.h"
#include "libs/screen/Screen.h"

namespace vex {
namespace {

using C = ConstantsManager;

// Opens and closes popups through the hub that customManager() returns, then reads the result off
// the running scene: which layers are there, their tags, z orders and opacity. The curtain is one
// layerGrey shared by the stacked popups, and layerGreyPreZorder holds the heights it goes back to
// as they close. FrameTest supplies a fresh game and scene for each test, so no test depends on
// another's popups.
class CurtainTest : public FrameTest {
protected:
    // The newest popup on the running scene (highest z).
    static layerPop* topPopup() {
        // Later matches overwrite earlier ones, so the result rests on the order of getChildren().
        // It stays null when no popup is open, which the tests use to show that the last one has
        // gone.
        layerPop* top = nullptr;
        for (Node* child : running()->getChildren())
            if (auto* p = dynamic_cast<layerPop*>(child)) top = p;
        return top;
    }
    static int greyZ() {
        // The -1 stands for no curtain and can't be mistaken for a real height, since curtains
        // here start at 100.
        layerGrey* grey = customManager().getLayerGray();
        return grey ? grey->getLocalZOrder() : -1;
    }
    // Closed by the back key, as a player leaves any of them.
    static void closeTop() {
        // The key only starts the closing. 0.4 s is 24 frames, and two more make 26, so the popup
        // has left and the curtain has moved before the caller looks.
        backKey();
        seconds(0.4);
        frames(2);
    }
};

TEST_F(CurtainTest, PopupsStackOverOneCurtainAndCloseBackDown) {
    CustomManager& hub = customManager();
    hub.addLayerPause();
    EXPECT_EQ(greyZ(), 100);
    EXPECT_EQ(topPopup()->getLocalZOrder(), 101);
    EXPECT_EQ(topPopup()->getTag(), C::layerPause);
    frames(40);  // entered

    // Each further popup lifts the same curtain by two and sits one above it: 100/101, then
    // 102/103, then 104/105. The screens opened earlier end up under the curtain.
    hub.addLayerSetting();
    EXPECT_EQ(greyZ(), 102);
    EXPECT_EQ(topPopup()->getLocalZOrder(), 103);
    hub.addLayerEnergy();
    EXPECT_EQ(greyZ(), 104);
    EXPECT_EQ(topPopup()->getLocalZOrder(), 105);
    // Three popups leave two values, because the first curtain had no earlier height to remember.
    EXPECT_EQ(hub.layerGreyPreZorder.getObjCounts(), 2);
    frames(40);

    // Closing walks the heights back, 104 to 102 to 100. The third close finds the stack empty,
    // and that is what removes the curtain instead of lowering it.
    closeTop();
    EXPECT_EQ(greyZ(), 102);
    closeTop();
    EXPECT_EQ(greyZ(), 100);
    closeTop();
    EXPECT_EQ(hub.getLayerGray(), nullptr);
    EXPECT_EQ(topPopup(), nullptr);
}

TEST_F(CurtainTest, TheCurtainSwallowsTouchesForScreensBelow) {
    int below = 0;
    auto screen = Node::create();
    screen->setContentSize(Size(540, 960));
    running()->addChild(screen.get());
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++below;
        return true;
    };
    // With scene graph priority the listener's turn follows its node's place in the scene, so a
    // curtain higher up is offered the touch first.
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(),
                                                                                           screen.get());
    // This first tap proves that the listener works. Without it, an unchanged count after the
    // popup opens would prove nothing.
    tap(10, 10);
    EXPECT_EQ(below, 1);
    customManager().addLayerPause();
    frames(40);
    tap(10, 10);
    EXPECT_EQ(below, 1);
}

TEST_F(CurtainTest, ANewCurtainStartsAnEmptyStack) {
    CustomManager& hub = customManager();
    hub.addLayerPause();
    hub.addLayerSetting();
    // The scene goes with both popups open: the stack keeps a value.
    auto next = BaseScene::create();
    // Replacing the scene takes the curtain and both popups with it, but closes neither popup, so
    // the value pushed by the second one is still on the stack.
    libs().SceneManager->enterScene(next.get());
    frames(1);
    ASSERT_EQ(hub.layerGreyPreZorder.getObjCounts(), 1);
    // With no curtain on the new scene, the hub makes one at 100 and drops the old value. Had that
    // value stayed, closing this single popup would lower the curtain to it and leave the screen
    // blocked.
    hub.addLayerEnergy();
    EXPECT_EQ(greyZ(), 100);
    EXPECT_EQ(hub.layerGreyPreZorder.getObjCounts(), 0);
    frames(40);
    closeTop();
    EXPECT_EQ(hub.getLayerGray(), nullptr) << "a stale value kept the curtain up";
}

TEST_F(CurtainTest, TransparentCurtainOnlyWhenNew) {
    CustomManager& hub = customManager();
    hub.addLayerDunPop();
    ASSERT_NE(hub.getLayerGray(), nullptr);
    // Opacity 0 makes the curtain invisible, yet it must still swallow touches, or the screen
    // below would react while the popup is open.
    EXPECT_EQ(hub.getLayerGray()->getOpacity(), 0);
    EXPECT_TRUE(hub.getLayerGray()->isSwallowTouchEnabled());
    hub.emptyLayerGray();
    // The curtain is taken off the scene by hand so that the next opener has to make a new one.
    hub.getLayerGray()->removeFromParent();

    hub.addLayerPause();
    // The pause popup has already made a visible curtain. This opener reuses it, so the 127 stays
    // and the curtain doesn't turn transparent under the popup that is still open.
    hub.addLayerDunDes();
    EXPECT_EQ(hub.getLayerGray()->getOpacity(), 127);
}

TEST_F(CurtainTest, LoweringWithoutCurtainDropsTheValueOrDoesNothing) {
    CustomManager& hub = customManager();
    hub.decLayerGray();  // empty stack, no curtain
    EXPECT_EQ(hub.getLayerGray(), nullptr);
    // A value without a curtain is the state a replaced scene leaves behind. Lowering must still
    // take the value off, although there is no node to move.
    hub.layerGreyPreZorder.pushLast(100);
    hub.decLayerGray();
    EXPECT_EQ(hub.layerGreyPreZorder.getObjCounts(), 0);
}

TEST_F(CurtainTest, DimmerOnTheLevelScreenOnlyOnceAndNotUnderACurtain) {
    CustomManager& hub = customManager();
    hub.addToolGray();  // no level screen
    EXPECT_EQ(hub.getToolGray(), nullptr);

    auto level = test::LevelScreenStandIn::create(5);
    running()->addChild(level.get());
    hub.addToolGray();
    hub.addToolGray();
    ASSERT_NE(hub.getToolGray(), nullptr);
    int dimmers = 0;
    // Counting the children by tag shows a duplicate that getToolGray() would hide, since it
    // returns a single node. Each comparison adds 0 or 1.
    for (Node* c : level->getChildren()) dimmers += c->getTag() == C::toolGray;
    EXPECT_EQ(dimmers, 1);
    // 153 is 60 percent of 255. The dimmer is a child of the level screen, so its z order of 6
    // counts among that screen's children and not against the curtain's 100.
    EXPECT_EQ(hub.getToolGray()->getOpacity(), 153);
    EXPECT_EQ(hub.getToolGray()->getLocalZOrder(), 6);
    // Unlike the curtain, the dimmer lets touches through to the level.
    EXPECT_FALSE(hub.getToolGray()->isSwallowTouchEnabled());
    hub.removeToolGray();
    EXPECT_EQ(hub.getToolGray(), nullptr);

    // The level screen is still on the scene, so the open curtain is the one thing that keeps the
    // dimmer away here.
    hub.addLayerPause();
    hub.addToolGray();
    EXPECT_EQ(hub.getToolGray(), nullptr);
}

TEST_F(CurtainTest, RemoveLayerByTagLowersTheCurtainExceptForMainScreens) {
    CustomManager& hub = customManager();
    hub.addLayerPause();  // the popup that led out of the level
    hub.addLoadLayer();
    ASSERT_NE(hub.getLayerByTag(C::layerEntering), nullptr);
    EXPECT_EQ(hub.getLayerByTag(C::layerEntering)->getLocalZOrder(), 1000);
    // Removing this layer also lowers the curtain. One popup was open, so the stack is empty and
    // the curtain goes altogether, even though nobody closed the popup itself.
    hub.removeLayerByTag(C::layerEntering);
    EXPECT_EQ(hub.getLayerByTag(C::layerEntering), nullptr);
    EXPECT_EQ(hub.getLayerGray(), nullptr);

    hub.addLayerPause();
    auto level = test::LevelScreenStandIn::create(5);
    running()->addChild(level.get());
    // The level screen is a main screen and never raised the curtain, so taking it away must leave
    // the pause popup's curtain standing.
    hub.removeLayerByTag(C::layerBackground);
    EXPECT_EQ(hub.getLayerBackground(), nullptr);
    EXPECT_NE(hub.getLayerGray(), nullptr);
}

TEST_F(CurtainTest, OpenersTagPlaceAndRecordTheirArguments) {
    CustomManager& hub = customManager();
    hub.addLayerStart(7);
    auto* start = dynamic_cast<layerStart*>(topPopup());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getTag(), C::layerStart);
    EXPECT_EQ(start->getLevel(), 7);
    // Centred, 80 points of the artwork up.
    const Size visible = Director::getInstance()->getVisibleSize();
    // The 40 is the 80 artwork points at a scale of one half.
    EXPECT_FLOAT_EQ(start->getPositionY(), visible.height / 2 + 40.f);

    // The caller's tag ends up on the popup, so one opener serves several kinds of shop and
    // getLayerByTag can tell them apart.
    hub.addLayerShop(C::layerCoinShop);
    EXPECT_EQ(topPopup()->getTag(), C::layerCoinShop);
    hub.addLayerSendAskLives(C::layerAskLives);
    EXPECT_EQ(topPopup()->getTag(), C::layerAskLives);
    hub.addLayerDungeons();
    Node* tournament = hub.getLayerByTag(C::layerDungeons);
    ASSERT_NE(tournament, nullptr);
    // Read before any frame has run, so this is the starting point of the slide: the centre lies
    // half a screen width to the left of the edge.
    EXPECT_FLOAT_EQ(tournament->getPositionX(), -visible.width / 2);
    EXPECT_EQ(tournament->getLocalZOrder(), greyZ() + 1);

    hub.addLayerEndVictory(true, 3, 12);
    auto* result = dynamic_cast<layerEndVictory*>(hub.getLayerByTag(C::layerEndVictory));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->isVictory);
    EXPECT_EQ(result->_starNum, 3);
    EXPECT_EQ(result->getLevel(), 12);
    EXPECT_FLOAT_EQ(result->getPositionY(), visible.height / 2 + 40.f);
}

TEST_F(CurtainTest, TournamentSlidesInFromTheLeft) {
    customManager().addLayerDungeons();
    Node* screen = customManager().getLayerByTag(C::layerDungeons);
    ASSERT_NE(screen, nullptr);
    const float width = Director::getInstance()->getVisibleSize().width;
    // The overshoot is 50 artwork points, so it has to be scaled like the rest of the layout.
    const float back = 50.f * static_cast<float>(Screen::getScaleRatio());
    EXPECT_FLOAT_EQ(screen->getPositionX(), -width / 2);
    // 12 frames are 0.2 s, when the slide is at its far point. Six more, 0.1 s, bring it back to
    // the centre, and the last 30 show that it stays there.
    frames(12);
    EXPECT_NEAR(screen->getPositionX(), width / 2 + back, 1e-3) << "past its place";
    EXPECT_FLOAT_EQ(screen->getScale(), 1.f) << "slides at full size";
    frames(6);
    EXPECT_NEAR(screen->getPositionX(), width / 2, 1e-3) << "centred";
    frames(30);
    EXPECT_NEAR(screen->getPositionX(), width / 2, 1e-3);
}

TEST_F(CurtainTest, NewGameReplacesTheSceneWithTheLevelScreenAndEmptiesTheStack) {
    CustomManager& hub = customManager();
    EXPECT_EQ(hub.getIconEnergy(), nullptr) << "no main frame";
    auto frame = layerMainFrame::create(true, 1);
    running()->addChild(frame.get());
    EXPECT_NE(hub.getIconEnergy(), nullptr);

    std::string data = VEX_DATA_DIR;
    // setSearchPaths replaces the list, so the two data folders are named again and the fixtures'
    // levels come last, behind the game's own files.
    FileUtils::getInstance().setSearchPaths({data + "/res", data + "/src", std::string(VEX_TEST_FIXTURES) + "/levels"});
    // Two popups put one value on the stack, which gives addNewGame something to clear.
    hub.addLayerStart(1);
    hub.addLayerPause();
    hub.addNewGame(1);
    // Checked before a frame runs, so the stack is emptied by the call itself and not by the
    // change of scene.
    EXPECT_EQ(hub.layerGreyPreZorder.getObjCounts(), 0);
    hub.addLayerGuide(3);  // goes on the scene being entered
    frames(1);
    auto* level = dynamic_cast<BackGround*>(hub.getLayerBackground());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->level, 1);
    EXPECT_EQ(hub.getLayerGray(), nullptr);
    bool guide = false;
    for (Node* c : running()->getChildren())
        guide = guide || (std::string(c->typeName()) == "layerGuide" && c->getLocalZOrder() == 100);
    EXPECT_TRUE(guide);
}

TEST_F(CurtainTest, AddLayerBuyOpensNothing) {
    Node* buy = customManager().addLayerBuy();
    EXPECT_EQ(buy, nullptr);
    EXPECT_EQ(customManager().getLayerByTag(C::layerBuy), nullptr);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

TEST_F(CurtainTest, ShowTipsWithoutTextOpensNothing) {
    CustomManager& hub = customManager();
    hub.showTips("");
    // A curtain without a popup would swallow touches with nothing on it to close, so the empty
    // text has to be caught before the curtain goes up.
    EXPECT_EQ(hub.getLayerGray(), nullptr);
    EXPECT_EQ(hub.getLayerByTag(C::layerTip), nullptr);
    hub.showTips("a text", true);
    EXPECT_NE(hub.getLayerByTag(C::layerTip), nullptr);
    EXPECT_NE(hub.getLayerGray(), nullptr);
}

TEST_F(CurtainTest, TouchShieldOnlyOnce) {
    CustomManager& hub = customManager();
    hub.addLayerInVisible();
    hub.addLayerInVisible();
    int shields = 0;
    for (Node* c : running()->getChildren()) shields += c->getTag() == C::layerInvisible;
    EXPECT_EQ(shields, 1);
    // The shield stands far above the popups and also above the loading layer at 1000.
    EXPECT_EQ(hub.getLayerByTag(C::layerInvisible)->getLocalZOrder(), 100000);
}

TEST_F(CurtainTest, RandomPackByLevelModuloSix) {
    CustomManager& hub = customManager();
    StructUserData& user = UserData();
    auto posters = [] {
        int n = 0;
        for (Node* c : running()->getChildren())
            n += dynamic_cast<layerActivityPoster*>(c) != nullptr;
        return n;
    };
    auto clear = [] {
        // Walks a copy, because removeFromParent changes the list of children during the loop.
        for (Node* c : std::vector<Node*>(running()->getChildren())) c->removeFromParent();
        customManager().emptyLayerGray();
    };
    struct Case {
        int level;
        bool atStart;
        int kind;  // 0 none
    };
    // None of the levels in the table is 100, so the coin pack can't interfere. 9 leaves remainder
    // 3 and offers at the start; 6 leaves 0 and offers at the end. Remainders 1, 2, 4 and 5 offer
    // nothing, nor do 9 and 6 at the opposite moment.
    user.setCurLevel(100);
    // Not the current level: only the diamond pack offers.
    for (Case c : {Case{9, true, 3}, Case{7, true, 0}, Case{8, true, 0}, Case{6, true, 0}, Case{6, false, 3},
                   Case{10, false, 0}, Case{11, false, 0}, Case{9, false, 0}}) {
        hub.addLayerRandomPack(c.level, c.atStart);
        if (c.kind == 0) {
            EXPECT_EQ(posters(), 0) << c.level << " " << c.atStart;
        } else {
            // Stops the test here when no poster opened, before the cast below is dereferenced.
            ASSERT_EQ(posters(), 1) << c.level << " " << c.atStart;
            EXPECT_EQ(dynamic_cast<layerActivityPoster*>(topPopup())->getActivityType(), c.kind);
        }
        clear();
    }
    // The current level: the coin pack once, until a win clears the flags.
    user.setCurLevel(7);
    // 7 leaves remainder 1, which offered nothing while the current level was 100. As the current
    // level it opens kind 4 and sets the start flag, and that flag silences the second call.
    hub.addLayerRandomPack(7, true);
    ASSERT_EQ(posters(), 1);
    EXPECT_EQ(dynamic_cast<layerActivityPoster*>(topPopup())->getActivityType(), 4);
    EXPECT_TRUE(user.getCoinPackAtStart());
    clear();
    hub.addLayerRandomPack(7, true);
    EXPECT_EQ(posters(), 0);
    hub.addLayerRandomPack(13, false, true);  // a replayed level clears nothing
    EXPECT_TRUE(user.getCoinPackAtStart());
    // Same remainder as 13, but this is the current level, so the win clears both flags.
    hub.addLayerRandomPack(7, false, true);
    EXPECT_FALSE(user.getCoinPackAtStart());
    EXPECT_FALSE(user.getCoinPackAtEnd());
    clear();
    user.setCurLevel(11);
    // 11 leaves remainder 5 and offers at the end of the level, recorded in a flag of its own.
    hub.addLayerRandomPack(11, false);
    EXPECT_EQ(posters(), 1);
    EXPECT_TRUE(user.getCoinPackAtEnd());
}

TEST_F(CurtainTest, EventSendersUseTheirNames) {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    std::vector<std::string> heard;
    ToolEvent tool;
    for (const char* name : {"update_mainframe_data", "mainframe_icon", "endbuy_resume", "refresh_add",
                             "refresh_scores", "refresh_leaderboard", "use_tool"}) {
        std::string n = name;
        // n is captured by value because it ends with each pass of the loop, while the listener
        // runs later.
        events->addCustomEventListener(n, [&heard, &tool, n](EventCustom* e) {
            heard.push_back(n);
            // any_cast throws if the event carries another type, so this line also checks what
            // chooseTool sends.
            if (n == "use_tool") tool = std::any_cast<ToolEvent>(e->getUserData());
        });
    }
    CustomManager& hub = customManager();
    hub.updateLayerMainFrame();
    hub.updateMainFrameIcon();
    hub.endBuyResumeCounting();
    hub.RefreshAdd();
    hub.refreshScores();
    hub.sendRefreshBoard();
    hub.chooseTool(4, true);
    // Comparing the whole list checks the names, the order and that no event was sent twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"update_mainframe_data", "mainframe_icon", "endbuy_resume",
                                               "refresh_add", "refresh_scores", "refresh_leaderboard", "use_tool"}));
    EXPECT_EQ(tool.toolType, 4);
    EXPECT_TRUE(tool.lock);
    // A second send with false shows that lock follows the argument and isn't fixed at true.
    hub.chooseTool(4, false);
    EXPECT_FALSE(tool.lock);
}

}  // namespace
}  // namespace vex
