// The tutorial board: its boards and their swaps, the demonstration cycle,
// the refills, and the close.
#include "level/LevelFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "app/CSVFileReader.h"
#include "app/define/ObsCollection.h"
#include "app/level/GuideHost.h"
#include "app/level/layerGuide.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "engine/media/Sprite.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using O = ObsCollection;

// The board, cycle and panel tests loop over this list. A level added here whose setting has two
// boards must also be named in the count check of the first test, which expects one board from any
// level it does not name.
const int GUIDE_LEVELS[] = {1, 2, 3, 4, 5, 8, 11, 16, 26, 31, 56, 65, 106, 136, 151, 1001, 1008, 2001, 2002, 2003, 2004};

class GuideTest : public LevelTest {
protected:
    // Puts the guide on the running scene and runs one frame, which callers that count frames must
    // include. The returned RefPtr holds the guide after it leaves its parent, so tests can still
    // query it once it has closed.
    RefPtr<layerGuide> open(int level, std::function<void()> onClose = nullptr) {
        auto guide = layerGuide::create(level, std::move(onClose));
        running()->addChild(guide.get(), 100);
        frames(1);
        return guide;
    }
    // The animals' armatures, as the loading screen reads them, so pieces
    // are drawn.
    static void loadArmatures() {
        // The loading call is repeated until it returns true. drawnPieceViews skips a piece node
        // without children, so a test that counts drawn views has to call this before it opens a
        // guide.
        armatureManager().initArmatureSource();
        while (!armatureManager().loadArmatureSource()) {
        }
    }
};

TEST_F(GuideTest, EveryGuideBoardLoadsAndItsSwapMakesALine) {
    CSVFileReader reader;
    for (int level : GUIDE_LEVELS) {
        const layerGuide::Setting setting = layerGuide::settingFor(level);
        // The board count is checked first because the loop below runs only over the boards the
        // setting names: a missing second board would otherwise go unnoticed.
        EXPECT_EQ(setting.boards.size(), (level == 2 || level == 3 || level == 4 || level == 106 || level == 136 ||
                                          level == 151 || level == 1001 || level == 1008)
                                             ? 2u
                                             : 1u)
            << level;
        auto guide = open(level);
        for (const std::string& name : setting.boards) {
            auto config = reader.getGuideConfig(name, level);
            ASSERT_TRUE(config) << name << ": " << reader.lastError();
            EXPECT_EQ(config->mode, 2) << name;
            // Builds the named board directly on the open guide, so the second board of a pair is
            // tested without waiting for the cycle that would show it.
            guide->buildBoard(*config);
            const LevelCell a = setting.a, b = setting.b;
            // Asserted, not expected: the swap below is only meaningful when both cells hold
            // pieces that can move.
            ASSERT_TRUE(guide->isMovableGrid(a.x, a.y) && guide->isMovableGrid(b.x, b.y)) << name;
            for (int x = 0; x < guide->getWidth(); ++x)
                for (int y = 0; y < guide->getHeight(); ++y)
                    EXPECT_FALSE(guide->obj({x, y}).type == O::randomtype) << name << " leaves (" << x << "," << y << ") open";
            // The move check has to come before exChange, since it is about the board as the
            // player first sees it; twoPointMatch then judges the board with the two pieces
            // already exchanged.
            EXPECT_FALSE(guide->deathCheck(false)) << name << " has a move";
            guide->exChange(a, b);
            EXPECT_TRUE(guide->twoPointMatch(a, b)) << name << ": the hand's swap makes no line";
        }
        guide->removeFromParent();
    }
}

