// The player record's progress rules on their own, without the game: a won
// level (recordWin) and the isle gate opening (openGate), each changing the
// record in memory and saving it once, whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Struct/StructUserData.h"

namespace vex {
namespace {

constexpr long long T0 = 1700000000;

// Time stands still, so two snapshots of an unchanged record cannot differ because a second has
// passed between them.
struct FixedClock : RecordClock {
    long long nowSeconds() const override { return T0; }
    int64_t nowMillis() const override { return T0 * 1000; }
};

// Keeps the stored form of the record at every save.
struct SnapshotSaver : RecordSaver {
    // The saver gets its pointer only after the record is built, so a save made before that is
    // kept as a null value.
    void saveData() override { saved.push_back(user ? user->getDataToSave() : nlohmann::json()); }
    const StructUserData* user = nullptr;
    std::vector<nlohmann::json> saved;
};

class WinAndGateTest : public ::testing::Test {
protected:
    // Tests with a table also call this at the start of each case to get a new record. It does not
    // empty the list of saves, so those tests clear it themselves. The setters used here do not
    // save: the tests that never clear the list rely on it.
    void SetUp() override {
        RecordPorts ports;
        ports.saver = &saver;
        ports.clock = &clock;
        // The ports hold pointers to this fixture's saver and clock, so both must outlive the
        // record.
        user = std::make_unique<StructUserData>(ports);
        saver.user = user.get();
        user->setHeart(10);
        user->setTimeStamp(T0);
        user->setCoin(1000);
    }

    // Levels 1 to curLevel open with `stars` spread over them (3 a level
    // from the first), the rest locked.
    void progress(int curLevel, int stars, bool gate = false) {
        Array<LevelEntry>& levels = user->getLevelInfo();
        for (int level = 1; level <= levels.getObjCounts(); ++level) {
            LevelEntry entry;
            entry.lock = level > curLevel;
            if (!entry.lock) {
                // Stars are handed out from level 1 until they run out. With 35 stars and level
                // 15, levels 1 to 11 get three each, level 12 gets two, and levels 13 to 15 are
                // open with none.
                entry.starNum = std::min(3, stars);
                entry.score = 1000 * entry.starNum;
                stars -= entry.starNum;
            }
            levels.setAtFromFront(level, entry);
        }
        user->setCurLevel(curLevel);
        // This flag is what needUnlock() reports: the player waits at a closed gate.
        user->setLock(gate);
    }
    void setEntry(int level, int stars, long long score) {
        // Starting from the present entry keeps its lock flag, so only the stars and the score
        // change.
        LevelEntry entry = user->getLevelInfo().getAtFromFront(level).value_or(LevelEntry());
        entry.starNum = stars;
        entry.score = score;
        user->getLevelInfo().setAtFromFront(level, entry);
    }
    LevelEntry entry(int level) const { return user->getLevelInfo().getAtFromFront(level).value_or(LevelEntry()); }

