// Heap allocations of the board's frames: none on a settled board; during
// an ordinary turn one per removed piece (the callback that frees its cell
// when the level screen has shrunk its view away) and nothing else: views
// come from the pool, bounces and timers allocate nothing.
#include "match/MatchFixture.h"

#include "support/AllocationCounter.h"
#include "support/BoardProbe.h"

namespace vex::test {

class AllocationTest : public MatchTest {
protected:
    long countFrames(int n) {
        CountedScope counted;
        frames(n);
        return static_cast<long>(counted.blocks());
    }
};

TEST_F(AllocationTest, SettledBoardAllocatesNothing) {
    build({"---------", "---------", "---------", "---------", "---------", "---------", "---------",
           "---------", "11-1-----"});
    frames(300);  // warm-up: the hint fires once and holds
    probe(board)._checkCounter = 1.f;
    EXPECT_EQ(countFrames(120), 0);
}

TEST_F(AllocationTest, OrdinaryTurnAllocatesNothing) {
    build({"---------", "---------", "---------", "---------", "---------", "---------", "---------",
           "---------", "11-1-----"});
    host.calls.reserve(4096);
    host.scores.reserve(4096);
    host.audio.reserve(4096);
    host.inputs.reserve(4096);
    ASSERT_TRUE(board->trySwap({3, 0}, {2, 0}));
    long total = 0;
    int frameCount = 0;
    CountedScope counted;
    for (; frameCount < 600 && !(board->waitsForSwap());
         ++frameCount)
        frames(1);
    total = static_cast<long>(counted.blocks());
    // Three removed pieces, 27 landings and three new pieces.
    EXPECT_TRUE(board->isSettled());
    EXPECT_GT(frameCount, 20);
    EXPECT_EQ(total, 0);
}

}  // namespace vex::test
