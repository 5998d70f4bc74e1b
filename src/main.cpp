// Entry point. The game starts into its first scene; `--sample` shows the
// engine's sample scene instead, and `--sample ID` adds the image or sheet
// frame of that resource id to it.
#include <cstdio>
#include <string>

#include "app/GameStart.h"
#include "demo/DemoScene.h"
#include "engine/core/runner/AppRunner.h"
#include "engine/render/gl/SdlDisplay.h"

namespace {

vex::RefPtr<vex::Scene> sampleScene(const std::string& image) {
    vex::RefPtr<vex::DemoScene> scene = vex::DemoScene::create();
    if (!image.empty() && !scene->showImage(image))
        std::fprintf(stderr, "vexaro: no image or sheet frame named %s\n", image.c_str());
    return scene;
}

}  // namespace

int main(int argc, char** argv) {
    vex::SdlDisplay::registerFactory();  // window and --offscreen
    vex::AppRunner runner;
    runner.setDefaultDataDir(VEX_DATA_DIR);
    runner.setFirstSceneFactory([](const vex::AppOptions& options) -> vex::RefPtr<vex::Scene> {
        return options.sample ? sampleScene(options.sampleImage) : vex::GameStart::firstScene(options);
    });
    return runner.run(argc, argv);
}
