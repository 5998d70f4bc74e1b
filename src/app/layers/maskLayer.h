#pragma once
// A dark veil over the board with a clear window around one cell, pointing
// the player at a piece. It goes at the first touch, which still reaches the
// board underneath.
#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Node.h"

namespace vex {

class maskLayer : public Node {
public:
    static constexpr unsigned char VEIL_OPACITY = 160;
    // How far the veil reaches past the window on every side.
    static constexpr float REACH = 4000.f;

    // `at` is the window's centre in the parent's space, `size` its side.
    static RefPtr<maskLayer> create(Vec2 at, float size);

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "maskLayer"; }

private:
    maskLayer(Vec2 at, float size);

    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
