#include "app/scenes/MainScene.h"

#include "app/layers/placeholders/PlaceholderLoading.h"
#include "libs/layout/LayoutUtil.h"

namespace vex {

RefPtr<MainScene> MainScene::create() { return RefPtr<MainScene>(new MainScene()); }

MainScene::MainScene() {
    auto loading = PlaceholderLoading::create();
    addChild(loading.get());
    LayoutUtil::layoutParentCenter(loading.get());
}

}  // namespace vex
