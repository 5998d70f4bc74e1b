// The bot on small boards of one obstacle kind each: the player that values
// the kind wins on seeds where one that ignores it loses; a holiday board is
// played until a deer escapes; the isle gate projection; and the record's
// saves stay in memory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BotGame.h"
#include "GateProjection.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;

// One game is started for the whole suite and shared by its tests, so settings and counters carry
// over from test to test. A test that changes a setting has to put it back, and one that reads a
// counter has to compare it with an earlier reading.
class BotKindsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir = (fs::temp_directory_path() / ("vex_botkinds_" + std::to_string(::getpid()))).string();
        game = new BotGame(dir, false);
        game->startApp();
    }
    static void TearDownTestSuite() {
        delete game;
        game = nullptr;
    }
    // Names a level by its file in the source tree and leaves its number at 0. A test that needs a
    // number sets it on the returned value.
    static BotGame::Level level(const std::string& name) {
        return {0, std::string(VEX_SOURCE_DIR) + "/tests/levelbot/levels/" + name};
    }
    static std::string dir;
    static BotGame* game;
};

std::string BotKindsTest::dir;
BotGame* BotKindsTest::game = nullptr;

// Seeds run from 1 to 24 inclusive, and both players play each of them, which makes 48 plays for
// one file.
constexpr int SEEDS = 24;

