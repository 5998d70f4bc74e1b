// The level screen's set-up: level kinds, guide levels, the decode order per
// board mode, the spawn table and carrot rule, restart after a dead start,
// quit, and a level from its file played to settled.
#include "LevelFixture.h"

#include "app/define/ObsCollection.h"
#include "engine/media/Sprite.h"
#include "support/BoardProbe.h"

namespace vex::test {
namespace {

using O = ObsCollection;

TEST(LevelKind, ByNumber) {
    struct Case {
        int level, kind;
    } cases[] = {{1, 0}, {999, 0}, {1000, 1}, {1001, 1}, {1999, 1}, {2000, 2}, {2999, 2}, {3000, -1}, {5000, -1}};
    for (const Case& c : cases) EXPECT_EQ(BackGround::getModeByLevel(c.level), c.kind) << c.level;
}

TEST(LevelSpawnTable, DrawsByPositionOverTheWholeTable) {
    LevelSpawnTable table;
    table.addFallDownType({O::dog, 50});
    table.addFallDownType({O::cat, 50});
    EXPECT_EQ(table.size(), 100);
    for (int n : {1, 25, 50}) EXPECT_EQ(table.typeAt(n), O::dog) << n;
    for (int n : {51, 75, 100}) EXPECT_EQ(table.typeAt(n), O::cat) << n;
    EXPECT_EQ(table.typeAt(0), O::randomtype);
    EXPECT_EQ(table.typeAt(101), O::randomtype);

    // A table summing below 100 still gives a piece on every draw.
    LevelSpawnTable short_;
    short_.addFallDownType({O::duck, 30});
    short_.addFallDownType({O::pig, 10});
    Random random(3);
    int ducks = 0;
    for (int i = 0; i < 400; ++i) {
        int t = short_.draw(random);
        ASSERT_TRUE(t == O::duck || t == O::pig) << t;
        ducks += t == O::duck;
    }
    EXPECT_GT(ducks, 200);
    EXPECT_EQ(LevelSpawnTable().draw(random), O::randomtype);
}

TEST_F(LevelTest, GuideLevels) {
    auto screen = BackGround::create();
    for (int n : {1, 2, 3, 4, 5, 8, 11, 16, 26, 31, 56, 65, 106, 136, 151, 1001, 1008, 2001, 2004}) {
        screen->level = n;
        EXPECT_TRUE(screen->isGuideLevel()) << n;
    }
    for (int n : {6, 7, 9, 15, 1002, 2000, 2005}) {
        screen->level = n;
        EXPECT_FALSE(screen->isGuideLevel()) << n;
    }
}

// Which gravity links each board mode sets from the same connect list.
TEST_F(LevelTest, ConnectLinksByBoardMode) {
    auto links = list(nlohmann::json::array({cell(0, 4), cell(2, 2)}), nlohmann::json::array({cell(1, 4), cell(3, 2)}),
                      nlohmann::json::array({cell(4, 4), cell(4, 1)}));
    struct Case {
        int mode;
        std::vector<std::pair<LevelCell, LevelCell>> linked;  // from -> to
    } cases[] = {
        {1, {}},
        {2, {{{0, 4}, {2, 2}}, {{1, 4}, {3, 2}}, {{4, 4}, {4, 1}}}},
        {3, {{{0, 4}, {1, 4}}, {{1, 4}, {4, 4}}}},
        {4, {{{0, 4}, {2, 2}}, {{1, 4}, {3, 2}}, {{4, 4}, {4, 1}}}},
    };
    for (const Case& c : cases) {
        BackGround* s = open(config({{"mode", c.mode}, {"connect", links}}));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Mode, c.mode);
        EXPECT_EQ(probe(s->LogicLayer).mode, 2) << "the board always plays mode 2";
        int far = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) {
                const auto& down = s->LogicLayer->pos({x, y}).down;
                if (down && !(down->x == x && down->y == y - 1)) ++far;
            }
        EXPECT_EQ(far, static_cast<int>(c.linked.size())) << "mode " << c.mode;
        for (auto& [from, to] : c.linked) {
            const auto& down = s->LogicLayer->pos(from).down;
            ASSERT_TRUE(down.has_value()) << "mode " << c.mode;
            EXPECT_EQ(*down, to) << "mode " << c.mode;
        }
    }
}