    FixedClock clock;
    SnapshotSaver saver;
    // Declared last and so destroyed first, while the saver and clock it points to still exist.
    std::unique_ptr<StructUserData> user;
};

// Energy depends only on the stars of this win: 0, 2 or 5 for one, two or three. Coins pay only
// the improvement over the stored stars, with 50, 150 and 300 as the totals. Going from one star
// to three pays 300 - 50 = 250, and a replay without more stars pays nothing.
TEST_F(WinAndGateTest, AWonLevelPaysStoresAndOpensByTheRules) {
    struct Case {
        const char* name;
        int curLevel;
        bool gate;        // the gate flag before
        bool unlimited;   // unlimited energy
        int level;        // the level won, with its stored stars and score
        int storedStars;
        long long storedScore;
        int stars;
        long long score;
        // after
        int energy;       // paid by the table
        long long coins;  // paid
        // Every case starts with 10, so this is 10 plus the energy. Under unlimited energy it
        // stays at 10, although the reward still names 5.
        int heart;
        int starsAfter;
        long long scoreAfter;
        // Winning the current level moves it up by one, except at levels 15 and 195, where the
        // gate flag is set instead, and at 200, where no level follows.
        int curLevelAfter;
        bool nextLocked;
        bool gateAfter;
        // An equal score is not a best score. The unlock animation also plays when the win leads
        // to a gate, whereas levelRaised is true only if the current level really moved. Winning
        // level 15 again at its closed gate gives neither.
        bool bestScore, unlockAnimation, levelRaised;
    } cases[] = {
        {"first win of the current level", 7, false, false, 7, 0, 0, 3, 5000,
         5, 300, 15, 3, 5000, 8, false, false, true, true, true},
        {"first win with one star", 7, false, false, 7, 0, 0, 1, 800,
         0, 50, 10, 1, 800, 8, false, false, true, true, true},
        {"replay with fewer stars and a lower score", 9, false, false, 5, 3, 9000, 2, 4000,
         2, 0, 12, 3, 9000, 9, false, false, false, false, false},
        {"replay with more stars", 9, false, false, 5, 1, 2000, 3, 2500,
         5, 250, 15, 3, 2500, 9, false, false, true, false, false},
        {"replay with as many stars and the same score", 9, false, false, 5, 2, 3000, 2, 3000,
         2, 0, 12, 2, 3000, 9, false, false, false, false, false},
        {"unlimited energy pays no energy", 7, false, true, 7, 0, 0, 3, 5000,
         5, 300, 10, 3, 5000, 8, false, false, true, true, true},
        {"the isle's last level", 15, false, false, 15, 0, 0, 2, 3000,
         2, 150, 12, 2, 3000, 15, true, true, true, true, false},
        {"the isle's last level again at the gate", 15, true, false, 15, 2, 3000, 3, 6000,
         5, 150, 15, 3, 6000, 15, true, true, true, false, false},
        {"the last gate", 195, false, false, 195, 0, 0, 1, 100,
         0, 50, 10, 1, 100, 195, true, true, true, true, false},
        {"the last level", 200, false, false, 200, 0, 0, 3, 7000,
         5, 300, 15, 3, 7000, 200, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        progress(c.curLevel, 3 * c.curLevel, c.gate);
        // Has to follow progress(), which has just given every open level three stars, including
        // the one to be won.
        setEntry(c.level, c.storedStars, c.storedScore);
        if (c.unlimited) user->setUnlimit(true);
        // The reward shown must match the one paid. It depends on the stored stars, so it has to
        // be asked for before recordWin() replaces them.
        const LevelReward shown = user->winReward(c.level, c.stars);
        EXPECT_EQ(shown.energy, c.energy);
        EXPECT_EQ(shown.coins, c.coins);
        const nlohmann::json before = user->getDataToSave();
        saver.saved.clear();

        const LevelWinChange change = user->recordWin(c.level, c.stars, c.score);

        EXPECT_EQ(change.paid.energy, c.energy);
        EXPECT_EQ(change.paid.coins, c.coins);
        EXPECT_EQ(user->getHeart(), c.heart);
        EXPECT_EQ(user->getCoin(), 1000 + c.coins);
        EXPECT_EQ(entry(c.level).starNum, c.starsAfter);
        EXPECT_EQ(entry(c.level).score, c.scoreAfter);
        EXPECT_EQ(user->getCurLevel(), c.curLevelAfter);
        // Level 200 has no next entry to look at.
        if (c.level < StructUserData::LEVEL_COUNT) { EXPECT_EQ(entry(c.level + 1).lock, c.nextLocked); }
        EXPECT_EQ(user->needUnlock(), c.gateAfter);
        EXPECT_EQ(change.bestScore, c.bestScore);
        EXPECT_EQ(change.unlockAnimation, c.unlockAnimation);
        EXPECT_EQ(change.levelRaised, c.levelRaised);
        ASSERT_EQ(saver.saved.size(), 1u) << "one save for the whole win";
        // The snapshot equals the record as it is now, so nothing was changed after the save. A
        // later change would be missing from the file until some other save.
        EXPECT_EQ(saver.saved[0], user->getDataToSave());
        EXPECT_NE(saver.saved[0], before);
    }
}

TEST_F(WinAndGateTest, NoStarsStoreNothing) {
    // Eighteen stars fill levels 1 to 6, so the current level 7 has none yet. A result of 0 stars
    // then stores nothing, not even its score of 5000, and does not save.
    progress(7, 18);
    const nlohmann::json before = user->getDataToSave();
    const LevelWinChange change = user->recordWin(7, 0, 5000);
    EXPECT_EQ(change.paid.energy, 0);
    EXPECT_EQ(change.paid.coins, 0);
    EXPECT_FALSE(change.unlockAnimation);
    EXPECT_EQ(user->getDataToSave(), before);
    EXPECT_TRUE(saver.saved.empty());
}

TEST_F(WinAndGateTest, TheGateOpensOnceWhetherTheStarsOrTheDialogOpenIt) {
    struct Case {
        const char* name;
        int curLevel;
        int stars;
        bool gate;
        // checkStar() only counts stars and ignores the gate flag, so the last case has enough
        // stars though no gate is waiting. At level 15, 36 stars are enough and 35 are not.
        bool enoughStars;  // checkStar: the gate opens at once, else the dialog opens it
        // openGate() depends on the gate flag and does not count the stars again; with 35 it still
        // opens. Deciding whether it may be called is left to the caller.
        bool opens;
    } cases[] = {
        {"enough stars", 15, 36, true, true, true},
        {"too few stars, opened by the dialog", 15, 35, true, false, true},
        {"the second isle's threshold", 30, 75, true, true, true},
        {"the last gate", 195, 585, true, true, true},
        {"no gate waiting", 15, 40, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        progress(c.curLevel, c.stars, c.gate);
        EXPECT_EQ(user->checkStar(), c.enoughStars);
        const nlohmann::json before = user->getDataToSave();
        saver.saved.clear();

        EXPECT_EQ(user->openGate(), c.opens);

        if (!c.opens) {
            EXPECT_EQ(user->getDataToSave(), before);
            EXPECT_TRUE(saver.saved.empty());
            // The checks below describe an opened gate and do not apply here.
            continue;
        }
        EXPECT_FALSE(user->needUnlock());
        EXPECT_EQ(user->getCurLevel(), c.curLevel + 1);
        EXPECT_FALSE(entry(c.curLevel + 1).lock);
        // Only the next level opens; the one after it stays locked.
        EXPECT_TRUE(entry(c.curLevel + 2).lock);
        ASSERT_EQ(saver.saved.size(), 1u);
        EXPECT_EQ(saver.saved[0], user->getDataToSave());
        EXPECT_EQ(saver.saved[0]["curLevel"], c.curLevel + 1);
        EXPECT_EQ(saver.saved[0]["isLocked"], false);

        saver.saved.clear();
        // Opening clears the flag, so a second call finds no gate: it returns false, moves no
        // level and does not save.
        EXPECT_FALSE(user->openGate()) << "an opened gate opens nothing more";
        EXPECT_EQ(user->getCurLevel(), c.curLevel + 1);
        EXPECT_TRUE(saver.saved.empty());
    }
}

// The gate bought for diamonds: the diamonds and the opened gate in one save,
// or nothing spent when the gate stays shut or the diamonds are short.
TEST_F(WinAndGateTest, ABoughtGateSpendsAndOpensInOneSave) {
    struct Case {
        const char* name;
        long long diamonds;
        // When the callback leaves the gate shut, buyGate() still returns true but the diamonds
        // stay at 150. Its result therefore says that the price could be met and the callback ran,
        // not that anything was spent.
        bool opens;  // the dialog's callback opens the gate
        bool bought;
        long long diamondsAfter;
        bool gateAfter;
    } cases[] = {
        {"bought", 150, true, true, 50, false},
        {"short of diamonds", 99, true, false, 99, true},
        {"the gate stays shut", 150, false, true, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        progress(15, 30, true);
        user->setDiamond(c.diamonds);
        saver.saved.clear();
        int calls = 0;
        // The callback opens the gate inside buyGate(), which must keep openGate() from making a
        // save of its own. Otherwise a save could hold the opened gate with the diamonds unspent.
        const bool bought = user->buyGate(100, [&] {
            ++calls;
            if (c.opens) user->openGate();
        });
        EXPECT_EQ(bought, c.bought);
        // With 99 diamonds against a price of 100 the callback must not run at all, since it would
        // open the gate for nothing.
        EXPECT_EQ(calls, c.bought ? 1 : 0);
        EXPECT_EQ(user->getDiamond(), c.diamondsAfter);
        EXPECT_EQ(user->needUnlock(), c.gateAfter);
        EXPECT_LE(saver.saved.size(), 1u);
        // A save may be absent if nothing was bought, but one that exists has to hold the final
        // state, with both the diamonds and the gate.
        if (!saver.saved.empty()) { EXPECT_EQ(saver.saved[0], user->getDataToSave()); }
        if (c.bought && c.opens) { EXPECT_EQ(saver.saved.size(), 1u); }
    }
}

// An isle's last level won, then its gate opened: the next isle's first level is current.
TEST_F(WinAndGateTest, AGateWonThenOpenedLeadsToTheNextIsle) {
    // Three stars on each of levels 1 to 14 make 42, which leaves level 15 open and unwon. The win
    // adds three more, well above the 36 its gate asks for.
    progress(15, 42);
    setEntry(15, 0, 0);
    user->recordWin(15, 3, 4000);
    ASSERT_TRUE(user->needUnlock());
    ASSERT_TRUE(user->checkStar());
    ASSERT_TRUE(user->openGate());
    EXPECT_EQ(user->getCurLevel(), 16);
    EXPECT_FALSE(entry(16).lock);
    user->recordWin(16, 1, 500);
    EXPECT_EQ(user->getCurLevel(), 17);
    EXPECT_FALSE(user->needUnlock());
    // One save each for the win, the gate and the next win. The list was never cleared, so this
    // also shows that preparing the record saved nothing.
    EXPECT_EQ(saver.saved.size(), 3u);
}

}  // namespace
}  // namespace vex
