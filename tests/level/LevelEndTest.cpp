// The end of a level: the decision after a settled turn, stars and coin
// figures, what the result screen is given and the statistics sent.
#include <map>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "app/GameManager/ServerManager.h"
#include "app/define/ObsCollection.h"
#include "app/layers/layerAdventureEnd.h"
#include "app/layers/layerBackClip.h"
#include "app/level/layerEndVictory.h"
#include "engine/core/event/EventDispatcher.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using O = ObsCollection;

// Records the game's form posts instead of sending them.
struct PostLog {
    struct Post {
        std::string script;
        std::map<std::string, std::string> fields;
    };
    // The poster captures this log by address, so the log must stay where it was built while it is
    // installed. Neither callback is called, so the sender gets no reply and no failure.
    PostLog() {
        ServerManager::setPoster([this](const std::string& url, const ServerManager::Fields& fields,
                                        ServerManager::Reply, ServerManager::Failure) {
            // Keeps what follows the last slash. Without a slash, rfind gives npos, and adding 1
            // wraps to 0, which keeps the whole string.
            Post p{url.substr(url.rfind('/') + 1), {}};
            for (const auto& [k, v] : fields) p.fields[k] = v.text;
            posts.push_back(std::move(p));
        });
    }
    // Takes the poster out before the log dies, so that no later post writes into a dead object. A
    // test that makes one log per case depends on this too.
    ~PostLog() { ServerManager::setPoster(nullptr); }
    // Picks posts by the presence of a field, whatever its value, and returns copies. Asking for
    // "levelid" separates the level statistics from other posts.
    std::vector<Post> with(const std::string& field) const {
        std::vector<Post> out;
        for (const Post& p : posts)
            if (p.fields.count(field)) out.push_back(p);
        return out;
    }
    std::vector<Post> posts;
};

class LevelEndTest : public LevelTest {
protected:
    // setMoveCountDec takes its argument off the count, so passing the current count leaves zero.
    static void spendMoves(BackGround* s) { s->setMoveCountDec(s->getMoveCount()); }
    // Reports pieces as cleared one at a time, straight to the target count, without a swap on the
    // board. Counting does not stop at the target.
    static void collect(BackGround* s, int type, int n) {
        for (int i = 0; i < n; ++i) s->DecTarget(type, Vec2(100, 300), nullptr, 0.f, 1, false);
    }
    // Null when no result screen is open, which the tests also use to show that none came.
    static layerEndVictory* result() {
        return dynamic_cast<layerEndVictory*>(customManager().getLayerByTag(ConstantsManager::layerEndVictory));
    }
};

// A star score counts from the exact value on: 199 gives one star and 50 coins, 200 gives two and
// 150.
TEST(LevelEndFigures, StarsAndCoinsByScore) {
    struct Case {
        long long score;
        std::vector<long long> stars;
        int expectStars, expectCoins;
    } cases[] = {
        {0, {100, 200, 300}, 0, 0},     {99, {100, 200, 300}, 0, 0},   {100, {100, 200, 300}, 1, 50},
        {199, {100, 200, 300}, 1, 50},  {200, {100, 200, 300}, 2, 150}, {300, {100, 200, 300}, 3, 300},
        {9999, {100, 200, 300}, 3, 300},
        // A passed star score reads 0 and counts as reached.
        {250, {0, 0, 300}, 2, 150},
    };
    for (const Case& c : cases) {
        BackGround::EndFigures f = BackGround::getEndFigures(c.score, c.stars);
        EXPECT_EQ(f.stars, c.expectStars) << c.score;
        EXPECT_EQ(f.coins, c.expectCoins) << c.score;
    }
}

