// The obstacle step's order and the moves of webs, grass and rats; the
// ground's hit under a removed piece; carrots delivered at their exits.
#include <optional>

#include "MatchFixture.h"
#include "app/board/BoardCatStones.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

// Plays the turn-end moves of webs, grass and rats, ground hits and carrot deliveries on tiny
// boards, and checks the cells, the mode keys and the host's recorded calls. A test builds a
// board, sets mode keys by hand, starts a move directly or through modeCheck, then advances frames
// and looks again. A key goes from doing (due) to wait (running) to done, and the next stage
// depends on that last value. Build comes first and the keys after it, because they belong to the
// board just built. In the row strings the last string is y = 0.
class ObstacleTurnsTest : public MatchTest {
protected:
    // Reads the web layers apart from the piece on the cell: a carrot or an animal can stand on a
    // web, so type() would not show it.
    int web(int x, int y) { return board->pos({x, y}).spiderCount; }
    // Compares the whole string, so "target 1" would not count a "target 13". Tests use it for
    // exact counts, which also catches an event reported twice.
    int called(const std::string& call) const {
        int n = 0;
        for (const std::string& c : host.calls) n += c == call;
        return n;
    }
    int count(int pieceType) {
        int n = 0;
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y) n += type(x, y) == pieceType;
        return n;
    }
    // Frames of board time.
    static int framesOf(float seconds) { return static_cast<int>(seconds * 60.f + 0.5f); }
};

// One web on a small board and the single cell expected to change. If webAt and grows are the same
// cell, the web thickens in place; otherwise a new one-layer web appears on grows.
struct WebCase {
    const char* name;
    std::vector<std::string> rows;
    LevelCell webAt;
    int layers;
    std::optional<LevelCell> grows;  // the one cell that gains a layer, none when nothing qualifies
    int layersAfter;
};

// In the rows "-" is a plain animal, "x" a carrot and "S" a super piece. In "-xS" the full web
// sits under the carrot at (1, 0) with an animal on its left and a special on its right, and the
// animal's cell (0, 0) must win. In {"-", "x"} the web is on the bottom row, so it creeps to (0,
// 1).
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
        // SpiderConquer is called here without modeCheck, so the test sets the wait that modeCheck
        // leaves on the key when it starts a move. Starting from wait also makes the later change
        // to done visible.
        probe(board)._mode.spidernet = ModeState::wait;
        board->obstacles().SpiderConquer();
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y) {
                const bool isWebCell = x == c.webAt.x && y == c.webAt.y;
                const bool grows = c.grows && c.grows->x == x && c.grows->y == y;
                // The growing cell is tested first because it may be the web cell itself: in the
                // first case (0, 0) must read 2, not its starting 1. Cells that are neither must
                // stay at 0, which catches a second growth anywhere.
                const int expected = grows ? c.layersAfter : isWebCell ? c.layers : 0;
                EXPECT_EQ(web(x, y), expected) << x << "," << y;
            }
        // With no candidate the key must be done as soon as the call returns, with no frame run,
        // so an idle web does not cost the turn half a second.
        if (!c.grows) {
            EXPECT_EQ(probe(board)._mode.spidernet, ModeState::done);
            continue;
        }
        const StructPosInfo& grown = board->pos(*c.grows);
        // A web on a new cell is one more to clear.
        EXPECT_EQ(called("more 13"), c.layersAfter == 1 ? 1 : 0);
        // Two layers lock the piece, while one layer leaves it movable. Only the case that
        // thickens in place reaches two here.
        EXPECT_EQ(grown.isLocked(), c.layersAfter == 2);
        EXPECT_EQ(grown.isMovable(), c.layersAfter < 2);
        // The move ends half a second later.
        EXPECT_EQ(probe(board)._mode.spidernet, ModeState::wait);
        // At 60 frames a second, 24 frames are 0.4 s and 12 more make 0.6 s, so the two checks
        // stand on either side of the half second without depending on the exact frame.
        frames(24);
        EXPECT_EQ(probe(board)._mode.spidernet, ModeState::wait);
        frames(12);
        EXPECT_EQ(probe(board)._mode.spidernet, ModeState::done);
    }
}

