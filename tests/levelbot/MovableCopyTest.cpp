// The grid's copy of the cells' movable flags, which the move finder reads,
// against the cells' own flags after every frame of the bot's plays: nets
// taken, webs, boxes, conveyors and reshuffles all leave it as the cells are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BotGame.h"
#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/level/BackGround.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

TEST(MovableCopyTest, SameAsTheCellsAfterEveryFrameOfPlays) {
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("vex_movablecopy_" + std::to_string(::getpid()))).string();
    BotGame game(dir, false);
    game.startApp();
    long long frames = 0, stale = 0;
    std::string first;
    game.setWatcher([&](const BotGame::Frame& f) {
        if (f.stage != BotGame::Stage::after) return BotGame::Watch::go;
        auto* s = dynamic_cast<BackGround*>(customManager().getLayerBackground());
        if (!s || !s->LogicLayer) return BotGame::Watch::go;
        const BoardGrid& grid = BoardProbe(*s->LogicLayer)._grid;
        ++frames;
        for (int x = 0; x < grid.width(); ++x)
            for (int y = 0; y < grid.height(); ++y)
                if (grid.movableColumn(x)[y] != grid.pos(x, y).isMovable()) {
                    if (first.empty())
                        first = "frame " + std::to_string(frames) + " cell " + std::to_string(x) + "," +
                                std::to_string(y);
                    ++stale;
                }
        return BotGame::Watch::go;
    });
    for (int level : {1, 3, 5, 7, 8, 9, 11, 12, 14, 15, 1001, 1003})
        for (uint64_t seed : {1u, 2u}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            const BotGame::Result r = game.play({level, ""}, seed);
            ASSERT_FALSE(r.stalled) << r.why;
        }
    EXPECT_GT(frames, 0);
    EXPECT_EQ(stale, 0) << "first at " << first;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace vex::test
