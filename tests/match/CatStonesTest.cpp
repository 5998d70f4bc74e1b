// Cat stones: charge, the throw's targets and timing, the rematch of the
// landed cats; and the list and curve helpers the throw uses.
#include <algorithm>
#include <map>

#include "MatchFixture.h"
#include "app/GameModel/CalculateModel.h"
#include "app/board/BoardCatStones.h"
#include "app/define/AudioType.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using List = std::vector<int>;

// Tests the list and curve helpers on their own, then the cat stones on small boards. In the stone
// tests, stones() builds a board with stones at a given charge, and a throw is started by hand or
// by the game's own steps. The icons that host records tell which stone threw a cat and where it
// landed. checkcat follows the throw: wait while cats are in the air, doing when the stones are to
// be asked again, done when there is nothing to throw.
TEST(CalculateModelTest, MergedTable) {
    struct Case {
        const char* name;
        std::optional<List> a, b;
        std::optional<List> merged;
        bool isA, isB;  // the answer is that very list
    } cases[] = {
        {"a missing", std::nullopt, List{1}, std::nullopt, false, false},
        {"b missing", List{1}, std::nullopt, std::nullopt, false, false},
        {"a empty gives b", List{}, List{2, 3}, List{2, 3}, false, true},
        {"b empty gives a", List{1}, List{}, List{1}, true, false},
        {"b appended to a in order", List{3, 1}, List{2, 5}, List{3, 1, 2, 5}, true, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing list becomes a null pointer, while an empty one stays a valid pointer; the
        // helper answers the two differently. The pointers lead into the case itself, so appending
        // b changes c.a in place.
        List* a = c.a ? &*c.a : nullptr;
        List* b = c.b ? &*c.b : nullptr;
        List* merged = CalculateModel::getMergedTable(a, b);
        ASSERT_EQ(merged != nullptr, c.merged.has_value());
        if (!merged) continue;
        EXPECT_EQ(*merged, *c.merged);
        // Comparing addresses shows whether the caller gets one of its own lists back. For {3, 1}
        // and {2, 5} the result is a itself, now holding four items, so a caller that still needs
        // the old a must copy it first.
        EXPECT_EQ(merged == a, c.isA);
        EXPECT_EQ(merged == b, c.isB);
    }
}

TEST(CalculateModelTest, RandomTableShufflesInPlaceAndReplays) {
    EXPECT_EQ(CalculateModel::getRandomTable<int>(nullptr), nullptr);
    List empty;
    EXPECT_EQ(CalculateModel::getRandomTable(&empty), &empty);
    EXPECT_TRUE(empty.empty());

    auto shuffled = [](unsigned seed) {
        // Seeding inside the helper makes each call independent of the ones before it, so the same
        // seed must give the same order.
        Random::getInstance().seed(seed);
        List l{1, 2, 3, 4, 5, 6, 7, 8};
        EXPECT_EQ(CalculateModel::getRandomTable(&l), &l);
        return l;
    };
    const List first = shuffled(11);
    List sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (List{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(shuffled(11), first);
    // Every item can end anywhere: over many seeds the first slot sees them all.
    std::map<int, int> firsts;
    // The 199 seeds are fixed, so the result is the same on each run. A shuffle that could never
    // bring some item to the front would leave fewer than eight keys.
    for (unsigned seed = 1; seed < 200; ++seed) ++firsts[shuffled(seed).front()];
    EXPECT_EQ(firsts.size(), 8u);
}

TEST(CalculateModelTest, SimpleBezierConfig) {
    EXPECT_FALSE(CalculateModel::getSimpleBezierConfig(std::nullopt, Vec2(1, 1)));
    EXPECT_FALSE(CalculateModel::getSimpleBezierConfig(Vec2(1, 1), std::nullopt));
    auto c = CalculateModel::getSimpleBezierConfig(Vec2(0, 0), Vec2(6, 8));
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->controlPoint1.x, 3.f);
    // From (0, 0) to (6, 8) the midpoint is (3, 4) and the distance is 10. The control point is
    // the midpoint raised by that distance, (3, 14), and both control points are the same.
    EXPECT_FLOAT_EQ(c->controlPoint1.y, 4.f + 10.f);
    EXPECT_FLOAT_EQ(c->controlPoint2.x, c->controlPoint1.x);
    EXPECT_FLOAT_EQ(c->controlPoint2.y, c->controlPoint1.y);
    EXPECT_FLOAT_EQ(c->endPosition.x, 6.f);
    EXPECT_FLOAT_EQ(c->endPosition.y, 8.f);
}

class CatStonesTest : public MatchTest {
protected:
    // Rows as in build(); 'K' a cat stone with `charge` (1 is charged).
    void stones(const std::vector<std::string>& rows, int charge = 1) {
        std::vector<std::string> plain = rows;
        std::vector<LevelCell> at;
        const int h = static_cast<int>(rows.size());
        for (int r = 0; r < h; ++r)
            for (size_t x = 0; x < rows[r].size(); ++x)
                if (rows[r][x] == 'K') {
                    // The stone's cell is built as a carrot first and replaced in the callback,
                    // since build() takes no charge. Strings run from the top down, so string r is
                    // row h - 1 - r: in a board of two strings the first is y = 1.
                    plain[r][x] = 'x';
                    at.push_back({static_cast<int>(x), h - 1 - r});
                }
        // The list of cells is captured by reference, so the callback may only run while stones()
        // is still active.
        build(plain, true, [&at, charge](LogicLayer& b) {
            for (LevelCell c : at) b.setObstruct(O::catstone, charge, c, true);
        });
        stoneCells = at;
    }
    // Keeps the order in which the icons were recorded, so index k is the k-th cat thrown since
    // the list was last cleared.
    std::vector<BoardNodeViewPtr> cats() const {
        std::vector<BoardNodeViewPtr> out;
        for (auto& [code, view] : host.icons)
            if (code == O::cat) out.push_back(view);
        return out;
    }
    LevelCell cellAt(Vec2 p) const {
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y)
                if (board->cellCenter(x, y).distance(p) < 1.f) return {x, y};
        // No cell centre lies within one unit of the point. Tests compare with this value to make
        // sure that a position really belongs to a cell.
        return {-1, -1};
    }
    LevelCell thrower(const BoardNodeViewPtr& icon) const {
        // An icon starts ICON_RISE, scaled to the screen, above its stone; taking that off gives
        // the stone's cell. This holds only until the icon starts to move.
        return cellAt(icon->getPosition() - Vec2(0, BoardCatStones::ICON_RISE * host.screenScale()));
    }
    int count(int pieceType) {
        int n = 0;
        for (int x = 0; x < board->getWidth(); ++x)
            for (int y = 0; y < board->getHeight(); ++y) n += type(x, y) == pieceType;
        return n;
    }
    void throwNow() {
        // Old icons are dropped so that cats() reports this throw alone. The mode is set to wait
        // by hand because checkCatStone() is called directly here, without the obstacle step that
        // would set it.
        host.icons.clear();
        probe(board)._mode.checkcat = ModeState::wait;
        board->catStones().checkCatStone();
    }
    static constexpr int LANDING_FRAMES = 90;  // 1.5 s
    std::vector<LevelCell> stoneCells;
};

TEST_F(CatStonesTest, TwoStonesThrowFourAndOne) {
    // Five plain animals, one of them a cat, apart so that no line forms.
    stones({"KxKxxxxxx", "2x3x4x5x1"});
    throwNow();
    const auto icons = cats();
    ASSERT_EQ(icons.size(), 5u);
    EXPECT_EQ(board->catStones().inFlight(), 5);
    // The first four come from one stone, the fifth from the other.
    const LevelCell first = thrower(icons[0]);
    for (int k = 1; k < 4; ++k) EXPECT_EQ(thrower(icons[k]), first);
    EXPECT_NE(thrower(icons[4]), first);
    EXPECT_NE(thrower(icons[4]), (LevelCell{-1, -1}));
    // Both stones are back at a count of 4, also the one that threw a single cat: a throw uses up
    // the whole charge, however few cats it sends.
    for (LevelCell s : stoneCells) EXPECT_EQ(board->obj(s).count, 4);

    // After 85 frames no cat has landed, so the only cat on the board is the one it began with.
    // Ten more frames pass the 90 of the flight and all five cells are cats.
    frames(LANDING_FRAMES - 5);
    EXPECT_EQ(count(O::cat), 1);
    EXPECT_EQ(board->catStones().inFlight(), 5);
    frames(10);
    EXPECT_EQ(board->catStones().inFlight(), 0);
    EXPECT_EQ(count(O::cat), 5);
    // The other animals are taken first; the cat comes last.
    for (int k = 0; k < 4; ++k) EXPECT_NE(cellAt(icons[k]->getPosition()), (LevelCell{8, 0}));
    EXPECT_EQ(cellAt(icons[4]->getPosition()), (LevelCell{8, 0}));
    EXPECT_EQ(host.audioCount(AudioType::catstonePump), 5);
    // The completion check has run: the stones are asked again.
    EXPECT_EQ(probe(board)._mode.checkcat, ModeState::doing);
    EXPECT_FALSE(probe(board)._checkCatFinish);
}

TEST_F(CatStonesTest, ThrowsNoMoreCatsThanAnimals) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int charge;
        int thrown;
        int checkcatAfter;
        int stoneCountAfter;
    } cases[] = {
        {"no plain animal: nothing, still charged", {"KxS"}, 1, 0, ModeState::done, 1},
        {"three stones, six animals: six cats, every stone resets", {"KKKxxx", "2x3x4x", "x5x6x2"}, 1, 6,
         ModeState::wait, 4},
        {"not charged: nothing", {"Kx2"}, 2, 0, ModeState::done, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stones(c.rows, c.charge);
        throwNow();
        EXPECT_EQ(static_cast<int>(cats().size()), c.thrown);
        // With cats in the air the mode stays at wait; with nothing to throw it goes straight to
        // done, or the turn would wait for a landing that never comes.
        EXPECT_EQ(probe(board)._mode.checkcat, c.checkcatAfter);
        for (LevelCell s : stoneCells) EXPECT_EQ(board->obj(s).count, c.stoneCountAfter);
        EXPECT_EQ(static_cast<bool>(probe(board)._checkCatFinish), c.thrown > 0);
    }
}