// Both webs are full and both pieces are carrots, so neither thickening nor creeping is possible.
// The counts must stay at 2 and the move must still report done.
TEST_F(ObstacleTurnsTest, WebNeverPassesTwoLayers) {
    build({"xx"}, true, [](LogicLayer& b) {
        b.setGround(O::spidernetwhite, 2, {0, 0});
        b.setGround(O::spidernetwhite, 2, {1, 0});
    });
    probe(board)._mode.spidernet = ModeState::wait;
    board->obstacles().SpiderConquer();
    EXPECT_EQ(web(0, 0), 2);
    EXPECT_EQ(web(1, 0), 2);
    EXPECT_EQ(probe(board)._mode.spidernet, ModeState::done);
}

// Several cells qualify, so the test does not name the winner. It sums the layers over the board
// less the one placed in the centre: a thickened centre gives 2 - 1 = 1, and a new side web gives
// 1 as well.
TEST_F(ObstacleTurnsTest, WebWithManyCandidatesTakesExactlyOne) {
    build({"---", "---", "---"}, true, [](LogicLayer& b) { b.setGround(O::spidernetwhite, 1, {1, 1}); });
    probe(board)._mode.spidernet = ModeState::wait;
    board->obstacles().SpiderConquer();
    int grown = 0;
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) grown += web(x, y) - (x == 1 && y == 1 ? 1 : 0);
    EXPECT_EQ(grown, 1);
    // Only the web cell itself and its four side neighbours can be taken.
    EXPECT_EQ(web(0, 0) + web(2, 0) + web(0, 2) + web(2, 2), 0);
}

// Starting keys and the answer expected from each successive modeCheck call. False holds the turn;
// true lets it go on.
struct StepCase {
    const char* name;
    BoardModes modes;
    bool settled;
    std::vector<bool> answers;  // one call a frame
};

// Takes six plain ints in a fixed order, so two swapped arguments still compile. Keys not named
// here keep the defaults of BoardModes.
BoardModes modes(int rat, int grass, int spidernet, int streak, int deer, int checkcat) {
    BoardModes m;
    m.rat = rat, m.grass = grass, m.spidernet = spidernet, m.streak = streak, m.deer = deer, m.checkcat = checkcat;
    return m;
}

// The board holds two carrots, so the obstacle moves find nothing to take and end within their
// call; what remains is the cost of the stages. With the rat and the conveyor both due, call one
// runs the rat stage, call two the conveyor, and call three answers true: {false, false, true}.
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
        probe(board)._mode = c.modes;
        // Stands for a settled or a still falling board. On an unsettled one the cat stones hold
        // the turn even when their key is already done, as the last case shows.
        probe(board)._enableFill = c.settled ? LogicLayer::GATE_SETTLED : 0.5f;
        for (size_t i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ(board->obstacles().modeCheck(), c.answers[i]) << "call " << i;
    }
}

