/*
 * Listens for key releases and offers the back key to the registered layers, newest first, until
 * one takes it. The list holds weak handles, so being registered does not keep a layer alive. Once
 * finalized, a dispatcher stays deaf even if init is called again; LibsInit makes a new one
 * instead.
 */
#include "libs/device/KeyDispatcher.h"

#include <vector>

#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

RefPtr<KeyDispatcher> KeyDispatcher::create() { return RefPtr<KeyDispatcher>(new KeyDispatcher()); }

void KeyDispatcher::init() {
    // A second listener would handle each back key twice.
    if (_keyboardListener) return;
    _keyboardListener = EventListenerKeyboard::create();
    // The dispatcher owns the listener, which owns this callback; a strong handle here would form
    // a cycle that keeps both alive.
    _keyboardListener->onKeyReleased = [self = WeakRef<KeyDispatcher>(this)](EventKeyboard::KeyCode code, Event* event) {
        if (KeyDispatcher* dispatcher = self.get()) dispatcher->handlerKeypadEvent(code, event);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_keyboardListener.get(), 1);
}

void KeyDispatcher::finalized() {
    if (_keyboardListener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_keyboardListener.get());
        _keyboardListener = nullptr;
    }
    _dispatchList.removeAll();
    _finalized = true;
    cleanup();
}

void KeyDispatcher::reset() { _dispatchList.removeAll(); }

bool KeyDispatcher::isRegistered(BaseLayer* observer) const {
    if (!observer) return false;
    for (auto node = _dispatchList.head; node; node = node->next)
        if (node->value.getObserver() == observer) return true;
    return false;
}

// Entries of layers that are gone count too until the next registerKeyBack drops them.
int KeyDispatcher::observerCount() const { return _dispatchList.size(); }

void KeyDispatcher::registerKeyBack(BaseLayer* observer) {
    if (!observer) return;
    // Entries of layers that are gone are dropped here.
    for (auto node = _dispatchList.head; node;)
        node = node->value.getObserver() ? node->next : _dispatchList.removeNode(node);
    // Registering A, B and then A again leaves B first.
    if (isRegistered(observer)) return;
    _dispatchList.pushToFront(KeyDispatcherItem(observer));
}

void KeyDispatcher::unregisterKeyBack(BaseLayer* observer) {
    if (!observer) return;
    for (auto node = _dispatchList.head; node; node = node->next) {
        if (node->value.getObserver() == observer) {
            _dispatchList.removeNode(node);
            return;
        }
    }
}

void KeyDispatcher::handlerKeypadEvent(EventKeyboard::KeyCode keyCode, Event*) {
    if (_finalized || keyCode != EventKeyboard::KeyCode::Back) return;
    // Observers may register or unregister layers while they are called:
    // walk a snapshot, and skip entries that left the list meanwhile.
    std::vector<WeakRef<BaseLayer>> snapshot;
    for (auto node = _dispatchList.head; node; node = node->next)
        if (BaseLayer* layer = node->value.getObserver()) snapshot.emplace_back(layer);
    for (const auto& entry : snapshot) {
        // The strong handle keeps the layer alive through its own callback, even if it closes
        // itself there.
        RefPtr<BaseLayer> layer = entry.lock();
        // Skips a layer that an earlier callback unregistered. One registered during the walk is
        // not in the snapshot and first hears the next key.
        if (!layer || !isRegistered(layer.get())) continue;
        if (layer->onKeyBackClicked()) return;
        if (_finalized) return;
    }
}

}  // namespace vex
