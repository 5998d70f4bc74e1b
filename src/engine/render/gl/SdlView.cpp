/*
 * Makes an SDL window with a GL ES 2 context and turns SDL events into calls on the Director.
 * Creation runs from the video driver through the window to the context, then gives the Director
 * its frame size; createRenderer comes after that, as it needs the current context. The view holds
 * a plain pointer to the renderer, which the caller owns, so that a new context can have its
 * objects rebuilt. Pointer input shares one pressed flag and app switching shares one background
 * flag, which pair up the events sent on.
 */
#include "engine/render/gl/SdlView.h"

#include "engine/core/scene/Director.h"
#include "engine/core/base/Log.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/GlRenderer.h"

#include <SDL2/SDL.h>
#include <GLES2/gl2.h>

namespace vex {
namespace {

void setWhy(std::string* why, const std::string& text) {
    if (why) *why = text;
}

// Window coordinates to drawable pixels, then to design points.
Vec2 toDesign(SDL_Window* w, int x, int y) {
    // The sizes start at 1 so that the division has a usable value before SDL fills them in.
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(w, &ww, &wh);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    // On a high density screen the drawable is larger than the window: with a window 400 wide and
    // a drawable 800 wide, x = 100 becomes pixel 200.
    float px = ww > 0 ? float(x) * float(dw) / float(ww) : float(x);
    float py = wh > 0 ? float(y) * float(dh) / float(wh) : float(y);
    return Director::getInstance()->convertToDesign(Vec2(px, py));
}

}  // namespace

std::unique_ptr<SdlView> SdlView::create(Mode mode, int width, int height, std::string* why) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        setWhy(why, "window size out of range");
        return nullptr;
    }
    // SDL reads this hint when it starts video, so it has to be set before SDL_InitSubSystem; if
    // video is already running, the current driver stays.
    if (mode == Mode::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        setWhy(why, std::string("cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL falls back to its invisible drivers when no display answers.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // A windowed run on an invisible driver would start and show nothing, so it is turned into an
    // error that names the driver.
    if (mode == Mode::Window && (driver == "offscreen" || driver == "dummy")) {
        setWhy(why, "no display answered (SDL found only its " + driver + " video driver)");
        return nullptr;
    }
    // From here on an early return destroys the half-built view; the destructor checks the context
    // and the window separately, so either may still be null.
    std::unique_ptr<SdlView> view(new SdlView());
    view->_mode = mode;
    // SDL uses these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // The renderer gives each stencil level one bit and nests up to 8 levels, hence 8 bits.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (mode == Mode::Window) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    view->_window = SDL_CreateWindow("Vexaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!view->_window) {
        setWhy(why, std::string("cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    if (!view->makeContext(why)) return nullptr;
    // The Director gets the drawable size in pixels, which can differ from the width and height
    // asked for on a high density screen.
    Size frame = view->getFrameSize();
    Director::getInstance()->setFrameSize(frame.width, frame.height);
    return view;
}

// Shared by create and recreateContext. The new context is made current before the GL queries
// below, and it stays current for the renderer's setup.
bool SdlView::makeContext(std::string* why) {
    SDL_GLContext ctx = SDL_GL_CreateContext(_window);
    if (!ctx) {
        setWhy(why, std::string("cannot make a GL ES 2 context: ") + SDL_GetError());
        return false;
    }
    _context = ctx;
    SDL_GL_MakeCurrent(_window, ctx);
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    // Too few stencil bits are logged and not treated as a failure, so drawing without deep
    // clipping still works.
    if (stencil < 8) Log::warn("GL context has " + std::to_string(stencil) + " stencil bits; clipping may fail");
    // True only for a window whose driver accepted the swap interval; an offscreen view asks for
    // no waiting instead.
    _vsync = _mode == Mode::Window && SDL_GL_SetSwapInterval(1) == 0;
    if (_mode == Mode::Offscreen) SDL_GL_SetSwapInterval(0);
    GlDevice::setActive(true);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::info(std::string("GL context: ") + (version ? version : "?"));
    return true;
}

SdlView::~SdlView() {
    // Drops the pointer only; the renderer belongs to whoever took it from createRenderer.
    if (_renderer) _renderer = nullptr;
    if (_context) {
        GlDevice::setActive(false);
        // Handles are forgotten while the context still exists, so that no texture or program
        // keeps a name from a deleted one. The window goes last because the context was made on
        // it.
        GlRenderer::forgetAllGpuObjects();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    }
    if (_window) SDL_DestroyWindow(_window);
}

std::unique_ptr<GlRenderer> SdlView::createRenderer() {
    auto r = std::make_unique<GlRenderer>();
    if (!r->init()) return nullptr;
    // Kept only after init succeeds, so recreateContext does not rebuild a renderer that failed to
    // start. The renderer has to be alive whenever recreateContext is called.
    _renderer = r.get();
    return r;
}

// The order matters: forget the old names, delete the context, make the new one, rebuild the
// renderer, then tell listeners, who can count on rebuilt objects. If the new context fails,
// _context stays null, no event is sent, and a later call goes straight to making one.
bool SdlView::recreateContext(std::string* why) {
    if (_context) {
        GlDevice::setActive(false);
        GlRenderer::forgetAllGpuObjects();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
        _context = nullptr;
    }
    if (!makeContext(why)) return false;
    if (_renderer) _renderer->recreate();
    Director::getInstance()->handleAppEvent("event_renderer_recreated");
    return true;
}

Size SdlView::getFrameSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return Size(float(w), float(h));
}

void SdlView::setBackground(bool background) {
    // Minimising can bring both a minimised and a focus lost event; this check lets the first
    // through and drops the second.
    if (background == _background) return;
    _background = background;
    Director::getInstance()->handleAppEvent(background ? "event_come_to_background" : "event_come_to_foreground");
}

void SdlView::pollEvents() {
    Director* d = Director::getInstance();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: _shouldClose = true; break;
            case SDL_APP_DIDENTERBACKGROUND: setBackground(true); break;
            case SDL_APP_DIDENTERFOREGROUND: setBackground(false); break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != SDL_GetWindowID(_window)) break;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE: _shouldClose = true; break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        Size f = getFrameSize();
                        // An empty drawable is ignored, so the Director keeps its last usable
                        // frame size.
                        if (f.width > 0 && f.height > 0) d->setFrameSize(f.width, f.height);
                        break;
                    }
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_FOCUS_LOST: setBackground(true); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_FOCUS_GAINED: setBackground(false); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports finger touches as mouse events marked SDL_TOUCH_MOUSEID; these
                // are skipped here and in the two cases below.
                if (e.button.button == SDL_BUTTON_LEFT && !_mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
                    _mouseDown = true;
                    d->handleTouch(Director::TouchPhase::Began, 0, toDesign(_window, e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Movement counts as a drag only between a press and its release; plain hovering
                // sends nothing.
                if (_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                    d->handleTouch(Director::TouchPhase::Moved, 0, toDesign(_window, e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // Needing _mouseDown means an Ended touch follows a Began one; a release whose
                // press was not taken is dropped.
                if (e.button.button == SDL_BUTTON_LEFT && _mouseDown && e.button.which != SDL_TOUCH_MOUSEID) {
                    _mouseDown = false;
                    d->handleTouch(Director::TouchPhase::Ended, 0, toDesign(_window, e.button.x, e.button.y));
                }
                break;
            case SDL_TEXTINPUT: d->handleTextInput(e.text.text); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                SDL_Keycode k = e.key.keysym.sym;
                // Backspace edits a focused text box instead of going back.
                if (k == SDLK_BACKSPACE && d->getTextFocus()) {
                    // The key's release is swallowed too, otherwise it would reach handleBackKey
                    // without a press before it.
                    if (e.type == SDL_KEYDOWN) d->handleTextDelete();
                    break;
                }
                // Auto-repeat is filtered out, so holding the key sends one press and, on letting
                // go, one release.
                if ((k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) && !e.key.repeat)
                    d->handleBackKey(e.type == SDL_KEYDOWN);
                break;
            }
            default: break;
        }
    }
}

void SdlView::swapBuffers() {
    SDL_GL_SwapWindow(_window);
    // An offscreen surface has no window to present to, so the swap does not
    // flush: without this the driver queues every frame's commands for ever.
    if (_mode == Mode::Offscreen) glFinish();
}

}  // namespace vex
