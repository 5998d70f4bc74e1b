// Draw calls of the real level screen: the game runs offscreen as vexaro
// does (fixed seed and clock), opens level 14, lets the board settle, then
// the benchmark times its frames there and counts the renderer's draw calls
// per frame. The game runs once per process; every benchmark (and every
// repetition) runs on that screen, from the script line `bench`.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/level/LevelCommands.h"
#include "engine/core/runner/AppRunner.h"
#include "engine/core/runner/ScriptCommandTable.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/SdlDisplay.h"
#include "updater/AppLauncher.h"

namespace vex {
namespace {

AppRunner* gRunner = nullptr;

void BM_LevelScreenDrawCalls(benchmark::State& state) {
    if (!gRunner) {
        state.SkipWithError("the level screen did not open");
        return;
    }
    std::vector<int> calls;
    for (auto _ : state) {
        gRunner->runFrames(1);
        calls.push_back(Director::getInstance()->getRenderer()->getDrawCalls());
    }
    std::sort(calls.begin(), calls.end());
    state.counters["draw_calls"] = calls.empty() ? 0 : calls[calls.size() / 2];
    state.counters["draw_calls_max"] = calls.empty() ? 0 : calls.back();
}
BENCHMARK(BM_LevelScreenDrawCalls)->Unit(benchmark::kMillisecond)->Iterations(240)->UseRealTime();

}  // namespace
}  // namespace vex

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vex_bench_level_screen_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "wait 2\nlevel 14\nwait 3\ntap 10 10\nsettle\nwait 1\nbench\n";

    vex::SdlDisplay::registerFactory();
    vex::LevelCommands::install();
    vex::ScriptCommandTable::add({"bench", "", "runs the benchmarks on the screen shown", 0, 0,
                                  [](vex::AppRunner& runner, const vex::ScriptLine&, std::string&) {
                                      vex::gRunner = &runner;
                                      benchmark::RunSpecifiedBenchmarks();
                                      vex::gRunner = nullptr;
                                      return true;
                                  }});
    vex::AppRunner runner;
    runner.setDefaultDataDir(VEX_DATA_DIR);
    runner.setFirstSceneFactory([](const vex::AppOptions&) { return vex::AppLauncher::launch(); });
    const std::string writable = (dir / "w").string(), script = (dir / "script.txt").string();
    std::vector<std::string> args = {"bench_render_level", "--offscreen", "--seed", "1", "--clock", "1700000000",
                                     "--writable", writable, "--script", script, "--log", "off"};
    std::vector<char*> argvApp;
    for (std::string& a : args) argvApp.push_back(a.data());
    const int code = runner.run(int(argvApp.size()), argvApp.data());
    vex::AppLauncher::shutdown();
    benchmark::Shutdown();
    fs::remove_all(dir);
    if (code != 0) std::fprintf(stderr, "bench_render_level: the game exited with %d\n", code);
    return code;
}
