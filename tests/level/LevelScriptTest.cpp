// The driver's level commands: start a level, swap and tap by cells,
// settle, and set fields of the player record.
#include "LevelFixture.h"

#include "app/board/BoardDump.h"
#include "app/level/LevelScript.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

// The level commands are called directly in the test process, with their arguments as the strings
// a script would hold. Each returns false and fills a reason on failure, and gets its frames from
// a callback the test passes in, so time moves only when a command or the test asks for it. Most
// tests start a level, close the tutorial with a tap, settle, and then compare the board's text or
// move count around one action. The game object is made in the set-up, before a command runs.
class LevelScriptTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        appGlobals().gameApp = std::make_unique<MyApp>();  // the game has started
    }
    // Commands ask for frames through this callback; the cast is there because the frames helper
    // takes an int.
    LevelScript::Frames run = [](uint64_t n) { frames(static_cast<int>(n)); };
    // Drops the reason and the timeout flag, so a caller learns only that settling failed; tests
    // about those two call settle themselves.
    bool settled(double seconds = 60) {
        std::string why;
        bool timedOut = false;
        return LevelScript::settle({std::to_string(seconds)}, run, why, timedOut);
    }
    // Level 1 started by the driver, its tutorial closed, its first fall settled.
    BackGround* levelOneSettled() {
        // Failures are recorded with ADD_FAILURE and a null return because gtest's ASSERT macros
        // only work in functions returning void. Callers must therefore check the pointer before
        // using it.
        std::string why;
        if (!LevelScript::level("1", run, why)) {
            ADD_FAILURE() << why;
            return nullptr;
        }
        frames(30);
        tap(10.f, 10.f);  // closes the tutorial
        if (!settled()) {
            ADD_FAILURE() << "level 1 did not settle";
            return nullptr;
        }
        return level();
    }
};

TEST_F(LevelScriptTest, LevelOneSwapsToSettledAsTheRulesSay) {
    // The test level spawns two kinds: many seeds cascade until the hang guard.
    Random::getInstance().seed(3);
    std::string why;
    ASSERT_TRUE(LevelScript::level("1", run, why)) << why;
    EXPECT_EQ(armatureManager().getLevel(), 1);
    frames(30);
    tap(10.f, 10.f);  // level 1 opens with its tutorial
    ASSERT_TRUE(settled()) << "tutorial, banner, first fall";
    BackGround* s = level();
    ASSERT_NE(s, nullptr);
    std::vector<std::pair<LevelCell, LevelCell>> moves;
    for (int turn = 1; turn <= 3; ++turn) {
        // The moves are looked up afresh each turn, since the last swap and the falls after it
        // changed the board.
        s->LogicLayer->findMoves(moves);
        ASSERT_FALSE(moves.empty());
        auto [a, b] = moves.front();
        const std::string before = s->LogicLayer->toText();
        ASSERT_TRUE(LevelScript::swap({std::to_string(a.x), std::to_string(a.y), std::to_string(b.x), std::to_string(b.y)},
                                      run, why))
            << why;
        ASSERT_TRUE(settled()) << s->LogicLayer->toText();
        EXPECT_NE(s->LogicLayer->toText(), before);
        // Each matching swap costs exactly one move however long its cascade runs: 19, 18, then 17
        // left, which the dump repeats below.
        EXPECT_EQ(s->getMoveCount(), 20 - turn);
    }
    EXPECT_GT(s->getScore(), 0);
    nlohmann::json d = s->dumpLevel();
    EXPECT_EQ(d["moves"], 17);
    EXPECT_EQ(d["targets"].size(), 2u);
    EXPECT_EQ(d["boostBar"].size(), 3u);
    EXPECT_EQ(d["starScores"], nlohmann::json::array({1000, 2000, 3000}));
}

TEST_F(LevelScriptTest, SwapWithoutAMatchSwapsBackAndCostsNothing) {
    std::string why;
    BackGround* s = levelOneSettled();
    ASSERT_NE(s, nullptr);
    // A pair of two holes' neighbours that makes no match: find one.
    for (int x = 0; x + 1 < s->LogicLayer->getWidth(); ++x)
        for (int y = 0; y < s->LogicLayer->getHeight(); ++y) {
            LevelCell a{x, y}, b{x + 1, y};
            if (!s->LogicLayer->isMovableGrid(a.x, a.y) || !s->LogicLayer->isMovableGrid(b.x, b.y)) continue;
            // Tries the swap on the live board, asks whether either cell now matches, and swaps
            // back. The undo must come before the text is taken below, or the comparison would
            // start from the wrong board.
            s->LogicLayer->exChange(a, b);
            bool match = probe(s->LogicLayer)._match.isAroundMatch(a) || probe(s->LogicLayer)._match.isAroundMatch(b);
            s->LogicLayer->exChange(a, b);
            if (match) continue;
            const std::string before = s->LogicLayer->toText();
            // The command succeeds even though the swap makes no match: the pieces go and come
            // back, so the text is the same and all 20 moves remain.
            ASSERT_TRUE(LevelScript::swap({std::to_string(x), std::to_string(y), std::to_string(x + 1), std::to_string(y)},
                                          run, why));
            ASSERT_TRUE(settled());
            EXPECT_EQ(s->LogicLayer->toText(), before);
            EXPECT_EQ(s->getMoveCount(), 20);
            return;
        }
    // Reached only when no side-by-side pair of movable pieces fails to match, in which case there
    // is nothing to test.
    GTEST_SKIP() << "every pair matches";
}

