// Tournament boards: water running from its sources through open pipes and
// into the pool, rocks broken by removed pieces, the road of a board whose
// pool has filled (five more moves, ice and fish cleared, bonus specials,
// portals, the pool drained, bonus fish, the next board), the end of a run
// with the bottle or the pool, and the next board fed from the old one's
// column queues.
#include <algorithm>

#include "app/board/BoardPool.h"
#include "app/board/BoardWater.h"
#include "match/MatchFixture.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using G = GameState;

// Builds small boards from text rows, puts water floors under the pieces, then either calls the
// water and pool steps directly or sets the game state and plays frames, and compares the result
// with a table of cases. The helpers turn a running board back into something comparable: a text
// map, counts of host calls and the list of states passed. Water in the pool raises _toolFinish,
// which sends the board down the road of clearing, draining and changing. The scripted host is
// shared by the cases of a test, so its logs and switches are reset before the build that needs
// them.
class WaterTest : public MatchTest {
protected:
    // The water floors as the same letters ('S' for any cell holding water).
    std::vector<std::string> waterMap() {
        // Rows go from the top of the board down, the same order in which build() and
        // waterFloors() take them, so an expected map can be written like the input. A pool cell
        // prints 'P' before anything else is asked of it, and a water floor that holds no water is
        // 'o' when open and 'r' under rock.
        std::vector<std::string> rows;
        for (int y = board->getHeight() - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < board->getWidth(); ++x) {
                const StructPosInfo& c = board->pos({x, y});
                if (!c._isWater || !c.bub) row += c._isPool ? 'P' : '.';
                else if (c.isWaterGrid()) row += 'S';
                else row += c.bub->isWaterAble() ? 'o' : 'r';
            }
            rows.push_back(row);
        }
        return rows;
    }
    int count(const std::string& call) const { return int(std::count(host.calls.begin(), host.calls.end(), call)); }
    int specials() {
        int n = 0;
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y) n += at(x, y).arrowType >= 1 && at(x, y).arrowType <= 3;
        return n;
    }
    // The states passed through over up to n frames, until `until` is entered.
    std::vector<int> road(int n, const std::function<bool()>& until) {
        // The list opens with the state at the time of the call, so a state entered before the
        // first frame is not lost. After that one sample is taken per frame: a state that is
        // entered and left inside a single frame does not appear, and staying in a state adds
        // nothing.
        std::vector<int> out{probe(board)._gameState};
        for (int i = 0; i < n && !until(); ++i) {
            frames(1);
            if (probe(board)._gameState != out.back()) out.push_back(probe(board)._gameState);
        }
        return out;
    }
    static bool passes(const std::vector<int>& got, const std::vector<int>& states) {
        // Looks for the wanted states in order and allows others between them. The search goes on
        // from the entry just found and not from the one after it, so the same state wanted twice
        // in a row would be met by one entry; finishGame may appear twice in a list because other
        // states stand between.
        auto it = got.begin();
        for (int s : states) {
            it = std::find(it, got.end(), s);
            if (it == got.end()) return false;
        }
        return true;
    }
};

// A scan goes left to right and bottom to top, and a cell filled during a scan already feeds the
// cells after it. So "Sooo" is full after one scan, while "oooS" gains one cell each time: "ooSS"
// after the first, "SSSS" after the third.
TEST_F(WaterTest, WaterRunsIntoOpenNeighboursInScanOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces, ground;
        int scans;
        std::vector<std::string> expected;
    };
    // In the last case the floors are open and the pieces on them stop the water: from (0, 0) it
    // climbs to (0, 1), but the ice at (1, 0) and the fish at (1, 1) keep it out of their cells.
    const Case cases[] = {
        {"a pipe along the scan fills in one scan", {"----", "----"}, {"....", "Sooo"}, 1, {"....", "SSSS"}},
        {"a pipe against the scan fills a cell a scan", {"----", "----"}, {"....", "oooS"}, 1, {"....", "ooSS"}},
        {"the same pipe is full after three scans", {"----", "----"}, {"....", "oooS"}, 3, {"....", "SSSS"}},
        {"up a column in one scan", {"----", "----"}, {"o...", "S..."}, 1, {"S...", "S..."}},
        {"rock holds the water", {"----", "----"}, {"....", "Sroo"}, 3, {"....", "Sroo"}},
        {"ice and fish hold it back", {"-F--", "-I--"}, {"oo..", "Soo."}, 3, {"So..", "Soo."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.pieces, true, waterFloors(c.ground));
        // The scan is called directly and no frame is played, so the number of scans is exactly
        // the one in the table.
        for (int i = 0; i < c.scans; ++i) probe(board)._water.checkWater();
        EXPECT_EQ(waterMap(), c.expected);
    }
}

