#pragma once
// A view on the board as the board records drive it: a floor, a fence, a
// conveyor tile, an effect or a piece. Every operation does nothing by
// default, so records work (and are tested) without any drawing; the board
// views implement what they show.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math/Vec2.h"

namespace vex {

class Action;

class BoardNodeView {
public:
    using Done = std::function<void()>;

    virtual ~BoardNodeView() = default;

    // Node placement.
    virtual void addTo(BoardNodeView* parent, int z, int tag) { (void)parent, (void)z, (void)tag; }
    virtual void removeFromParent() {}
    virtual BoardNodeView* getParent() const { return nullptr; }
    virtual void setPosition(Vec2 p) { _position = p; }
    virtual Vec2 getPosition() const { return _position; }
    virtual void setLocalZOrder(int z) { _z = z; }
    virtual int getLocalZOrder() const { return _z; }
    virtual void setScale(float s) { _scale = s; }
    virtual float getScale() const { return _scale; }
    // The horizontal scale alone (a negative one mirrors the view).
    virtual void setScaleX(float s) { _scaleX = s; }
    virtual float getScaleX() const { return _scaleX; }
    virtual void setRotation(float degrees) { _rotation = degrees; }
    virtual float getRotation() const { return _rotation; }
    virtual void setFlippedY(bool flipped) { (void)flipped; }
    virtual void setVisible(bool visible) { (void)visible; }
    virtual void setOpacity(int opacity) { (void)opacity; }
    // Runs an engine action on the view's node; views without a node drop it.
    virtual void runAction(Action* action) { (void)action; }

    // Armature movements. With `removeWhenDone` the view leaves its parent
    // when the movement completes.
    virtual void play(const std::string& movement, bool removeWhenDone = false) {
        (void)movement, (void)removeWhenDone;
    }
    // The movement now playing, "" when none.
    virtual std::string currentMovement() const { return ""; }

    // Timed changes.
    virtual void moveFromTo(Vec2 from, Vec2 to, float seconds) { (void)from, (void)seconds, _position = to; }
    virtual void moveBy(Vec2 offset, float seconds) { (void)seconds, _position += offset; }
    // Fades to `opacity` and scales by `scaleBy` in `seconds`, then leaves its
    // parent and runs `done`.
    virtual void fadeAndRemove(int opacity, float scaleBy, float seconds, Done done = {}) {
        (void)opacity, (void)scaleBy, (void)seconds;
        if (done) done();
    }
    // A copy standing where this view stands (same parent, z-order, scale).
    virtual std::shared_ptr<BoardNodeView> cloneView() { return std::make_shared<BoardNodeView>(); }

    // Water cell views.
    virtual void setWaterFull() {}
    virtual void clearRock(Vec2 at) { (void)at; }
    virtual bool holdsWater() const { return false; }

    // Conveyor tiles.
    virtual void playTileMove() {}

private:
    Vec2 _position;
    int _z = 0;
    float _scale = 1.f;
    float _scaleX = 1.f;
    float _rotation = 0.f;
};

using BoardNodeViewPtr = std::shared_ptr<BoardNodeView>;

}  // namespace vex
