#pragma once
// The platform view: the window (or offscreen surface) and its event pump.
// The Director owns the current view and calls it once per frame:
//   pollEvents()   - deliver pending input: touches go to
//                    Director::handleTouch, keys to Director::handleKey,
//                    app events to Director::handleAppEvent;
//   swapBuffers()  - present the frame just drawn;
//   getFrameSize() - the drawable size in pixels;
//   windowShouldClose() - true once the user closed the window.
// Headless runs have no view.
#include "engine/core/math/Size.h"

namespace vex {

class GLView {
public:
    virtual ~GLView() = default;
    virtual void pollEvents() = 0;
    virtual void swapBuffers() = 0;
    virtual Size getFrameSize() const = 0;
    virtual bool windowShouldClose() const = 0;
};

}  // namespace vex