TEST_F(LevelScriptTest, SettleAfterAShovelWaitsForItsTurnToEnd) {
    BackGround* s = levelOneSettled();
    ASSERT_NE(s, nullptr);
    vex::LogicLayer& board = *s->LogicLayer;
    LevelCell cell{-1, -1};
    // The break below leaves only the inner loop; the test for a negative x ends the outer one
    // once a cell is found.
    for (int x = 0; x < board.getWidth() && cell.x < 0; ++x)
        for (int y = 0; y < board.getHeight(); ++y)
            if (board.isMovableGrid(x, y) && board.obj({x, y}).isNormal()) {
                cell = {x, y};
                break;
            }
    ASSERT_GE(cell.x, 0);
    // Kept only to compare addresses after the refill; it is not dereferenced once the piece has
    // been removed.
    const PieceView* shovelled = board.obj(cell).obj.get();
    ASSERT_TRUE(board.forceRemove(cell.x, cell.y));
    frames(30);  // the shovel has hit: its cell waits for gravity
    ASSERT_TRUE(board.obj(cell).isNULL());
    // An emptied cell that has not refilled yet must count as unsettled, or settle would return in
    // the middle of the shovel's turn.
    EXPECT_FALSE(BoardDump::dump(board)["settled"]);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(board.waitsForSwap());
    EXPECT_TRUE(board.takesTouches());
    EXPECT_NE(board.obj(cell).obj.get(), shovelled);
    for (int x = 0; x < board.getWidth(); ++x)
        for (int y = 0; y < board.getHeight(); ++y) EXPECT_TRUE(board.obj({x, y}).notNULL()) << x << "," << y;
    const std::string after = board.toText();
    // Running on for 120 more frames would expose a fall or match that settle had failed to wait
    // for.
    frames(120);
    EXPECT_EQ(board.toText(), after) << "nothing of the shovel's turn was left";
}

TEST_F(LevelScriptTest, BadArgumentsSayWhy) {
    std::string why;
    bool timedOut = false;
    // The calls capture the reason by reference, and the message is only the start of the expected
    // text, so a reason may go on with further detail.
    struct Case {
        std::function<bool()> call;
        std::string message;
    } cases[] = {
        {[&] { return LevelScript::level("x", run, why); }, "level wants a level number 1 to 2999, not 'x'"},
        {[&] { return LevelScript::level("999", run, why); }, "level 999"},
        {[&] { return LevelScript::swap({"0", "0", "1", "0"}, run, why); }, "no level screen is running"},
        {[&] { return LevelScript::tapCell({"1"}, run, why); }, "usage: tap_cell X Y"},
        {[&] { return LevelScript::settle({"-1"}, run, why, timedOut); }, "usage: settle [SECONDS]"},
        {[&] { return LevelScript::user("nosuch", "1", why); }, "unknown player field 'nosuch'"},
        {[&] { return LevelScript::user("coin", "lots", why); }, "coin wants a whole number, not 'lots'"},
        {[&] { return LevelScript::levelFile("/no/such/file.json", run, why); }, "cannot read the level file"},
    };
    for (auto& c : cases) {
        // Cleared so that a message left by the previous case cannot pass for this one. The cases
        // run before a level is started, which is what makes the swap fail for want of a screen.
        why.clear();
        EXPECT_FALSE(c.call()) << c.message;
        EXPECT_EQ(why.rfind(c.message, 0), 0u) << why;
    }
    ASSERT_TRUE(LevelScript::level("1", run, why));
    frames(1);
    // The board is 6 wide and 5 high, so x runs from 0 to 5 and 9 is outside it; the first cell is
    // named in the message.
    EXPECT_FALSE(LevelScript::swap({"9", "0", "1", "0"}, run, why));
    EXPECT_EQ(why, "cell (9, 0) is not on the 6x5 board");
}

TEST_F(LevelScriptTest, SettleTimesOutWhileTheBannerIsUp) {
    std::string why;
    // Falls back to the fixture file when level 30 cannot be started; either way a level screen is
    // coming up.
    ASSERT_TRUE(LevelScript::level("30", run, why) || LevelScript::levelFile(std::string(VEX_TEST_FIXTURES) + "/levels/levelConfig_1.json", run, why));
    frames(1);
    bool timedOut = false;
    // Half a second is too short for the opening to finish, so settle must give up, set the flag
    // and name the limit as it was typed.
    EXPECT_FALSE(LevelScript::settle({"0.5"}, run, why, timedOut));
    EXPECT_TRUE(timedOut);
    EXPECT_EQ(why, "not settled after 0.5 s");
}

TEST_F(LevelScriptTest, UserSetsAFieldAndSavesIt) {
    std::string why;
    ASSERT_TRUE(LevelScript::user("coin", "10000", why)) << why;
    ASSERT_TRUE(LevelScript::user("curLevel", "16", why)) << why;
    ASSERT_TRUE(LevelScript::user("heart", "4", why)) << why;
    EXPECT_EQ(UserData().getCoin(), 10000);
    EXPECT_EQ(UserData().getCurLevel(), 16);
    EXPECT_EQ(UserData().getHeart(), 4);
    // Setting the current level also has to unlock that level in the level list, not just store
    // the number.
    EXPECT_FALSE(UserData().getLevelInfo().getAtFromFront(16)->lock);
    EXPECT_TRUE(std::filesystem::exists(dir + "/vex.data"));
}

}  // namespace
}  // namespace vex::test