// Unlike the table above, the web here has a real move to make, so group one stays busy over many
// frames and the conveyor has to wait for it.
TEST_F(ObstacleTurnsTest, ConveyorWaitsForGroupOne) {
    build({"-x"}, true, [](LogicLayer& b) { b.setGround(O::spidernetwhite, 1, {0, 0}); });
    probe(board)._mode = modes(ModeState::disable, ModeState::disable, ModeState::doing, ModeState::doing,
                         ModeState::disable, ModeState::disable);
    EXPECT_FALSE(board->obstacles().modeCheck());
    EXPECT_EQ(probe(board)._mode.spidernet, ModeState::wait);  // thickening in place, half a second
    EXPECT_EQ(web(0, 0), 2);
    // Twenty frames are a third of a second, well inside the web's half second. Asking in each of
    // them shows that repeated calls neither start the conveyor early nor grow the web's stage
    // into a true answer.
    for (int i = 0; i < 20; ++i) {
        frames(1);
        EXPECT_FALSE(board->obstacles().modeCheck());
        EXPECT_EQ(probe(board)._mode.streak, ModeState::doing);
    }
    bool answered = false;
    // The limit of 60 frames turns a stage that hangs into a failed expectation instead of an
    // endless loop.
    for (int i = 0; i < 60 && !answered; ++i) {
        frames(1);
        answered = board->obstacles().modeCheck();
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(probe(board)._mode.streak, ModeState::done);
}

// A grass board and the one cell to be overgrown. An empty extra means that nothing is added to
// the rows.
struct GrassCase {
    const char* name;
    std::vector<std::string> rows;
    std::optional<LevelCell> grows;  // the one cell overgrown, none when nothing qualifies
    std::function<void(LogicLayer&)> extra;
};

// Candidates are the side neighbours, with plain animals ranked before specials. In {"xGS", "x-x"}
// the grass is at (1, 1) with a special on its right and an animal below, so (1, 0) is taken.
// Carrots, netted animals and cells further away do not qualify: in "Gx1" the cat is two cells off
// and the move ends at once.
TEST_F(ObstacleTurnsTest, GrassOvergrowsOneNeighbour) {
    const GrassCase cases[] = {
        {"a plain animal beside it", {"G-x"}, LevelCell{1, 0}, {}},
        {"above it", {"1", "G", "x"}, LevelCell{0, 2}, {}},
        {"a special only when no plain animal qualifies", {"GS"}, LevelCell{1, 0}, {}},
        {"a plain animal before a special", {"xGS", "x-x"}, LevelCell{1, 0}, {}},
        {"not an animal under a net", {"G1"}, std::nullopt,
         [](LogicLayer& b) { b.setGround(O::spidernet, 1, {1, 0}); }},
        {"nothing beside it", {"Gx1"}, std::nullopt, {}},
    };
    for (const GrassCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.rows, true, c.extra);
        const int grassBefore = count(O::grass);
        probe(board)._mode.grass = ModeState::wait;
        board->obstacles().Conquer();
        if (!c.grows) {
            EXPECT_EQ(probe(board)._mode.grass, ModeState::done);
            EXPECT_EQ(count(O::grass), grassBefore);
            continue;
        }
        const int before = type(c.grows->x, c.grows->y);
        // The bubble is still on its way until its animation ends.
        frames(framesOf(board->timings().grassLength) - 2);
        // The target keeps its piece until the bubble lands. The first check comes two frames
        // before the end of the animation and the next one two frames after it, which leaves room
        // for rounding.
        EXPECT_EQ(type(c.grows->x, c.grows->y), before);
        EXPECT_EQ(probe(board)._mode.grass, ModeState::wait);
        frames(4);
        EXPECT_EQ(type(c.grows->x, c.grows->y), O::grass);
        // Matters for the case that overgrows a special: its kind has to go with the piece, or the
        // grass would still count as a special.
        EXPECT_EQ(at(c.grows->x, c.grows->y).arrowType, StructObjInfo::PLAIN);
        EXPECT_FALSE(board->pos(*c.grows).isMovable());
        EXPECT_EQ(count(O::grass), grassBefore + 1);
        EXPECT_EQ(probe(board)._mode.grass, ModeState::done);
    }
}

