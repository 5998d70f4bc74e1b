// The bot's plays on the real game: a tournament run is played to its result
// and its figures are the ones the game credits; an ordinary level is no run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "BotGame.h"
#include "app/layers/layerAdventureEnd.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "engine/media/LabelAtlas.h"

namespace vex::test {
namespace {

// Moves that one filled pool adds to a run. The total expected below is 28 + 5 * pools, so a run
// with two pools uses 38 moves.
constexpr int POOL_MOVES = 5;

TEST(BotGameTest, ARunIsPlayedToItsResultAndCountsWhatTheGameCredits) {
    // The process id keeps test processes running at the same time out of one another's folder.
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("vex_botgame_" + std::to_string(::getpid()))).string();
    BotGame game(dir, false);
    game.startApp();
    struct Case {
        int level;
        uint64_t seed;
        bool run;
    };
    // One game plays all three in turn, so the second run starts after a play that was no run and
    // must still count from zero.
    const Case cases[] = {{1001, 3, true}, {1, 3, false}, {1001, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " seed " + std::to_string(c.seed));
        const BotGame::Result r = game.play({c.level, ""}, c.seed);
        ASSERT_FALSE(r.stalled) << r.why;
        EXPECT_EQ(r.run, c.run);
        // An ordinary level must report no pools, and it leaves here because the checks below need
        // a run's result layer.
        if (!c.run) {
            EXPECT_EQ(r.pools, 0);
            EXPECT_TRUE(r.won);
            continue;
        }
        // A run counts as won exactly when at least one pool was filled.
        EXPECT_EQ(r.won, r.pools > 0);
        EXPECT_GE(r.pools, 1) << "board 1001 fills on this seed";
        EXPECT_EQ(r.movesUsed, 28 + POOL_MOVES * r.pools) << "every move of the run is played";
        EXPECT_GT(r.fish, 0);
        layerAdventureEnd* result = nullptr;
        // The result layer is still on the running scene after play() returns, which lets the
        // bot's fish count be compared with the number the game shows.
        for (Node* n : Director::getInstance()->getRunningScene()->getChildren())
            if (auto* e = dynamic_cast<layerAdventureEnd*>(n)) result = e;
        ASSERT_NE(result, nullptr) << "the run result is up";
        EXPECT_EQ(dynamic_cast<LabelAtlas*>(result->getChildByTag(layerAdventureEnd::TAG_FISH))->getString(),
                  std::to_string(r.fish))
            << "the fish the run result credits";
        EXPECT_GE(r.stars, 1);
    }
}

}  // namespace
}  // namespace vex::test
