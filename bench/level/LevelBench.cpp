// Level reading costs: the largest board a file may define, and a long flat
// list just under the file size bound, which is refused.
#include <benchmark/benchmark.h>

#include <string>

#include "app/MyTool/LevelDefinition.h"
#include "app/MyTool/LevelFile.h"

namespace {

std::string cells(int n, int width) {
    std::string items;
    for (int i = 0; i < n; ++i)
        items += std::string(i ? "," : "") + "{\"x\":" + std::to_string(i % width) + ",\"y\":" +
                 std::to_string(i / width) + "}";
    return "[" + std::to_string(n) + ",[" + items + "]]";
}

std::string level(int width, int height, const std::string& stone, const std::string& ground) {
    return "{\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height) +
           ",\"mode\":2,\"move\":10,\"target\":[1,[[2,5]]],\"starScore\":[3,[100,200,300]],"
           "\"fallTypeAndProp\":[2,[[2,50],[3,50]]],\"stone\":" + stone + ",\"obstruct\":[0,[]],\"ground\":" +
           ground + ",\"fall\":[0,[]],\"connect\":[0,[]],\"box\":[0,[]]}";
}

// Every cell of the largest board a hole and under four fences.
void BM_LargestBoard(benchmark::State& state) {
    const int w = vex::LevelDefinition::MAX_WIDTH, h = vex::LevelDefinition::MAX_HEIGHT;
    std::string fences;
    for (int i = 0; i < w * h * 4; ++i)
        fences += std::string(i ? "," : "") + "[{\"type\":22,\"count\":" + std::to_string(i % 4 + 1) + "},{\"x\":" +
                  std::to_string(i / 4 % w) + ",\"y\":" + std::to_string(i / 4 / w) + "}]";
    std::string text = level(w, h, cells(w * h, w), "[" + std::to_string(w * h * 4) + ",[" + fences + "]]");
    for (auto _ : state) {
        auto r = vex::LevelDefinition::parse(text);
        if (!r.ok()) state.SkipWithError("refused");
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LargestBoard)->Unit(benchmark::kMillisecond);

// About 50,000 cells in one list (some 900 kB): read until the list passes any board.
void BM_LongFlatListRefused(benchmark::State& state) {
    std::string text = level(9, 9, cells(50000, 9), "[0,[]]");
    if (text.size() > vex::LevelFile::MAX_BYTES) state.SkipWithError("above the file size bound");
    for (auto _ : state) {
        auto r = vex::LevelDefinition::parse(text);
        if (r.ok()) state.SkipWithError("accepted");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LongFlatListRefused)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
