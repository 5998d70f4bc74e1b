/*
 * Frames a square window with four dark strips and removes itself when a touch begins. The
 * constructor builds the strips, onEnter registers a listener that does not swallow touches, and
 * onExit unregisters it.
 */
#include "app/layers/maskLayer.h"

#include "engine/core/action/ActionInstant.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/LayerColor.h"

namespace vex {

RefPtr<maskLayer> maskLayer::create(Vec2 at, float size) { return RefPtr<maskLayer>(new maskLayer(at, size)); }

maskLayer::maskLayer(Vec2 at, float size) {
    const float half = size / 2.f;
    const float left = at.x - half, right = at.x + half, bottom = at.y - half, top = at.y + half;
    const Color4B veil(0, 0, 0, VEIL_OPACITY);
    // Four strips around the window: below and above span the whole width.
    struct Strip {
        float x, y, w, h;
    };
    // The strips meet at their edges without overlapping, since an overlap of translucent strips
    // would look darker. For a centre of (100, 100) and size 80 the window runs from 60 to 140
    // both ways; the lower strip starts at (-3940, -3940) and is 8080 by 4000, while the side
    // strips are only 80 high.
    const Strip strips[] = {
        {left - REACH, bottom - REACH, size + 2 * REACH, REACH},
        {left - REACH, top, size + 2 * REACH, REACH},
        {left - REACH, bottom, REACH, size},
        {right, bottom, REACH, size},
    };
    for (const Strip& s : strips) {
        RefPtr<LayerColor> strip = LayerColor::create(veil, s.w, s.h);
        strip->setPosition(Vec2(s.x, s.y));
        addChild(strip.get());
    }
}

void maskLayer::onEnter() {
    Node::onEnter();
    WeakRef<maskLayer> weak(this);
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [weak](Touch*, Event*) {
        // Removed on the next frame, out of the dispatch; the touch goes on to the board.
        if (RefPtr<maskLayer> self = weak.lock()) self->runAction(RemoveSelf::create().get());
        return false;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void maskLayer::onExit() {
    if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        _listener = nullptr;
    }
    Node::onExit();
}

}  // namespace vex
