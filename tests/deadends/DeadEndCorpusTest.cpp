// The move finder on the committed corpus of seeded dead boards and their
// live forerunners: every answer and hinted move as recorded, and the
// corpus file's reader.
#include <gtest/gtest.h>

#include "DeadEndBoard.h"
#include "DeadEndCorpus.h"
#include "app/board/BoardDeadEnd.h"
#include "app/define/ObsCollection.h"
#include "engine_core/DirectorFixture.h"
#include "support/TestFiles.h"

namespace vex {
namespace {

using O = ObsCollection;

const char* const CORPUS = VEX_TEST_FIXTURES "/deadends/corpus9x9.txt";

// Moves are compared as text so that a failure prints the cells themselves; an empty move gives an
// empty string.
std::string cells(const std::vector<LevelCell>& move) {
    std::string s;
    for (LevelCell c : move) s += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
    return s;
}

class DeadEndCorpusTest : public DirectorFixture {
protected:
    // The base set-up must come first, as the frame and the scene the boards are built in depend
    // on it.
    void SetUp() override {
        DirectorFixture::SetUp();
        frames(1);
    }
};

TEST_F(DeadEndCorpusTest, EveryBoardKeepsItsAnswer) {
    const DeadEndCorpus::Result corpus = DeadEndCorpus::read(testfiles::readFile(CORPUS));
    ASSERT_TRUE(corpus.ok()) << corpus.error;
    int dead = 0;
    for (const DeadEndEntry& e : corpus.entries) {
        SCOPED_TRACE(e.name);
        // Each entry gets a board of its own, so no search can colour the answer of the next
        // entry.
        DeadEndBoard b(*scene, e.level);
        ASSERT_TRUE(b.settled());
        LogicLayer& board = b.board();
        // Asked twice: the search leaves nothing behind that changes the next answer.
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(board.deathCheck(false), e.dead);
            // Only a live board has a move to compare; a dead entry has none recorded.
            if (!e.dead) { EXPECT_EQ(cells(board.deadEnd().lastMove()), cells(e.move)); }
        }
        // Cloud balls outside nets are movable again once the search ends.
        for (int x = 0; x < board.getWidth(); ++x)
            for (int y = 0; y < board.getHeight(); ++y)
                if (board.obj({x, y}).type == O::changeBall && !board.pos({x, y}).isLocked()) {
                    EXPECT_TRUE(board.pos({x, y}).isMovable()) << x << "," << y;
                }
        dead += e.dead;
    }
    // Both kinds must occur, or a finder with one fixed answer could pass the whole corpus.
    EXPECT_GT(dead, 0);
    EXPECT_LT(dead, static_cast<int>(corpus.entries.size()));
}

TEST(DeadEndCorpusText, WrittenEntriesReadBack) {
    // A live entry carries its move as three cells, the number the header line asks for.
    DeadEndEntry live{"a-live", {}, false, {{0, 0}, {1, 0}, {3, 0}}};
    live.level.move = 20;
    live.level.target = {{O::cat, 10}};
    live.level.starScore = {1, 2, 3};
    live.level.fallTypeAndProp = {{O::cat, 50}, {O::dog, 50}};
    live.level.stone = {{4, 4}};
    live.level.ground = {{O::spidernet, 1, {2, 2}}, {O::line, 2, {3, 3}}};
    DeadEndEntry dead = live;
    dead.name = "a";
    dead.dead = true;
    // The copy must lose its move: the reader refuses a dead header that is followed by cells.
    dead.move.clear();
    // The second argument goes ahead of the entries as a comment, which the reader has to skip.
    const DeadEndCorpus::Result r = DeadEndCorpus::read(DeadEndCorpus::write({dead, live}, "# two\n"));
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_EQ(r.entries.size(), 2u);
    EXPECT_EQ(r.entries[0].name, "a");
    EXPECT_TRUE(r.entries[0].dead);
    EXPECT_FALSE(r.entries[1].dead);
    EXPECT_EQ(cells(r.entries[1].move), "(0,0)(1,0)(3,0)");
    EXPECT_EQ(r.entries[1].level.ground.size(), 2u);
    EXPECT_EQ(r.entries[1].level.stone.size(), 1u);
}

TEST(DeadEndCorpusText, FaultsNameTheirLine) {
    // This layout is valid by itself, so in the header cases only the header can be at fault.
    const std::string layout =
        "size 3 x 1\nmode 2\nmoves 5\ntargets cat 1\nstars 1 2 3\nspawn cat 100\nboard\n 0 .C0... .C0... .D0...\n";
    struct Case {
        std::string text;
        // A part of the message is enough; the check searches for it.
        std::string error;
    } cases[] = {
        {"", "no entries"},
        {"# only a comment\n", "no entries"},
        {"size 2 x 1\n", "line 1: expected"},
        {"=== a\n" + layout, "line 1: expected"},
        {"=== a alive\n" + layout, "line 1: expected"},
        {"=== a dead (0,0)\n" + layout, "line 1: expected"},
        {"=== a move (0,0)\n" + layout, "line 1: expected"},
        {"=== a move (0,0) (1,0) (2,x)\n" + layout, "line 1: expected"},
        {"=== a dead\n" + layout + "=== b dead\nsize 2 x 1\nbogus\n", "entry b"},
    };
    for (const Case& c : cases) {
        const DeadEndCorpus::Result r = DeadEndCorpus::read(c.text);
        EXPECT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
    }
    // The same layout under a proper header must read, which shows that the errors above do not
    // come from the layout.
    const DeadEndCorpus::Result good = DeadEndCorpus::read("=== a dead\n" + layout);
    EXPECT_TRUE(good.ok()) << good.error;
}

}  // namespace
}  // namespace vex
