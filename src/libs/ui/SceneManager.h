#pragma once
// Scene switching and lookups on the running scene.
#include "engine/core/scene/Scene.h"

namespace vex {

class BaseLayer;

class SceneManager {
public:
    Scene* getCurScene() const;
    // The running scene's direct child with that tag, as a layer; none
    // without a running scene.
    BaseLayer* getCurSceneLayerByTag(int tag) const;
    BaseLayer* getCurScenePopupLayer() const;
    BaseLayer* getCurSceneSystemLayer() const;
    BaseLayer* getCurSceneAdsLayer() const;

    // Cleans up the running scene and drops its listeners, then resets the
    // popup manager, the pending loads and the back-key list.
    void cleanCurScene();
    // Replaces the running scene, or makes the scene the first one.
    void enterScene(Scene* scene);
    void unregisterObservers(Node* scene);
};

}  // namespace vex
