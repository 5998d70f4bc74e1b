#pragma once
// The SDL2 window (or offscreen surface) with its GL ES 2.0 context, and the
// event pump that feeds the Director: the mouse is one touch, Escape,
// Backspace and AC Back are the back key, minimising or losing focus sends
// "event_come_to_background" and restoring or regaining it
// "event_come_to_foreground", closing the window quits.
#include <memory>
#include <string>

#include "engine/core/runner/GLView.h"
#include "engine/core/math/Size.h"

struct SDL_Window;

namespace vex {

class GlRenderer;

class SdlView : public GLView {
public:
    enum class Mode { Window, Offscreen };

    // nullptr with a reason when no window or GL ES 2 context can be made.
    static std::unique_ptr<SdlView> create(Mode mode, int width, int height, std::string* why = nullptr);
    ~SdlView() override;

    // The renderer for this view's context; the view keeps a pointer to it
    // to rebuild it when the context is made anew.
    std::unique_ptr<GlRenderer> createRenderer();

    void pollEvents() override;
    void swapBuffers() override;
    Size getFrameSize() const override;
    bool windowShouldClose() const override { return _shouldClose; }

    // Drops the GL context and makes a new one, rebuilds every GL object and
    // sends "event_renderer_recreated".
    bool recreateContext(std::string* why = nullptr);
    bool hasVsync() const { return _vsync; }
    Mode mode() const { return _mode; }
    SDL_Window* window() const { return _window; }

private:
    SdlView() = default;
    bool makeContext(std::string* why);
    void setBackground(bool background);

    Mode _mode = Mode::Window;
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    GlRenderer* _renderer = nullptr;
    bool _shouldClose = false;
    bool _vsync = false;
    bool _mouseDown = false;
    bool _background = false;
};

}  // namespace vex
