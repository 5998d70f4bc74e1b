// Wave lists and super collectors are handed from finished work to new
// work and from one board to the next: what comes back out must be empty.
#include <gtest/gtest.h>

#include "app/Struct/StructObjInfo.h"
#include "app/board/BoardTurn.h"

namespace vex {
namespace {

// Dirties collectors and wave lists, gives them back, and checks what is handed out next. The
// collector goes from takeCollector through keepCollector, which gets it by move, to a second
// takeCollector; the result is compared with a newly built SuperCollector, so its plain defaults
// need not be repeated here. The wave test gives lists up in three ways: dropWave, clearWaves and
// the end of a BoardTurn's life.
TEST(BoardTurnReuse, AKeptCollectorComesBackEmptyWithItsDefaults) {
    BoardTurn turn;
    StructObjInfo a, b;
    SuperCollector used = turn.takeCollector();
    used.next = -1.f;
    used.over = true;
    used.info = &a;
    used.type = 4;
    used.arrow = 2;
    used.bindArray = {&a, &b};
    used.beams = {0.5f, 0.25f};
    turn.keepCollector(std::move(used));

    const SuperCollector fresh;
    SuperCollector again = turn.takeCollector();
    EXPECT_EQ(again.next, fresh.next);
    EXPECT_EQ(again.over, fresh.over);
    EXPECT_EQ(again.info, nullptr);
    EXPECT_EQ(again.type, fresh.type);
    EXPECT_EQ(again.arrow, fresh.arrow);
    EXPECT_TRUE(again.bindArray.empty());
    EXPECT_TRUE(again.beams.empty());
    EXPECT_TRUE(again.effects.empty());
}

TEST(BoardTurnReuse, WavesStartEmptyAfterADropAClearAndANewBoard) {
    StructObjInfo a, b, c;
    {
        BoardTurn turn;
        for (int i = 0; i < 3; ++i) turn.addWave();
        turn.areaEffect()[0] = {&a, &b};
        turn.areaEffect()[2] = {&c};
        // The front wave goes: {a, b}, {}, {c} becomes {}, {c}, hence the sizes 0 and 1 below.
        turn.dropWave();
        ASSERT_EQ(turn.areaEffect().size(), 2u);
        EXPECT_TRUE(turn.areaEffect()[0].empty());
        EXPECT_EQ(turn.areaEffect()[1].size(), 1u);
        turn.addWave();
        EXPECT_TRUE(turn.areaEffect().back().empty()) << "the dropped wave comes back empty";
        turn.clearWaves();
        EXPECT_TRUE(turn.areaEffect().empty());
        turn.addWave();
        turn.addWave();
        turn.areaEffect()[1] = {&a, &b, &c};
    }
    BoardTurn next;
    EXPECT_TRUE(next.areaEffect().empty());
    // The first board held three waves at most, so forty goes well past any lists it could have
    // left behind.
    for (int i = 0; i < 40; ++i) {
        next.addWave();
        EXPECT_TRUE(next.areaEffect().back().empty()) << "wave " << i;
    }
}

}  // namespace
}  // namespace vex
