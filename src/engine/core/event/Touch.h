#pragma once
// One finger on the screen, in design coordinates.
#include "engine/core/scene/Ref.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class Touch : public Ref {
public:
    static RefPtr<Touch> create(int id, const Vec2& location);

    int getId() const { return _id; }
    const Vec2& getLocation() const { return _location; }
    const Vec2& getPreviousLocation() const { return _previous; }
    const Vec2& getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }

    // Moves the touch; the old location becomes the previous one.
    void moveTo(const Vec2& location) {
        _previous = _location;
        _location = location;
    }

protected:
    Touch(int id, const Vec2& location) : _id(id), _location(location), _previous(location), _start(location) {}

private:
    int _id;
    Vec2 _location, _previous, _start;
};

}  // namespace vex
