// The obstacle step's order and the web's creep.
#include <optional>

#include "MatchFixture.h"

namespace vex::test {
namespace {

class ObstacleTurnsTest : public MatchTest {
protected:
    int web(int x, int y) { return board->pos({x, y}).spiderCount; }
};

struct WebCase {
    const char* name;
    std::vector<std::string> rows;
    LevelCell webAt;
    int layers;
    std::optional<LevelCell> grows;  // the one cell that gains a layer, none when nothing qualifies
    int layersAfter;
};

TEST_F(ObstacleTurnsTest, WebCreepsOntoOneCandidate) {
    const WebCase cases[] = {
        {"one layer thickens in place", {"-x"}, {0, 0}, 1, LevelCell{0, 0}, 2},
        {"creeps from a full web onto a plain animal", {"--x"}, {0, 0}, 2, LevelCell{1, 0}, 1},
        {"a special only when no plain animal qualifies", {"xS"}, {0, 0}, 2, LevelCell{1, 0}, 1},
        {"a plain animal before a special", {"-xS"}, {1, 0}, 2, LevelCell{0, 0}, 1},
        {"creeps up from below", {"-", "x"}, {0, 0}, 2, LevelCell{0, 1}, 1},
        {"nothing to take", {"xx"}, {0, 0}, 2, std::nullopt, 0},
    };
    for (const WebCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.rows, true, [&c](LogicLayer& b) { b.setGround(O::spidernetwhite, c.layers, c.webAt); });
        ASSERT_EQ(web(c.webAt.x, c.webAt.y), c.layers);
        board->_mode.spidernet = ModeState::wait;
        board->obstacles().SpiderConquer();
        for (int x = 0; x < board->width; ++x)
            for (int y = 0; y < board->height; ++y) {
                const bool isWebCell = x == c.webAt.x && y == c.webAt.y;
                const bool grows = c.grows && c.grows->x == x && c.grows->y == y;
                const int expected = grows ? c.layersAfter : isWebCell ? c.layers : 0;
                EXPECT_EQ(web(x, y), expected) << x << "," << y;
            }
        if (!c.grows) {
            EXPECT_EQ(board->_mode.spidernet, ModeState::done);
            continue;
        }
        const StructPosInfo& grown = board->pos(*c.grows);
        EXPECT_EQ(grown.isLocked(), c.layersAfter == 2);
        EXPECT_EQ(grown.isMovable(), c.layersAfter < 2);
        // The move ends half a second later.
        EXPECT_EQ(board->_mode.spidernet, ModeState::wait);
        frames(24);
        EXPECT_EQ(board->_mode.spidernet, ModeState::wait);
        frames(12);
        EXPECT_EQ(board->_mode.spidernet, ModeState::done);
    }
}

TEST_F(ObstacleTurnsTest, WebNeverPassesTwoLayers) {
    build({"xx"}, true, [](LogicLayer& b) {
        b.setGround(O::spidernetwhite, 2, {0, 0});
        b.setGround(O::spidernetwhite, 2, {1, 0});
    });
    board->_mode.spidernet = ModeState::wait;
    board->obstacles().SpiderConquer();
    EXPECT_EQ(web(0, 0), 2);
    EXPECT_EQ(web(1, 0), 2);
    EXPECT_EQ(board->_mode.spidernet, ModeState::done);
}

TEST_F(ObstacleTurnsTest, WebWithManyCandidatesTakesExactlyOne) {
    build({"---", "---", "---"}, true, [](LogicLayer& b) { b.setGround(O::spidernetwhite, 1, {1, 1}); });
    board->_mode.spidernet = ModeState::wait;
    board->obstacles().SpiderConquer();
    int grown = 0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) grown += web(x, y) - (x == 1 && y == 1 ? 1 : 0);
    EXPECT_EQ(grown, 1);
    // Only the web cell itself and its four side neighbours can be taken.
    EXPECT_EQ(web(0, 0) + web(2, 0) + web(0, 2) + web(2, 2), 0);
}

struct StepCase {
    const char* name;
    BoardModes modes;
    bool settled;
    std::vector<bool> answers;  // one call a frame
};

BoardModes modes(int rat, int grass, int spidernet, int streak, int deer, int checkcat) {
    BoardModes m;
    m.rat = rat, m.grass = grass, m.spidernet = spidernet, m.streak = streak, m.deer = deer, m.checkcat = checkcat;
    return m;
}

TEST_F(ObstacleTurnsTest, StepRunsItsStagesOneFrameApart) {
    constexpr int N = ModeState::disable, D = ModeState::doing, F = ModeState::done;
    const StepCase cases[] = {
        {"no obstacle", modes(N, N, N, N, N, N), true, {true}},
        {"everything done", modes(F, F, F, F, F, F), true, {true}},
        {"a web with nothing to take still holds a frame", modes(N, N, D, N, N, N), true, {false, true}},
        {"group one moves start together", modes(D, D, D, N, D, N), true, {false, true}},
        {"the conveyor after group one", modes(D, N, N, D, N, N), true, {false, false, true}},
        {"the cat stones after the conveyor", modes(N, N, N, D, N, D), true, {false, false, true}},
        {"the cat stones wait for a settled board", modes(N, N, N, N, N, D), false, {false, false, false}},
        {"armed cat stones hold an unsettled turn", modes(N, N, N, N, N, F), false, {false}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        build({"xx"});
        board->_mode = c.modes;
        board->_enableFill = c.settled ? LogicLayer::GATE_SETTLED : 0.5f;
        for (size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ(board->obstacles().modeCheck(), c.answers[i]) << "call " << i;
    }
}

TEST_F(ObstacleTurnsTest, ConveyorWaitsForGroupOne) {
    build({"-x"}, true, [](LogicLayer& b) { b.setGround(O::spidernetwhite, 1, {0, 0}); });
    board->_mode = modes(ModeState::disable, ModeState::disable, ModeState::doing, ModeState::doing,
                         ModeState::disable, ModeState::disable);
    EXPECT_FALSE(board->obstacles().modeCheck());
    EXPECT_EQ(board->_mode.spidernet, ModeState::wait);  // thickening in place, half a second
    EXPECT_EQ(web(0, 0), 2);
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_FALSE(board->obstacles().modeCheck());
        EXPECT_EQ(board->_mode.streak, ModeState::doing);
    }
    bool answered = false;
    for (int i = 0; i < 60 && !answered; ++i) {
        frames(1);
        answered = board->obstacles().modeCheck();
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(board->_mode.streak, ModeState::done);
}

}  // namespace
}  // namespace vex::test
