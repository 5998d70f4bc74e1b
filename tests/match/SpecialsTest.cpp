// Special pieces going off alone: which cells empty in which frame, the
// points and the collector's choices.
#include <map>

#include "match/MatchFixture.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

class SpecialsTest : public MatchTest {
protected:
    void fire(int x, int y) {
        at(x, y).toSetOff = true;
        probe(board)._runBackArray.push_back(&at(x, y));
    }
    // The frame (1-based) in which each cell lost its piece, over n frames.
    std::map<std::pair<int, int>, int> emptiedIn(int n) {
        std::map<std::pair<int, int>, int> out;
        for (int f = 1; f <= n; ++f) {
            frames(1);
            for (int x = 0; x < board->getWidth(); ++x)
                for (int y = 0; y < board->getHeight(); ++y)
                    if (at(x, y).isNULL() && !out.count({x, y})) out[{x, y}] = f;
        }
        return out;
    }
    bool scored(int points) const {
        for (const Score& s : host.scores)
            if (s.points == points) return true;
        return false;
    }
};

const std::vector<std::string> OPEN5 = {"-----", "-----", "-----", "-----", "-----"};

TEST_F(SpecialsTest, LinesAndCrossEmptyTheirCellsWaveByWave) {
    struct Case {
        const char* name;
        int kind;
        std::map<std::pair<int, int>, int> expected;
        int label;
    };
    const std::vector<Case> cases = {
        // A row line at (2, 2): the start cell in the hit frame, then one cell each way a frame.
        {"row", 1, {{{2, 2}, 1}, {{1, 2}, 3}, {{3, 2}, 3}, {{0, 2}, 4}, {{4, 2}, 4}}, 4 * 15 + 150},
        {"column", 2, {{{2, 2}, 1}, {{2, 1}, 3}, {{2, 3}, 3}, {{2, 0}, 4}, {{2, 4}, 4}}, 4 * 15 + 150},
        // The cross: rings 1 and 2 together a frame after it goes off.
        {"cross", 3,
         {{{2, 2}, 1}, {{1, 2}, 2}, {{3, 2}, 2}, {{2, 1}, 2}, {{2, 3}, 2}, {{0, 2}, 2}, {{4, 2}, 2},
          {{2, 0}, 2}, {{2, 4}, 2}, {{1, 1}, 2}, {{1, 3}, 2}, {{3, 1}, 2}, {{3, 3}, 2}},
         200 + 4 * 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(OPEN5);
        ASSERT_TRUE(at(2, 2).setArrowType(c.kind));
        host.scores.clear();
        fire(2, 2);
        EXPECT_EQ(emptiedIn(6), c.expected);
        EXPECT_TRUE(scored(c.label));
        // Gravity waits for its gate: nobody opened it.
        EXPECT_EQ(probe(board)._enableFill, LogicLayer::GATE_SETTLED);
    }
}

TEST_F(SpecialsTest, RowLineCrossesStonesAndEarnsItsBaseColumnLineDoesNot) {
    build({"-----", "-----", "#####", "-----", "-----"}, true, [](LogicLayer& b) { (void)b; });
    ASSERT_TRUE(at(2, 1).setArrowType(1));
    // A row line through a row of stones under the special's neighbours.
    build({"-----", "-----", "##-##", "-----", "-----"});
    ASSERT_TRUE(at(2, 2).setArrowType(1));
    host.scores.clear();
    fire(2, 2);
    frames(6);
    EXPECT_TRUE(scored(150));
    build({"-#---", "-#---", "-----", "-#---", "-#---"});
    ASSERT_TRUE(at(1, 2).setArrowType(2));
    host.scores.clear();
    fire(1, 2);
    frames(6);
    EXPECT_FALSE(scored(150));
}

TEST_F(SpecialsTest, LineStopsOnOneSideAtAGamecoin) {
    build(OPEN5, true, [](LogicLayer& b) { b.setObstruct(O::gamecoin, 1, {1, 2}, true); });
    ASSERT_TRUE(at(3, 2).setArrowType(1));
    fire(3, 2);
    auto emptied = emptiedIn(8);
    EXPECT_TRUE(emptied.count({1, 2}));   // the coin itself is hit
    EXPECT_FALSE(emptied.count({0, 2}));  // the left side stops there
    EXPECT_TRUE(emptied.count({4, 2}));
}

TEST_F(SpecialsTest, LinePassesOverAChangeBall) {
    build(OPEN5, true, [](LogicLayer& b) { b.setObstruct(O::changeBall, 1, {1, 2}, true); });
    ASSERT_TRUE(at(3, 2).setArrowType(1));
    fire(3, 2);
    auto emptied = emptiedIn(8);
    EXPECT_FALSE(emptied.count({1, 2}));
    EXPECT_TRUE(emptied.count({0, 2}));
    EXPECT_FALSE(at(1, 2).toSetOff);
}

TEST_F(SpecialsTest, SuperHitAloneCollectsTheFirstSpawnKindFromTheLowerLeft) {
    // Fillers are rabbits, ducks and pigs; (0, 0) holds a duck... set a cat there.
    build({"-----", "-----", "--S--", "-----", "1----"});
    const int kind = O::cat;
    int cats = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) cats += type(x, y) == kind;
    fire(2, 2);
    frames(2);
    ASSERT_EQ(probe(board)._superKey.size(), 1u);
    EXPECT_EQ(probe(board)._superKey[0].type, kind);
    EXPECT_TRUE(at(2, 2).notNULL());  // the super stays while it collects
    for (int i = 0; i < 200 && !probe(board)._superKey.empty(); ++i) frames(1);
    EXPECT_TRUE(probe(board)._superKey.empty());
    frames(2);
    EXPECT_TRUE(at(2, 2).isNULL());
    EXPECT_EQ(type(0, 0), -1);
    EXPECT_TRUE(scored(300));
    EXPECT_TRUE(scored(25));
    EXPECT_EQ(cats, 1);
    EXPECT_FLOAT_EQ(probe(board)._enableFill < 0.06f ? 0.f : 1.f, 0.f);
}