// Swapping (3, 0) with (3, 1) lines up three cats at x = 1 to 3 in the middle row. With grass at
// (0, 1) the match removes it, and the grass at (5, 2) must then rest, leaving one. With a carrot
// there no grass is hit, so (5, 2) spreads down onto the dog at (5, 1), making two.
TEST_F(ObstacleTurnsTest, GrassHitInTheTurnSpreadsNowhere) {
    struct Case {
        const char* name;
        char besideTheMatch;
        int grassAfter;
    } cases[] = {
        {"grass beside the match is hit: the other grass rests", 'G', 1},
        {"no grass hit: the grass spreads onto the dog", 'x', 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build({"xxxxxG", std::string(1, c.besideTheMatch) + "11xx2", "xxx1xx"});
        ASSERT_EQ(probe(board)._mode.grass, ModeState::done);
        ASSERT_TRUE(swapAndSettle({3, 0}, {3, 1}));
        EXPECT_EQ(count(O::grass), c.grassAfter);
        EXPECT_EQ(type(5, 1), c.grassAfter == 2 ? O::grass : O::dog);
        EXPECT_EQ(probe(board)._mode.grass, ModeState::done);
    }
}

// A piece view that remembers whether it is shown.
class ShownView : public PieceView {
public:
    // Starts true, so reading false later proves that the board hid the view, and reading true
    // after that proves that it was shown again.
    bool shown = true;
    void setVisible(bool visible) override { shown = visible; }
};

// The move remembers its target as a cell, not as a piece. The cat at (1, 0) is hidden as the
// bubble nears; once it has changed places with the carrot, the landing must overgrow the carrot
// and show the cat again, or the cat would stay on the board unseen.
TEST_F(ObstacleTurnsTest, GrassOvergrowsWhateverStandsInItsTargetAtTheEnd) {
    build({"G1x"});
    auto view = std::make_shared<ShownView>();
    at(1, 0).obj = view;
    probe(board)._mode.grass = ModeState::wait;
    board->obstacles().Conquer();
    frames(framesOf(board->timings().grassHide) + 2);
    EXPECT_FALSE(view->shown);
    // The cat moves away before the bubble lands: the carrot now there is overgrown.
    board->exChange({1, 0}, {2, 0});
    frames(framesOf(board->timings().grassLength - board->timings().grassHide) + 2);
    EXPECT_EQ(type(1, 0), O::grass);
    EXPECT_EQ(type(2, 0), O::cat);
    EXPECT_TRUE(view->shown);
    EXPECT_EQ(probe(board)._mode.grass, ModeState::done);
}

// A move without candidates must not take a number from the shared generator, since one extra draw
// would shift every later random choice of a seeded game.
TEST_F(ObstacleTurnsTest, MovesWithNothingToDoEndAtOnceWithoutADraw) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::function<void(LogicLayer&)> extra;
        std::function<void(LogicLayer&)> move;
        // Returns a reference so that one accessor both sets the key to wait and reads the result.
        std::function<int&(LogicLayer&)> key;
    };
    const Case cases[] = {
        {"a web cleared away", {"--"}, {}, [](LogicLayer& b) { b.obstacles().SpiderConquer(); },
         [](LogicLayer& b) -> int& { return probe(b)._mode.spidernet; }},
        {"grass among carrots", {"Gx"}, {}, [](LogicLayer& b) { b.obstacles().Conquer(); },
         [](LogicLayer& b) -> int& { return probe(b)._mode.grass; }},
        {"a rat among carrots", {"Rx"}, {}, [](LogicLayer& b) { b.obstacles().RatMove(); },
         [](LogicLayer& b) -> int& { return probe(b)._mode.rat; }},
        {"a charged stone among carrots", {"xx"}, [](LogicLayer& b) { b.setObstruct(O::catstone, 1, {0, 0}, true); },
         [](LogicLayer& b) { b.catStones().checkCatStone(); },
         [](LogicLayer& b) -> int& { return probe(b)._mode.checkcat; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.rows, true, c.extra);
        c.key(*board) = ModeState::wait;
        // Seeded after build, so that any draw made while filling the board stays out of the
        // comparison.
        Random::getInstance().seed(99);
        c.move(*board);
        EXPECT_EQ(c.key(*board), ModeState::done);
        Random fresh(99);
        // If the move had drawn once, the shared generator would be one number ahead of the fresh
        // one. The range of about a million makes an equal value by chance unlikely.
        EXPECT_EQ(Random::getInstance().nextInt(0, 1 << 20), fresh.nextInt(0, 1 << 20));
    }
}

// The target is emptied after the bubble has started. Landing on nothing must not create grass, so
// the count stays at the original 1, but the key must still become done: a key left at wait holds
// the turn until the hang limit ends the level.
TEST_F(ObstacleTurnsTest, GrassFindsItsTargetEmptiedAndStillEnds) {
    build({"G1"});
    probe(board)._mode.grass = ModeState::wait;
    board->obstacles().Conquer();
    board->obj({1, 0}).letGo();
    board->obj({1, 0}).resetInfo();
    board->obj({1, 0}).setFillAble(false);
    frames(framesOf(board->timings().grassLength) + 2);
    EXPECT_EQ(probe(board)._mode.grass, ModeState::done);
    EXPECT_EQ(count(O::grass), 1);
}

// The expected jumps as pairs of cells. An empty list means that no rat may move and that the key
// is done at once.
struct RatCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<std::pair<LevelCell, LevelCell>> jumps;  // rat's cell, the animal it takes
    std::function<void(LogicLayer&)> extra;
};

