#pragma once
// The view of one piece as its record drives it (the piece view's own
// operations). No-op by default, keeping the count and type it is told.
#include <memory>
#include <string>

#include "app/Struct/BoardNodeView.h"

namespace vex {

class PieceView : public BoardNodeView {
public:
    // Shows a type with the record's special kind (0..3); look forces a
    // column of the look table (deer looks), 0 for none.
    virtual void setNodeType(int type, int arrowType = 0, bool withSound = false, int look = 0) {
        (void)arrowType, (void)withSound, (void)look;
        _type = type;
    }
    virtual int getNodeType() const { return _type; }
    virtual void setCount(int count) { _count = count; }
    virtual int getCount() const { return _count; }

    // Plays a movement; `done` (when given) runs whenever a movement of the
    // content completes, until replaced.
    virtual void playAnimation(const std::string& movement, Done done = {}) { (void)movement, (void)done; }
    virtual void clearAnimationHandler() {}
    virtual void playHide(Done burst) { (void)burst; }
    virtual void playMove(int phase, int count, Done onMove) { (void)phase, (void)count, (void)onMove; }
    virtual void playTishi() {}
    virtual void playNormal() {}
    virtual void play() {}  // an ice layer breaks; a deer leaves
    virtual void shake() {}
    virtual void changeToDeer(bool withMark) { (void)withMark; }
    virtual void revertDeer() {}
    virtual void playDeerJump() {}
    virtual void initScale() {}
    virtual void playScale(Done done) {
        if (done) done();
    }
    // Grows from scale 0 to 1 in `seconds`.
    virtual void growFromZero(float seconds) { (void)seconds; }
    // One jump in place; the sequence carries `tag` and ends with `done`.
    virtual void jumpInPlace(float height, float seconds, int tag, Done done) {
        (void)height, (void)seconds, (void)tag;
        if (done) done();
    }
    virtual void stopActionByTag(int tag) { (void)tag; }
    virtual bool hasActionByTag(int tag) const {
        (void)tag;
        return false;
    }
    virtual std::shared_ptr<PieceView> clone(int count) {
        auto copy = std::make_shared<PieceView>();
        copy->setNodeType(_type);
        copy->setCount(count);
        return copy;
    }
    // Done with the view: its content goes back to its pools and it leaves its parent.
    virtual void recycle() {}
    virtual float getHeight() const { return getPosition().y; }

private:
    int _type = -1;
    int _count = 0;
};

using PieceViewPtr = std::shared_ptr<PieceView>;

}  // namespace vex
