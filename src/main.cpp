// Entry point. The game starts through the updater's launch scene, which
// hands over to the game's first scene; `--sample` shows the engine's sample
// scene instead, and `--sample ID` adds the image or sheet frame of that
// resource id to it.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "app/GameStart.h"
#include "demo/DemoScene.h"
#include "engine/core/runner/AppRunner.h"
#include "engine/render/gl/SdlDisplay.h"
#include "updater/AppLauncher.h"

namespace {

// Off: the game object starts directly, without the update check.
constexpr bool kStartWithUpdater = true;

vex::RefPtr<vex::Scene> launchScene(const vex::AppOptions&) {
    vex::AppInit::installErrorHandler();
    return vex::AppLauncher::launch();
}

}  // namespace

int main(int argc, char** argv) {
    bool sample = false;
    std::string sampleImage;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        if (i > 0 && arg == "--sample") {
            sample = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') sampleImage = argv[++i];
            continue;
        }
        args.push_back(argv[i]);
    }
    args.push_back(nullptr);

    vex::SdlDisplay::registerFactory();  // window and --offscreen
    vex::AppRunner runner;
    runner.setDefaultDataDir(VEX_DATA_DIR);
    if (sample) {
        runner.setFirstSceneFactory([sampleImage](const vex::AppOptions&) -> vex::RefPtr<vex::Scene> {
            vex::RefPtr<vex::DemoScene> scene = vex::DemoScene::create();
            if (!sampleImage.empty() && !scene->showImage(sampleImage))
                std::fprintf(stderr, "vexaro: no image or sheet frame named %s\n", sampleImage.c_str());
            return scene;
        });
    } else if (kStartWithUpdater) {
        runner.setFirstSceneFactory(launchScene);
    } else {
        runner.setFirstSceneFactory(vex::GameStart::firstScene);
    }
    const int code = runner.run(int(args.size()) - 1, args.data());
    // The updaters go while the library they hold on to still exists.
    vex::AppLauncher::shutdown();
    return code;
}
