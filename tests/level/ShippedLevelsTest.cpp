// The shipped levels of isle 1: every file reads in the game's reader, the
// fully preset boards start with exactly their stored pieces, and two starts
// of one level agree on all but the randomly filled cells.
#include "LevelFixture.h"

#include <filesystem>
#include <map>

#include "app/CSVFileReader.h"
#include "app/define/ObsCollection.h"
#include "support/DumpedBoard.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"

namespace vex::test {
namespace {

namespace fs = std::filesystem;
using O = ObsCollection;

constexpr int ISLE_ONE = 15;

// Reads the raw JSON and not the game's reader, so a test can hold the started board against what
// is really stored.
nlohmann::json shipped(int level) {
    return testfiles::readJson(fs::path(VEX_DATA_DIR) / "src" / ("levelConfig_" + std::to_string(level) + ".json"));
}

TEST(ShippedLevelsTest, EveryIsleOneFileReadsInTheGamesReader) {
    FileUtils::getInstance().setSearchPaths({std::string(VEX_DATA_DIR) + "/src"});
    for (int n = 1; n <= ISLE_ONE; ++n) {
        CSVFileReader reader;
        std::optional<LevelConfig> c = reader.getScriptConfig(n);
        // ASSERT ends the test here, since the lines below dereference the optional.
        ASSERT_TRUE(c) << "level " << n << ": " << reader.lastError();
        EXPECT_EQ(c->level, n);
        EXPECT_EQ(c->mode, 2) << "level " << n;
        EXPECT_GT(c->move, 0) << "level " << n;
        EXPECT_EQ(c->starScore.getObjCounts(), 3) << "level " << n;
    }
}

// Line-making swaps of a board of types ([x][y], holes -2), and whether a
// line already stands.
struct Lines {
    int swaps = 0;
    bool standing = false;
};
// Takes the board by value because it tries each swap in place. There must be at least one column,
// and every column must be as long as the first, since t[0] gives the height.
Lines linesOf(std::vector<std::vector<int>> t) {
    const int w = static_cast<int>(t.size()), h = static_cast<int>(t[0].size());
    // The bounds are tested before the indexing, so the run loops below may step off the board and
    // simply stop there. Holes and types outside 1 to 6 end a run as well.
    auto animal = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && t[x][y] >= 1 && t[x][y] <= 6; };
    auto line = [&](int x, int y) {
        if (!animal(x, y)) return false;
        for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
            // The run counts the cell itself and its equals on both sides, so the cell may stand
            // anywhere in the line: the middle of 4 4 4 gives 1 + 1 + 1 = 3.
            int run = 1;
            for (int i = 1; animal(x + i * dx, y + i * dy) && t[x + i * dx][y + i * dy] == t[x][y]; ++i) ++run;
            for (int i = 1; animal(x - i * dx, y - i * dy) && t[x - i * dx][y - i * dy] == t[x][y]; ++i) ++run;
            if (run >= 3) return true;
        }
        return false;
    };
    Lines out;
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            out.standing = out.standing || line(x, y);
            // Looks only towards higher x and higher y, so each pair comes up once: a 2 by 2 board
            // yields two pairs from (0, 0), one each from (1, 0) and (0, 1), and none from (1, 1).
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
                const int bx = x + dx, by = y + dy;
                // Swapping two equal pieces changes nothing, so it would count a line that stood
                // before.
                if (!animal(x, y) || !animal(bx, by) || t[x][y] == t[bx][by]) continue;
                std::swap(t[x][y], t[bx][by]);
                // A line made by a swap must run through one of the two moved cells, so no other
                // cell needs a look. The bool adds 0 or 1: a swap that makes two lines counts
                // once.
                out.swaps += line(x, y) || line(bx, by);
                // Puts the pair back, so that the next pair and the standing check see the board
                // as given.
                std::swap(t[x][y], t[bx][by]);
            }
        }
    return out;
}