// A jump swaps the two records. In "R2R" the rat at (0, 0) takes the dog at (1, 0), giving dog,
// rat, rat, and the rat at (2, 0) finds no animal left. In "R2x3R" the outer rats jump inwards,
// each with its own animal.
TEST_F(ObstacleTurnsTest, RatsJumpOntoAnAnimalBesideThem) {
    const RatCase cases[] = {
        {"onto the one animal", {"xxx", "R2x"}, {{{0, 0}, {1, 0}}}, {}},
        {"onto an animal above", {"x2x", "xRx"}, {{{1, 0}, {1, 1}}}, {}},
        {"not onto a super piece", {"RSx"}, {}, {}},
        {"not onto a netted animal", {"R2x"}, {}, [](LogicLayer& b) { b.setGround(O::spidernet, 1, {1, 0}); }},
        {"the first rat in the scan takes a shared animal", {"R2R"}, {{{0, 0}, {1, 0}}}, {}},
        {"two rats, two animals", {"R2x3R"}, {{{0, 0}, {1, 0}}, {{4, 0}, {3, 0}}}, {}},
    };
    for (const RatCase& c : cases) {
        SCOPED_TRACE(c.name);
        build(c.rows, true, c.extra);
        // The animals' types are noted before the move, because afterwards those cells already
        // hold the rats.
        std::vector<int> animals;
        for (auto [rat, animal] : c.jumps) animals.push_back(type(animal.x, animal.y));
        const int rats = count(O::rat);
        probe(board)._mode.rat = ModeState::wait;
        board->obstacles().RatMove();
        // The records change places at once.
        for (size_t i = 0; i < c.jumps.size(); ++i) {
            auto [rat, animal] = c.jumps[i];
            EXPECT_EQ(type(animal.x, animal.y), O::rat);
            EXPECT_EQ(type(rat.x, rat.y), animals[i]);
        }
        EXPECT_EQ(count(O::rat), rats);
        // The marks that keep a rat from jumping twice must be gone when RatMove returns; one left
        // behind would still be there at the next turn's scan.
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y) EXPECT_FALSE(at(x, y).marked);
        if (c.jumps.empty()) {
            EXPECT_EQ(probe(board)._mode.rat, ModeState::done);
            continue;
        }
        EXPECT_EQ(board->obstacles().ratsInFlight(), static_cast<int>(c.jumps.size()));
        // Done is set at the start of the frame after the last jump ends.
        const int jump = framesOf(board->timings().ratJumpStart + board->timings().ratJumpEnd);
        // The records change at the start, but the key waits for the pictures: still wait two
        // frames before the end of both halves of the jump, done two frames after it.
        frames(jump - 2);
        EXPECT_EQ(probe(board)._mode.rat, ModeState::wait);
        frames(4);
        EXPECT_EQ(board->obstacles().ratsInFlight(), 0);
        EXPECT_EQ(probe(board)._mode.rat, ModeState::done);
        for (auto [rat, animal] : c.jumps) {
            EXPECT_EQ(at(animal.x, animal.y).count, 1);
            // The animal's picture must end at the centre of the rat's old cell; the type check
            // above would pass even if it had stayed behind.
            EXPECT_FLOAT_EQ(at(rat.x, rat.y).getPosition().x, board->cellCenter(rat.x, rat.y).x);
        }
    }
}

// A piece view that keeps the movements it is told to play.
class PlayedView : public PieceView {
public:
    std::vector<std::string> played;
    // The done callback is dropped, so a jump that relied on the view to report its end would
    // hang. The test below expects the jump to finish on board time alone.
    void playAnimation(const std::string& movement, Done done = {}) override {
        (void)done;
        played.push_back(movement);
    }
};

// The number in the movement's name runs against the layers: a rat with 3 layers plays "rat1" and
// one with 1 layer "rat3", which is 4 minus the layers. The layer count must travel with the rat
// to its new cell.
TEST_F(ObstacleTurnsTest, RatJumpsWithTheMovementsOfItsLayers) {
    const std::pair<int, const char*> cases[] = {{3, "rat1"}, {2, "rat2"}, {1, "rat3"}};
    for (auto [layers, look] : cases) {
        SCOPED_TRACE(look);
        build({"R2"});
        at(0, 0).setCount(layers);
        auto view = std::make_shared<PlayedView>();
        at(0, 0).obj = view;
        probe(board)._mode.rat = ModeState::wait;
        board->obstacles().RatMove();
        EXPECT_EQ(view->played, std::vector<std::string>{std::string(look) + "_jump_start"});
        frames(framesOf(board->timings().ratJumpStart) + 1);
        EXPECT_EQ(view->played.back(), std::string(look) + "_jump_end");
        frames(framesOf(board->timings().ratJumpEnd) + 2);
        EXPECT_EQ(at(1, 0).type, O::rat);
        EXPECT_EQ(at(1, 0).count, layers);
        EXPECT_EQ(probe(board)._mode.rat, ModeState::done);
    }
}