// The piece views a player sees on the tutorial board: every piece node under
// the board that is shown, not shrunk away, not faded out, has a picture and
// stands over the board's squares (the piece layer is clipped to them), at
// its place in the board's space.
std::vector<Vec2> drawnPieceViews(layerGuide& guide) {
    std::vector<Vec2> out;
    Node* board = engineNodeOf(guide.boardView());
    const float half = guide.cellSize() / 2.f;
    // Tells whether a point lies in the square around the centre of a cell that is not stone. With
    // cells 60 wide and a centre at x 100, x 129 is inside and x 130 is not, as the comparison is
    // strict. Views waiting outside the board or over a stone cell are therefore not counted.
    auto overSquares = [&](Vec2 at) {
        for (int x = 0; x < guide.getWidth(); ++x)
            for (int y = 0; y < guide.getHeight(); ++y) {
                const Vec2 c = guide.cellCenter(x, y);
                if (guide.obj({x, y}).type != O::stone && std::abs(at.x - c.x) < half && std::abs(at.y - c.y) < half)
                    return true;
            }
        return false;
    };
    std::function<void(Node*)> walk = [&](Node* n) {
        // Returning here drops the whole subtree, so a piece under a hidden or zero-scaled layer
        // is left out even if its own node is visible.
        if (!n->isVisible() || n->getScaleX() == 0.f || n->getScaleY() == 0.f) return;
        if (std::string(n->typeName()) == "BaseNode") {
            // The position is given in the space of the node's parent, while cellCenter is
            // compared in the board's space, hence the way through world space.
            const Vec2 at = board->convertToNodeSpace(n->getParent()->convertToWorldSpace(n->getPosition()));
            if (n->getChildrenCount() > 0 && n->getDisplayedOpacity() > 0 && overSquares(at)) out.push_back(at);
            // The walk does not go into a piece: nodes inside it are parts of one view and must
            // not count as further views.
            return;
        }
        for (Node* c : n->getChildren()) walk(c);
    };
    walk(board);
    return out;
}

// The nodes the board's layers hold, drawn or not: all, or the piece views.
int boardNodes(layerGuide& guide, bool piecesOnly = false) {
    int n = 0;
    std::function<void(Node*)> walk = [&](Node* node) {
        // No test of visibility, scale or opacity here, unlike drawnPieceViews: a view left behind
        // by an earlier board is counted even when nothing of it is drawn. Without piecesOnly the
        // board's own root node is counted as well.
        if (!piecesOnly || std::string(node->typeName()) == "BaseNode") ++n;
        for (Node* c : node->getChildren()) walk(c);
    };
    walk(engineNodeOf(guide.boardView()));
    return n;
}

// The number of views a full board should show. Every cell that is not stone counts, whatever its
// type, so the result stays the same while pieces are cleared and refilled.
int boardCells(const layerGuide& guide) {
    int cells = 0;
    for (int x = 0; x < guide.getWidth(); ++x)
        for (int y = 0; y < guide.getHeight(); ++y) cells += guide.obj({x, y}).type != O::stone;
    return cells;
}

// A view standing on a cell's centre, not on its way between cells.
bool resting(const layerGuide& guide, Vec2 v) {
    // A twentieth of a cell, 3 units for a cell of 60, allows for rounding but not for a piece
    // that is still moving.
    const float near = guide.cellSize() * 0.05f;
    for (int x = 0; x < guide.getWidth(); ++x)
        for (int y = 0; y < guide.getHeight(); ++y) {
            const Vec2 c = guide.cellCenter(x, y);
            if (std::abs(v.x - c.x) < near && std::abs(v.y - c.y) < near) return true;
        }
    return false;
}

// Never two views on one cell: resting views stand at least half a cell
// apart (a piece sliding past a falling one may cross it on the way).
void expectNoViewOnAnother(const layerGuide& guide, const std::vector<Vec2>& views, const std::string& when) {
    const float half = guide.cellSize() / 2.f;
    // Takes each pair once. A pair fails only if it is closer than half a cell on both axes and at
    // least one of the two rests on a centre, so two moving views may overlap freely.
    for (size_t i = 0; i < views.size(); ++i)
        for (size_t j = i + 1; j < views.size(); ++j)
            if (std::abs(views[i].x - views[j].x) < half && std::abs(views[i].y - views[j].y) < half &&
                (resting(guide, views[i]) || resting(guide, views[j]))) {
                // Dividing by half and then by 2 gives cell units: with cells of 60, a view at x
                // 90 is reported as 1.5.
                ADD_FAILURE() << when << ": two views on one cell, at (" << views[i].x / half / 2.f << ","
                              << views[i].y / half / 2.f << ") cells";
                // One report per call is enough; a board built twice would otherwise give a
                // failure for each of its cells.
                return;
            }
}