TEST(ShippedLevelsTest, FullyPresetLevelsStartWithExactlyTheirStoredPieces) {
    struct Case {
        int level;
        int swaps;  // swaps that make a line of three, as designed
    };
    for (const Case& c : {Case{1, 12}, Case{3, 18}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The process id and the level keep runs apart; a leftover folder of the same name is
        // cleared before use.
        const fs::path dir = fs::temp_directory_path() / ("vex_shipped_" + std::to_string(::getpid()) + "_" +
                                                          std::to_string(c.level));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The unnamed stream closes at the end of this statement, so the script is complete on
        // disk before the program starts.
        std::ofstream(dir / "script.txt") << "level " << c.level << "\nwait 0.5\ntap 10 10\nsettle\ndump start.json\n";
        ASSERT_EQ(testfiles::runIn(dir, VEXARO_BIN,
                                   "--headless --writable '" + (dir / "w").string() + "' --data '" + VEX_DATA_DIR +
                                       "' --seed 5 --script script.txt"),
                  0)
            << testfiles::readFile(dir / "err.txt");
        const nlohmann::json board = testfiles::readJson(dir / "start.json")["board"];
        ASSERT_TRUE(board.is_object());
        const nlohmann::json file = shipped(c.level);
        EXPECT_EQ(board["width"], file["width"]);
        EXPECT_EQ(board["height"], file["height"]);
        EXPECT_EQ(board["moves"], file["move"]) << "no move spent before the first swap";

        std::map<std::pair<int, int>, int> stored;  // cell -> type; holes -2
        for (const auto& s : file["stone"][1]) stored[{s["x"], s["y"]}] = -2;
        // In both sections the entries sit at index 1; an obstruct entry is a pair of piece and
        // cell.
        for (const auto& o : file["obstruct"][1]) stored[{o[1]["x"], o[1]["y"]}] = o[0]["type"];
        const auto types = dumpedTypes(board);
        for (size_t x = 0; x < types.size(); ++x)
            for (size_t y = 0; y < types[x].size(); ++y) {
                auto it = stored.find({static_cast<int>(x), static_cast<int>(y)});
                ASSERT_NE(it, stored.end()) << "cell (" << x << ", " << y << ") is neither a hole nor preset";
                EXPECT_EQ(types[x][y], it->second) << "cell (" << x << ", " << y << ")";
            }
        for (const auto& cell : board["cells"]) EXPECT_EQ(cell["special"], 0);
        const Lines lines = linesOf(types);
        EXPECT_FALSE(lines.standing);
        EXPECT_EQ(lines.swaps, c.swaps);
        fs::remove_all(dir);
    }
}

// Two starts of one level in one run of the app.
class ShippedLevelStartTest : public LevelTest {
protected:
    struct Start {
        nlohmann::json figures;       // moves, targets, star scores
        std::vector<std::string> layout;  // per cell: hole, preset piece, grounds, exit
        std::vector<int> types;
    };
    // Seeds before loading, so the random fill draws from the given seed. Returns an empty Start
    // when no level screen is up; the checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    Start start(int level, uint64_t seed) {
        Random::getInstance().seed(seed);
        EXPECT_TRUE(LevelLoader::decodeLevelSetting(level));
        EXPECT_TRUE(settle());
        Start s;
        BackGround* screen = this->level();
        if (!screen) return s;
        nlohmann::json d = screen->dumpLevel();
        s.figures = {d["moves"], d["targets"], d["starScores"]};
        LogicLayer& b = *screen->LogicLayer;
        std::map<std::pair<int, int>, int> preset;
        for (const LevelPlaced& p : screen->levelConfig.obstruct) preset[{p.cell.x, p.cell.y}] = p.type;
        for (int x = 0; x < b.getWidth(); ++x)
            for (int y = 0; y < b.getHeight(); ++y) {
                const StructObjInfo& o = b.obj({x, y});
                const StructPosInfo& p = b.pos({x, y});
                const bool isPreset = preset.count({x, y}) > 0;
                // A randomly filled cell writes a dash for its type, so two seeds can give equal
                // text: no hole, free, backCount 1 and no box is "0 - 1 0", and with a preset type
                // 3 it is "0 3 1 0".
                s.layout.push_back(std::to_string(o.type == O::stone) + " " + (isPreset ? std::to_string(o.type) : "-") +
                                   " " + std::to_string(p.backCount) + " " + std::to_string(p.isBox()));
                s.types.push_back(o.type);
            }
        return s;
    }
};

TEST_F(ShippedLevelStartTest, TwoStartsGiveTheSameTargetsMovesStarsAndLayout) {
    for (int level : {10, 14, 15}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Start first = start(level, 3);
        const Start second = start(level, 4);
        // Two starts without a screen would agree on empty figures and layouts, so that is ruled
        // out first.
        ASSERT_FALSE(first.layout.empty());
        EXPECT_EQ(first.figures, second.figures);
        EXPECT_EQ(first.layout, second.layout);
        EXPECT_NE(first.types, second.types) << "the free cells are filled at random";
    }
}

// The start reshuffle moves only the randomly filled cells, also when a
// pass is retried (level 2 seeds 4, 7, 12; level 4 seed 4 retry).
TEST_F(ShippedLevelStartTest, PresetPiecesKeepTheirCellsOnEveryStart) {
    for (int level : {2, 4, 5}) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            Random::getInstance().seed(seed);
            ASSERT_TRUE(LevelLoader::decodeLevelSetting(level));
            // One frame and no settle: the pieces are checked straight after loading, before any
            // swap.
            frames(1);
            BackGround* screen = this->level();
            ASSERT_NE(screen, nullptr);
            for (const LevelPlaced& p : screen->levelConfig.obstruct) {
                const StructObjInfo& o = screen->LogicLayer->obj(p.cell);
                EXPECT_EQ(o.type, p.type) << "cell (" << p.cell.x << ", " << p.cell.y << ")";
                // The stored count of a preset piece is expected in the arrowType of its cell.
                EXPECT_EQ(o.arrowType, p.count) << "cell (" << p.cell.x << ", " << p.cell.y << ")";
            }
        }
    }
}

}  // namespace
}  // namespace vex::test
