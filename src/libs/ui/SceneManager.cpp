/*
 * Finds layers on the running scene, clears that scene's state and switches to another one.
 * Lookups ask the director for the running scene each time, so nothing is cached between switches.
 * cleanCurScene acts on whichever scene is running and enterScene does not call it, so cleaning
 * the outgoing scene has to come before the switch.
 */
#include "libs/ui/SceneManager.h"

#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "libs/LibsGlobals.h"
#include "libs/device/KeyDispatcher.h"
#include "libs/resource/ResourceManager.h"
#include "libs/ui/BaseLayer.h"
#include "libs/ui/BaseScene.h"
#include "libs/ui/UIPopupManager.h"

namespace vex {

Scene* SceneManager::getCurScene() const { return Director::getInstance()->getRunningScene(); }

BaseLayer* SceneManager::getCurSceneLayerByTag(int tag) const {
    Scene* scene = getCurScene();
    if (!scene) return nullptr;
    // The cast gives null when the tag is absent or belongs to a child that is not a BaseLayer.
    return dynamic_cast<BaseLayer*>(scene->getChildByTag(tag));
}

BaseLayer* SceneManager::getCurScenePopupLayer() const { return getCurSceneLayerByTag(BaseScene::LayerType_Popup); }
BaseLayer* SceneManager::getCurSceneSystemLayer() const { return getCurSceneLayerByTag(BaseScene::LayerType_System); }
BaseLayer* SceneManager::getCurSceneAdsLayer() const { return getCurSceneLayerByTag(BaseScene::LayerType_Ads); }

void SceneManager::unregisterObservers(Node* scene) {
    if (!scene) return;
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(scene, true);
}

void SceneManager::cleanCurScene() {
    if (Scene* scene = getCurScene()) {
        // Keeps the scene alive through both steps, whatever cleanup lets go of.
        RefPtr<Scene> hold(scene);
        scene->cleanup();
        unregisterObservers(scene);
    }
    LibsGlobals& g = libs();
    // The managers are reset even without a running scene, and each is skipped when it does not
    // exist.
    if (g.UIPopupManager) g.UIPopupManager->reset();
    if (g.ResourceManager) g.ResourceManager->cancelAllAsyncLoadTasks();
    if (g.KeyDispatcher) g.KeyDispatcher->reset();
}

void SceneManager::enterScene(Scene* scene) {
    if (!scene) return;
    Director* director = Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}

}  // namespace vex