TEST_F(CatStonesTest, HitsChargeAStoneThatIsNeverRemoved) {
    stones({"K"}, 4);
    StructObjInfo& stone = board->obj({0, 0});
    for (int expected : {3, 2, 1, 1, 1}) {
        // Set again before each hit, so that each pass of the loop counts as a new one. The count
        // falls 4, 3, 2, 1 and then stays at 1, which is charged.
        stone.toSetOff = true;
        probe(board)._hits.runBack(&stone);
        EXPECT_EQ(stone.count, expected);
        EXPECT_EQ(stone.type, O::catstone);
    }
}

TEST_F(CatStonesTest, LandedCatsThatMakeALineCascadeAndTheStonesAreAskedAgain) {
    // The dog becomes a cat between two cats.
    stones({"Kxxxx", "x121x"});
    // Puts the game just after a match with the stones about to be asked, so the throw starts from
    // the normal state steps and not from throwNow().
    probe(board)._gameState = GameState::checkAfterMatch;
    probe(board)._mode.checkcat = ModeState::doing;
    bool wentBack = false;
    for (int i = 0; i < 600 && !wentBack; ++i) {
        frames(1);
        // The return to start may last only a short while, so the state is looked at after each
        // frame. The limit of 600 frames, ten seconds, ends the loop if it never comes.
        wentBack = probe(board)._gameState == GameState::start && !board->isSettled();
    }
    EXPECT_TRUE(wentBack);
    ASSERT_TRUE(runUntilSettled());
    EXPECT_EQ(count(O::cat), 0);
    EXPECT_EQ(count(O::dog), 0);
    EXPECT_EQ(probe(board)._mode.checkcat, ModeState::done);
    // The stone threw once and was reset to 4. The line of cats at the bottom did not charge it
    // again.
    EXPECT_EQ(board->obj(stoneCells[0]).count, 4);
}

TEST_F(CatStonesTest, ObstacleStepWaitsForTheThrow) {
    stones({"Kx2"});
    probe(board)._mode.checkcat = ModeState::doing;
    // The first call starts the throw and moves checkcat from doing to wait; it answers false
    // until the cats have landed, which holds the turn back.
    EXPECT_FALSE(board->obstacles().modeCheck());
    EXPECT_EQ(probe(board)._mode.checkcat, ModeState::wait);
    ASSERT_EQ(cats().size(), 1u);
    for (int i = 0; i < LANDING_FRAMES - 5; ++i) {
        frames(1);
        EXPECT_FALSE(board->obstacles().modeCheck());
    }
    bool answered = false;
    // The answer is looked for over a further 60 frames, as the landing and the check after it
    // need not end on a known frame.
    for (int i = 0; i < 60 && !answered; ++i) {
        frames(1);
        answered = board->obstacles().modeCheck();
    }
    EXPECT_TRUE(answered);
    EXPECT_EQ(type(2, 0), O::cat);
    EXPECT_EQ(probe(board)._mode.checkcat, ModeState::done);
}

}  // namespace
}  // namespace vex::test
