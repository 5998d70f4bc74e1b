#pragma once
// The scene base: six layers whose tag is also their z-order, and the
// scene's own resource key.
#include "engine/core/scene/Scene.h"
#include "libs/resource/ResourceKey.h"
#include "libs/util/ReadonlyTable.h"

namespace vex {

class BaseLayer;

class BaseScene : public Scene {
public:
    static constexpr int LayerType_Logic = 0;
    static constexpr int LayerType_UI = 100;
    static constexpr int LayerType_Popup = 200;
    static constexpr int LayerType_Message = 300;
    static constexpr int LayerType_System = 400;
    static constexpr int LayerType_Ads = 500;
    // The six layer types as a read-only table.
    static const ReadonlyTable& layerType();

    static RefPtr<BaseScene> create();

    // A new layer tagged and z-ordered `type`, centred in the scene.
    BaseLayer* addSceneLayer(int type);
    BaseLayer* getLogicLayer() const { return _logicLayer; }
    BaseLayer* getUILayer() const { return _uiLayer; }
    BaseLayer* getPopupLayer() const { return _popupLayer; }
    BaseLayer* getMessageLayer() const { return _messageLayer; }
    BaseLayer* getSystemLayer() const { return _systemLayer; }
    BaseLayer* getAdslayer() const { return _adsLayer; }

    // Releases the resource key, once.
    void cleanup() override;
    ResourceKey* getResourceKey() const { return _resKey.get(); }

    const char* typeName() const override { return "BaseScene"; }

protected:
    BaseScene();
    ~BaseScene() override;
    void releaseKey();

    RefPtr<ResourceKey> _resKey;
    BaseLayer* _logicLayer = nullptr;
    BaseLayer* _uiLayer = nullptr;
    BaseLayer* _popupLayer = nullptr;
    BaseLayer* _messageLayer = nullptr;
    BaseLayer* _systemLayer = nullptr;
    BaseLayer* _adsLayer = nullptr;
};

}  // namespace vex
