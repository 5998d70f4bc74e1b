// Whole turns of a 9x9 board headless: seeded random legal swaps, each
// turn run to settled at the fixed step. Reports turns per second, the
// simulated seconds per CPU second, heap allocations per frame of a
// settled board and of a turn, the move search on the committed corpus of
// dead boards, and the slowest frames of the heaviest turns.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DeadEndBoard.h"
#include "DeadEndCorpus.h"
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

// Microseconds of CPU time this thread has used: time the machine gives
// other programs is not counted.
double threadCpuMicros() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

// The slowest frames of repeated runs: each run's slowest frame in thread
// CPU time, and the median of those over the runs, so that a run slowed by
// the machine alone does not count and a frame slow in every run does.
struct WorstFrames {
    std::vector<double> cpu;
    double wall = 0;

    void add(double cpuWorst, double wallWorst) {
        cpu.push_back(cpuWorst);
        wall = std::max(wall, wallWorst);
    }
    void report(benchmark::State& state) {
        if (cpu.empty()) return;
        std::sort(cpu.begin(), cpu.end());
        state.counters["worst_frame_cpu_us"] = cpu[cpu.size() / 2];
        state.counters["worst_frame_cpu_max_us"] = cpu.back();
        state.counters["worst_frame_wall_us"] = wall;
    }
};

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
    // Frames until settled and back in play (or the level's end); adds the
    // slowest frame in microseconds, of CPU and of wall time.
    void worstFrame(WorstFrames& out, int limit = 60 * 60) {
        double cpu = 0, wall = 0;
        for (int i = 0; i < limit; ++i) {
            const auto w0 = std::chrono::steady_clock::now();
            const double c0 = threadCpuMicros();
            step();
            cpu = std::max(cpu, threadCpuMicros() - c0);
            wall = std::max(wall, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - w0).count());
            if (probe(board)._gameState == GameState::finishGame) break;
            if (i > 30 && board->waitsForSwap()) break;
        }
        out.add(cpu, wall);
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
    const double cpu0 = threadCpuMicros();
    for (auto _ : state) {
        game.turn();
        ++turns;
    }
    const double cpuSeconds = (threadCpuMicros() - cpu0) / 1e6;
    const double simulated = static_cast<double>(game.frames - startFrames) * DT;
    state.counters["turns_per_s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
    state.counters["sim_s_per_cpu_s"] = cpuSeconds > 0 ? simulated / cpuSeconds : 0.0;
    state.counters["frames_per_turn"] = static_cast<double>(game.frames - startFrames) / static_cast<double>(turns);
}
BENCHMARK(BM_BoardTurns)->Unit(benchmark::kMicrosecond);

