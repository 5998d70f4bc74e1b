#pragma once
// Base of nearly every screen layer: owns a resource key (released on
// clean-up) and, while on screen, takes part in back-key handling.
#include "engine/core/scene/Layer.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class BaseLayer : public Layer {
public:
    static RefPtr<BaseLayer> create();

    void setKeyBackClickEnabled(bool enabled) { _keyBackClickEnabled = enabled; }
    bool isKeyBackClickEnabled() const { return _keyBackClickEnabled; }

    // Registers with the back-key dispatcher when the back key is enabled.
    void onEnter() override;
    // Leaves the back-key list.
    void onExit() override;
    // Releases the resource key, once.
    void cleanup() override;
    ResourceKey* getResourceKey() const { return _resKey.get(); }

    // True when the layer handled the back key; the base does not.
    virtual bool onKeyBackClicked() { return false; }

    const char* typeName() const override { return "BaseLayer"; }

protected:
    BaseLayer();
    ~BaseLayer() override;
    void releaseKey();

    RefPtr<ResourceKey> _resKey;
    bool _keyBackClickEnabled = true;
};

}  // namespace vex