TEST_F(ObstacleTurnsTest, RatsJumpOnlyOnceATurn) {
    // The rat lands beside a second animal; marked, it stays there this turn.
    build({"R23"});
    probe(board)._mode.rat = ModeState::wait;
    board->obstacles().RatMove();
    // The scan reaches (1, 0) after the rat has landed there. Without the mark it would jump
    // again, and the row would read dog, ox, rat instead of dog, rat, ox.
    EXPECT_EQ(type(0, 0), O::dog);
    EXPECT_EQ(type(1, 0), O::rat);
    EXPECT_EQ(type(2, 0), O::ox);
}

// A jump to the left gives cat, rat, cat, cat, cat and one to the right cat, cat, cat, rat, cat.
// In both cases three cats clear and one remains, so the result does not depend on the random
// choice.
TEST_F(ObstacleTurnsTest, AnimalLeftByARatMatchesAgain) {
    // Either way the rat jumps, the cat it takes completes a line of three.
    build({"11R11"});
    // Enters at the turn end with the rat's key at doing, so the state machine itself starts the
    // jump and must then notice the new line.
    probe(board)._gameState = GameState::checkAfterMatch;
    probe(board)._mode.rat = ModeState::doing;
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(count(O::cat), 1);
    EXPECT_EQ(probe(board)._mode.rat, ModeState::done);
    EXPECT_GT(host.score, 0);
}

TEST_F(ObstacleTurnsTest, AMoveThatNeverEndsStillEndsTheLevel) {
    build({"xx"});
    probe(board)._gameState = GameState::checkAfterMatch;
    probe(board)._mode.grass = ModeState::wait;  // started, and nothing will set it done
    // Runs ten frames past the hang limit. The level must then end exactly once, with input given
    // back, rather than leave the player before a frozen board.
    frames(static_cast<int>(board->timings().hangSeconds * 60.f) + 10);
    EXPECT_EQ(probe(board)._gameState, GameState::finishGame);
    EXPECT_EQ(called("showEndLayer"), 1);
    EXPECT_TRUE(host.input);
}

// Ground layers before and after a single hit, with the points and host calls in the order in
// which they must appear.
struct GroundCase {
    const char* name;
    int bubbles;
    int webLayers;
    bool swept;
    int bubblesAfter;
    int webAfter;
    std::vector<int> points;  // shown in this order
    std::vector<std::string> calls;
};

// One hit takes one bubble layer for 1000 points, or 1500 if the cell is marked as swept. "target
// 9" comes with the last layer only: 2 layers become 1 with just the particle, while 1 becomes 0
// with both calls. A one-layer web goes in the same hit, after the bubble, which makes 1000 and
// 1000. A two-layer web stays and earns nothing.
TEST_F(ObstacleTurnsTest, GroundTakesItsHitUnderARemovedPiece) {
    const GroundCase cases[] = {
        {"a bubble layer", 2, 0, false, 1, 0, {1000}, {"particle 9"}},
        {"a swept bubble", 1, 0, true, 0, 0, {1500}, {"particle 9", "target 9"}},
        {"a one-layer web", 0, 1, false, 0, 0, {1000}, {"target 13", "particle 13"}},
        {"the bubble below a one-layer web", 1, 1, false, 0, 0, {1000, 1000},
         {"particle 9", "target 9", "target 13", "particle 13"}},
        {"a two-layer web is not touched here", 0, 2, false, 0, 2, {}, {}},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        build({"x"}, true, [&c](LogicLayer& b) {
            if (c.bubbles) b.setGround(O::bubble, c.bubbles, {0, 0});
            if (c.webLayers) b.setGround(O::spidernetwhite, c.webLayers, {0, 0});
        });
        probe(board)._mode.spidernet = c.webLayers ? ModeState::doing : ModeState::disable;
        board->pos({0, 0}).setMarkBubble(c.swept);
        probe(board)._hits.DecBubble({0, 0});
        EXPECT_EQ(board->pos({0, 0}).backCount, c.bubblesAfter);
        EXPECT_EQ(web(0, 0), c.webAfter);
        // The sweep mark is used up by the hit; if it stayed, the next hit on this cell would earn
        // the swept points too.
        EXPECT_FALSE(board->pos({0, 0}).isMarkBubble());
        std::vector<int> shown;
        for (const Score& s : host.scores) shown.push_back(s.points);
        EXPECT_EQ(shown, c.points);
        std::vector<std::string> calls;
        // The host records other calls as well, such as "more 13" for a new web, so only those
        // starting with target or particle are kept for the order check.
        for (const std::string& call : host.calls)
            if (call.rfind("target", 0) == 0 || call.rfind("particle", 0) == 0) calls.push_back(call);
        EXPECT_EQ(calls, c.calls);
        if (c.webLayers == 1) {
            EXPECT_TRUE(board->pos({0, 0}).isMovable());
            // Clearing a web sets the key from doing to done, so modeCheck finds no web move left
            // to start this turn, much as grass that was hit rests.
            EXPECT_EQ(probe(board)._mode.spidernet, ModeState::done);
        }
    }
}

