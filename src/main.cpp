// Entry point. The game starts through the updater's launch scene, which
// hands over to the game's first scene; `--sample` shows the engine's sample
// scene instead, and `--sample ID` adds the image or sheet frame of that
// resource id to it.
#include <stdexcept>
#include <string>

#include "app/AppInit.h"
#include "app/GameStart.h"
#include "app/level/LevelCommands.h"
#include "demo/DemoScene.h"
#include "engine/core/runner/AppRunner.h"
#include "engine/render/gl/SdlDisplay.h"
#include "updater/AppLauncher.h"

namespace {

// Off: the game object starts directly, without the update check.
constexpr bool kStartWithUpdater = true;

vex::RefPtr<vex::Scene> sampleScene(const std::string& image) {
    vex::RefPtr<vex::DemoScene> scene = vex::DemoScene::create();
    if (!image.empty() && !scene->showImage(image))
        throw std::runtime_error("--sample: no image or sheet frame named " + image);
    return scene;
}

vex::RefPtr<vex::Scene> launchScene(const vex::AppOptions& options) {
    if (!kStartWithUpdater) return vex::GameStart::firstScene(options);
    vex::AppInit::installErrorHandler();
    return vex::AppLauncher::launch();
}

}  // namespace

int main(int argc, char** argv) {
    vex::SdlDisplay::registerFactory();  // window and --offscreen
    vex::LevelCommands::install();       // level, swap, settle, user ...
    vex::AppRunner runner;
    runner.setDefaultDataDir(VEX_DATA_DIR);
    runner.setFirstSceneFactory([](const vex::AppOptions& options) -> vex::RefPtr<vex::Scene> {
        return options.sample ? sampleScene(options.sampleImage) : launchScene(options);
    });
    const int code = runner.run(argc, argv);
    // The updaters go while the library they hold on to still exists.
    vex::AppLauncher::shutdown();
    return code;
}
