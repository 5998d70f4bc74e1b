// Whole turns of a 9x9 board headless: seeded random legal swaps, each
// turn run to settled at the fixed step. Reports turns per second, the
// simulated seconds per wall second, and heap allocations per frame of a
// settled board and of a turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/board/BoardDeadEnd.h"
#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"

#include "support/AllocationCounter.h"
#include "support/BoardProbe.h"

namespace {
// Heap blocks of the benchmarks' own thread are counted.
const bool gCounted = (vex::test::AllocationCounter::countThisThread(true), true);
}  // namespace

namespace vex {
namespace {

constexpr float DT = 1.f / 60.f;
using O = ObsCollection;

// A level screen that draws new pieces from a seeded generator and frees a
// removed piece's cell after the generated removal length.
class BenchHost : public LevelServices {
public:
    LogicLayer* board = nullptr;
    Random random{1};
    int moves = 1000000;
    long long removed = 0;
    bool input = true;
    bool gameOver = false;
    bool victory = false;

    int createObjType() override { return random.nextInt(O::cat, O::ox + 2); }
    bool isGameOver() override { return gameOver; }
    bool isVictory() const override { return victory; }
    int getMoveCount() const override { return moves; }
    void setInputEnabled(bool on) override { input = on; }
    void setMoveCountDec(int n) override { moves -= n; }
    float screenScale() const override { return 0.5f; }
    void DecTarget(int type, Vec2, PieceView*, float, int, bool, Done onRemoved = {}) override {
        if (!onRemoved) return;
        ++removed;
        board->runLater(board->timings().removalFor(type), std::move(onRemoved));
    }
};

struct Game {
    BenchHost host;
    RefPtr<Scene> scene;
    RefPtr<LogicLayer> board;
    Random pick{2};
    std::vector<std::pair<LevelCell, LevelCell>> moves;
    long long frames = 0;

    explicit Game(uint64_t seed) {
        Director* d = Director::getInstance();
        d->reset();
        d->setFrameSize(540, 960);
        d->setDesignResolutionSize(540, 960);
        scene = Scene::create();
        d->runWithScene(scene);
        host.random.seed(seed);
        pick.seed(seed + 1);
        newBoard();
    }
    ~Game() {
        board = nullptr;
        Director::getInstance()->reset();
    }
    void newBoard() {
        if (board) scene->removeChild(board.get());
        board = LogicLayer::create(&host);
        host.board = board.get();
        board->setWidthAndHeight(9, 9);
        board->initDir();
        board->initPositionInfo();
        board->initConfig();
        // Set-up draws freely; matches there are played off by the first drop.
        board->initBack();
        scene->addChild(board.get());
        board->beganFall();
        settle();
    }
    void step() {
        Director::getInstance()->drawFrame(DT);
        ++frames;
    }
    bool settle() {
        for (int i = 0; i < 60 * 120; ++i) {
            step();
            if (board->waitsForSwap()) return true;
        }
        return false;
    }
    // A 9x9 board of three kinds on diagonals: no match and no move. The
    // first drop settles without the turn end, which would reshuffle it.
    void deadBoard() {
        if (board) scene->removeChild(board.get());
        board = LogicLayer::create(&host);
        host.board = board.get();
        board->setWidthAndHeight(9, 9);
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) board->setObstruct(filler(x, y), 0, {x, y}, true);
        board->initDir();
        board->initPositionInfo();
        board->initConfig();
        board->initBack();
        scene->addChild(board.get());
        board->beganFall();
        probe(board)._gameState = GameState::waitEndBuy;
        for (int i = 0; i < 600 && !board->isSettled(); ++i) step();
        probe(board)._gameState = GameState::start;
    }
    static int filler(int x, int y) { return (x + y) % 3 + O::rabbit; }
    // Puts the dead layout back on the records, wherever they have moved.
    void redeal() {
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y) {
                StructObjInfo& p = board->obj({x, y});
                p.type = filler(x, y);
                p.init = false;
            }
    }
    // Frames until settled and back in play (or the level's end); the slowest frame in microseconds.
    double worstFrame(int limit = 60 * 60) {
        double worst = 0;
        for (int i = 0; i < limit; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            step();
            auto t1 = std::chrono::steady_clock::now();
            worst = std::max(worst, std::chrono::duration<double, std::micro>(t1 - t0).count());
            if (probe(board)._gameState == GameState::finishGame) break;
            if (i > 30 && board->waitsForSwap()) break;
        }
        return worst;
    }
    // One turn; a board without a move is dealt again.
    void turn() {
        board->findMoves(moves);
        if (moves.empty()) {
            newBoard();
            return;
        }
        auto m = moves[pick.below(moves.size())];
        board->trySwap(m.first, m.second);
        settle();
    }
};