// The mode is 2 for a level counted in moves and 1 for a timed one, while a tournament is told by
// its level number, here 1001. Meeting the targets ends only the ordinary level early.
TEST_F(LevelEndTest, EndDecisionByKindMovesAndTargets) {
    struct Case {
        const char* name;
        int level;
        int mode;
        bool targetsMet;
        bool movesSpent;
        bool over;
        bool victory;
    } cases[] = {
        {"ordinary, targets met", 30, 2, true, false, true, true},
        {"ordinary, met on the last move", 30, 2, true, true, true, true},
        {"ordinary, out of moves", 30, 2, false, true, true, false},
        {"ordinary, goes on", 30, 2, false, false, false, false},
        {"timed, time left with targets met", 30, 1, true, false, false, false},
        {"timed, time up", 30, 1, false, true, true, false},
        {"tournament, targets never end it", 1001, 2, true, false, false, false},
        {"tournament, out of moves", 1001, 2, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BackGround* s = open(config({{"mode", c.mode}, {"move", 20}, {"target", list(nlohmann::json::array({O::cat, 3}))}},
                                    c.level));
        if (c.targetsMet) collect(s, O::cat, 3);
        if (c.movesSpent) {
            // In a timed level the HUD's moveCount holds the time left, so time up is set there
            // directly.
            if (c.mode == 1)
                s->hud().moveCount = 0.f;
            else
                spendMoves(s);
        }
        EXPECT_EQ(s->isGameOver(), c.over);
        EXPECT_EQ(s->isVictory(), c.victory);
    }
}

// The score starts at 40, below the first star. By the time isGameOver has answered, it stands at
// 1000, which earns exactly one star, so a won level does not show an empty result.
TEST_F(LevelEndTest, AWinBelowTheFirstStarIsRaisedToIt) {
    BackGround* s = open(config({{"target", list(nlohmann::json::array({O::cat, 3}))}}));
    s->hud().curScore = 40;
    collect(s, O::cat, 3);
    ASSERT_TRUE(s->isGameOver());
    EXPECT_EQ(s->getScore(), 1000);
    EXPECT_EQ(BackGround::getEndFigures(s->getScore(), s->hud().starScore).stars, 1);
}

// isGameOver is more than a question here: asked at zero moves, it starts the next stage and adds
// that stage's moves. Calling it once more or once less would shift the stages.
TEST_F(LevelEndTest, HolidayStagesAddTheirMovesUntilADeerEscapes) {
    BackGround* s = open(config({}, 2001));
    ASSERT_EQ(s->getModeByLevel(), LevelServices::HOLIDAY);
    EXPECT_EQ(s->getMoveCount(), 12);
    // Moves for stages 2, 3 and 4, hence the index stage - 2. As each stage begins from zero
    // moves, the count equals the amount added.
    const int added[] = {23, 18, 9999999};
    for (int stage = 2; stage <= 4; ++stage) {
        spendMoves(s);
        EXPECT_FALSE(s->isGameOver()) << "stage " << stage;
        EXPECT_EQ(s->getDeerLevel(), stage);
        EXPECT_EQ(s->getMoveCount(), added[stage - 2]);
    }
    EXPECT_FALSE(s->isGameOver()) << "moves left and no deer out";
    probe(s->LogicLayer)._isDeerDead = true;
    EXPECT_TRUE(s->isGameOver());
    EXPECT_FALSE(s->isVictory());
}

TEST_F(LevelEndTest, AnEscapedDeerAtZeroMovesStartsNoStage) {
    BackGround* s = open(config({}, 2001));
    // Set before the moves run out and before isGameOver is first asked, since that call would
    // otherwise open stage 2. The escape has to win over the empty move count.
    probe(s->LogicLayer)._isDeerDead = true;
    spendMoves(s);
    EXPECT_TRUE(s->isGameOver());
    EXPECT_EQ(s->getDeerLevel(), 1);
    EXPECT_EQ(s->getMoveCount(), 0);
}

// What the result screen is given and what the server hears, at a win, a
// loss and an abandoned level.
TEST_F(LevelEndTest, ResultAndStatisticsAtWinLossAndAbandon) {
    struct Case {
        const char* name;
        bool win;
        bool abandon;
        long long score;
        // At a loss the stars are 0 whatever the score: 5000 would be worth three in a won level.
        int stars;
        const char* isSuccess;
    } cases[] = {
        {"a win with two stars", true, false, 2500, 2, "1"},
        {"a loss above the third star", false, false, 5000, 0, "0"},
        {"an abandoned level", false, true, 700, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the level opens, and new for each case, so exactly one statistics post can
        // be expected below.
        PostLog log;
        // One ground entry: a single bubble on the given cell. Ten of them fill the two rows y = 0
        // and y = 1, as many as the target asks for.
        auto bubble = [](int x, int y) { return nlohmann::json::array({{{"type", O::bubble}, {"count", 1}}, cell(x, y)}); };
        BackGround* s = open(config({{"move", 20},
                                     {"target", list(nlohmann::json::array({O::cat, 3}),
                                                     nlohmann::json::array({O::bubble, 10}))},
                                     {"ground", list(bubble(0, 0), bubble(1, 0), bubble(2, 0), bubble(3, 0), bubble(4, 0), bubble(0, 1),
                                                     bubble(1, 1), bubble(2, 1), bubble(3, 1), bubble(4, 1))}}));
        ASSERT_TRUE(settle());
        s->setMoveCountDec(4);
        // The used moves are set by hand beside the count. The loss case then spends the other 16
        // without touching moveUsed, and the post must still say 4, so the figure sent is moveUsed
        // and not the 20 moves less those left.
        s->moveUsed = 4;
        collect(s, O::bubble, 12);
        if (c.win) collect(s, O::cat, 3);
        if (!c.win && !c.abandon) spendMoves(s);
        // Set after the collecting, so the expected figure is exact whatever the collecting did to
        // the score. The winning score of 2500 is above the first star, so the raise at a win
        // leaves it alone.
        s->hud().curScore = c.score;
        if (c.abandon) {
            // Leaving a level sends its statistics by this call alone, without the end layer.
            s->upLoadLevelInfo();
            EXPECT_EQ(result(), nullptr);
        } else {
            ASSERT_TRUE(s->isGameOver());
            s->showEndLayer();
            layerEndVictory* r = result();
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->isVictory, c.win);
            EXPECT_EQ(r->_starNum, c.stars);
            EXPECT_EQ(r->_score, c.score);
            EXPECT_EQ(r->target.size(), 2u);
            EXPECT_EQ(s->state, BackGround::pause);
            EXPECT_FALSE(s->LogicLayer->isVisible());
        }
        auto stats = log.with("levelid");
        ASSERT_EQ(stats.size(), 1u);
        EXPECT_EQ(stats[0].fields["levelid"], "30");
        EXPECT_EQ(stats[0].fields["isSuccess"], c.isSuccess);
        EXPECT_EQ(stats[0].fields["percent"], std::to_string(c.score)) << "the real score, also at a loss";
        EXPECT_EQ(stats[0].fields["moves"], "4");
        EXPECT_EQ(stats[0].fields["designmoves"], "20");
        // The targets travel as JSON text inside one form field. Both are listed even when nothing
        // of one was cleared: at a loss the cats are sent with 0.
        nlohmann::json targets = nlohmann::json::parse(stats[0].fields["targets"]);
        ASSERT_EQ(targets.size(), 2u);
        // Keyed by id, so the order of the targets in the post does not matter.
        std::map<int, int> counts;
        for (const auto& t : targets) counts[t["id"].get<int>()] = t["count"].get<int>();
        EXPECT_EQ(counts[O::bubble], 12) << "counting past the target sends what was cleared";
        EXPECT_EQ(counts[O::cat], c.win ? 3 : 0);
    }
}

// Tournament and holiday boards end in the run result with the coin figure.
TEST_F(LevelEndTest, RunBoardsEndInTheRunResult) {
    struct Case {
        int level;
        int collectedType;
        long long score;
        // A score of 50 is not lifted to the first star here, unlike in a won ordinary level: it
        // gives no stars and no coins.
        int stars, coins;
    } cases[] = {{1001, O::fish, 2500, 2, 150}, {2001, O::hat, 50, 0, 0}, {1001, O::fish, 3000, 3, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PostLog log;
        BackGround* s = open(config({{"target", list(nlohmann::json::array({c.collectedType, 1}))}}, c.level));
        // The collected count is set directly, past the target of 1. The run result must show this
        // 6 as its fish, also on the holiday board, where hats are collected.
        if (TargetCounter::Entry* e = s->targets().find(c.collectedType)) e->num = 6;
        s->hud().curScore = c.score;
        s->showEndLayer();
        layerAdventureEnd* run = nullptr;
        // The run result is a child of the running scene, so it is searched for there and not
        // through the layer manager that result() asks.
        for (Node* n : running()->getChildren())
            if (auto* p = dynamic_cast<layerAdventureEnd*>(n)) run = p;
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->stars(), c.stars);
        EXPECT_EQ(run->coins(), c.coins);
        EXPECT_EQ(run->score(), c.score);
        EXPECT_EQ(run->fish(), 6);
        EXPECT_FALSE(s->LogicLayer->isVisible());
        EXPECT_EQ(result(), nullptr);
        EXPECT_TRUE(log.with("levelid").empty()) << "run boards send no level statistics at their end";
    }
}

TEST_F(LevelEndTest, FishBonusRangeGrowsWithTheBoardsPlayed) {
    BackGround* s = open(config({}, 1001));
    struct Case {
        size_t queued;
        int low, high;
    } cases[] = {{6, 7, 10}, {5, 8, 12}, {4, 9, 14}, {3, 10, 16}, {2, 11, 18}, {1, 12, 20}};
    for (const Case& c : cases) {
        // Only the length of the queue matters here, so it is filled with copies of the current
        // level.
        s->_configArray.assign(c.queued, s->levelConfig);
        // Both start outside every range in the table, so the first draw replaces them.
        int seenLow = 100, seenHigh = 0;
        // The widest range has nine values, so 400 draws reach both of its ends; the fixture's
        // fixed seed makes the outcome repeat.
        for (int i = 0; i < 400; ++i) {
            const int n = s->getFishBonusNum();
            seenLow = std::min(seenLow, n);
            seenHigh = std::max(seenHigh, n);
        }
        EXPECT_EQ(seenLow, c.low) << c.queued << " queued";
        EXPECT_EQ(seenHigh, c.high) << c.queued << " queued";
    }
}

TEST_F(LevelEndTest, ARunSlidesInItsNextBoardAndKeepsTheLastQueued) {
    std::vector<LevelConfig> run;
    for (int i = 0; i < 3; ++i) {
        // The widths 5, 6 and 7 tell the boards apart after each change.
        run.push_back(config({{"move", 20}, {"width", 5 + i}}, 1001 + i));
    }
    BackGround* s = openRun(run);
    ASSERT_EQ(s->_configArray.size(), 2u);
    ASSERT_TRUE(settle());
    s->setMoveCountDec(7);
    // Kept to recognise the old board by its address. The change replaces it, so after the slide
    // this pointer is only compared, not followed.
    vex::LogicLayer* first = s->LogicLayer.get();
    // A stale queue on the old board: the hand-over takes the board as it stands.
    probe(first)._lastConfigInfo[0] = {{O::dog, 0, {0, 0}}};
    // Column 0 is read from y = 0 up, before the change, because the new board must receive the
    // pieces in this same order.
    std::vector<int> standing;
    for (int y = 0; y < first->getHeight(); ++y) standing.push_back(first->obj({0, y}).type);
    s->changeLogic();
    ASSERT_NE(s->LogicLayer.get(), first) << "a new board";
    EXPECT_EQ(s->LogicLayer->getWidth(), 6);
    EXPECT_EQ(s->_configArray.size(), 1u);
    EXPECT_EQ(s->getMoveCount(), 13) << "moves carry over";
    std::vector<int> queued;
    for (const LastConfigEntry& e : probe(s->LogicLayer)._lastConfigInfo[0]) queued.push_back(e.type);
    EXPECT_EQ(queued, standing) << "the old board's pieces feed the new one";
    // The old board had columns 0 to 4, so the new board's sixth column has nothing to inherit.
    EXPECT_TRUE(probe(s->LogicLayer)._lastConfigInfo[5].empty()) << "a column the old board lacked";
    seconds(4.0);
    EXPECT_EQ(s->LogicLayer->getParent(), s);
    for (Node* c : s->getChildren()) EXPECT_NE(c, first) << "the old board has gone";
    s->changeLogic();
    EXPECT_EQ(s->LogicLayer->getWidth(), 7);
    // One board is left in the queue by now. Taking it does not remove it, so a run can go on
    // without end on its last board.
    s->changeLogic();
    EXPECT_EQ(s->LogicLayer->getWidth(), 7) << "the last board comes again";
    EXPECT_EQ(s->_configArray.size(), 1u);
}

TEST_F(LevelEndTest, ABoardChangeShowsItsOverlayAndKeepsTheBackKeyFor3Point4Seconds) {
    std::vector<LevelConfig> run;
    for (int i = 0; i < 3; ++i) run.push_back(config({{"move", 20}}, 1001 + i));
    BackGround* s = openRun(run);
    ASSERT_TRUE(settle());
    // The second round shows that the overlay and the hold on the back key come anew with each
    // change.
    for (int change = 0; change < 2; ++change) {
        SCOPED_TRACE(change);
        s->changeLogic();
        auto* overlay = dynamic_cast<layerBackClip*>(s->getChildByTag(layerBackClip::TAG));
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getLocalZOrder(), s->LogicLayer->getLocalZOrder() + 1) << "one above the outgoing board";
        backKey();
        frames(2);
        EXPECT_EQ(customManager().getLayerByTag(ConstantsManager::layerPause), nullptr) << "no pause while the boards change";
        // Together with the 0.2 s below this brackets the 3.4 s: the overlay is still there after
        // 3.3 s and gone after 3.5 s.
        seconds(3.3);
        EXPECT_NE(s->getChildByTag(layerBackClip::TAG), nullptr);
        seconds(0.2);
        EXPECT_EQ(s->getChildByTag(layerBackClip::TAG), nullptr) << "gone 3.4 s after it came";
    }
    // The same key opens the pause once the change is over, which shows that the presses above
    // were held back and not simply without effect.
    backKey();
    frames(2);
    EXPECT_NE(customManager().getLayerByTag(ConstantsManager::layerPause), nullptr);
}

}  // namespace
}  // namespace vex::test
