// Heap blocks taken by the game's steady frame: the program started as the
// entry point starts it, played into the main frame, then frames with nothing
// going on. Every allocation on the game thread is counted through the
// replaced global operator new.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

#include "../FrameTestEnv.h"
#include "support/AllocationCounter.h"
#include "app/GameStart.h"
#include "app/layers/layerLoading.h"
#include "platform/HttpManager.h"
#include "engine/core/runner/AppRunner.h"
#include "platform/MainThreadQueue.h"

namespace vex {
namespace {

// Heap blocks taken on this thread while fn runs.
template <typename Fn>
long allocationsDuring(Fn fn) {
    test::CountedScope counted;
    fn();
    return static_cast<long>(counted.blocks());
}

TEST(SteadyFrame, CounterSeesAllocations) {
    EXPECT_EQ(allocationsDuring([] {
                  int* volatile block = new int(1);  // kept: the pair may not be folded away
                  delete block;
              }),
              1);
    EXPECT_EQ(allocationsDuring([] {}), 0);
}

TEST(SteadyFrame, EmptyMainThreadQueuePumpAllocatesNothing) {
    MainThreadQueue queue;
    queue.push([] {});
    queue.pump();
    EXPECT_EQ(allocationsDuring([&] {
                  for (int i = 0; i < 10; ++i) queue.pump();
              }),
              0);
}

// The program as the entry point runs it, headless: the driver, the game's
// start-up into its first screen, a tap on "play" into the main frame, then
// idle frames of the driver's own loop.
TEST(SteadyFrame, IdleMainFrameOfTheGameAllocatesNothing) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("vex_alloc_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "w");
    fs::path script = dir / "start.txt";
    {
        std::ofstream out(script);
        // Settle afterwards: every button has breathed a cycle and every cache has filled.
        out << "wait 2\ntap_tag " << layerLoading::TAG_PLAY << "\nwait 6\n";
    }
    AppRunner runner;
    runner.setDefaultDataDir(VEX_DATA_DIR);
    runner.setFirstSceneFactory(GameStart::firstScene);
    std::vector<std::string> args = {"vexaro",  "--headless", "--writable", (dir / "w").string(), "--seed", "7",
                                     "--clock", "1700000000", "--script",   script.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(runner.run(static_cast<int>(args.size()), argv.data()), 0);
    Scene* scene = Director::getInstance()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->getChildByTag(ConstantsManager::layerMainFrame), nullptr) << "in the main frame";

    // The main frame asks the server for the time and the friends on entry:
    // let those replies land before counting (they arrive in real time).
    for (int i = 0; i < 1500 && HttpManager::getInstance().inFlight() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(runner.runScript({"frames 1"}), 0);
    }
    EXPECT_EQ(runner.runScript({"frames 60"}), 0);

    // The script line itself costs the same in both; the difference is the
    // frames. Five seconds: the buttons' breathing turns over twice in them.
    long none = allocationsDuring([&] { EXPECT_EQ(runner.runScript({"frames 0"}), 0); });
    long idle = allocationsDuring([&] { EXPECT_EQ(runner.runScript({"frames 300"}), 0); });
    EXPECT_EQ(idle - none, 0);

    appGlobals().gameApp.reset();
    if (libs().SceneManager) libs().SceneManager->cleanCurScene();
    Director::getInstance()->reset();
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vex