TEST_F(SpecialsTest, TwoSupersHitTogetherCollectDifferentKindsLightingFromTheTop) {
    build({"-----", "--S--", "-----", "--S--", "-----"});
    fire(2, 3);
    fire(2, 1);
    frames(1);
    ASSERT_EQ(probe(board)._superKey.size(), 2u);
    EXPECT_NE(probe(board)._superKey[0].type, probe(board)._superKey[1].type);
    // Lighting order: rows from the top, each from the left.
    const int kind = probe(board)._superKey[0].type;
    for (int i = 0; i < 200 && !probe(board)._superKey[0].over; ++i) frames(1);
    const auto& lit = probe(board)._superKey[0].bindArray;
    ASSERT_FALSE(lit.empty());
    for (size_t i = 1; i < lit.size(); ++i) {
        const LevelCell a = lit[i - 1]->getId(), b = lit[i]->getId();
        EXPECT_TRUE(a.y > b.y || (a.y == b.y && a.x < b.x));
        EXPECT_EQ(lit[i]->type, kind);
    }
}

TEST_F(SpecialsTest, SuperWithALinePartnerTurnsLitPiecesIntoLinesThatFireOneAtATime) {
    build({"-----", "-----", "-----", "-----", "-----"});
    const int kind = type(0, 0);
    board->setObstruct(O::special, 4, {2, 2}, false);
    at(2, 2).setArrowType(4);
    ASSERT_TRUE(at(2, 2).isSuper());
    ASSERT_TRUE(at(0, 0).setArrowType(1));
    probe(board)._specials.runSuperAndNotSuper({2, 2}, LevelCell{0, 0});
    ASSERT_EQ(probe(board)._superKey.size(), 1u);
    EXPECT_EQ(probe(board)._superKey[0].type, kind);
    EXPECT_EQ(probe(board)._superKey[0].arrow, 1);
    for (int i = 0; i < 300 && !probe(board)._superKey.empty(); ++i) frames(1);
    EXPECT_TRUE(scored(2000));
    EXPECT_FALSE(probe(board)._nextArray.empty());
    for (StructObjInfo* p : probe(board)._nextArray) {
        EXPECT_TRUE(p->isHorizon() || p->isVert());
        EXPECT_EQ(p->mode, 1);
    }
    // One leaves the queue every 0.1 s, never while a wave travels.
    size_t before = probe(board)._nextArray.size();
    frames(1);
    EXPECT_LE(probe(board)._nextArray.size(), before);
}

}  // namespace
}  // namespace vex::test

namespace vex::test {
namespace {

// Fences a blast cuts once each: a row line its cells' left edges, a cross
// the edges around its own cell, facing it.
TEST_F(SpecialsTest, BlastsCutTheFencesTheyFace) {
    struct Edge {
        bool vertical;
        int x, y;
        bool cut;
    };
    struct Case {
        const char* name;
        int kind;
        std::vector<Edge> edges;
    };
    const std::vector<Case> cases = {
        {"row line", 1, {{true, 1, 2, true}, {true, 4, 2, true}, {false, 1, 2, false}}},
        {"cross", 3, {{true, 2, 2, true}, {true, 3, 2, true}, {false, 2, 2, true}, {false, 2, 3, true},
                      {true, 1, 2, false}, {false, 1, 2, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(OPEN5);
        for (const Edge& e : c.edges) {
            auto& edge = e.vertical ? probe(board)._lineInfo[e.x][e.y] : probe(board)._rowInfo[e.x][e.y];
            edge->createLine(board->boardView());
            ASSERT_TRUE(edge->isLineBlocked());
        }
        ASSERT_TRUE(at(2, 2).setArrowType(c.kind));
        fire(2, 2);
        frames(8);
        for (const Edge& e : c.edges) {
            auto& edge = e.vertical ? probe(board)._lineInfo[e.x][e.y] : probe(board)._rowInfo[e.x][e.y];
            EXPECT_EQ(edge->_lineState < 3, e.cut) << e.vertical << " " << e.x << "," << e.y;
        }
    }
}

}  // namespace
}  // namespace vex::test