TEST_F(WaterTest, OnlyTournamentBoardsLetWaterFlow) {
    struct Case {
        int kind;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {LevelServices::ORDINARY, {"So"}},
        {LevelServices::HOLIDAY, {"So"}},
        {LevelServices::TOURNAMENT, {"SS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The previous case leaves its kind in the host, so the build is done as an ordinary level
        // each time and the kind under test is set afterwards. The expected maps then depend on
        // what the running board does and not on its set-up.
        host.levelKind = LevelServices::ORDINARY;
        build({"--"}, true, waterFloors({"So"}));
        host.levelKind = c.kind;
        frames(2);
        EXPECT_EQ(waterMap(), c.expected);
    }
}

TEST_F(WaterTest, RemovedPieceBreaksItsRockButBrokenFishDoesNot) {
    // The swap lines up three cats in the bottom row; the fish above the
    // middle one is broken by the match beside it.
    struct Case {
        const char* name;
        std::vector<std::string> pieces, ground;
        LevelCell cell;
        char expected;
    };
    // The swap brings the cat from (3, 0) to (2, 0) and completes the row (0, 0) to (2, 0). In the
    // first case the rock lies under the matched cat at (1, 0) with the source above it, so the
    // water comes down as soon as the rock is gone. In the second the source stands above the rock
    // at (1, 1), and the map must still show 'r' there.
    const Case cases[] = {
        {"a matched cat frees the pipe under it", {"-----", "-----", "11-1-"}, {".....", ".S...", ".r..."}, {1, 0}, 'S'},
        {"a broken fish leaves the rock", {"-----", "-F---", "11-1-"}, {".S...", ".r...", "....."}, {1, 1}, 'r'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.pieces, true, waterFloors(c.ground));
        host.levelKind = LevelServices::TOURNAMENT;
        ASSERT_TRUE(swapAndSettle({3, 0}, {2, 0}));
        frames(2);
        // The map's first row is the top one, so y is turned round: with three rows, y = 0 is row
        // 2.
        EXPECT_EQ(waterMap()[static_cast<size_t>(board->getHeight() - 1 - c.cell.y)][static_cast<size_t>(c.cell.x)],
                  c.expected);
        // Proves that the fish really was broken, without which the rock left in the second case
        // would say nothing.
        EXPECT_NE(type(1, 1), O::fish);
    }
}

// 'P' marks the lower left cell of a pool two cells wide and two high, here (1, 0) to (2, 1). Its
// middle is therefore the corner shared by the four cells, half a cell right of and above the
// centre of (1, 0). The flag is taken down by hand between the scans to show that a pool already
// filled does not raise it again.
TEST_F(WaterTest, PoolFillsOnceAndMarksTheBoard) {
    build({"----", "----"}, true, waterFloors({"....", "SP.."}));
    probe(board)._water.checkWater();
    EXPECT_TRUE(probe(board)._toolFinish);
    probe(board)._toolFinish = false;
    probe(board)._water.checkWater();
    EXPECT_FALSE(probe(board)._toolFinish);
    const float half = board->cellSize() / 2.f;
    ASSERT_TRUE(probe(board)._poolPos);
    EXPECT_EQ(*probe(board)._poolPos, board->cellCenter(1, 0) + Vec2(half, half));
}

TEST_F(WaterTest, FilledPoolWinsFiveMovesAndTheBoardGoesOnToTheNextOne) {
    // The last move may bring the water in: the board still finishes.
    struct Case {
        const char* name;
        int moves;
        bool levelOver;
        int movesAfter;
    };
    // The swap costs one move and the pool pays five: 20 - 1 + 5 = 24, and 1 - 1 + 5 = 5. The
    // second case also has the host report the level as over, which must not lead to the end
    // layer.
    const Case cases[] = {
        {"a move in the middle of the board", 20, false, 24},
        {"the last move", 1, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        host.flights.clear();
        host.armatures.clear();
        host.particles.clear();
        host.fishBonus = 4;
        build({"-----", "-----", "-----", "11-1-"}, true, waterFloors({"..S..", "...P.", ".....", "....."}));
        host.moves = c.moves;
        host.gameOver = c.levelOver;
        host.levelKind = LevelServices::TOURNAMENT;
        // One frame is enough for the source at (2, 3) to reach the pool cell beside it. The flag
        // is up before the swap is made, yet the board still accepts the swap and resolves it
        // first.
        frames(1);
        ASSERT_TRUE(probe(board)._toolFinish);
        ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
        // The 6000 frames are just a limit for a board that gets stuck. The call to the host ends
        // the wait, and as the state is sampled after the frame that made the call, the closing
        // finishGame is still recorded.
        std::vector<int> got = road(6000, [&] { return count("changeLogic") > 0; });
        EXPECT_TRUE(passes(got, {G::finishGame, G::clearIce, G::waitIce, G::clearPool, G::waitPool, G::changeLogic,
                                 G::finishGame}));
        EXPECT_EQ(host.moves, c.movesAfter);
        EXPECT_EQ(count("plus 5"), 1);
        EXPECT_EQ(count("changeLogic"), 1);
        EXPECT_EQ(count("showEndLayer"), 0);
        EXPECT_EQ(count("target 24 kept"), 4);  // the bonus fish
        EXPECT_NE(std::find(host.particles.begin(), host.particles.end(), "water"), host.particles.end());
        EXPECT_EQ(std::count(host.armatures.begin(), host.armatures.end(), O::transtool_out), board->getWidth());
        // Flights: one to the move counter, three bonus specials, one to each exit.
        EXPECT_EQ(static_cast<int>(host.flights.size()), 1 + BoardPool::MAX_BONUS_SPECIALS + board->getWidth());
        // The pool's cells are cells again, refilled by gravity.
        for (LevelCell p : {LevelCell{3, 2}, LevelCell{4, 2}, LevelCell{3, 3}, LevelCell{4, 3}}) {
            EXPECT_FALSE(board->pos(p)._isPool);
            EXPECT_TRUE(board->pos(p).isMovable());
            EXPECT_FALSE(board->pos(p).bub);
            EXPECT_TRUE(at(p.x, p.y).notNULL());
            EXPECT_NE(type(p.x, p.y), O::pool);
        }
        // Every flight of the road starts at the pool.
        for (const ScriptedHost::Flight& f : host.flights) EXPECT_EQ(f.from, *probe(board)._poolPos);
    }
}

TEST_F(WaterTest, EndOfATournamentBoardTakesTheBottleOrThePoolFirst) {
    struct Case {
        const char* name;
        int kind;
        bool bottleFull;
        bool poolReached;
        int state;
        const char* call;
    };
    // The rows fix the order of the questions: the level kind first, then the bottle, then the
    // pool. With both bottle and pool full the state is water, and an ordinary level ignores both.
    const Case cases[] = {
        {"plain end", LevelServices::TOURNAMENT, false, false, G::finishGame, "showEndLayer"},
        {"a full bottle drains into the water power", LevelServices::TOURNAMENT, true, false, G::water, "clearBottle"},
        {"a full bottle before the pool", LevelServices::TOURNAMENT, true, true, G::water, "clearBottle"},
        {"the pool at the end clears the ice", LevelServices::TOURNAMENT, false, true, G::waitIce, nullptr},
        {"an ordinary level has no bottle", LevelServices::ORDINARY, true, true, G::finishGame, "showEndLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        host.particles.clear();
        // A full bottle on a tournament board switches collecting off, so it is switched on again
        // for every case; the check further down expects it off in just those cases.
        host.collecting = true;
        build({"---", "---", "---"});
        host.levelKind = c.kind;
        host.bottleFull = c.bottleFull;
        probe(board)._toolFinish = c.poolReached;
        const int moves = host.moves;
        probe(board)._gameState = G::gameOver;
        frames(75);  // 0.3 s to the end road, 0.7 s more to clearIce
        EXPECT_EQ(probe(board)._gameState, c.state) << GameState::name(probe(board)._gameState);
        // A pool reached at the end of the run clears the ice but pays no five moves, unlike a
        // pool filled during play.
        EXPECT_EQ(host.moves, moves);
        if (c.call) {
            EXPECT_EQ(count(c.call), 1);
        }
        EXPECT_EQ(host.collecting, !c.bottleFull || c.kind != LevelServices::TOURNAMENT);
        if (c.state == G::waitIce) {
            EXPECT_EQ(count("showEndLayer"), 0);
            EXPECT_NE(std::find(host.particles.begin(), host.particles.end(), "water"), host.particles.end());
        }
    }
}

TEST_F(WaterTest, DrainedBottleEndsTheLevelAfterTheBoardSettles) {
    build({"---", "---", "---"});
    host.levelKind = LevelServices::TOURNAMENT;
    probe(board)._gameState = G::water;
    // The state water waits for this gate to run out. The 30 frames cover the 0.1 s and leave time
    // for the end layer to be asked for, which must happen once and not on each later frame.
    probe(board)._enableFill = 0.1f;  // the water power's clear-all
    frames(30);
    EXPECT_EQ(probe(board)._gameState, G::finishGame);
    EXPECT_EQ(count("showEndLayer"), 1);
}

// Layers don't matter here: the fish of three, the ice of two and the fish under the net each take
// one flight and go at once. Each piece counts once towards its target, two fish and one ice, and
// the net's lock on (0, 0) is released too.
TEST_F(WaterTest, ClearIceBreaksEveryIceAndFishFromThePool) {
    // A fish of three layers, ice of two and a fish under a two-layer net.
    build({"-F-", "-I-", "---"}, true, [](LogicLayer& b) {
        b.setObstruct(O::fish, 3, {1, 2}, true);
        b.setObstruct(O::ice, 2, {1, 1}, true);
        b.setObstruct(O::fish, 1, {0, 0}, true);
        b.setGround(O::spidernet, 2, {0, 0});
    });
    host.flights.clear();
    probe(board)._gameState = G::clearIce;
    frames(1);
    EXPECT_EQ(probe(board)._gameState, G::waitIce);
    EXPECT_EQ(host.flights.size(), 3u);
    for (LevelCell c : {LevelCell{1, 2}, LevelCell{1, 1}, LevelCell{0, 0}}) EXPECT_TRUE(at(c.x, c.y).isNULL());
    EXPECT_EQ(board->pos({0, 0}).lockCount, 0);
    EXPECT_EQ(count("target 24"), 2);
    EXPECT_EQ(count("target 27"), 1);
}

TEST_F(WaterTest, ClearIceOnABoardWithoutIceStillWaits) {
    build({"---", "---"});
    host.flights.clear();
    probe(board)._gameState = G::clearIce;
    frames(1);
    EXPECT_EQ(probe(board)._gameState, G::waitIce);
    EXPECT_TRUE(host.flights.empty());
    // The gate is set to 0.7 s even with nothing to clear. The range leaves room for the frame
    // that may already have been taken off it.
    EXPECT_LE(probe(board)._enableFill, 0.7f);
    EXPECT_GT(probe(board)._enableFill, 0.6f);
}

TEST_F(WaterTest, ClearIceFlightHitsWhatStandsInTheCellWhenItLands) {
    // The flight left for a fish; something else stands there when it lands.
    struct Case {
        const char* name;
        int type;
        int count;
        bool removed;
    };
    const Case cases[] = {
        {"a cat stone is never worn away", O::catstone, 3, false},
        {"a carrot cannot be hit", O::carrot, 1, false},
        {"a cat is removed", O::cat, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.landing.clear();
        // Held flights keep their landing callbacks in host.landing, which lets the test change
        // the cell between take-off and landing. The hit must be decided by the piece found on
        // landing, not by the fish the flight left for.
        host.holdFlights = true;
        build({"-F-", "---"});
        probe(board)._gameState = G::clearIce;
        frames(1);
        ASSERT_EQ(host.landing.size(), 1u);
        board->setObstruct(c.type, c.count, {1, 1}, false);
        host.landing.front()();
        host.holdFlights = false;
        EXPECT_EQ(at(1, 1).isNULL(), c.removed);
        if (!c.removed) {
            EXPECT_EQ(type(1, 1), c.type);
            EXPECT_EQ(at(1, 1).count, c.count);
        }
    }
}

TEST_F(WaterTest, BonusMakesUpToThreeSpecialsOfTheColumnPieces) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        int expected;
    };
    // '#' cells have no piece to offer. The second board has two pieces in its middle column and
    // both become specials; in the third one of the two is a super, which is passed over, so one
    // is left.
    const Case cases[] = {
        {"three of many", {"---", "---", "---"}, 3},
        {"all of two", {"#-#", "#-#"}, 2},
        {"a super is left out", {"#-#", "#S#"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.flights.clear();
        host.armatures.clear();
        build(c.pieces);
        probe(board)._pool.giveBonus();
        EXPECT_EQ(specials(), c.expected);
        // One flight to each special, one to each exit.
        EXPECT_EQ(static_cast<int>(host.flights.size()), c.expected + board->getWidth());
        EXPECT_EQ(std::count(host.armatures.begin(), host.armatures.end(), O::transtool_out), board->getWidth());
        const float half = board->cellSize() / 2.f;
        for (int x = 0; x < board->getWidth(); ++x) {
            // The flights to the specials come first and those to the exits follow by column, so
            // with two specials the exit of column 0 is flight 2. Each exit lies on the lower edge
            // of the bottom row.
            EXPECT_EQ(host.flights[static_cast<size_t>(c.expected + x)].to, board->cellCenter(x, 0) - Vec2(0, half));
            EXPECT_TRUE(probe(board)._lastConfigInfo[x].empty());
        }
    }
}

TEST_F(WaterTest, NextBoardIsFedFromTheOldBoardsColumns) {
    // Boards of nine rows and of fewer: the entry portals stand over the top row.
    for (int h : {9, 4}) {
        SCOPED_TRACE(h);
        build({"---", "---", "---"});
        at(1, 0).setArrowType(StructObjInfo::ROW_LINE);
        const int bottom = type(1, 0), second = type(1, 1);
        LogicLayer::LastConfigQueues carried;
        const LogicLayer::LastConfigQueues& queues = board->getLastConfig();
        // The queues are copied because the reference belongs to the old board, and the build
        // below sets up the next one.
        for (int x = 0; x < LogicLayer::MAX_COLUMNS; ++x) carried[x] = queues[x];
        ASSERT_EQ(carried[1].size(), 3u);

        std::vector<std::string> rows(static_cast<size_t>(h), "---");
        // The two top cells of column 1 are left empty, and the column has three pieces queued.
        // The old bottom piece comes out first and falls to the lower gap at h - 2, still with its
        // line, the second stops at h - 1, and the third stays in the queue. With h = 4 that is
        // rows 2 and 3. Nothing is spawned while the queue can deliver.
        rows[0] = rows[1] = "-.-";
        host.armatures.clear();
        host.armatureViews.clear();
        host.spawned = 0;
        build(rows, false);
        board->takeRunQueues(carried);
        const float half = board->cellSize() / 2.f;
        std::vector<Vec2> doors;
        for (size_t i = 0; i < host.armatures.size(); ++i)
            if (host.armatures[i] == O::transtool_in) doors.push_back(host.armatureViews[i]->getPosition());
        ASSERT_EQ(doors.size(), 3u);
        for (int x = 0; x < 3; ++x) EXPECT_EQ(doors[static_cast<size_t>(x)], board->cellCenter(x, h - 1) + Vec2(0, half));

        board->beganFall();
        ASSERT_TRUE(runUntilSettled());
        EXPECT_EQ(type(1, h - 2), bottom);
        EXPECT_EQ(at(1, h - 2).arrowType, StructObjInfo::ROW_LINE);
        EXPECT_EQ(type(1, h - 1), second);
        EXPECT_EQ(host.spawned, 0);
        EXPECT_EQ(probe(board)._lastConfigInfo[1].size(), 1u);
    }
}

TEST_F(WaterTest, FinishedBoardCountsItsBonusFishThenChangesOrEnds) {
    struct Case {
        const char* name;
        bool collecting;
        bool endedByPlayer;
        const char* call;
    };
    const Case cases[] = {
        {"the run goes on", true, false, "changeLogic"},
        {"the player ended the run", true, true, "showEndLayer"},
        {"fish collecting stopped", false, false, "showEndLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        host.fishBonus = 7;
        host.collecting = c.collecting;
        build({"----", "----"}, true, waterFloors({"....", ".P.."}));
        // Both conditions are needed for the next board: fish are still being collected and the
        // player has not ended the run. The bonus fish are counted in all three cases, before the
        // choice matters.
        probe(board)._endGame = c.endedByPlayer;
        probe(board)._gameState = G::changeLogic;
        frames(1);
        EXPECT_EQ(probe(board)._gameState, G::finishGame);
        EXPECT_EQ(count("target 24 kept"), 7);
        EXPECT_EQ(count(c.call), 1);
        EXPECT_EQ(count("changeLogic") + count("showEndLayer"), 1);
    }
}

TEST_F(WaterTest, OutOfMovesOffersTheDiamondPackBelowAHundredDiamonds) {
    struct Case {
        long long diamonds;
        int packs;
    };
    // The two amounts stand on either side of the limit: 99 brings up the pack and 100 does not.
    // The purchase layer itself opens in both cases.
    for (const Case& c : {Case{99, 1}, Case{100, 0}}) {
        SCOPED_TRACE(c.diamonds);
        host.calls.clear();
        host.diamonds = c.diamonds;
        build({"---", "---"});
        probe(board)._gameState = G::checkEndBuy;
        frames(20);
        EXPECT_EQ(probe(board)._gameState, G::waitEndBuy);
        EXPECT_EQ(count("addLayerEndBuy"), 1);
        EXPECT_EQ(count("addLayerDiamondPack"), c.packs);
    }
}

TEST_F(WaterTest, WaterClocksRestartEveryFourAndSixSeconds) {
    struct PhaseHost : ScriptedHost {
        float dx = -1.f, dy = -1.f;
        void setWaterPhases(float x, float y) override { dx = x, dy = y; }
    };
    struct Case {
        float seconds;
        float dx, dy;
    };
    // The phases are the time within the period divided by the period. After 4.5 s the first clock
    // has restarted and stands at 0.5 / 4 = 0.125, while the second is at 4.5 / 6 = 0.75. After
    // 6.5 s both have restarted: 2.5 / 4 = 0.625 and 0.5 / 6.
    for (const Case& c : {Case{1.f, 0.25f, 1.f / 6.f}, Case{4.5f, 0.125f, 0.75f}, Case{6.5f, 0.625f, 0.5f / 6.f}}) {
        SCOPED_TRACE(c.seconds);
        // Declared before the layer that gets its address, so it is destroyed after it. The phases
        // start at -1, a value no clock gives, so a missing call can't pass.
        PhaseHost phases;
        RefPtr<LogicLayer> b = LogicLayer::create(&phases);
        b->setWidthAndHeight(1, 1);
        // The half added before the cast rounds to the nearest step, so 4.5 s is 45 steps of 0.1 s
        // even if the product falls slightly short.
        for (int i = 0; i < static_cast<int>(c.seconds * 10.f + 0.5f); ++i) probe(b)._water.changeWater(0.1f);
        EXPECT_NEAR(phases.dx, c.dx, 1e-4f);
        EXPECT_NEAR(phases.dy, c.dy, 1e-4f);
        // The clocks stay with the host, wrapped.
        EXPECT_NEAR(phases.waterClocks()[0], c.dx * BoardWater::PERIOD_X, 1e-3f);
        EXPECT_NEAR(phases.waterClocks()[1], c.dy * BoardWater::PERIOD_Y, 1e-3f);
    }
}

}  // namespace
}  // namespace vex::test