void BM_BoardTurns(benchmark::State& state) {
    Game game(42);
    for (int i = 0; i < 5; ++i) game.turn();  // warm-up
    long long turns = 0;
    const long long startFrames = game.frames;
    for (auto _ : state) {
        game.turn();
        ++turns;
    }
    const double simulated = static_cast<double>(game.frames - startFrames) * DT;
    state.counters["turns_per_s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["frames_per_turn"] = static_cast<double>(game.frames - startFrames) / static_cast<double>(turns);
}
BENCHMARK(BM_BoardTurns)->Unit(benchmark::kMicrosecond);

// A level of 30 turns, from a fresh board.
void BM_BoardLevelOf30Turns(benchmark::State& state) {
    uint64_t seed = 100;
    for (auto _ : state) {
        Game game(seed++);
        for (int i = 0; i < 30; ++i) game.turn();
    }
}
BENCHMARK(BM_BoardLevelOf30Turns)->Unit(benchmark::kMillisecond);

void BM_BoardSettledFrameAllocations(benchmark::State& state) {
    Game game(7);
    for (int i = 0; i < 600; ++i) game.step();  // the hint fires once and holds
    long long before = test::AllocationCounter::count();
    long long n = 0;
    for (auto _ : state) {
        game.step();
        ++n;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(test::AllocationCounter::count() - before) / static_cast<double>(n);
}
BENCHMARK(BM_BoardSettledFrameAllocations);

void BM_BoardTurnAllocations(benchmark::State& state) {
    Game game(9);
    for (int i = 0; i < 5; ++i) game.turn();
    long long allocs = 0, frames = 0, removed = 0;
    for (auto _ : state) {
        game.board->findMoves(game.moves);
        if (game.moves.empty()) {
            state.PauseTiming();
            game.newBoard();
            state.ResumeTiming();
            continue;
        }
        auto m = game.moves[game.pick.below(game.moves.size())];
        const long long f0 = game.frames;
        const long long r0 = game.host.removed;
        const long long a0 = test::AllocationCounter::count();
        game.board->trySwap(m.first, m.second);
        game.settle();
        allocs += test::AllocationCounter::count() - a0;
        frames += game.frames - f0;
        removed += game.host.removed - r0;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_removed_piece"] =
        removed ? static_cast<double>(allocs) / static_cast<double>(removed) : 0.0;
}
BENCHMARK(BM_BoardTurnAllocations)->Unit(benchmark::kMicrosecond);

// The move search on a settled 9x9 board that has a move.
void BM_DeathCheckLive9x9(benchmark::State& state) {
    Game game(11);
    while (game.board->deathCheck(false)) game.newBoard();
    for (auto _ : state) benchmark::DoNotOptimize(game.board->deathCheck(false));
}
BENCHMARK(BM_DeathCheckLive9x9)->Unit(benchmark::kMicrosecond);

// The whole search of a dead 9x9 board.
void BM_DeathCheckDead9x9(benchmark::State& state) {
    Game game(12);
    game.deadBoard();
    if (!game.board->deathCheck(false)) state.SkipWithError("the board has a move");
    for (auto _ : state) benchmark::DoNotOptimize(game.board->deathCheck(false));
}
BENCHMARK(BM_DeathCheckDead9x9)->Unit(benchmark::kMicrosecond);

// A reshuffle of a dead 9x9 board until no line of three stands and a move exists.
void BM_Reshuffle9x9(benchmark::State& state) {
    Game game(13);
    game.deadBoard();
    long long passes = 0, runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.redeal();
        state.ResumeTiming();
        if (game.board->reArrange(LogicLayer::REARRANGE_START) != 0) state.SkipWithError("no reshuffle");
        passes += game.board->deadEnd().lastPasses();
        ++runs;
    }
    state.counters["passes"] = runs ? static_cast<double>(passes) / static_cast<double>(runs) : 0.0;
}
BENCHMARK(BM_Reshuffle9x9)->Unit(benchmark::kMicrosecond);

// The slowest frame of a combination on a full 9x9 board, from the swap to settled.
void worstComboFrame(benchmark::State& state, int type, int arrow) {
    Game game(14);
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.deadBoard();
        game.board->setObstruct(type, arrow, {4, 4}, false);
        game.board->setObstruct(type, arrow, {5, 4}, false);
        state.ResumeTiming();
        game.board->trySwap({4, 4}, {5, 4});
        worst = std::max(worst, game.worstFrame());
    }
    state.counters["worst_frame_us"] = worst;
}
void BM_WorstFrameSuperAndSuper9x9(benchmark::State& state) { worstComboFrame(state, O::special, 4); }
BENCHMARK(BM_WorstFrameSuperAndSuper9x9)->Unit(benchmark::kMillisecond);
void BM_WorstFrameCrossAndCross9x9(benchmark::State& state) { worstComboFrame(state, O::cat, 3); }
BENCHMARK(BM_WorstFrameCrossAndCross9x9)->Unit(benchmark::kMillisecond);

// The end bonus of a won level with 20 moves left, to the result.
void BM_WorstFrameEndBonus9x9(benchmark::State& state) {
    Game game(15);
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.host.gameOver = false;
        game.newBoard();
        game.host.gameOver = true;
        game.host.victory = true;
        game.host.moves = 20;
        probe(game.board)._gameState = GameState::gameOverCheck;
        state.ResumeTiming();
        worst = std::max(worst, game.worstFrame(60 * 120));
    }
    game.host.gameOver = false;
    state.counters["worst_frame_us"] = worst;
}
BENCHMARK(BM_WorstFrameEndBonus9x9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex

BENCHMARK_MAIN();
