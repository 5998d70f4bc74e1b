#pragma once
// Delivers touches, keys and custom events to listeners. Order: fixed
// priorities below 0 (lowest first), then node-bound listeners from the node
// drawn on top down, then fixed priorities above 0. Listeners may be added
// or removed during a dispatch: removed ones are not called again, added
// ones hear from the next dispatch. Exceptions in a listener go to the
// error handler and delivery goes on.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event/Event.h"
#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Ref.h"

namespace vex {

class Node;
class Touch;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // A listener is registered once; it is retained while registered.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (0 is the scene-graph band).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom listener at fixed priority 1.
    RefPtr<EventListenerCustom> addCustomEventListener(const std::string& name,
                                                       const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    // The listeners of node, and with recursive those of all its descendants.
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    void removeAllEventListeners();

    // When off, no touch, key or custom event reaches any listener.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& name, std::any payload = {});
    // An event of the app's life (going to the background, coming back, a
    // new renderer): delivered even while the dispatcher is off, since the
    // system sends it whatever the game has switched off.
    void dispatchAppEvent(const std::string& name);
    // Tells every claimer of touch that it is over (touch cancelled).
    void cancelTouch(Touch* touch);

    size_t getListenerCount() const { return _listeners.size(); }

private:
    // Hands the event to its listeners, whether or not the dispatcher is on.
    void deliver(Event* event);
    // Fills _order with every listener in delivery order.
    void sortListeners();
    void forgetTouch(Touch* touch);
    bool isActive(const EventListener* listener) const;
    void registerListener(EventListener* listener);
    void unregister(EventListener* listener);
    void flushChanges();
    void assignDrawOrder(Node* node, uint64_t& counter);

    std::vector<EventListener*> _listeners;  // in arrival order
    std::vector<EventListener*> _toAdd;      // added during a dispatch
    std::vector<EventListener*> _order;      // delivery order of the last sort
    // The copies of _order that deliveries walk, one per depth of dispatch.
    std::vector<std::unique_ptr<std::vector<EventListener*>>> _orderCopies;
    uint64_t _sortedTreeVersion = ~0ull;
    uint64_t _listenersVersion = 1;
    uint64_t _sortedListenersVersion = 0;
    uint64_t _arrival = 0;
    int _dispatching = 0;
    bool _enabled = true;
    bool _hasRemoved = false;
};

}  // namespace vex