// A freshly built board shows exactly one view at the centre of each cell.
void expectOneViewPerCell(const layerGuide& guide, const std::vector<Vec2>& views, const std::string& when) {
    // The count finds missing or surplus views, and the loop below finds views that are off their
    // places; neither check covers the other.
    EXPECT_EQ(static_cast<int>(views.size()), boardCells(guide)) << when;
    const float near = guide.cellSize() * 0.05f;
    for (Vec2 v : views) {
        bool onCentre = false;
        for (int x = 0; x < guide.getWidth() && !onCentre; ++x)
            for (int y = 0; y < guide.getHeight() && !onCentre; ++y) {
                const Vec2 c = guide.cellCenter(x, y);
                onCentre = std::abs(v.x - c.x) < near && std::abs(v.y - c.y) < near;
            }
        if (!onCentre) {
            ADD_FAILURE() << when << ": a view off its cell centre";
            return;
        }
    }
}

// A passing EXPECT adds no part to the result, so this number rises with the failures. Comparing
// it with an earlier reading tells whether anything has failed since then.
int faults() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

TEST_F(GuideTest, EveryCycleDrawsOneViewPerCellFor30Seconds) {
    loadArmatures();
    for (int level : GUIDE_LEVELS) {
        auto guide = open(level);
        const layerGuide::Setting setting = layerGuide::settingFor(level);
        // Adding 0.5 rounds to the nearest frame, as the cast alone would lose a frame whenever
        // the float product falls just below a whole number. A cycle of 3.7 s gives 222 frames.
        const int cycleFrames = static_cast<int>((layerGuide::CYCLE_SECONDS + setting.extraWait) * 60.f + 0.5f);
        // The swap starts 1.4 s into a cycle; its two views cross for 0.1 s
        // (0.2 s more when they swap back).
        const int beforeSwap = 80, swapEnd = 84 + 30;
        // Keyed by the config's address, so on a level with two boards each board is compared with
        // its own first node count, not with that of the other.
        std::map<const LevelConfig*, int> nodesOfBoard;
        // Each level stops at its own first fault.
        const int faultsBefore = faults();
        // 1800 frames cover several builds: with a cycle of 222 frames the full check falls on
        // frames 80, 302 and so on up to 1634, eight times in all.
        for (int frame = 1; frame <= 30 * 60 && faults() == faultsBefore; ++frame) {
            frames(1);
            const std::string when = "level " + std::to_string(level) + " at " + std::to_string(frame / 60.f) + " s";
            const std::vector<Vec2> views = drawnPieceViews(*guide);
            // Only an upper bound, as views are missing for a while after a line is cleared. More
            // views than cells is wrong at any moment.
            EXPECT_LE(static_cast<int>(views.size()), boardCells(*guide)) << when;
            // The frame run by open() is not counted, so this runs one frame behind the guide's
            // own age; the margins around the swap absorb that.
            const int inCycle = frame % cycleFrames;
            // The swap starts at frame 84 (1.4 s). Skipping frames 80 to 114 covers the crossing
            // and a swap back, together 0.3 s or 18 frames, with room to spare.
            if (inCycle < beforeSwap || inCycle > swapEnd) expectNoViewOnAnother(*guide, views, when);
            if (inCycle == beforeSwap) {
                expectOneViewPerCell(*guide, views, when);
                // Counts undrawn piece nodes too, which the view check above cannot see: it finds
                // old pieces that were hidden but never removed.
                EXPECT_EQ(boardNodes(*guide, true), boardCells(*guide)) << when << ": views of earlier boards are left";
                // Floors, exits and fences of a board come back the same at each build.
                const int nodes = boardNodes(*guide);
                // emplace stores the count only for a config seen for the first time and otherwise
                // returns the stored one, so later builds are measured against the first and slow
                // growth cannot hide.
                auto first = nodesOfBoard.emplace(guide->getLevelConfig(), nodes).first;
                EXPECT_EQ(nodes, first->second) << when << ": the board layer grows at each build";
            }
        }
        guide->removeFromParent();
    }
}