TEST_F(LevelTest, MovesByLevelKindAndTheBannerComesFirst) {
    BackGround* s = open(config({{"move", 17}}, 30));
    EXPECT_EQ(s->getMoveCount(), 17);
    EXPECT_EQ(s->state, BackGround::stop);
    EXPECT_NE(banner(s), nullptr);
    EXPECT_EQ(banner(s)->getLocalZOrder(), BackGround::BANNER_Z);
    EXPECT_EQ(s->FallDownSet.size(), 100);
    EXPECT_NE(s->toolBar, nullptr);
    EXPECT_EQ(s->hud().labelLevel->getString(), "第30关");

    BackGround* holiday = open(config({{"move", 17}, {"target", list(nlohmann::json::array({O::hat, 3}))}}, 2007));
    EXPECT_EQ(holiday->getMoveCount(), 12);
}

// Carrots: the target less those on the start board; none on it makes the
// first spawn a carrot; no exits, no carrots.
TEST_F(LevelTest, CarrotRule) {
    auto carrotAt = [](int x, int y) { return nlohmann::json::array({{{"type", O::carrot}, {"count", 1}}, cell(x, y)}); };
    auto target = list(nlohmann::json::array({O::carrot, 3}));
    auto exits = list(cell(2, 0));

    BackGround* one = open(config({{"target", target}, {"box", exits}, {"obstruct", list(carrotAt(2, 4))}}));
    ASSERT_TRUE(one->carrotCount.has_value());
    EXPECT_EQ(*one->carrotCount, 2);
    EXPECT_EQ(one->nextType, 0);

    BackGround* none = open(config({{"target", target}, {"box", exits}}));
    EXPECT_EQ(*none->carrotCount, 3);
    EXPECT_EQ(none->nextType, O::carrot);
    EXPECT_EQ(none->createObjType(), O::carrot);
    EXPECT_EQ(*none->carrotCount, 2);
    EXPECT_EQ(none->nextType, 0);
    none->count = 7;
    EXPECT_EQ(none->createObjType(), O::carrot);
    EXPECT_EQ(none->count, 0);
    none->count = 6;
    EXPECT_NE(none->createObjType(), O::carrot);

    // Exits are part of every checked carrot level; a record without them spawns none.
    BackGround* noExit = open(config({{"target", target}, {"box", exits}}));
    noExit->levelConfig.box = LevelList<LevelCell>();
    EXPECT_EQ(noExit->nextType, O::carrot);
    for (int i = 0; i < 50; ++i) EXPECT_NE(noExit->createObjType(), O::carrot);
}

// A start board that can never hold a move is rebuilt on a later frame, a
// bounded number of times, and then the game goes back to the map.
TEST_F(LevelTest, DeadStartRestartsLaterAndGivesUpAfterItsTries) {
    // Two cells apart: never three of a kind, never a move.
    writeLevel(40, {{"width", 3}, {"height", 1}, {"stone", list(cell(1, 0))},
                    {"fallTypeAndProp", list(nlohmann::json::array({1, 50}), nlohmann::json::array({2, 50}))}});
    ASSERT_TRUE(LevelLoader::decodeLevelSetting(40));
    frames(1);
    BackGround* first = level();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->deadStarts, 0);
    EXPECT_EQ(banner(first), nullptr) << "a dead start shows no banner";
    std::vector<int> tries;
    for (int i = 0; i < 60 && level(); ++i) {
        if (tries.empty() || tries.back() != level()->deadStarts) tries.push_back(level()->deadStarts);
        frames(1);
    }
    frames(2);
    ASSERT_GE(tries.size(), 3u);
    for (size_t i = 1; i < tries.size(); ++i) EXPECT_EQ(tries[i], tries[i - 1] + 1);
    EXPECT_LT(tries.back(), BackGround::MAX_DEAD_STARTS);
    EXPECT_EQ(level(), nullptr);
    EXPECT_NE(running()->getChildByTag(ConstantsManager::layerMainFrame), nullptr);
}

