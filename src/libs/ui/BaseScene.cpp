/*
 * Builds a scene with its stack of layers already in place and a resource key of its own. The
 * constructor takes the key, centres the scene on the scaled design area and adds the layers
 * through addSceneLayer. SceneManager later finds those layers by their tags, so the tags must
 * stay equal to the LayerType values. The key goes back to the resource manager in cleanup, or in
 * the destructor if cleanup never ran.
 */
#include "libs/ui/BaseScene.h"

#include "libs/LibsGlobals.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceManager.h"
#include "libs/screen/Screen.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

const ReadonlyTable& BaseScene::layerType() {
    static const ReadonlyTable table = readonlyTable({{"LayerType_Logic", LayerType_Logic},
                                                      {"LayerType_UI", LayerType_UI},
                                                      {"LayerType_Popup", LayerType_Popup},
                                                      {"LayerType_Message", LayerType_Message},
                                                      {"LayerType_System", LayerType_System},
                                                      {"LayerType_Ads", LayerType_Ads}});
    return table;
}

RefPtr<BaseScene> BaseScene::create() { return RefPtr<BaseScene>(new BaseScene()); }

BaseScene::BaseScene() {
    LibsGlobals& g = libs();
    _resKey = g.ResourceManager ? g.ResourceManager->createResourceKey() : ResourceKey::create();
    setIgnoreAnchorPointForPosition(false);
    // Uses the sizes Screen::init computed, so init has to run before a scene is created: 614 x
    // 307 puts the scene at (307, 153.5).
    if (g.Screen) setPosition(g.Screen->getScaledDesignedWidth() / 2, g.Screen->getScaledDesignedHeight() / 2);
    _logicLayer = addSceneLayer(LayerType_Logic);
    _uiLayer = addSceneLayer(LayerType_UI);
    _popupLayer = addSceneLayer(LayerType_Popup);
    _messageLayer = addSceneLayer(LayerType_Message);
    _systemLayer = addSceneLayer(LayerType_System);
    _adsLayer = addSceneLayer(LayerType_Ads);
}

BaseScene::~BaseScene() { releaseKey(); }

BaseLayer* BaseScene::addSceneLayer(int type) {
    RefPtr<BaseLayer> layer = BaseLayer::create();
    layer->setTag(type);
    // The type is passed as both z-order and tag. The scene must own the layer before the local
    // reference ends, since callers get a plain pointer.
    addChild(layer.get(), type, type);
    LayoutUtil::layoutParentCenter(layer.get());
    return layer.get();
}

void BaseScene::releaseKey() {
    if (!_resKey) return;
    // Emptying the member first makes a second call return early, while the local reference keeps
    // the key alive during the release.
    RefPtr<ResourceKey> key = std::move(_resKey);
    _resKey = nullptr;
    if (auto& manager = libs().ResourceManager) manager->releaseResourceKey(key.get());
}

void BaseScene::cleanup() {
    Scene::cleanup();
    releaseKey();
}

}  // namespace vex
