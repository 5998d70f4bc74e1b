// The bot's player on boards with water: the water front along the channel,
// and the swaps that open it (rocks broken under cleared animals, ice and
// fish hit beside a match or on a special's line), the front first.
#include <set>

#include "GreedyPlayer.h"
#include "WaterFront.h"
#include "match/MatchFixture.h"

namespace vex::test {
namespace {

class WaterPlayerTest : public MatchTest {
protected:
    // The swap as "(x,y)-(x,y)", lower cell first.
    static std::string name(GreedyPlayer::Swap s) {
        if (std::make_pair(s.second.x, s.second.y) < std::make_pair(s.first.x, s.first.y)) std::swap(s.first, s.second);
        return "(" + std::to_string(s.first.x) + "," + std::to_string(s.first.y) + ")-(" + std::to_string(s.second.x) +
               "," + std::to_string(s.second.y) + ")";
    }
    std::string chosen() {
        GreedyPlayer player;
        auto swap = player.choose(*board, GreedyPlayer::Needs{});
        return swap ? name(*swap) : "none";
    }
};

TEST_F(WaterPlayerTest, FrontRanksCountTheClosedCellsFromTheWater) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::vector<std::string> water;
        std::string ranks;  // of the bottom row, '0' for none
    };
    const Case cases[] = {
        {"rock after rock along the channel", {"------", "------"}, {"......", "Srrrrr"}, "012345"},
        {"an open dry cell costs nothing to pass", {"------", "------"}, {"......", "Srorro"}, "010230"},
        {"ice and fish close a cell whose rock is broken", {"------", "-FI---"}, {"......", "Soorro"}, "012340"},
        {"cells holding water are not ranked", {"------", "------"}, {"......", "SSSrr."}, "000120"},
        {"a channel that turns keeps counting", {"------", "------"}, {"..rr..", "Srr..."}, "012000"},
        {"no water, no front", {"------", "------"}, {"......", "......"}, "000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.pieces, true, waterFloors(c.water));
        const WaterFront front(*board);
        std::string ranks;
        for (int x = 0; x < board->getWidth(); ++x) ranks += static_cast<char>('0' + front.rank({x, 0}));
        EXPECT_EQ(ranks, c.ranks);
        EXPECT_EQ(front.any(), c.ranks != std::string(c.ranks.size(), '0'));
        if (std::string(c.what) == "a channel that turns keeps counting") {
            EXPECT_EQ(front.rank({2, 1}), 3);
            EXPECT_EQ(front.rank({3, 1}), 4);
        }
    }
}

TEST_F(WaterPlayerTest, ChoosesTheSwapThatOpensTheFront) {
    // Cats make a line of four at the top (the choice without water); a dog
    // line can clear column 1 and an ox line column 4 down to the bottom row.
    const std::vector<std::string> rocks = {
        "1-11--",  //
        "-1----",  //
        "-2--3-",  //
        "------",  //
        "-2--3-",  //
        "-2--3-",  //
    };
    // Ice and a fish in the bottom row: a dog line beside the ice at (1,0), an
    // ox line beside the fish at (4,0).
    const std::vector<std::string> ice = {
        "1-11--",  //
        "-1----",  //
        "------",  //
        "-2-3--",  //
        "2-2-33",  //
        "-I--F-",  //
    };
    // A column-line dog at (1,4) set off by the dog line at the top hits the
    // ice at (1,0); cats make a line of four away from the channel.
    const std::vector<std::string> lineHit = {
        "2-2---",  //
        "-2----",  //
        "------",  //
        "1-11--",  //
        "-1----",  //
        "-I----",  //
    };
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::vector<std::string> water;
        std::set<std::string> chosen;
        bool columnLineAt11 = false;
    };
    const Case cases[] = {
        {"no water: the line of four", rocks, {"......", "......", "......", "......", "......", "......"},
         {"(1,4)-(1,5)"}},
        {"the rock at the front before a rock further on", rocks,
         {"......", "......", "......", "......", "......", "Srrrrr"}, {"(1,2)-(1,3)"}},
        {"an opened cell counts no more: the next rock", rocks,
         {"......", "......", "......", "......", "......", "Sorrrr"}, {"(4,2)-(4,3)"}},
        {"ice at the front is hit by the match beside it", ice,
         {"......", "......", "......", "......", "......", "Srrrrr"}, {"(1,1)-(1,2)"}},
        {"no water: the line of four, not the special's line", lineHit,
         {"......", "......", "......", "......", "......", "......"}, {"(1,1)-(1,2)"}, true},
        {"ice at the front is hit by a special's line", lineHit,
         {"......", "......", "......", "......", "......", "Srrrrr"}, {"(1,4)-(1,5)"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build(c.pieces, true, waterFloors(c.water));
        if (c.columnLineAt11) { ASSERT_TRUE(at(1, 4).setArrowType(2)); }
        const std::string got = chosen();
        EXPECT_TRUE(c.chosen.count(got)) << got;
    }
}

TEST_F(WaterPlayerTest, TheChosenSwapOpensTheChannelOnTheBoard) {
    // The player's picture of the rock agrees with the board: its swap breaks
    // the front rock, and the water runs in.
    host.levelKind = LevelServices::TOURNAMENT;
    build({"------", "------", "-2--3-", "------", "-2--3-", "-2--3-"}, true,
          waterFloors({"......", "......", "......", "......", "......", "Srrrrr"}));
    GreedyPlayer player;
    auto swap = player.choose(*board, GreedyPlayer::Needs{});
    ASSERT_TRUE(swap);
    ASSERT_TRUE(swapAndSettle(swap->first, swap->second));
    EXPECT_TRUE(board->pos({1, 0}).isWaterGrid());
    const WaterFront front(*board);
    EXPECT_EQ(front.rank({2, 0}), 1) << "the front moved on";
}

}  // namespace
}  // namespace vex::test
