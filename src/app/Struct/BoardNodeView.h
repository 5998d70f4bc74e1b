#pragma once
// A view on the board as the board records drive it: a floor, a fence, a
// conveyor tile, an effect or a piece. Every operation does nothing by
// default but keep the water and pool state, so records work (and are
// tested) without any drawing; the board views implement what they show.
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

    // Water cell views: rock (3), open and dry (1), holding water (0). The
    // plain view keeps the state as well, so water flows where nothing draws.
    virtual void setWaterFull() { _water = WATER_FULL; }
    virtual void clearRock(Vec2 at) {
        (void)at;
        if (_water == WATER_ROCK) _water = WATER_ABLE;
    }
    virtual bool holdsWater() const { return _water == WATER_FULL; }
    virtual bool isWaterAble() const { return _water == WATER_ABLE; }
    // One step towards water: an open cell takes it.
    virtual void playWater() {
        if (_water == WATER_ABLE) _water = WATER_FULL;
    }

    // Pool views: true only for the call that filled the pool.
    virtual bool fillPool() {
        if (_poolFilled) return false;
        _poolFilled = true;
        return true;
    }
    // The pool shrinks away and leaves its parent.
    virtual void playRemove() { removeFromParent(); }

    // Conveyor tiles.
    virtual void playTileMove() {}

private:
    static constexpr int WATER_ROCK = 3, WATER_ABLE = 1, WATER_FULL = 0;

    Vec2 _position;
    int _z = 0;
    float _scale = 1.f;
    float _scaleX = 1.f;
    float _rotation = 0.f;
    int _water = WATER_ROCK;
    bool _poolFilled = false;
};

using BoardNodeViewPtr = std::shared_ptr<BoardNodeView>;

}  // namespace vex
