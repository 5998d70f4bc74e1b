// The level launch: one definition below 1000 and for a holiday board, a
// group of boards from 1000 up, and a missing number that leaves the scene
// as it was.
#include "level/LevelFixture.h"

#include "app/GameModel/MapChangeModel.h"
#include "app/layers/layerMainFrame.h"
#include "app/layers/layerMap.h"
#include "app/level/layerStart.h"
#include "app/sprites/levelSprite.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Log.h"

namespace vex::test {
namespace {

// Writes level files, launches levels through LevelLoader and reads back what the scene then
// holds: the boards of the level screen, or the main frame after quitting to the map. The scene
// switch waits for the end of the frame, so the tests run one frame before they look at the new
// scene. Groups are compared as one list, with the screen's current board first and its queue
// after it.
class LaunchTest : public LevelTest {
protected:
    // Levels of the screen's current board and of its queued boards, in order.
    static std::vector<int> boards(BackGround* screen) {
        std::vector<int> out = {screen->levelConfig.level};
        for (const LevelConfig& c : screen->_configArray) out.push_back(c.level);
        return out;
    }
    // Both ends are included: 1001 to 1007 writes seven files.
    void writeBoards(int first, int last) {
        for (int n = first; n <= last; ++n) writeLevel(n, {});
    }
};

TEST_F(LaunchTest, AMapLevelIsOneBoardOnANewScene) {
    writeLevel(12, {});
    Scene* before = running();
    // The start dialog is opened first so that the old scene has a curtain, whose disappearance
    // with that scene is checked at the end.
    customManager().addLayerStart(12);
    ASSERT_TRUE(LevelLoader::decodeLevelSetting(12));
    EXPECT_EQ(running(), before) << "the switch waits for the end of the frame";
    frames(1);
    EXPECT_NE(running(), before);
    BackGround* screen = level();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(boards(screen), std::vector<int>{12});
    EXPECT_EQ(customManager().layerGreyPreZorder.getObjCounts(), 0);
    EXPECT_EQ(customManager().getLayerGray(), nullptr) << "the old scene's curtain went with it";
}

TEST_F(LaunchTest, GroupsFromOneThousandUpAndHolidayBoardsAlone) {
    // The files stop at 1007, which ends the group: a launch at 1003 takes 1003 to 1007, five
    // boards.
    writeBoards(1001, 1007);
    writeBoards(2001, 2005);
    // Holiday numbers with no neighbours: a board after them is never read.
    writeLevel(2000, {});
    writeLevel(2999, {});
    writeBoards(3001, 3007);
    const struct {
        int level;
        // For 1007 the expected list names the level twice, once as the current board and once as
        // the last board still in the queue. From 2000 to 2999 a launch holds one board, even
        // where the next number exists, as it does for 2001 and 2004.
        std::vector<int> boards;
    } cases[] = {
        {1001, {1001, 1002, 1003, 1004, 1005, 1006, 1007}},
        {1003, {1003, 1004, 1005, 1006, 1007}},
        {1007, {1007, 1007}},
        {2000, {2000}},
        {2001, {2001}},
        {2004, {2004}},
        {2005, {2005}},
        {2999, {2999}},
        {3001, {3001, 3002, 3003, 3004, 3005, 3006, 3007}},
    };
    for (const auto& c : cases) {
        std::string why;
        ASSERT_TRUE(LevelLoader::decodeLevelSetting(c.level, 0, &why)) << c.level << ": " << why;
        frames(1);
        BackGround* screen = level();
        ASSERT_NE(screen, nullptr);
        // The current board, then the queue; a last board never leaves the queue.
        std::vector<int> got = boards(screen);
        std::vector<int> want = c.boards;
        EXPECT_EQ(got, want) << "launch " << c.level;
    }
}

TEST_F(LaunchTest, AMissingNumberChangesNothing) {
    writeBoards(1001, 1007);
    // Level files stay cached for the run: these numbers are used nowhere else.
    writeLevel(4001, {});
    // 4001 has a file of its own, but its group goes on, so the launch fails on the next board and
    // the message must name 4002, not the level asked for.
    const struct {
        int level;
        const char* missing;
    } cases[] = {{1000, "level 1000"}, {999, "level 999"}, {4001, "level 4002"}};
    for (const auto& c : cases) {
        Scene* before = running();
        LogCapture log;
        std::string why;
        std::string handled;
        // The hook writes to a local of this loop pass through a reference, so it has to be taken
        // off before the pass ends.
        ErrorHandler::setHook([&handled](const std::string& message) { handled = message; });
        // The count is not reset between cases, so the test compares it with its value just before
        // the launch: one failed launch adds exactly one report.
        const int reported = ErrorHandler::reportedCount();
        EXPECT_FALSE(LevelLoader::decodeLevelSetting(c.level, 0, &why)) << c.level << " " << why;
        ErrorHandler::setHook(nullptr);
        EXPECT_NE(why.find(c.missing), std::string::npos) << why;
        EXPECT_EQ(ErrorHandler::reportedCount(), reported + 1) << "the global error handler has it";
        EXPECT_EQ(handled, why);
        frames(1);
        EXPECT_EQ(running(), before) << c.level;
        // No launch in this test succeeds, so there must be no level screen at any point.
        EXPECT_EQ(level(), nullptr);
        EXPECT_EQ(customManager().layerGreyPreZorder.getObjCounts(), 0);
    }
}

TEST_F(LaunchTest, QuitFromALevelBuildsTheMapOnTheRightIsle) {
    const struct {
        const char* what;
        int level, curLevel;
        bool gate, moveToNext;
        // locate is the level the map goes to. Isle 1 ends at level 15, so replaying 15 with Next
        // gives 16 on isle 2, while a waiting gate keeps the player at 15 on isle 1.
        int locate, isle;
        bool moving;
    } cases[] = {
        {"a level won with Next", 7, 8, false, true, 7, 1, true},
        {"a level left", 7, 7, false, false, 7, 1, false},
        {"an isle's last level replayed with Next", 15, 40, false, true, 16, 2, false},
        {"an isle's last level with the gate waiting", 15, 15, true, true, 15, 1, true},
    };
    for (const auto& c : cases) {
        UserData().setCurLevel(c.curLevel);
        UserData().setLock(c.gate);
        MapChangeModel& nav = mapChangeModel();
        // The navigation model is shared by all cases, so it is reset before the flag is set;
        // otherwise the last case's level and flags would leak into this one.
        nav.resetData();
        nav.setMoveToNextEnabled(c.moveToNext);
        LevelLoader::quitToMap(c.level);
        frames(1);
        auto* frame = dynamic_cast<layerMainFrame*>(customManager().getLayerByTag(ConstantsManager::layerMainFrame));
        ASSERT_NE(frame, nullptr) << c.what;
        EXPECT_EQ(nav.getLocateLevel(), c.locate) << c.what;
        EXPECT_EQ(frame->mapIndex, c.isle) << c.what;
        // Next survives only if the map really glides: the replay of level 15 asks for it but
        // lands directly on isle 2, so true and false give false.
        EXPECT_EQ(nav.isMoveToNextEnabled(), c.moveToNext && c.moving) << c.what;
        EXPECT_EQ(frame->map->isGliding(), c.moving) << c.what;
        // Long enough for the glide to end; event dispatch must be on again before the next case
        // starts.
        seconds(2.5);
        EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->isEnabled()) << c.what;
    }
}

TEST_F(LaunchTest, AfterAFirstWinTheMapUnlocksTheNextNodeAndOffersItsLevel) {
    // What the result screen leaves after the first win of level 1 with Next.
    StructUserData& user = UserData();
    // The record already says that level 2 is current and unlocked. The flags below hold what the
    // map has still to show.
    user.setCurLevel(2);
    LevelEntry second = *user.getLevelInfo().getAtFromFront(2);
    second.lock = false;
    user.getLevelInfo().setAtFromFront(2, second);
    MapChangeModel& nav = mapChangeModel();
    nav.resetData();
    nav.setUnlockAnimationEnabled(true);
    nav.setMoveToNextEnabled(true);
    nav.setNeedShowStart(true);

    LevelLoader::quitToMap(1);
    frames(1);
    auto* frame = dynamic_cast<layerMainFrame*>(customManager().getLayerByTag(ConstantsManager::layerMainFrame));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->mapIndex, 1);
    // The record has level 2 unlocked, yet its node starts grey because the unlock animation is
    // still to come.
    EXPECT_EQ(frame->map->node(2)->getLook(), levelSprite::Look::Grey) << "locked until its unlock plays";
    // After 1.05 s the node has its new look while touches are still off; one more second brings
    // the touches back and opens the dialog.
    seconds(1.05);
    EXPECT_EQ(frame->map->node(2)->getLook(), levelSprite::Look::Current);
    EXPECT_FALSE(Director::getInstance()->getEventDispatcher()->isEnabled());
    seconds(1.0);
    EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->isEnabled());
    Node* start = customManager().getLayerByTag(ConstantsManager::layerStart);
    ASSERT_NE(start, nullptr) << "Next opens the start dialog of level 2";
    // The layer was found by its tag and checked for null, so the cast rests on the tag belonging
    // to the start dialog.
    EXPECT_EQ(static_cast<layerStart*>(start)->getLevel(), 2);
}

}  // namespace
}  // namespace vex::test
