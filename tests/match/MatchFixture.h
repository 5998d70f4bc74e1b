#pragma once
// A real board on a headless director with a scripted level screen: new
// pieces come from a script, every call of the board is recorded, removed
// pieces free their cells after the generated removal lengths. Boards are
// built from rows of characters, top row first.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "support/BoardProbe.h"

namespace vex::test {

using O = ObsCollection;

struct Score {
    Vec2 at;
    int points;
    int type;
};

class ScriptedHost : public LevelServices {
public:
    LogicLayer* board = nullptr;
    std::deque<int> spawns;           // types handed out first
    int spawnFallback = O::carrot;    // then this (a piece that never matches), or random when 0
    Random random{7};
    std::vector<Score> scores;
    std::vector<int> audio;
    std::vector<bool> inputs;
    std::vector<std::string> calls;
    bool input = true;
    bool gameOver = false;
    bool victory = false;
    int moves = 20;
    long long score = 0;
    int spawned = 0;

    int createObjType() override {
        ++spawned;
        if (!spawns.empty()) {
            int t = spawns.front();
            spawns.pop_front();
            return t;
        }
        if (spawnFallback != 0) return spawnFallback;
        return random.nextInt(1, 6);
    }
    void showMatchScore(Vec2 at, int points, int type) override {
        scores.push_back({at, points, type});
        score += points;
    }
    void showScore(LevelCell id, int points) override {
        (void)id;
        score += points;
        calls.push_back("piece score " + std::to_string(points));
    }
    void playAudio(int code) override { audio.push_back(code); }
    void setInputEnabled(bool on) override {
        input = on;
        inputs.push_back(on);
    }
    void setMoveCountDec(int n) override { moves -= n; }
    int getMoveCount() const override { return moves; }
    long long getScore() const override { return score; }
    bool isGameOver() override {
        if (onGameOverAsked) onGameOverAsked();
        return gameOver;
    }
    bool isVictory() const override { return victory; }
    void showEndLayer() override { calls.push_back("showEndLayer"); }
    void addLayerEndBuy() override { calls.push_back("addLayerEndBuy"); }
    void showNoMove() override { calls.push_back("showNoMove"); }
    void showRequeue() override { calls.push_back("showRequeue"); }
    void DecTarget(int type, Vec2 pos, PieceView* view, float delay, int direction, bool keepView,
                   Done onRemoved = {}) override {
        (void)pos, (void)view, (void)delay, (void)direction;
        calls.push_back("target " + std::to_string(type) + (keepView ? " kept" : "") + (hatCounting ? "" : " uncounted"));
        if (!onRemoved) return;
        if (board)
            board->runLater(board->timings().removalFor(type), std::move(onRemoved));
        else
            onRemoved();
    }
    std::vector<std::pair<int, BoardNodeViewPtr>> icons;  // every icon made, with its code
    BoardNodeViewPtr makeIcon(int code) override {
        icons.push_back({code, LevelServices::makeIcon(code)});
        return icons.back().second;
    }
    void incTarget(int type) override { calls.push_back("more " + std::to_string(type)); }
    void runParticle(int code, Vec2 pos) override {
        (void)pos;
        calls.push_back("particle " + std::to_string(code));
    }
    float screenScale() const override { return 0.5f; }

    // Level kind and the holiday deer's questions.
    int levelKind = LevelServices::ORDINARY;
    int deerLevel = 1;
    bool hatCounting = true;
    bool deerGuideSeen = true;
    std::function<void()> onGameOverAsked;  // runs each time the end is asked
    std::function<void()> deerPopupClose;   // the open deer popup's close
    int getModeByLevel() const override { return levelKind; }
    int getDeerLevel() const override { return deerLevel; }
    void enableAddHat() override { hatCounting = true; }
    void disableAddHat() override { hatCounting = false; }
    bool isDeerGuideSeen() const override { return deerGuideSeen; }
    void finishDeerGuide() override {
        deerGuideSeen = true;
        calls.push_back("deer guide");
    }
    void addLayerDeer(std::function<void()> onClose) override {
        calls.push_back("addLayerDeer");
        deerPopupClose = std::move(onClose);
    }
    // Tournament boards: the level kind, the bottle, fish collecting, the
    // bonus fish; flights, armatures and particles are recorded.
    struct Flight {
        Vec2 from, to;
    };
    bool bottleFull = false;
    bool collecting = true;
    int fishBonus = 0;
    long long diamonds = 100;
    std::vector<Flight> flights;
    std::vector<int> armatures;
    std::vector<std::string> particles;
    void setMoveCountDec(int n, bool withAnimation, bool withPlus5) override {
        (void)withAnimation;
        moves -= n;
        if (withPlus5) calls.push_back("plus " + std::to_string(-n));
    }
    bool bottleNotFull() const override { return !bottleFull; }
    void clearBottle() override { calls.push_back("clearBottle"); }
    bool isEnableCollect() const override { return collecting; }
    void setEnableCollect(bool on) override { collecting = on; }
    void addLayerPower() override { calls.push_back("addLayerPower"); }
    void addLayerDiamondPack() override { calls.push_back("addLayerDiamondPack"); }
    long long getDiamond() const override { return diamonds; }
    int getFishBonusNum() const override { return fishBonus; }
    void changeLogic() override { calls.push_back("changeLogic"); }
    // With holdFlights the arrivals wait in `landing` until the test lands them.
    bool holdFlights = false;
    std::vector<std::function<void()>> landing;
    void showBonusEffect(Vec2 target, std::function<void()> onArrive, Vec2 from, bool visible = true) override {
        (void)visible;
        flights.push_back({from, target});
        if (!onArrive) return;
        if (holdFlights)
            landing.push_back(std::move(onArrive));
        else
            onArrive();
    }
    std::vector<BoardNodeViewPtr> armatureViews;
    BoardNodeViewPtr makeArmature(int code) override {
        armatures.push_back(code);
        armatureViews.push_back(LevelServices::makeArmature(code));
        return armatureViews.back();
    }
    BoardNodeViewPtr makeParticle(const std::string& key) override {
        particles.push_back(key);
        return LevelServices::makeParticle(key);
    }

