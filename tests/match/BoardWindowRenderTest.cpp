// A board on real views, drawn offscreen: squares in two shades, borders,
// pieces clipped to the squares, before and after a swap has played to
// settled. The pictures are kept beside the build.
#include "views/GlViewsFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AppGlobals.h"
#include "app/GameManager/ShaderManager.h"
#include "app/level/BoardNodeServices.h"
#include "app/board/LogicLayer.h"
#include "app/MyTool/LevelConfig.h"
#include "app/MyTool/SpawnPool.h"
#include "app/define/ObsCollection.h"
#include "render/RenderTestSupport.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using O = ObsCollection;

class WindowHost : public BoardNodeServices {
public:
    Random random{3};
    bool input = true;
    int moves = 20;
    SpawnPool* pool = nullptr;
    int createObjType() override { return pool ? pool->draw(random) : random.nextInt(O::cat, O::pig); }
    void setInputEnabled(bool on) override { input = on; }
    void setMoveCountDec(int n) override { moves -= n; }
    int getMoveCount() const override { return moves; }
};

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BoardWindow : public GlViewsTest {
protected:
    void TearDown() override {
        if (scene) scene->removeAllChildren();
        GlViewsTest::TearDown();
    }

    static bool near(const uint8_t* p, int r, int g, int b) {
        return std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8;
    }
    // How many pixels of the cell's inner square differ from both square shades.
    static int pieceishPixels(const Image& image, const uint8_t* shadeA, const uint8_t* shadeB, int cx, int cy) {
        int n = 0;
        for (int y = cy - 8; y <= cy + 8; ++y)
            for (int x = cx - 8; x <= cx + 8; ++x) {
                const uint8_t* p = rendertest::pixel(image, x, y);
                if (!near(p, shadeA[0], shadeA[1], shadeA[2]) && !near(p, shadeB[0], shadeB[1], shadeB[2])) ++n;
            }
        return n;
    }
};

// 4x4, cell 32 pixels, the frame's 128 pixels exactly; the hole is the
// lower-left cell. Rows top first; 0 is the hole.
TEST_F(BoardWindow, BoardDrawsAndPlaysASwap) {
    WindowHost host;
    shaderManager().initShaderSource();
    RefPtr<LogicLayer> board = LogicLayer::create(&host);
    board->setWidthAndHeight(4, 4);
    const int rows[4][4] = {{1, 2, 3, 4}, {2, 3, 4, 5}, {1, 1, 5, 1}, {0, 5, 6, 2}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const int type = rows[3 - y][x];
            if (type == 0)
                board->setStone(x, y);
            else
                board->setObstruct(type, 0, {x, y}, true);
        }
    board->initDir();
    board->initPositionInfo();
    board->initConfig();
    board->initBack();
    RefPtr<Node> root = Node::create();
    const Vec2 centre = board->cellCenter(0, 0) + Vec2(1.5f, 1.5f) * board->cellSize();
    root->setPosition(Vec2(64, 64) - centre);
    root->addChild(board.get());
    scene->addChild(root.get());
    board->beganFall();
    frames(30);
    ASSERT_TRUE(board->isSettled());

    const Color4B background(40, 40, 60, 255);
    Image before = rendertest::drawScene(root.get(), background);
    ASSERT_FALSE(before.empty());
    before.savePng(std::string(VEX_BINARY_DIR) + "/match_board_window_before.png");
    // Pixels from the top: the hole's centre shows the background; two
    // side-by-side squares show the two shades; every board cell shows a piece.
    EXPECT_TRUE(near(rendertest::pixel(before, 16, 112), 40, 40, 60));
    const uint8_t* shadeA = rendertest::pixel(before, 33, 1);  // cell (1, 3), its corner
    const uint8_t* shadeB = rendertest::pixel(before, 65, 1);  // cell (2, 3)
    EXPECT_FALSE(near(shadeA, shadeB[0], shadeB[1], shadeB[2]));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            if (x == 0 && y == 0) continue;
            EXPECT_GT(pieceishPixels(before, shadeA, shadeB, 16 + 32 * x, 112 - 32 * y), 40)
                << "no piece drawn on cell " << x << "," << y;
        }

    ASSERT_TRUE(board->trySwap({3, 1}, {2, 1}));  // the cat completes its row
    for (int i = 0; i < 600 && !(board->waitsForSwap()); ++i)
        frames(1);
    ASSERT_TRUE(board->isSettled());
    EXPECT_TRUE(host.input);
    Image after = rendertest::drawScene(root.get(), background);
    ASSERT_FALSE(after.empty());
    after.savePng(std::string(VEX_BINARY_DIR) + "/match_board_window_after.png");
    EXPECT_TRUE(near(rendertest::pixel(after, 16, 112), 40, 40, 60));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            if (x == 0 && y == 0) continue;
            ASSERT_TRUE(board->obj({x, y}).notNULL());
            EXPECT_GT(pieceishPixels(after, shadeA, shadeB, 16 + 32 * x, 112 - 32 * y), 40)
                << "no piece drawn on cell " << x << "," << y;
        }
    EXPECT_FALSE(rendertest::compare(after, before).same);
}

// The first level file on real views: set up, first drop, three swaps, each
// played to settled; the whole board scaled into the frame.
TEST_F(BoardWindow, LevelFilePlaysSwapsToSettled) {
    auto parsed = LevelDefinition::parse(readFile(std::filesystem::path(VEX_TEST_FIXTURES) / "levels/levelConfig_1.json"));
    ASSERT_TRUE(parsed.ok());
    LevelConfig config(parsed.definition, 1);
    SpawnPool pool(config.fallTypeAndProp);
    WindowHost host;
    host.pool = &pool;
    host.random.seed(11);
    Random::getInstance().seed(4);  // the start reshuffle draws from the game's generator
    shaderManager().initShaderSource();
    RefPtr<LogicLayer> board = LogicLayer::create(&host);
    ASSERT_TRUE(board->setUpLevel(config));
    RefPtr<Node> root = Node::create();
    const float side = board->cellSize() * static_cast<float>(std::max(board->getWidth(), board->getHeight()));
    const float scale = 128.f / side;
    const Vec2 centre = board->cellCenter(0, 0) +
                        Vec2(board->getWidth() - 1, board->getHeight() - 1) * (board->cellSize() / 2.f);
    root->setScale(scale);
    root->setPosition(Vec2(64, 64) - centre * scale);
    root->addChild(board.get());
    scene->addChild(root.get());
    auto settled = [&] {
        for (int i = 0; i < 6000; ++i) {
            frames(1);
            if (board->waitsForSwap()) return true;
        }
        return false;
    };
    board->beganFall();
    ASSERT_TRUE(settled());
    const Color4B background(40, 40, 60, 255);
    Image first = rendertest::drawScene(root.get(), background);
    ASSERT_FALSE(first.empty());
    first.savePng(std::string(VEX_BINARY_DIR) + "/match_level1_window_start.png");
    std::vector<std::pair<LevelCell, LevelCell>> moves;
    int turns = 0;
    for (; turns < 3; ++turns) {
        board->findMoves(moves);
        if (moves.empty()) break;
        ASSERT_TRUE(board->trySwap(moves.front().first, moves.front().second));
        ASSERT_TRUE(settled()) << board->toText();
    }
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(host.moves, 20 - turns);
    Image last = rendertest::drawScene(root.get(), background);
    ASSERT_FALSE(last.empty());
    last.savePng(std::string(VEX_BINARY_DIR) + "/match_level1_window_played.png");
    EXPECT_FALSE(rendertest::compare(last, first).same);
}

}  // namespace
}  // namespace vex::test
