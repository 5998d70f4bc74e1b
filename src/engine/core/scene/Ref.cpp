/*
 * Deletes an object when its count returns to zero, and frees the weak control block from
 * whichever side goes last: the destructor or the final handle.
 */
#include "engine/core/scene/Ref.h"

namespace vex {

Ref::~Ref() {
    if (_weak) {
        _weak->alive = false;
        if (_weak->handles == 0) delete _weak;
    }
}

void Ref::release() {
    if (_referenceCount == 0) return;  // never owned; nothing to give back
    if (--_referenceCount == 0) delete this;
}

void Ref::dropWeakHandle(WeakControl* control) {
    if (--control->handles == 0 && !control->alive) delete control;
}

WeakControl* Ref::weakControl() {
    if (!_weak) _weak = new WeakControl;
    return _weak;
}

}  // namespace vex