// The nodes under `root` in the order they are drawn: children below z 0
// first, then the node, then the others, ties in the order they were added.
void inDrawOrder(Node* root, std::vector<Node*>& out) {
    // Sorts a copy, so the scene's own child order is left alone. The stable sort keeps the order
    // of adding among equal z values.
    std::vector<Node*> children = root->getChildren();
    std::stable_sort(children.begin(), children.end(),
                     [](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    // The index is shared by both loops: the second goes on at the first child with z 0 or more.
    // Children with z 1, -1 and 0 come out as -1, the node itself, 0, 1.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) inDrawOrder(children[i], out);
    out.push_back(root);
    for (; i < children.size(); ++i) inDrawOrder(children[i], out);
}

TEST_F(GuideTest, EveryPanelShowsItsTextUncovered) {
    const Size screen = Director::getInstance()->getVisibleSize();
    for (int level : GUIDE_LEVELS) {
        auto guide = open(level);
        ASSERT_TRUE(guide->_tip) << level;
        EXPECT_EQ(guide->_tip->getString(), "请点击继续") << level;
        std::vector<Node*> drawn;
        inDrawOrder(guide.get(), drawn);
        auto tip = std::find(drawn.begin(), drawn.end(), guide->_tip.get());
        ASSERT_NE(tip, drawn.end()) << level;
        const Rect box = guide->_tip->getWorldBoundingBox();
        EXPECT_TRUE(box.getMinX() >= 0.f && box.getMaxX() <= screen.width && box.getMinY() >= 0.f &&
                    box.getMaxY() <= screen.height)
            << level << ": the text lies off the screen";
        // Whatever follows the text in this list is painted after it, so only these nodes can
        // cover it; sprites before it are its background and may overlap.
        for (auto later = tip + 1; later != drawn.end(); ++later) {
            auto* picture = dynamic_cast<Sprite*>(*later);
            if (picture && picture->isVisible() && picture->getWorldBoundingBox().intersectsRect(box))
                ADD_FAILURE() << level << ": a picture is drawn over the panel's text";
        }
        guide->removeFromParent();
    }
}

// Where a level presets the pieces of the hand's two cells, its tutorial
// opens with the same move: its first board holds the same specials (or
// plain pieces) there, and on level 8, whose tutorial shows its opening
// line, the same animals too.
TEST_F(GuideTest, TheTutorialSwapIsTheMoveItsLevelOffers) {
    struct Case {
        int level;
        bool sameAnimals;
    };
    CSVFileReader reader;
    for (Case c : {Case{3, false}, Case{4, false}, Case{5, false}, Case{8, true}}) {
        auto game = reader.getScriptConfig(c.level);
        ASSERT_TRUE(game) << c.level << ": " << reader.lastError();
        const layerGuide::Setting setting = layerGuide::settingFor(c.level);
        // Returns the first preset on that cell, or an empty optional when the config leaves the
        // cell to chance.
        auto placed = [](const LevelConfig& config, LevelCell cell) {
            for (const LevelPlaced& p : config.obstruct)
                if (p.cell == cell) return std::optional<LevelPlaced>(p);
            return std::optional<LevelPlaced>();
        };
        auto pa = placed(*game, setting.a), pb = placed(*game, setting.b);
        ASSERT_TRUE(pa && pb) << c.level << ": the level presets both cells";
        const std::string& name = setting.boards.front();
        auto guide = reader.getGuideConfig(name, c.level);
        ASSERT_TRUE(guide) << name;
        auto ga = placed(*guide, setting.a), gb = placed(*guide, setting.b);
        ASSERT_TRUE(ga && gb) << name;
        // Multisets ignore which of the two cells holds which special, since a swap is the same in
        // either direction, but they keep duplicates: 0 and 0 differs from 0 and 1.
        EXPECT_EQ(std::multiset<int>({ga->count, gb->count}), std::multiset<int>({pa->count, pb->count}))
            << name << ": the swap shows other specials than level " << c.level << " offers";
        // The animals, in contrast, are compared cell by cell, so here the two sides may not be
        // exchanged.
        if (c.sameAnimals) {
            EXPECT_EQ(ga->type, pa->type) << name;
            EXPECT_EQ(gb->type, pb->type) << name;
        }
    }
}

// A holiday board has no preset pieces: its tutorial's swap is one the board
// offers when the hand's two cells and the line the swap makes are open
// there, and the animals are kinds the board drops.
TEST_F(GuideTest, AHolidayTutorialSwapLiesOnOpenCellsOfItsBoard) {
    CSVFileReader reader;
    for (int level : {2001, 2002, 2003, 2004}) {
        SCOPED_TRACE(level);
        auto game = reader.getScriptConfig(level);
        ASSERT_TRUE(game) << reader.lastError();
        const layerGuide::Setting setting = layerGuide::settingFor(level);
        auto guide = reader.getGuideConfig(setting.boards.front(), level);
        ASSERT_TRUE(guide) << reader.lastError();
        // Looks at the level's own board, not the tutorial's. The bounds test is needed because
        // the coordinates come from the tutorial board, which may reach past the level's width or
        // height.
        auto open = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= game->width || y >= game->height) return false;
            for (const LevelCell& c : game->stone)
                if (c == LevelCell{x, y}) return false;
            return true;
        };
        std::set<int> drops;
        for (const LevelSpawn& k : game->fallTypeAndProp) drops.insert(k.code);
        std::map<std::pair<int, int>, int> kind;
        // Only plain animals go into the map, so a preset special ends a run just as an empty cell
        // does.
        for (const LevelPlaced& p : guide->obstruct)
            if (p.count == 0) kind[{p.cell.x, p.cell.y}] = p.type;
        const LevelCell a = setting.a, b = setting.b;
        // Must come before the swap: operator[] on a missing cell would insert a kind of 0 and
        // hide the error.
        ASSERT_TRUE(kind.count({a.x, a.y}) && kind.count({b.x, b.y})) << "plain animals under the hand";
        std::swap(kind[{a.x, a.y}], kind[{b.x, b.y}]);
        // The cells of the lines of three or more through the two cells.
        std::set<std::pair<int, int>> line;
        for (LevelCell c : {a, b})
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                // The run starts with the cell itself and grows one way, then the other, until the
                // kind changes or no animal is recorded. If (2,4) receives the kind that (3,4) and
                // (4,4) hold, the way left adds nothing, the way right adds two, and the run of 3
                // counts.
                std::vector<std::pair<int, int>> run = {{c.x, c.y}};
                const int k = kind[{c.x, c.y}];
                for (int s : {-1, 1})
                    for (int i = 1;; ++i) {
                        // find leaves the map unchanged, where operator[] would add the cells just
                        // past the end of a run.
                        auto it = kind.find({c.x + s * i * dx, c.y + s * i * dy});
                        if (it == kind.end() || it->second != k) break;
                        run.push_back(it->first);
                    }
                if (run.size() >= 3) line.insert(run.begin(), run.end());
            }
        ASSERT_FALSE(line.empty()) << "the hand's swap makes no line";
        // Both cells of the hand are added even if only one of them joins a line, because the
        // player has to be able to touch both.
        line.insert({a.x, a.y});
        line.insert({b.x, b.y});
        for (auto [x, y] : line) {
            EXPECT_TRUE(open(x, y)) << "(" << x << "," << y << ") is a hole of the board";
            // kind already holds the swapped state, so this checks the animals as they stand in
            // the finished line.
            EXPECT_TRUE(drops.count(kind[{x, y}])) << "(" << x << "," << y << ") holds a kind the board never drops";
        }
    }
}

