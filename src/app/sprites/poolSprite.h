#pragma once
// The one view of a 2 x 2 pool, standing on its bottom-left cell: empty (1)
// until the water first reaches it, then filled (0) until the pool road
// removes it.
#include "engine/core/scene/Node.h"

namespace vex {

class poolSprite : public Node {
public:
    static constexpr int EMPTY = 1, FILLED = 0;

    static RefPtr<poolSprite> create();

    // Fills the pool once; true only for the filling itself.
    bool play();
    // The shine, the image shrinks, and the whole node goes.
    void playRemove();

    int getState() const { return _state; }
    Node* getImage() const { return _pool.get(); }

    const char* typeName() const override { return "poolSprite"; }

private:
    poolSprite() = default;
    static Vec2 centreOffset();

    RefPtr<Node> _pool;
    int _state = EMPTY;
};

}  // namespace vex
