#pragma once
// The scrolled list of the friends popups: a clipping window over a content
// layer that a vertical drag moves, held between 0 and (rows x pitch -
// window height), without inertia. A touch that moves more than 5 units
// vertically is a drag and selects nothing.
#include "engine/core/scene/Node.h"

namespace vex {

class ClippingNode;

class FriendsList {
public:
    static constexpr float DRAG_SLOP = 5.f;

    // Adds the window (tag 10) to the parent, centred and raised by dy.
    void build(Node* parent, const Size& window, float dy, int z = 1);

    // Row k (from 1) at the top of the content, k - 1 pitches down.
    void place(Node* row, int k) const;
    // The bounds for that many rows.
    void setRows(int rows);
    // Holds the content within the bounds.
    void clamp();

    bool inWindow(const Vec2& worldPoint) const;
    // A touch begins; false when it lies outside the window.
    bool begin(const Vec2& worldPoint);
    void move(const Vec2& worldPoint, const Vec2& delta);
    bool dragged() const { return _moved; }
    bool active() const { return _active; }
    void end() { _active = false; }
    // A point in the content layer's space.
    Vec2 toContent(const Vec2& worldPoint) const;

    ClippingNode* layerColor = nullptr;
    Node* layer = nullptr;
    float pitch = 0.f;
    float min = 0.f;
    float max = 0.f;

private:
    Vec2 _start;
    bool _moved = false;
    bool _active = false;
};

}  // namespace vex