// A column of carrots over an exit at the bottom; new pieces are plain animals.
class CarrotTest : public ObstacleTurnsTest {
protected:
    // The exit is always the bottom cell. With settleFirst false the board is handed over before
    // its first fall, so the test can watch each frame of it.
    void column(const std::vector<std::string>& rows, bool settleFirst) {
        host.spawnFallback = 0;
        build(rows, settleFirst, [](LogicLayer& b) { b.setBox({0, 0}); });
    }
};

// The carrot already stands on the exit at (0, 0). It must stay while the fill gate is not yet
// below zero and be gone in the first frame in which it is.
TEST_F(CarrotTest, CarrotOnAnExitGoesInTheFirstGravityFrame) {
    column({"1", "2", "x"}, false);
    board->beganFall();
    // This state waits for the player's answer to an offer, which keeps the turn's end from moving
    // on while the test watches the fall.
    probe(board)._gameState = GameState::waitEndBuy;
    for (int i = 0; i < 60 && !(probe(board)._enableFill < 0.f); ++i) {
        frames(1);
        if (!(probe(board)._enableFill < 0.f)) {
            EXPECT_EQ(called("target 15"), 0);
        }
    }
    EXPECT_EQ(called("target 15"), 1);
    EXPECT_EQ(type(0, 0), -1);
    for (int i = 0; i < 600 && !board->isSettled(); ++i) frames(1);
    EXPECT_TRUE(board->isSettled()) << board->toText();
    EXPECT_EQ(called("target 15"), 1);
    EXPECT_EQ(count(O::carrot), 0);
}

// The carrot starts at (0, 1) above an empty exit cell. During the fall its record is already at
// (0, 0) while fillDone is false, so delivery has to wait for the landing and not just for the
// cell.
TEST_F(CarrotTest, CarrotGoesOnlyOnceLanded) {
    column({"1", "x", "."}, false);
    board->beganFall();
    probe(board)._gameState = GameState::waitEndBuy;
    bool sawFalling = false;
    for (int i = 0; i < 300 && called("target 15") == 0; ++i) {
        frames(1);
        // Falling through the exit cell it stays.
        if (type(0, 0) == O::carrot && !at(0, 0).fillDone) {
            sawFalling = true;
            EXPECT_EQ(called("target 15"), 0);
        }
    }
    // Without this check the test would pass even if no frame had ever shown the carrot falling in
    // the exit cell.
    EXPECT_TRUE(sawFalling);
    ASSERT_EQ(called("target 15"), 1);
    bool carrotPoints = false;
    for (const Score& s : host.scores) carrotPoints |= s.points == 10000 && s.type == O::carrot;
    EXPECT_TRUE(carrotPoints);
    // The emptied cell waits for the flight, then refills, and the board settles.
    for (int i = 0; i < 600 && !board->isSettled(); ++i) frames(1);
    EXPECT_TRUE(board->isSettled()) << board->toText();
    EXPECT_NE(type(0, 0), -1);
    EXPECT_EQ(called("target 15"), 1);
}

TEST_F(CarrotTest, TwoCarrotsInARowBothGo) {
    column({"1", "x", "x"}, false);
    board->beganFall();
    probe(board)._gameState = GameState::waitEndBuy;
    // The loop stops at the first settled frame, so two deliveries by then also show that the
    // board does not report itself settled between the first carrot leaving and the second
    // arriving.
    for (int i = 0; i < 600 && !board->isSettled(); ++i) frames(1);
    EXPECT_EQ(called("target 15"), 2);
    EXPECT_TRUE(board->isSettled()) << board->toText();
    EXPECT_EQ(count(O::carrot), 0);
}

}  // namespace
}  // namespace vex::test