TEST_F(LevelTest, RestartBuildsANewScreenAndTheOldBoardLeavesOnce) {
    BackGround* s = open(config({}, 1));  // level 1 is on the search path
    RefPtr<BackGround> old(s);
    RefPtr<vex::LogicLayer> board = s->LogicLayer;
    s->restart();
    EXPECT_EQ(board->getParent(), nullptr);
    EXPECT_FALSE(board->isRunning());
    frames(2);
    BackGround* fresh = level();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old.get());
    EXPECT_EQ(fresh->level, 1);
    EXPECT_EQ(fresh->deadStarts, 1);
}

TEST_F(LevelTest, QuitLeavesForTheMapAndClearsTheLevelToStart) {
    BackGround* s = open(config({}));
    armatureManager().setLevel(30);
    s->quit();
    frames(2);
    EXPECT_EQ(level(), nullptr);
    EXPECT_NE(running()->getChildByTag(ConstantsManager::layerMainFrame), nullptr);
    EXPECT_EQ(armatureManager().getLevel(), -1);
}

TEST_F(LevelTest, RunKeepsItsLastBoard) {
    auto screen = BackGround::create();
    std::vector<LevelConfig> run;
    for (int i = 0; i < 3; ++i) run.push_back(config({}, 1001 + i));
    screen->setLevelConfig(run, true);
    EXPECT_EQ(screen->levelConfig.level, 1001);
    for (int expected : {1002, 1003, 1003, 1003}) {
        screen->setLevelConfig(screen->_configArray, true);
        EXPECT_EQ(screen->levelConfig.level, expected);
        EXPECT_FALSE(screen->_configArray.empty());
    }
}

// The first level file: banner, first fall, a few swaps, the moves counted.
TEST_F(LevelTest, LevelFilePlaysSwapsToSettled) {
    // The test level spawns two kinds: many seeds cascade until the hang guard.
    Random::getInstance().seed(3);
    ASSERT_TRUE(LevelLoader::decodeLevelSetting(1));
    frames(1);
    BackGround* s = level();
    ASSERT_NE(s, nullptr);
    tap(10.f, 10.f);  // level 1 opens with its tutorial
    ASSERT_TRUE(settle()) << s->LogicLayer->toText() << GameState::name(probe(s->LogicLayer)._gameState) << " settled "
                          << s->LogicLayer->isSettled() << " input " << probe(s->LogicLayer)._inputOn << " state " << s->state
                          << " banner " << (banner(s) != nullptr) << " gate " << probe(s->LogicLayer)._enableFill;
    EXPECT_EQ(s->getMoveCount(), 20);
    std::vector<std::pair<LevelCell, LevelCell>> moves;
    int turns = 0;
    for (; turns < 3; ++turns) {
        s->LogicLayer->findMoves(moves);
        if (moves.empty()) break;
        ASSERT_TRUE(s->LogicLayer->trySwap(moves.front().first, moves.front().second));
        ASSERT_TRUE(settle()) << s->LogicLayer->toText();
    }
    EXPECT_GT(turns, 0);
    EXPECT_EQ(s->getMoveCount(), 20 - turns);
    EXPECT_GT(s->getScore(), 0);
    EXPECT_EQ(s->moveUsed, turns);
}

}  // namespace
}  // namespace vex::test

namespace vex::test {
namespace {

// Tournament boards get the bottle and shift the bar; their label names the
// tournament day; the background picture follows the kind.
TEST_F(LevelTest, TournamentAndHolidayBoards) {
    BackGround* ordinary = open(config({}, 30));
    EXPECT_EQ(ordinary->_bottle, nullptr);
    EXPECT_FLOAT_EQ(ordinary->toolBar->getPositionX(), 0.f);
    Sprite* back = dynamic_cast<Sprite*>(ordinary->getChildByTag(BackGround::BACK_PICTURE_TAG));
    ASSERT_NE(back, nullptr);

    BackGround* run = open(config({{"target", list(nlohmann::json::array({ObsCollection::fish, 10}))}}, 1002));
    ASSERT_NE(run->_bottle, nullptr);
    EXPECT_LT(run->toolBar->getPositionX(), 0.f);
    char day[32];
    std::snprintf(day, sizeof day, "第%d天", UserData().getAdvInfo().getCurDay());
    EXPECT_EQ(run->hud().labelLevel->getString(), day);
}

}  // namespace
}  // namespace vex::test
