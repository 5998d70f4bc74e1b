#pragma once
// Listeners registered with the EventDispatcher, either bound to a node
// (scene-graph priority: the node drawn on top hears first) or with a fixed
// priority. A node's listeners are heard only while the node is running and
// not paused; visibility is not checked.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/event/Event.h"
#include "engine/core/scene/Ref.h"

namespace vex {

class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Type type) : _type(type) {}

private:
    friend class EventDispatcher;
    Type _type;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    uint64_t _arrival = 0;
};

// One touch at a time. onTouchBegan answers whether the listener claims the
// touch; the claimer gets that touch's moves, end and cancel. A claimed
// touch goes on to lower listeners unless the claimer swallows; the swallow
// flag is read after each callback, so began may switch it on for its touch.
class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }
    bool hasClaimed(const Touch* touch) const;

protected:
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    friend class EventDispatcher;
    bool _swallow = false;
    std::vector<Touch*> _claimed;
};

// Key releases (the device back key arrives as KeyCode::Back).
class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;

protected:
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventListenerCustom : public EventListener {
public:
    static RefPtr<EventListenerCustom> create(const std::string& name,
                                              const std::function<void(EventCustom*)>& callback);
    const std::string& getEventName() const { return _name; }

protected:
    EventListenerCustom(const std::string& name, const std::function<void(EventCustom*)>& callback)
        : EventListener(Type::Custom), _name(name), _callback(callback) {}

private:
    friend class EventDispatcher;
    std::string _name;
    std::function<void(EventCustom*)> _callback;
};

}  // namespace vex
