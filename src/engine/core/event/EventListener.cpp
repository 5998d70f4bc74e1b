/*
 * Creates the three kinds of listener and answers whether a touch listener holds a given touch.
 * Their constructors are protected, so outside code gets them through these factories, already
 * wrapped in a RefPtr.
 */
#include "engine/core/event/EventListener.h"

#include <algorithm>

namespace vex {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    // Compares addresses, not touch ids.
    return std::find(_claimed.begin(), _claimed.end(), touch) != _claimed.end();
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard());
}

RefPtr<EventListenerCustom> EventListenerCustom::create(const std::string& name,
                                                        const std::function<void(EventCustom*)>& callback) {
    return RefPtr<EventListenerCustom>(new EventListenerCustom(name, callback));
}

}  // namespace vex