    int audioCount(int code) const {
        int n = 0;
        for (int c : audio) n += c == code;
        return n;
    }
};

class MatchTest : public ::testing::Test {
protected:
    static constexpr float DT = 1.f / 60.f;

    void SetUp() override {
        Director* d = Director::getInstance();
        d->reset();
        d->setFrameSize(540, 960);
        d->setDesignResolutionSize(540, 960);
        scene = Scene::create();
        d->runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        board = nullptr;
        Director::getInstance()->reset();
        scene = nullptr;
    }

    // The filler of a cell: three kinds (rabbit, duck, pig) on diagonals,
    // with no match and no move among themselves.
    static int filler(int x, int y) { return (x + y) % 3 + O::rabbit; }

    // Rows top first, one character a cell: '1'-'6' an animal, '-' filler,
    // '#' a hole, 'C' cabbage (2 layers), 'G' grass, 'R' rat (1 layer),
    // 'F' fish, 'I' ice, 'B' changeBall, 'S' super, '.' an empty cell,
    // 'x' an inert piece. A letter a/b/c after a digit is not used: specials
    // are set with special().
    void build(const std::vector<std::string>& rows, bool settleFirst = true,
               const std::function<void(LogicLayer&)>& extra = {}) {
        host.board = nullptr;
        board = LogicLayer::create(&host);
        host.board = board.get();
        const int h = static_cast<int>(rows.size());
        const int w = static_cast<int>(rows[0].size());
        board->setWidthAndHeight(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const char ch = rows[h - 1 - y][x];
                LevelCell c{x, y};
                switch (ch) {
                    case '#': board->setStone(x, y); break;
                    case '-': board->setObstruct(filler(x, y), 0, c, true); break;
                    case 'C': board->setObstruct(O::cabbage, 2, c, true); break;
                    case 'G': board->setObstruct(O::grass, 1, c, true); break;
                    case 'R': board->setObstruct(O::rat, 1, c, true); break;
                    case 'F': board->setObstruct(O::fish, 1, c, true); break;
                    case 'I': board->setObstruct(O::ice, 1, c, true); break;
                    case 'B': board->setObstruct(O::changeBall, 1, c, true); break;
                    case 'S': board->setObstruct(O::special, 4, c, true); break;
                    case 'x': board->setObstruct(O::carrot, 1, c, true); break;
                    case '.': board->setObstruct(O::empty, 0, c, true); break;
                    default:
                        if (ch >= '1' && ch <= '6') board->setObstruct(ch - '0', 0, c, true);
                        break;
                }
            }
        if (extra) extra(*board);
        prepare(settleFirst);
    }
    // Floors, rows top first: 'S' a source (holds water), 'r' a pipe under
    // rock, 'o' an open dry pipe, 'P' the lower-left cell of the pool.
    static std::function<void(LogicLayer&)> waterFloors(std::vector<std::string> rows,
                                                    std::function<void(LogicLayer&)> more = {}) {
        return [rows, more](LogicLayer& b) {
            const int h = static_cast<int>(rows.size());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < static_cast<int>(rows[0].size()); ++x) {
                    const char ch = rows[h - 1 - y][x];
                    if (ch == 'S') b.setGround(O::water, 2, {x, y});
                    if (ch == 'r' || ch == 'o') b.setGround(O::water, 1, {x, y});
                    if (ch == 'o') b.pos({x, y}).bub->clearRock(Vec2());
                    if (ch == 'P') b.setGround(O::pool, 1, {x, y});
                }
            if (more) more(b);
        };
    }
    // The rest of the set-up after pieces, links and floors are in.
    void prepare(bool settleFirst) {
        board->initDir();
        board->initPositionInfo();
        board->initConfig();
        board->showTransDoor();
        board->initBack();
        scene->addChild(board.get());
        if (settleFirst) {
            // The boards are dead by design: the first drop settles without
            // the turn end, which would reshuffle them.
            board->beganFall();
            probe(board)._gameState = GameState::waitEndBuy;
            for (int i = 0; i < 600 && !(board->isSettled() && host.input); ++i) frames(1);
            probe(board)._gameState = GameState::start;
            host.scores.clear();
            host.audio.clear();
            host.calls.clear();
        }
    }
    // The test boards are dead by design: unless a test asks for the move
    // search, the turn end goes from the search straight to the end question.
    bool searchMoves = false;
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            Director::getInstance()->drawFrame(DT);
            if (!searchMoves && board && probe(board)._gameState == GameState::checkDeath)
                probe(board)._gameState = GameState::gameOverCheck;
        }
    }
    // Frames until the board is settled and back in the start state; false after `limit` frames.
    bool runUntilSettled(int limit = 6000) {
        for (int i = 0; i < limit; ++i) {
            frames(1);
            if (board->waitsForSwap()) return true;
        }
        return false;
    }
    StructObjInfo& at(int x, int y) { return board->obj({x, y}); }
    int type(int x, int y) { return at(x, y).isNULL() ? -1 : at(x, y).type; }
    bool swapAndSettle(LevelCell a, LevelCell b) {
        if (!board->trySwap(a, b)) return false;
        return runUntilSettled();
    }

    ScriptedHost host;
    RefPtr<Scene> scene;
    RefPtr<LogicLayer> board;
};

}  // namespace vex::test
