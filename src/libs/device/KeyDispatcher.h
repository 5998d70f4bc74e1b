#pragma once
// The back-key dispatcher: registered layers hear the back key, the most
// recently registered first, until one answers true. Kept alive outside the
// scene graph by the library globals.
#include "engine/core/event/Event.h"
#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Layer.h"
#include "libs/ui/BaseLayer.h"
#include "libs/util/LinkedList.h"

namespace vex {


// One entry of the list: a weak handle on the observer.
class KeyDispatcherItem {
public:
    explicit KeyDispatcherItem(BaseLayer* observer) { setObserver(observer); }
    void setObserver(BaseLayer* observer) { _observer = WeakRef<BaseLayer>(observer); }
    BaseLayer* getObserver() const { return _observer.get(); }

private:
    WeakRef<BaseLayer> _observer;
};

class KeyDispatcher : public Layer {
public:
    static RefPtr<KeyDispatcher> create();

    // Adds the key-release listener to the engine at fixed priority 1.
    void init();
    // Removes the listener, empties the list and ignores every later key.
    void finalized();
    void reset();
    bool isFinalized() const { return _finalized; }

    // A layer already listed keeps its place; otherwise it goes to the head.
    void registerKeyBack(BaseLayer* observer);
    void unregisterKeyBack(BaseLayer* observer);
    bool isRegistered(BaseLayer* observer) const;
    int observerCount() const;
    EventListenerKeyboard* getKeyboardListener() const { return _keyboardListener.get(); }

    void handlerKeypadEvent(EventKeyboard::KeyCode keyCode, Event* event);

    const char* typeName() const override { return "KeyDispatcher"; }

protected:
    KeyDispatcher() = default;

private:
    LinkedList<KeyDispatcherItem> _dispatchList;
    bool _finalized = false;
    RefPtr<EventListenerKeyboard> _keyboardListener;
};

}  // namespace vex
