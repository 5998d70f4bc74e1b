#include "libs/ui/BaseLayer.h"

#include "libs/LibsGlobals.h"
#include "libs/device/KeyDispatcher.h"
#include "libs/resource/ResourceManager.h"

namespace vex {

RefPtr<BaseLayer> BaseLayer::create() { return RefPtr<BaseLayer>(new BaseLayer()); }

BaseLayer::BaseLayer() {
    setIgnoreAnchorPointForPosition(false);
    // Before the library start-up there is no manager: the key is then an
    // unregistered one, whose getters give nothing.
    auto& manager = libs().ResourceManager;
    _resKey = manager ? manager->createResourceKey() : ResourceKey::create();
}

BaseLayer::~BaseLayer() { releaseKey(); }

void BaseLayer::releaseKey() {
    if (!_resKey) return;
    RefPtr<ResourceKey> key = std::move(_resKey);
    _resKey = nullptr;
    if (auto& manager = libs().ResourceManager) manager->releaseResourceKey(key.get());
}

void BaseLayer::onEnter() {
    Layer::onEnter();
    if (_keyBackClickEnabled)
        if (auto& keys = libs().KeyDispatcher) keys->registerKeyBack(this);
}

void BaseLayer::onExit() {
    // Always leaves the list: a layer whose flag changed while on screen
    // must not hear the back key once it is gone.
    if (auto& keys = libs().KeyDispatcher) keys->unregisterKeyBack(this);
    Layer::onExit();
}

void BaseLayer::cleanup() {
    Layer::cleanup();
    releaseKey();
}

}  // namespace vex
