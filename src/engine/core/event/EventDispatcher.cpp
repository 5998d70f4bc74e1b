/*
 * Keeps the registered listeners, sorts them into delivery order and hands each event to those
 * that match its type. The dispatch calls end in deliver, which applies pending changes, re-sorts
 * if something changed and walks its own copy of the order. Removal marks a listener at once, but
 * _listeners is edited only while no dispatch runs; flushChanges catches up at the outermost
 * level. The dispatcher holds one reference per listed listener. Touch claims are kept in the
 * listeners as bare Touch pointers, so they must be dropped when the touch ends.
 */
#include "engine/core/event/EventDispatcher.h"

#include <memory>

#include <algorithm>

#include "engine/core/scene/Director.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Node.h"
#include "engine/core/scene/Scene.h"

namespace vex {

EventDispatcher::~EventDispatcher() {
    for (EventListener* l : _listeners) l->release();
    for (EventListener* l : _toAdd) l->release();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->_registered) {
        Log::warn("addEventListener: the listener is already registered");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    // Counted on the node so that removeEventListenersForTarget can skip the list search for nodes
    // without listeners. unregister takes it back.
    ++node->_listenerCount;
    registerListener(listener);
}

void EventDispatcher::registerListener(EventListener* listener) {
    listener->_registered = true;
    // Renewed on each registration, so a listener that is added again goes behind its equals in
    // the sort.
    listener->_arrival = ++_arrival;
    ++_listenersVersion;
    // Removed and added again within one dispatch: it is still listed and held.
    for (auto* list : {&_listeners, &_toAdd})
        if (std::find(list->begin(), list->end(), listener) != list->end()) return;
    // The dispatcher's one reference, given back by unregister, flushChanges or the destructor.
    // The early return above avoids taking a second one for the same entry.
    listener->retain();
    (_dispatching ? _toAdd : _listeners).push_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (priority == 0) {
        Log::warn("addEventListenerWithFixedPriority: priority 0 is reserved for node listeners");
        return;
    }
    if (listener->_registered) {
        Log::warn("addEventListener: the listener is already registered");
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    registerListener(listener);
}

RefPtr<EventListenerCustom> EventDispatcher::addCustomEventListener(
    const std::string& name, const std::function<void(EventCustom*)>& callback) {
    // The dispatcher retains the listener too, so a caller may drop the result and the callback
    // stays registered.
    RefPtr<EventListenerCustom> listener = EventListenerCustom::create(name, callback);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Cuts the listener off at once, then either takes it out of the lists or, during a dispatch,
// leaves it there unregistered for flushChanges. The second call for the same listener does
// nothing, so its reference is released once.
void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->_registered) return;
    listener->_registered = false;
    if (listener->_node) --listener->_node->_listenerCount;
    listener->_node = nullptr;
    // Without this, a listener added again while the finger is still down would go on hearing a
    // touch it claimed in its earlier registration.
    if (listener->_type == EventListener::Type::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(listener)->_claimed.clear();
    ++_listenersVersion;
    if (_dispatching) {
        _hasRemoved = true;
        return;
    }
    for (auto* list : {&_listeners, &_toAdd}) {
        auto it = std::find(list->begin(), list->end(), listener);
        if (it != list->end()) list->erase(it);
    }
    // _order holds bare pointers, so it must not keep one that the release below may destroy.
    // Version 0 never matches, as _listenersVersion starts at 1 and only grows, so the next
    // delivery sorts again.
    _order.clear();
    _sortedListenersVersion = 0;
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    if (node->_listenerCount > 0) {
        // Collected first, because unregister may erase from the very lists being walked.
        std::vector<EventListener*> found;
        for (auto* list : {&_listeners, &_toAdd})
            for (EventListener* l : *list)
                if (l->_registered && l->_node == node) found.push_back(l);
        for (EventListener* l : found) unregister(l);
    }
    if (recursive)
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    std::vector<EventListener*> found;
    for (auto* list : {&_listeners, &_toAdd})
        for (EventListener* l : *list)
            if (l->_registered && l->_type == EventListener::Type::Custom &&
                static_cast<EventListenerCustom*>(l)->_name == name)
                found.push_back(l);
    for (EventListener* l : found) unregister(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> found;
    for (auto* list : {&_listeners, &_toAdd})
        for (EventListener* l : *list)
            if (l->_registered) found.push_back(l);
    for (EventListener* l : found) unregister(l);
}

// Brings the lists up to date after a dispatch: drops the entries that were unregistered, then
// appends the ones that were added. deliver calls it only at depth 0, when no delivery is under
// way.
void EventDispatcher::flushChanges() {
    if (_hasRemoved) {
        for (auto* list : {&_listeners, &_toAdd}) {
            // Stable, so the listeners that stay keep their arrival order.
            auto keep = std::stable_partition(list->begin(), list->end(),
                                              [](EventListener* l) { return l->_registered; });
            for (auto it = keep; it != list->end(); ++it) (*it)->release();
            list->erase(keep, list->end());
        }
        _hasRemoved = false;
        _order.clear();
        _sortedListenersVersion = 0;
    }
    if (!_toAdd.empty()) {
        // The references move over with the pointers, so nothing is retained again.
        _listeners.insert(_listeners.end(), _toAdd.begin(), _toAdd.end());
        _toAdd.clear();
        // Needed although registering raised the version: a nested dispatch may have sorted since
        // then and recorded that version while the new listener was still in _toAdd, absent from
        // the order.
        _sortedListenersVersion = 0;
    }
}

// Asked right before each callback, so a listener that an earlier callback removed or disabled, or
// whose node it paused, is skipped within the same dispatch.
bool EventDispatcher::isActive(const EventListener* l) const {
    if (!l->_registered || !l->_enabled) return false;
    if (!l->_node) return true;
    return l->_node->isRunning() && !l->_node->isPaused();
}

// Numbers a subtree in drawing order: children with negative z, the node itself, then the other
// children. The first loop stops at the first child with z of 0 or more, so it relies on negative
// ones standing in front. A node with children at z -1 and 0 gives them 1 and 3 and takes 2
// itself.
void EventDispatcher::assignDrawOrder(Node* node, uint64_t& counter) {
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0, count = children.size();
    for (; i < count && children[i]->getLocalZOrder() < 0; ++i) assignDrawOrder(children[i], counter);
    node->_drawOrder = ++counter;
    for (; i < count; ++i) assignDrawOrder(children[i], counter);
}

void EventDispatcher::sortListeners() {
    uint64_t treeVersion = Node::treeVersion();
    // Both the listeners and the node tree must be unchanged for the last order to hold.
    if (_sortedListenersVersion == _listenersVersion && _sortedTreeVersion == treeVersion) return;
    bool anyNodeListener = false;
    for (EventListener* l : _listeners)
        if (l->_node) anyNodeListener = true;
    // Numbering walks the whole running scene, so it is left out when only fixed priorities are
    // registered.
    if (anyNodeListener) {
        uint64_t counter = 0;
        if (Scene* scene = Director::getInstance()->getRunningScene()) assignDrawOrder(scene, counter);
    }
    _order = _listeners;
    // Bands: 0 for negative priorities, 1 for node listeners, 2 for the rest. Priorities 1, -1 and
    // -5 with nodes drawn 3rd and 7th come out as -5, -1, 7th, 3rd, 1.
    auto band = [](const EventListener* l) { return l->_node ? 1 : (l->_fixedPriority < 0 ? 0 : 2); };
    std::sort(_order.begin(), _order.end(), [&](const EventListener* a, const EventListener* b) {
        int ba = band(a), bb = band(b);
        if (ba != bb) return ba < bb;
        if (ba == 1) {
            if (a->_node->_drawOrder != b->_node->_drawOrder) return a->_node->_drawOrder > b->_node->_drawOrder;
        } else if (a->_fixedPriority != b->_fixedPriority) {
            return a->_fixedPriority < b->_fixedPriority;
        }
        // Registration order breaks ties, so the result is fixed even though std::sort is not
        // stable.
        return a->_arrival < b->_arrival;
    });
    _sortedListenersVersion = _listenersVersion;
    _sortedTreeVersion = treeVersion;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    if (!_enabled) {
        // Even while off, the end of a touch must clear its claims, or a listener would still hold
        // the finished touch once the dispatcher is on again.
        if (event->getType() == Event::Type::Touch) {
            auto code = static_cast<EventTouch*>(event)->getEventCode();
            if (code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled)
                forgetTouch(static_cast<EventTouch*>(event)->getTouch());
        }
        return;
    }
    deliver(event);
}

void EventDispatcher::dispatchAppEvent(const std::string& name) {
    EventCustom event(name, std::any());
    // Goes past the _enabled test in dispatchEvent on purpose.
    deliver(&event);
}

void EventDispatcher::deliver(Event* event) {
    // Inside a nested dispatch the changes wait, since an outer loop is still running.
    if (_dispatching == 0) flushChanges();
    sortListeners();
    // A copy: callbacks may dispatch again, which re-sorts. Each depth of
    // dispatch keeps its own copy's storage.
    if (_orderCopies.size() <= static_cast<size_t>(_dispatching))
        _orderCopies.push_back(std::make_unique<std::vector<EventListener*>>());
    // Stays valid when a nested dispatch grows _orderCopies: the vector moves its unique_ptrs, not
    // the lists they own.
    std::vector<EventListener*>& order = *_orderCopies[_dispatching];
    order = _order;
    // Keeps each listener alive until this walk ends, even if a callback removes it and drops the
    // last outside reference.
    for (EventListener* l : order) l->retain();
    ++_dispatching;
    switch (event->getType()) {
        case Event::Type::Touch: {
            auto* touchEvent = static_cast<EventTouch*>(event);
            Touch* touch = touchEvent->getTouch();
            auto code = touchEvent->getEventCode();
            for (EventListener* l : order) {
                if (l->_type != EventListener::Type::TouchOneByOne || !isActive(l)) continue;
                auto* tl = static_cast<EventListenerTouchOneByOne*>(l);
                event->setCurrentTarget(l->_node);
                // Stays false if onTouchBegan throws, so the touch is then neither claimed nor
                // swallowed.
                bool claimed = false;
                try {
                    if (code == EventTouch::EventCode::Began) {
                        if (!tl->onTouchBegan) continue;
                        claimed = tl->onTouchBegan(touch, event);
                        // A listener that removed itself in its began callback records no claim,
                        // but its true answer still counts for swallowing below.
                        if (claimed && tl->_registered) tl->_claimed.push_back(touch);
                    } else {
                        claimed = tl->hasClaimed(touch);
                        if (!claimed) continue;
                        if (code == EventTouch::EventCode::Moved) {
                            if (tl->onTouchMoved) tl->onTouchMoved(touch, event);
                        } else {
                            // The claim goes before the callback, so hasClaimed is already false
                            // inside it and a nested cancelTouch does not reach this listener
                            // again.
                            auto it = std::find(tl->_claimed.begin(), tl->_claimed.end(), touch);
                            if (it != tl->_claimed.end()) tl->_claimed.erase(it);
                            if (code == EventTouch::EventCode::Ended) {
                                if (tl->onTouchEnded) tl->onTouchEnded(touch, event);
                            } else if (tl->onTouchCancelled) {
                                tl->onTouchCancelled(touch, event);
                            }
                        }
                    }
                } catch (...) {
                    ErrorHandler::reportCurrentException();
                }
                // Read after the callback: began may have switched swallowing on.
                if ((claimed && tl->_swallow) || event->isStopped()) break;
            }
            // The touch is over for everyone, also for claimers that did not hear it.
            if (code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled) forgetTouch(touch);
            break;
        }
        case Event::Type::Keyboard: {
            auto* keyEvent = static_cast<EventKeyboard*>(event);
            if (keyEvent->isPressed()) break;  // listeners hear releases only
            for (EventListener* l : order) {
                if (l->_type != EventListener::Type::Keyboard || !isActive(l)) continue;
                auto* kl = static_cast<EventListenerKeyboard*>(l);
                if (!kl->onKeyReleased) continue;
                event->setCurrentTarget(l->_node);
                try {
                    kl->onKeyReleased(keyEvent->getKeyCode(), event);
                } catch (...) {
                    ErrorHandler::reportCurrentException();
                }
                if (event->isStopped()) break;
            }
            break;
        }
        case Event::Type::Custom: {
            auto* custom = static_cast<EventCustom*>(event);
            for (EventListener* l : order) {
                if (l->_type != EventListener::Type::Custom || !isActive(l)) continue;
                auto* cl = static_cast<EventListenerCustom*>(l);
                if (cl->_name != custom->getEventName() || !cl->_callback) continue;
                event->setCurrentTarget(l->_node);
                try {
                    cl->_callback(custom);
                } catch (...) {
                    ErrorHandler::reportCurrentException();
                }
                if (event->isStopped()) break;
            }
            break;
        }
    }
    --_dispatching;
    // Runs before the references of this walk are released, so the lists no longer name a removed
    // listener when it may be destroyed.
    if (_dispatching == 0) flushChanges();
    for (EventListener* l : order) l->release();
    order.clear();
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, std::any payload) {
    // dispatchEvent tests this as well; here it saves building the event.
    if (!_enabled) return;
    EventCustom event(name, std::move(payload));
    dispatchEvent(&event);
}

// Takes the normal delivery path, so a swallowing claimer ends it early, and while the dispatcher
// is off the claims are dropped with no callback.
void EventDispatcher::cancelTouch(Touch* touch) {
    if (!touch) return;
    EventTouch event(EventTouch::EventCode::Cancelled, touch);
    dispatchEvent(&event);
}

void EventDispatcher::forgetTouch(Touch* touch) {
    for (auto* list : {&_listeners, &_toAdd})
        for (EventListener* l : *list)
            if (l->_type == EventListener::Type::TouchOneByOne) {
                auto& claimed = static_cast<EventListenerTouchOneByOne*>(l)->_claimed;
                // Removes every entry for the touch, including duplicates. _toAdd is covered too,
                // as a listener waiting there may already hold claims.
                claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
            }
}

}  // namespace vex
