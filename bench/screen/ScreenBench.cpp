// The real level screen, played by the level bot's greedy player with its
// armatures, visited every frame for the null renderer: heap blocks per
// frame (settled, during turns, under the shop, while the map pans), the
// live heap over many plays of one level, and board seconds per CPU second
// of whole levels with the scene hidden and visited.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "BotGame.h"
#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/board/LogicLayer.h"
#include "app/level/BackGround.h"
#include "app/level/LevelLoader.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/scene/Director.h"
#include "support/AllocationCounter.h"

namespace {

using vex::BotGame;
using vex::test::AllocationCounter;

constexpr float STEP = 1.f / 60.f;
// The level of the allocation and memory figures: a board of animals,
// specials and cabbages, with armatures on every cell.
constexpr int LEVEL = 14;

std::string writableDir(const char* what) {
    return "/tmp/vex-bench-screen-" + std::to_string(::getpid()) + "-" + what;
}

double cpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts the blocks of the frames a test picks: counting is switched on just
// before such a frame and off just after it.
struct FrameCount {
    long long blocks = 0;
    long frames = 0;
    long long start = 0;
    void before() {
        start = AllocationCounter::count();
        AllocationCounter::countThisThread(true);
    }
    void after() {
        AllocationCounter::countThisThread(false);
        blocks += AllocationCounter::count() - start;
        ++frames;
    }
    void add(long long counted) {
        blocks += counted;
        ++frames;
    }
    double perFrame() const { return frames ? static_cast<double>(blocks) / static_cast<double>(frames) : -1.0; }
};

// One game for the whole program, as the app has one: the pools live on
// from play to play.
// The bot's recording sound backend keeps every call: the game plays into a
// silent one here, which keeps nothing per call. Never destroyed, as the
// app's own services are not.
BotGame& game() {
    static BotGame* bot = [] {
        static const std::string dir = writableDir("game");
        std::atexit([] { std::filesystem::remove_all(dir); });
        auto* made = new BotGame(dir, true);
        made->startApp();
        vex::AudioEngine::getInstance()->setBackend(std::make_unique<vex::SilentAudioBackend>());
        return made;
    }();
    return *bot;
}

// Frames of a board held waiting for its swap: `onHold` runs once as the
// wait begins, the first `warm` frames are not counted, the next `counted` are.
void countHeldFrames(benchmark::State& state, int warm, int counted, const std::function<void()>& onHold) {
    FrameCount count;
    for (auto _ : state) {
        int held = -1;  // frames held, from the first wait on
        game().setWatcher([&](const BotGame::Frame& f) {
            if (f.stage == BotGame::Stage::waiting) {
                if (held < 0) {
                    if (onHold) onHold();
                    held = 0;
                }
                return BotGame::Watch::hold;
            }
            if (held < 0) return BotGame::Watch::go;
            const bool inCount = held >= warm;
            if (f.stage == BotGame::Stage::before) {
                if (inCount) count.before();
                return BotGame::Watch::go;
            }
            if (inCount) count.after();
            return ++held >= warm + counted ? BotGame::Watch::stop : BotGame::Watch::hold;
        });
        BotGame::Result r = game().play({LEVEL, ""}, 1);
        if (r.stalled) state.SkipWithError(("stalled: " + r.why).c_str());
    }
    game().setWatcher(nullptr);
    state.counters["allocs_per_frame"] = count.perFrame();
    state.counters["frames"] = static_cast<double>(count.frames);
}

// A settled board, waiting for a swap that does not come: after the hint has
// fired and settled, frames take no block.
void BM_ScreenSettledFrameAllocations(benchmark::State& state) { countHeldFrames(state, 600, 600, nullptr); }
BENCHMARK(BM_ScreenSettledFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

vex::LogicLayer* board() {
    auto* screen = dynamic_cast<vex::BackGround*>(vex::customManager().getLayerBackground());
    return screen ? screen->LogicLayer.get() : nullptr;
}

// True while the level is played: the board has not begun its ending (the
// end bonus, the end popups).
bool inPlay() {
    vex::LogicLayer* b = board();
    return b && b->gameState() < vex::GameState::checkBonus && !b->isEndShown();
}

// True once the board has opened its result.
bool endShown() {
    vex::LogicLayer* b = board();
    return b && b->isEndShown();
}

// Frames of turns, from a swap to the board waiting again, over many plays.
// The last turn of a play runs on through the end bonus (the moves left go
// off on the board) up to the frame that opens the result: that frame builds
// a popup, as opening the shop does, and its blocks are counted apart
// (blocks_per_result_opening). The frames before the end bonus are also
// counted apart (allocs_per_frame_in_play).
// A few plays warm the game up; then boards it has not played yet are
// played (allocs_per_frame_unseen_boards, no goal): there a turn may still
// reach a new peak of pieces and effects at once, and the pools, which are
// never trimmed, grow to it. Last, the same boards are played again: every
// turn is one whose like the game has met, and the figures of these plays
// are the goals' (allocs_per_frame and the others).
void BM_ScreenTurnAllocations(benchmark::State& state) {
    constexpr int WARM_PLAYS = 3, BOARDS = 12;
    FrameCount count, inPlayCount, unseen;
    long long openingBlocks = 0, openings = 0;
    auto playCounted = [&](uint64_t seed, bool again) {
        bool playing = false;
        long long start = 0;
        game().setWatcher([&](const BotGame::Frame& f) {
            if (!f.inTurn) return BotGame::Watch::go;
            if (f.stage == BotGame::Stage::before) {
                playing = inPlay();
                start = AllocationCounter::count();
                AllocationCounter::countThisThread(true);
            } else if (f.stage == BotGame::Stage::after) {
                AllocationCounter::countThisThread(false);
                const long long blocks = AllocationCounter::count() - start;
                if (endShown()) {
                    if (again) {
                        openingBlocks += blocks;
                        ++openings;
                    }
                } else if (!again) {
                    unseen.add(blocks);
                } else {
                    count.add(blocks);
                    if (playing) inPlayCount.add(blocks);
                }
            }
            return BotGame::Watch::go;
        });
        game().play({LEVEL, ""}, seed);
    };
    // Each repetition plays boards of its own, so that its first pass meets
    // boards the game has not played.
    static int repetition = 0;
    const int first = repetition++ * BOARDS + 1;
    for (auto _ : state) {
        game().setWatcher(nullptr);
        for (int seed = first; seed < first + WARM_PLAYS; ++seed) game().play({LEVEL, ""}, static_cast<uint64_t>(seed));
        for (int seed = first + WARM_PLAYS; seed < first + BOARDS; ++seed) playCounted(static_cast<uint64_t>(seed), false);
        for (int seed = first + WARM_PLAYS; seed < first + BOARDS; ++seed) playCounted(static_cast<uint64_t>(seed), true);
    }
    game().setWatcher(nullptr);
    state.counters["allocs_per_frame"] = count.perFrame();
    state.counters["frames"] = static_cast<double>(count.frames);
    state.counters["allocs_per_frame_in_play"] = inPlayCount.perFrame();
    state.counters["frames_in_play"] = static_cast<double>(inPlayCount.frames);
    state.counters["allocs_per_frame_unseen_boards"] = unseen.perFrame();
    state.counters["blocks_per_result_opening"] =
        openings ? static_cast<double>(openingBlocks) / static_cast<double>(openings) : -1.0;
}
BENCHMARK(BM_ScreenTurnAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// The result of a won level once its entrance is over: the stars land, the
// reward counts up, the sparkles fall; its frames take no block.
void BM_ScreenResultFrameAllocations(benchmark::State& state) {
    constexpr int WARM_PLAYS = 2, PLAYS = 5, WARM_FRAMES = 60, FRAMES = 600;
    FrameCount count;
    vex::Director* director = vex::Director::getInstance();
    for (auto _ : state) {
        int won = 0;
        for (uint64_t seed = 1; won < PLAYS && seed <= 4 * PLAYS; ++seed) {
            BotGame::Result r = game().play({LEVEL, ""}, seed);
            if (!r.won || !endShown()) continue;
            for (int i = 0; i < WARM_FRAMES + FRAMES; ++i) {
                const bool counted = won >= WARM_PLAYS && i >= WARM_FRAMES;
                if (counted) count.before();
                director->drawFrame(STEP);
                if (counted) count.after();
            }
            ++won;
        }
        if (won < PLAYS) state.SkipWithError("too few plays were won");
    }
    state.counters["allocs_per_frame"] = count.perFrame();
    state.counters["frames"] = static_cast<double>(count.frames);
}
BENCHMARK(BM_ScreenResultFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// The shop open over a waiting board: once its entrance is over, its frames
// take no block.
void BM_ScreenShopFrameAllocations(benchmark::State& state) {
    countHeldFrames(state, 300, 600, [] { vex::customManager().addLayerShop(0); });
}
BENCHMARK(BM_ScreenShopFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// The map of the first isle dragged up and down by one finger, a step a
// frame; the first sweeps are not counted.
void BM_MapPanFrameAllocations(benchmark::State& state) {
    constexpr int WARM_SWEEPS = 2, SWEEPS = 10, STEPS = 60;
    FrameCount count;
    vex::Director* director = vex::Director::getInstance();
    for (auto _ : state) {
        game().startApp();
        vex::LevelLoader::quitToMap(1);
        for (int i = 0; i < 180; ++i) director->drawFrame(STEP);
        const vex::Vec2 from(270.f, 300.f);
        for (int sweep = 0; sweep < SWEEPS; ++sweep) {
            const bool counted = sweep >= WARM_SWEEPS;
            const float dir = sweep % 2 ? -1.f : 1.f;
            director->handleTouch(vex::Director::TouchPhase::Began, 0, from);
            for (int i = 1; i <= STEPS; ++i) {
                if (counted) count.before();
                director->handleTouch(vex::Director::TouchPhase::Moved, 0, from + vex::Vec2(0.f, dir * 6.f * i));
                director->drawFrame(STEP);
                if (counted) count.after();
            }
            director->handleTouch(vex::Director::TouchPhase::Ended, 0, from + vex::Vec2(0.f, dir * 6.f * STEPS));
            // The map glides to a stop.
            for (int i = 0; i < 90; ++i) {
                if (counted) count.before();
                director->drawFrame(STEP);
                if (counted) count.after();
            }
        }
    }
    state.counters["allocs_per_frame"] = count.perFrame();
    state.counters["frames"] = static_cast<double>(count.frames);
}
BENCHMARK(BM_MapPanFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// Live heap bytes, as the allocator counts them.
double liveHeapBytes() { return static_cast<double>(::mallinfo2().uordblks); }

// 200 plays of one level in one process: the live heap after the last play
// against after the tenth.
void BM_ScreenMemoryOver200Plays(benchmark::State& state) {
    constexpr int PLAYS = 200, SETTLE = 10;
    double after10 = 0, after200 = 0;
    for (auto _ : state) {
        for (int play = 1; play <= PLAYS; ++play) {
            game().play({LEVEL, ""}, static_cast<uint64_t>(play));
            if (play == SETTLE) after10 = liveHeapBytes();
        }
        after200 = liveHeapBytes();
    }
    state.counters["heap_growth_mb"] = (after200 - after10) / (1024.0 * 1024.0);
    state.counters["heap_mb"] = after200 / (1024.0 * 1024.0);
}
BENCHMARK(BM_ScreenMemoryOver200Plays)->Iterations(1)->Unit(benchmark::kMillisecond);

// Whole plays of one level over a few seeds on one core: board seconds per
// CPU second of this thread, with the scene hidden (updated, not visited) or
// visited for the null renderer every frame.
constexpr int SEEDS = 5;
void levelSpeed(benchmark::State& state, bool draw) {
    const int level = static_cast<int>(state.range(0));
    double board = 0, cpu = 0;
    for (auto _ : state) {
        BotGame& bot = game();
        bot.setDraw(draw);
        for (int seed = 1; seed <= SEEDS; ++seed) {
            const double start = cpuSeconds();
            BotGame::Result r = bot.play({level, ""}, static_cast<uint64_t>(seed));
            cpu += cpuSeconds() - start;
            board += r.simulatedSeconds;
            if (r.stalled) state.SkipWithError(("stalled: " + r.why).c_str());
        }
        bot.setDraw(true);
    }
    state.counters["board_s_per_cpu_s"] = cpu > 0 ? board / cpu : 0.0;
    state.counters["board_s"] = board;
}
void BM_LevelSpeedHidden(benchmark::State& state) { levelSpeed(state, false); }
void BM_LevelSpeedVisited(benchmark::State& state) { levelSpeed(state, true); }
void levels(benchmark::internal::Benchmark* b) {
    for (int level = 1; level <= 15; ++level) b->Arg(level);
    b->Arg(1001);
}
BENCHMARK(BM_LevelSpeedHidden)->Apply(levels)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LevelSpeedVisited)->Apply(levels)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