TEST_F(GuideTest, CycleLengthFollowsTheLevelsWaitAndTwoBoardsAlternate) {
    struct Case {
        int level;
        float cycle;
    };
    for (Case c : {Case{1, 3.7f}, Case{4, 5.2f}, Case{11, 4.2f}, Case{31, 4.2f}}) {
        auto guide = open(c.level);
        const int cycleFrames = static_cast<int>(c.cycle * 60.f + 0.5f);
        std::vector<const LevelConfig*> shown{guide->getLevelConfig()};
        int done = 1;  // open() ran one
        // Takes a frame counted from the opening and runs only the difference, so the targets must
        // rise from call to call.
        auto runTo = [&done](int frame) {
            frames(frame - done);
            done = frame;
        };
        for (int n = 1; n <= 3; ++n) {
            // Looks three frames before and three after each change, which pins the cycle's length
            // without depending on the exact frame. For level 1, with 222 frames, the count is 1
            // at frame 219 and 2 at frame 225.
            runTo(n * cycleFrames - 3);
            EXPECT_EQ(guide->cycles(), n) << c.level << " before cycle " << n + 1;
            runTo(n * cycleFrames + 3);
            EXPECT_EQ(guide->cycles(), n + 1) << c.level << " cycle " << n + 1;
            shown.push_back(guide->getLevelConfig());
        }
        // shown[n] is the board of cycle n + 1. Configs are compared by address, so a single board
        // must keep using the same config object from cycle to cycle.
        if (guide->_totalConfig.size() == 2) {
            EXPECT_NE(shown[0], shown[1]) << c.level;
            EXPECT_EQ(shown[0], shown[2]) << c.level << ": board 1 again after board 2";
        } else {
            EXPECT_EQ(shown[0], shown[1]) << c.level;
        }
        guide->removeFromParent();
    }
}

