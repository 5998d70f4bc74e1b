/*
 * Makes the loading layer when the scene is constructed, adds it and then centres it in the scene.
 */
#include "app/scenes/MainScene.h"

#include "app/layers/layerLoading.h"
#include "libs/layout/LayoutUtil.h"

namespace vex {

RefPtr<MainScene> MainScene::create() { return RefPtr<MainScene>(new MainScene()); }

MainScene::MainScene() {
    auto loading = layerLoading::create();
    addChild(loading.get());
    LayoutUtil::layoutParentCenter(loading.get());
}

}  // namespace vex
