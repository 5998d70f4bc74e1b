// Entry point: the driver runs the sample scene until the game frame lands.
#include "demo/DemoScene.h"
#include "engine/core/AppRunner.h"
#include "engine/render/gl/SdlDisplay.h"

int main(int argc, char** argv) {
    vex::SdlDisplay::registerFactory();  // window and --offscreen
    vex::AppRunner runner;
    runner.setDefaultDataDir(VEX_DATA_DIR);
    runner.setFirstSceneFactory([](const vex::AppOptions&) -> vex::RefPtr<vex::Scene> {
        return vex::DemoScene::create();
    });
    return runner.run(argc, argv);
}