TEST_F(BotKindsTest, ThePlayerThatValuesAKindWinsWhereOneThatIgnoresItLoses) {
    struct Case {
        const char* file;
        int smartAtLeast;  // wins of the player that values the kind, over SEEDS
    };
    const Case cases[] = {
        {"cabbage.json", 11},  {"rat.json", 17},        {"web.json", 12},
        {"catstone.json", 8},  {"changeball.json", 13}, {"carrotlink.json", 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // onlySmart counts seeds won by the player that values the kind and lost by the naive one.
        // With 11 wins against 4 it would be at least 7.
        int smart = 0, naive = 0, onlySmart = 0;
        for (uint64_t seed = 1; seed <= SEEDS; ++seed) {
            // The setting stays on the shared game between plays, so it is set before both. The
            // same seed is used for the pair, which makes their results comparable seed by seed.
            game->setNaive(false);
            const BotGame::Result s = game->play(level(c.file), seed);
            game->setNaive(true);
            const BotGame::Result n = game->play(level(c.file), seed);
            ASSERT_FALSE(s.stalled) << "seed " << seed << ": " << s.why;
            ASSERT_FALSE(n.stalled) << "seed " << seed << ": " << n.why;
            smart += s.won;
            naive += n.won;
            onlySmart += s.won && !n.won;
        }
        // Later tests use the same game and expect the player that values the kinds.
        game->setNaive(false);
        EXPECT_GE(smart, c.smartAtLeast);
        EXPECT_GT(smart, naive);
        EXPECT_GT(onlySmart, 0) << "a seed the naive player loses and the other wins";
    }
}

TEST_F(BotKindsTest, AHolidayBoardIsPlayedUntilADeerEscapes) {
    for (uint64_t seed : {1, 2}) {
        SCOPED_TRACE(seed);
        BotGame::Level holiday = level("levelConfig_2002.json");
        // level() leaves the number at 0, so the holiday number is filled in before the play.
        holiday.number = 2002;
        const BotGame::Result r = game->play(holiday, seed);
        ASSERT_FALSE(r.stalled) << r.why;
        EXPECT_TRUE(r.holiday);
        EXPECT_TRUE(r.escaped);
        EXPECT_GT(r.hats, 0);
        EXPECT_GE(r.stage, 1);
        EXPECT_LE(r.stage, 4);
        EXPECT_GE(r.movesUsed, 12) << "the first stage's moves are all played";
        EXPECT_LT(r.simulatedSeconds, BotGame::MAX_SECONDS);
    }
}

TEST_F(BotKindsTest, AWinSavesTheRecordIntoMemoryAndNotToTheSaveFile) {
    // The game writes its save file once as it starts, on a fresh folder.
    const fs::path file = fs::path(dir) / "vex.data";
    std::error_code error;
    // With an error code a missing file does not throw. The error then stands for "no file at the
    // start", and the checks below want a missing file to stay missing and a present one to keep
    // its write time.
    const auto written = fs::last_write_time(file, error);
    // The count runs on through the suite's plays, so only its growth says something about this
    // one.
    const int before = game->saver().saves();
    const BotGame::Result r = game->play({1, ""}, 3);
    ASSERT_FALSE(r.stalled) << r.why;
    ASSERT_TRUE(r.won);
    EXPECT_GT(game->saver().saves(), before);
    ASSERT_TRUE(game->saver().saved().is_object());
    EXPECT_TRUE(game->saver().saved().contains("curLevel"));
    std::error_code after;
    EXPECT_EQ(fs::exists(file, after), !error);
    if (!error) {
        EXPECT_EQ(fs::last_write_time(file, after), written) << "the save file was written by the play";
    }
}

TEST_F(BotKindsTest, IsleOnesLevelsAreProjectedAgainstItsGate) {
    GateProjection gates;
    for (int number = 1; number <= 15; ++number) {
        int wins = 0, stars = 0;
        for (uint64_t seed : {1, 2}) {
            const BotGame::Result r = game->play({number, ""}, seed);
            ASSERT_FALSE(r.stalled) << "level " << number << ": " << r.why;
            // Stars are summed over won plays alone, and the projection gets wins and stars as
            // sums over both seeds, not as averages.
            if (r.won) ++wins, stars += r.stars;
        }
        gates.add(number, wins, stars);
    }
    const auto isles = gates.isles();
    ASSERT_EQ(isles.size(), 1u);
    EXPECT_EQ(isles[0].played, 15);
    EXPECT_TRUE(isles[0].allBefore);
    EXPECT_EQ(isles[0].gate, 36);
    // The bounds are one and three stars on each of 15 levels. The lower one fails if a level is
    // lost on both seeds.
    EXPECT_GE(isles[0].total, 15.0) << "every level won gives a star at least";
    EXPECT_LE(isles[0].total, 45.0);
}

TEST(GateProjectionTest, IsleOneAgainstItsGate) {
    // Every level of isle 1 won; two stars on each of the first nine
    // (18), three on the other six (18): 36, the gate of isle 1.
    GateProjection at;
    // Ten wins with 20 stars make two stars for the level, and 30 make three, so the total is 9 *
    // 2 + 6 * 3 = 36. Meeting the gate exactly is enough for reachable().
    for (int level = 1; level <= 15; ++level) at.add(level, 10, level <= 9 ? 20 : 30);
    auto isles = at.isles();
    ASSERT_EQ(isles.size(), 1u);
    EXPECT_EQ(isles[0].played, 15);
    EXPECT_DOUBLE_EQ(isles[0].total, 36.0);
    EXPECT_EQ(isles[0].gate, 36);
    EXPECT_TRUE(isles[0].reachable());

    struct Case {
        const char* what;
        int skip;       // level not played, 0 for none
        int neverWon;   // level never won, 0 for none
        bool known, reachable;
        double total;
    };
    // Level 12 is one of the three-star levels, so never winning it leaves 36 - 3 = 33. A level
    // left out makes the total unknown, and it is then reported as 0 and not as a partial sum.
    const Case cases[] = {
        {"a level never won adds nothing: one short", 0, 12, true, false, 33.0},
        {"a level not played: the total is not known", 4, 0, false, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GateProjection p;
        // A skipped level gets no add() call at all, while a level never won is added with 0 wins
        // and 0 stars. The first clears allBefore, the second keeps it and raises neverWon.
        for (int level = 1; level <= 15; ++level)
            if (level != c.skip) p.add(level, level == c.neverWon ? 0 : 10, level == c.neverWon ? 0 : level <= 9 ? 20 : 30);
        const auto got = p.isles();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].allBefore, c.known);
        EXPECT_EQ(got[0].reachable(), c.reachable);
        EXPECT_DOUBLE_EQ(got[0].total, c.total);
        EXPECT_EQ(got[0].neverWon, c.neverWon ? 1 : 0);
    }
}

}  // namespace
}  // namespace vex::test