// A level of 30 turns, from a fresh board.
void BM_BoardLevelOf30Turns(benchmark::State& state) {
    uint64_t seed = 100;
    long long frames = 0;
    const double cpu0 = threadCpuMicros();
    for (auto _ : state) {
        Game game(seed++);
        for (int i = 0; i < 30; ++i) game.turn();
        frames += game.frames;
    }
    const double cpuSeconds = (threadCpuMicros() - cpu0) / 1e6;
    state.counters["sim_s_per_cpu_s"] = cpuSeconds > 0 ? static_cast<double>(frames) * DT / cpuSeconds : 0.0;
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

// The committed corpus of seeded dead 9x9 boards with pairs, and the live
// boards one change before them, each settled once for every benchmark.
struct Corpus {
    std::vector<std::unique_ptr<DeadEndBoard>> dead, live;
    std::vector<DeadEndEntry> entries;  // dead ones first, as the boards
    std::string error;
    RefPtr<Scene> scene;

    // Kept to the end of the program: the boards outlive every director reset.
    static Corpus& get() {
        static Corpus* c = new Corpus(load());
        return *c;
    }
    static Corpus load() {
        Corpus c;
        std::ifstream in(VEX_TEST_FIXTURES "/deadends/corpus9x9.txt");
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        DeadEndCorpus::Result r = DeadEndCorpus::read(text);
        if (!r.ok()) {
            c.error = "corpus: " + r.error;
            return c;
        }
        Director* d = Director::getInstance();
        d->reset();
        d->setFrameSize(540, 960);
        d->setDesignResolutionSize(540, 960);
        c.scene = Scene::create();
        d->runWithScene(c.scene);
        for (bool dead : {true, false})
            for (const DeadEndEntry& e : r.entries) {
                if (e.dead != dead) continue;
                auto b = std::make_unique<DeadEndBoard>(*c.scene, e.level);
                if (!b->settled()) c.error = e.name + " did not settle";
                (dead ? c.dead : c.live).push_back(std::move(b));
                c.entries.push_back(e);
            }
        return c;
    }
    // Empty when every board still gets its recorded answer.
    std::string wrongAnswer() {
        size_t i = 0;
        for (auto* set : {&dead, &live})
            for (auto& b : *set) {
                const DeadEndEntry& e = entries[i++];
                const bool answer = b->board().deathCheck(false);
                if (answer != e.dead || (!answer && b->board().deadEnd().lastMove() != e.move))
                    return e.name + " has another answer";
            }
        return {};
    }
};

// One move search per iteration, each on the next board of the set round
// and round, so that no board's records are still near at hand from its
// last search.
void corpusChecks(benchmark::State& state, bool dead) {
    Corpus& c = Corpus::get();
    std::string why = c.error.empty() ? c.wrongAnswer() : c.error;
    auto& boards = dead ? c.dead : c.live;
    if (why.empty() && boards.empty()) why = "no boards";
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(boards[i]->board().deathCheck(false));
        if (++i == boards.size()) i = 0;
    }
    state.counters["boards"] = static_cast<double>(boards.size());
}
void BM_DeathCheckDeadCorpus9x9(benchmark::State& state) { corpusChecks(state, true); }
BENCHMARK(BM_DeathCheckDeadCorpus9x9)->Unit(benchmark::kMicrosecond);
void BM_DeathCheckLiveCorpus9x9(benchmark::State& state) { corpusChecks(state, false); }
BENCHMARK(BM_DeathCheckLiveCorpus9x9)->Unit(benchmark::kMicrosecond);

// Heap blocks per move search over every corpus board.
void BM_DeathCheckCorpusAllocations(benchmark::State& state) {
    Corpus& c = Corpus::get();
    if (!c.error.empty()) {
        state.SkipWithError(c.error.c_str());
        return;
    }
    long long checks = 0, blocks = 0;
    for (auto _ : state)
        for (auto* set : {&c.dead, &c.live})
            for (auto& b : *set) {
                const long long a0 = test::AllocationCounter::count();
                benchmark::DoNotOptimize(b->board().deathCheck(false));
                blocks += test::AllocationCounter::count() - a0;
                ++checks;
            }
    state.counters["allocs_per_check"] = checks ? static_cast<double>(blocks) / static_cast<double>(checks) : 0.0;
}
BENCHMARK(BM_DeathCheckCorpusAllocations)->Unit(benchmark::kMicrosecond);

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
    WorstFrames worst;
    for (auto _ : state) {
        state.PauseTiming();
        game.deadBoard();
        game.board->setObstruct(type, arrow, {4, 4}, false);
        game.board->setObstruct(type, arrow, {5, 4}, false);
        state.ResumeTiming();
        game.board->trySwap({4, 4}, {5, 4});
        game.worstFrame(worst);
    }
    worst.report(state);
}
void BM_WorstFrameSuperAndSuper9x9(benchmark::State& state) { worstComboFrame(state, O::special, 4); }
BENCHMARK(BM_WorstFrameSuperAndSuper9x9)->Unit(benchmark::kMillisecond);
void BM_WorstFrameCrossAndCross9x9(benchmark::State& state) { worstComboFrame(state, O::cat, 3); }
BENCHMARK(BM_WorstFrameCrossAndCross9x9)->Unit(benchmark::kMillisecond);

// The end bonus of a won level with 20 moves left, to the result.
void BM_WorstFrameEndBonus9x9(benchmark::State& state) {
    Game game(15);
    WorstFrames worst;
    for (auto _ : state) {
        state.PauseTiming();
        game.host.gameOver = false;
        game.newBoard();
        game.host.gameOver = true;
        game.host.victory = true;
        game.host.moves = 20;
        probe(game.board)._gameState = GameState::gameOverCheck;
        state.ResumeTiming();
        game.worstFrame(worst, 60 * 120);
    }
    game.host.gameOver = false;
    worst.report(state);
}
BENCHMARK(BM_WorstFrameEndBonus9x9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex

BENCHMARK_MAIN();
