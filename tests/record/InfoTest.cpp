/*
 * Tests the player summary (stars, pictures, score table) and the weekly tournament record. Their
 * input may come from a server or a saved file, so much of this checks that odd types and numbers
 * turn into defaults. The tournament methods look at the clock themselves: a plain read may roll
 * the week on or start a new day, so the order of clock changes and calls is part of each test.
 */
#include "RecordFixture.h"

#include "libs/resource/ResourceName.h"

namespace vex {

TEST(PlayerInfo, StarsGivenAndCounted) {
    playerInfo player;
    player.setGameStar("-1");
    EXPECT_EQ(player.getGameStar(), 0);
    player.setGameLevel(2);
    // Scores may be numbers or text. 5000 and "900" both pass the highest threshold of their
    // level, which makes 3 + 3 = 6 stars.
    player.setScoreInfo({{"curLevel", 2}, {"1", 5000}, {"2", "900"}});
    auto thresholds = [](int level) -> std::optional<std::array<long long, 3>> {
        if (level == 1) return std::array<long long, 3>{100, 200, 300};
        if (level == 2) return std::array<long long, 3>{100, 200, 800};
        return std::nullopt;
    };
    player.resetGameStar(thresholds);
    EXPECT_EQ(player.getGameStar(), 6);
    player.resetGameStar(nullptr);  // a given total stays
    EXPECT_EQ(player.getGameStar(), 6);
    player.setGameStar(4);
    EXPECT_EQ(player.getGameStar(), 4);

    // Without level files every level counts 0.
    playerInfo unknown;
    unknown.setGameLevel(3);
    unknown.setScoreInfo({{"1", 5000}});
    unknown.resetGameStar();
    EXPECT_EQ(unknown.getGameStar(), 0);
}

// A server may name a level past the catalogue: only levels with a definition count.
TEST(PlayerInfo, StarRecountStaysInsideTheLevels) {
    playerInfo player;
    player.setGameLevel(100000);
    nlohmann::json scores = {{"curLevel", 100000}};
    for (int level = 1; level <= 300; ++level) scores[std::to_string(level)] = 10;
    player.setScoreInfo(scores);
    int asked = 0;
    player.resetGameStar([&](int level) -> std::optional<std::array<long long, 3>> {
        ++asked;
        if (level > 195) return std::nullopt;
        return std::array<long long, 3>{1, 2, 3};
    });
    // The claimed level is 100000, yet the recount stops at 200. Levels 196 to 200 are asked for
    // but have no thresholds and add nothing, and the scores stored for 201 to 300 are not looked
    // at.
    EXPECT_EQ(asked, 200);
    EXPECT_EQ(player.getGameStar(), 195 * 3);
}

TEST(PlayerInfo, Pictures) {
    struct Case { nlohmann::json avatar; std::string path; };
    // Avatar 0 falls back to the first picture, and numbers outside 0 to 10 give no path. Text
    // holding a number is treated as that number; other text is taken as a path.
    const Case cases[] = {{0, ResourceName::AVATOR_1},   {1, ResourceName::AVATOR_1},   {10, ResourceName::AVATOR_10},
                          {11, ""},                      {-1, ""},                      {"7", ResourceName::AVATOR_7},
                          {"images/me.png", "images/me.png"}};
    for (const Case& c : cases) {
        playerInfo player;
        player.setGamePicPath(c.avatar);
        EXPECT_EQ(player.getGamePicPath(), c.path) << c.avatar.dump();
    }
    playerInfo social;
    social.setFacebookPicPath("cache/pic.png");
    social.setGamePicPath(3);
    // Once logged in, the social picture wins over the chosen avatar.
    social.setLogin(true);
    EXPECT_EQ(social.getPicPath(), "cache/pic.png");
}

TEST(PlayerInfo, ScoreTable) {
    playerInfo player;
    // On an empty table the first call only sets the current level, from the third argument; the
    // score itself is stored by the second call.
    player.setScoreByLevel(5, 900, 4);
    EXPECT_EQ(player.getScoreByLevel(5), 0);
    EXPECT_EQ(player.getScoreByLevel("curLevel"), 4);
    player.setScoreByLevel(5, 900, 4);
    EXPECT_EQ(player.getScoreByLevel(5), 900);
    EXPECT_EQ(player.getScoreInfo()["curLevel"], "5");
    // A score of -1 moves the current level without leaving an entry for it.
    player.setScoreByLevel(7, -1, 4);
    EXPECT_EQ(player.getScoreInfo()["curLevel"], "7");
    EXPECT_FALSE(player.getScoreInfo().contains("7"));
    EXPECT_THROW(player.getScoreByLevel(""), std::invalid_argument);
    player.setScoreInfo("not a table");
    EXPECT_EQ(player.getScoreByLevel(5), 0);

    // Numbers from a server reply that no whole number can hold read as absent.
    struct Case { nlohmann::json value; long long score; };
    // The first three lie outside the range of a signed 64-bit number and read as 0. The last is
    // the largest value that fits and must come through unchanged.
    const Case cases[] = {{1e300, 0},
                          {-1e300, 0},
                          {18446744073709551615ull, 0},
                          {9223372036854775807ll, 9223372036854775807ll}};
    for (const Case& c : cases) {
        playerInfo other;
        other.setScoreInfo({{"3", c.value}, {"curLevel", c.value}});
        EXPECT_EQ(other.getScoreByLevel(3), c.score) << c.value.dump();
        EXPECT_EQ(other.getCurLevel(), c.score) << c.value.dump();
        other.setGamePicPath(c.value);
        EXPECT_EQ(other.getGamePicPath(), "") << c.value.dump();
    }
}

using TournamentTest = RecordTest;

TEST_F(TournamentTest, NewWeekOnlyWhenTheStartMoves) {
    adventureInfo& week = UserData().getAdvInfo();
    week.initAdventureTime(T0, T0 + 604800);
    week.addCollect(30);
    // A start that differs by 15 seconds is taken as the same week, so the server's small
    // variations do not wipe the total. At 21 seconds it is a new week and the counters are
    // cleared.
    week.initAdventureTime(T0 + 15, T0 + 604815);
    EXPECT_EQ(week._startTime, T0);
    EXPECT_EQ(week.getTotalNum(), 30);
    week.initAdventureTime(T0 + 21, T0 + 604821);
    EXPECT_EQ(week._startTime, T0 + 21);
    EXPECT_EQ(week.getTotalNum(), 0);
    EXPECT_EQ(week.getCurDay(), 1);
}

TEST_F(TournamentTest, WeekRollsOnByWholeWeeks) {
    adventureInfo& week = UserData().getAdvInfo();
    week.initAdventureTime(T0, T0 + 604800);
    setClock(T0 + 86400 + 10);
    ASSERT_TRUE(week.validTime());
    ASSERT_EQ(week.getCurDay(), 2);
    // Gives the counters values other than zero, so that the zeros expected later prove a reset.
    week.addCollect(70);
    week.acceptTotal();
    week.addOneDayTime();
    setClock(T0 + 9 * 86400 + 5 * 3600);
    // This call does the rolling. Nine days and five hours after T0 the start moves on by one week
    // of 604800 seconds, which puts the clock two days and five hours into it, on day 3.
    EXPECT_TRUE(week.validTime());
    EXPECT_EQ(week._startTime, T0 + 604800);
    EXPECT_EQ(week.getDiffTime(), T0 + 2 * 604800 - now());
    EXPECT_EQ(week.getCurDay(), 3);
    EXPECT_EQ(week.getTotalNum(), 0);
    EXPECT_EQ(week.getTotalState(), 0);
    EXPECT_EQ(week.getTodayNum(), 0);
    EXPECT_EQ(week.getOneDayPlay(), 0);
    EXPECT_EQ(UserData().getFacebookInfo().getFishNum(), 0);
    // The saved file already holds the new week: a quit now keeps no old fish.
    nlohmann::json saved = savedJson()["user"]["advInfo"];
    EXPECT_EQ(saved["_totalNumber"], 0);
    EXPECT_EQ(saved["_totalBonus"], 0);
    EXPECT_EQ(saved["_day"], 3);
}

TEST_F(TournamentTest, OutsideTheWeek) {
    adventureInfo& week = UserData().getAdvInfo();
    EXPECT_FALSE(week.validTime());
    EXPECT_EQ(week.getPlayTime(), 0);
    week.initAdventureTime(T0 + 1000, T0 + 605800);
    EXPECT_FALSE(week.validTime());  // the clock before the start
    // Fish caught outside the week are dropped.
    week.addCollect(50);
    EXPECT_EQ(week.getTotalNum(), 0);
    setClock(T0 + 1000 + 3 * 86400);
    // This call also remembers the day reached, the fourth. Going back to the second day is then
    // refused although that time lies inside the week.
    EXPECT_TRUE(week.validTime());
    setClock(T0 + 1000 + 86400);  // the clock went back a day
    EXPECT_FALSE(week.validTime());
}

TEST_F(TournamentTest, ChancesOfTheDay) {
    adventureInfo& week = UserData().getAdvInfo();
    week.initAdventureTime(T0, T0 + 604800);
    for (int start = 1; start <= 4; ++start) week.addOneDayTime();
    // Starts are counted without this limit, but the chances they bring stop at 2 per day.
    EXPECT_EQ(week.getPlayTime(), 2);
    EXPECT_EQ(week.getOneDayPlay(), 4);
    week.addPlayTime(-1);
    EXPECT_EQ(week.getPlayTime(), 1);
    setClock(T0 + 86400);
    // Reading the chances is enough to notice the new day, which begins exactly 86400 seconds
    // after the start and clears both counters.
    EXPECT_EQ(week.getPlayTime(), 0);
    EXPECT_EQ(week.getOneDayPlay(), 0);
    for (int start = 1; start <= 3; ++start) week.addOneDayTime();
    EXPECT_EQ(week.getPlayTime(), 2);
}

TEST_F(TournamentTest, BestRunAndNegativeChances) {
    adventureInfo& week = UserData().getAdvInfo();
    week.initAdventureTime(T0, T0 + 604800);
    week.addCollect(55);
    week.addCollect(40);
    // The day keeps its best run, the larger of 55 and 40, while the week adds them up to 95 and
    // passes that sum to the social info.
    EXPECT_EQ(week.getTodayNum(), 55);
    EXPECT_EQ(week.getTotalNum(), 95);
    EXPECT_EQ(UserData().getFacebookInfo().getFishNum(), 95);
    // Chances do not go below zero, in memory or in the save.
    week.addPlayTime(-3);
    EXPECT_EQ(week.getPlayTime(), 0);
    EXPECT_EQ(savedJson()["user"]["advInfo"]["_playTime"], 0);
}

TEST_F(TournamentTest, StoredFormIsCheckedOnLoad) {
    adventureInfo week;
    week.initWithInfo({{"_day", 12}, {"_startTime", "x"}, {"_totalNumber", 30}, {"_playTime", 2}, {"_isShared", true}});
    nlohmann::json data = week.getData();
    // A day of 12 is outside the week and a start given as text has the wrong type, so both fall
    // back to -1, as does the absent offset. Valid fields beside them are kept.
    EXPECT_EQ(data["_day"], -1);
    EXPECT_EQ(data["_startTime"], -1);
    EXPECT_EQ(data["_totalNumber"], 30);
    EXPECT_EQ(data["_playTime"], 2);
    EXPECT_EQ(data["_isShared"], true);
    EXPECT_EQ(data["_timeDiff"], -1);
    EXPECT_EQ(data.size(), 11u);

    // An offset no clock can have keeps the fresh value.
    for (double diff : {1e300, -1e300, 2e12}) {
        // 2e12 would fit the integer type, so the check is on a sensible range and not merely on
        // overflow. The rest of the record stays usable.
        adventureInfo other;
        other.initWithInfo({{"_day", 1}, {"_startTime", T0}, {"_endTime", T0 + 604800}, {"_timeDiff", diff}});
        EXPECT_EQ(other.getData()["_timeDiff"], -1) << diff;
        EXPECT_TRUE(other.validTime()) << diff;
    }
}

}  // namespace vex