TEST_F(GuideTest, EveryRefillIsACat) {
    auto guide = open(1);
    int catsBefore = 0;
    for (int x = 0; x < guide->getWidth(); ++x)
        for (int y = 0; y < guide->getHeight(); ++y) catsBefore += guide->obj({x, y}).type == O::cat;
    // With no cat at the start, any cat found later must have come in as a refill.
    EXPECT_EQ(catsBefore, 0);
    // With the frame from open() this is 141 frames, about 2.35 s: after the swap at 1.4 s and
    // well before the 3.7 s cycle ends and the board is built again.
    frames(60 * 2 + 20);  // hand, swap, line of three, refills, before the fade
    int cats = 0, others = 0;
    for (int x = 0; x < guide->getWidth(); ++x)
        for (int y = 0; y < guide->getHeight(); ++y) {
            const int t = guide->obj({x, y}).type;
            if (t == O::cat) ++cats;
            else if (t != O::rabbit && t != O::duck && t != O::ox && t != O::dog && t != O::randomtype) ++others;
        }
    EXPECT_GE(cats, 3) << "the three emptied cells refill with cats";
    EXPECT_EQ(others, 0);
}

TEST_F(GuideTest, ALongReadEndsNoLevel) {
    auto guide = open(16);
    frames(60 * 40);
    EXPECT_NE(probe(guide)._gameState, GameState::finishGame) << "the hang guard stays off on a demonstration";
    // Shows that the demonstration kept running and did not merely stay unfinished: ten cycles
    // begun in 40 s means nine completed, at most about 4.4 s each.
    EXPECT_GT(guide->cycles(), 9);
}

TEST_F(GuideTest, TouchClosesOnceAndTheCallbackFollowsTheScaleOut) {
    int closed = 0;
    auto guide = open(1, [&closed] { ++closed; });
    tap(270.f, 480.f);
    // The second tap lands while the guide is already closing and must not start another close or
    // a second callback.
    tap(270.f, 480.f);
    // The scale-out takes 24 frames at 60 a second, so this stops short of its end and the six
    // frames below pass it.
    frames(20);
    EXPECT_EQ(closed, 0) << "the close scales out over 0.4 s";
    frames(6);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(guide->getParent(), nullptr);
    // A second callback from the extra tap would arrive late, so the count is read again after
    // another second.
    frames(60);
    EXPECT_EQ(closed, 1);
}

TEST_F(GuideTest, BackKeyClosesTheTutorialAndGoesNoFurther) {
    int closed = 0;
    auto scene = BaseScene::create();
    // The guide is created and added before a frame has run, while the scene change is still
    // pending; this is the case in which the host has to find the incoming scene.
    Director::getInstance()->replaceScene(scene.get());
    auto guide = layerGuide::create(2, [&closed] { ++closed; });
    scene->addChild(guide.get(), 100);
    frames(2);
    ASSERT_NE(guide->host()->getParent(), nullptr) << "the host goes on the scene being entered";
    backKey();
    // Half a second, enough for the 0.4 s scale-out to finish and the callback to run.
    frames(30);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(guide->host()->getParent(), nullptr) << "the host leaves with the tutorial";
}

TEST_F(GuideTest, HostAnswersAsATutorialDoes) {
    auto host = GuideHost::create(1001);
    EXPECT_EQ(host->createObjType(), O::cat);
    EXPECT_EQ(host->getModeByLevel(), LevelServices::TOURNAMENT);
    EXPECT_EQ(GuideHost::create(2002)->getModeByLevel(), LevelServices::HOLIDAY);
    EXPECT_EQ(GuideHost::create(16)->getModeByLevel(), LevelServices::ORDINARY);
    EXPECT_FALSE(host->isGameOver());
    int calls = 0;
    // The counter is read right after the call, with no frame run between, so this covers a
    // callback made during the call itself.
    host->DecTarget(O::cat, Vec2(), nullptr, 0.5f, 1, true, [&calls] { ++calls; });
    EXPECT_EQ(calls, 0) << "a kept view gets no callback";
}

}  // namespace
}  // namespace vex::test
