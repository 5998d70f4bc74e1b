#pragma once
// The one director: runs the scene, owns the frame loop and the services
// every node uses (scheduler, action manager, event dispatcher, renderer).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/scene/Ref.h"
#include "engine/core/math/Size.h"
#include "engine/core/math/Vec2.h"
#include "engine/render/Renderer.h"

namespace vex {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;
class TextInputTarget;
class Touch;

enum class ResolutionPolicy { ShowAll };

class Director {
public:
    static Director* getInstance();

    // --- scenes ---
    // Makes the first scene run at once.
    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame; until then the old scene
    // stays the running scene. The old scene is exited and cleaned up.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return _runningScene.get(); }
    Scene* getNextScene() const { return _nextScene.get(); }

    // --- frame and design resolution ---
    // Frame size in pixels; refits the design resolution.
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    void setDesignResolutionSize(float width, float height,
                                 ResolutionPolicy policy = ResolutionPolicy::ShowAll);
    const Size& getDesignResolutionSize() const { return _designSize; }
    // With show-all the whole design area shows: the visible size is the
    // design size and its origin is (0, 0).
    const Size& getWinSize() const { return _designSize; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    const Projection& getProjection() const { return _projection; }
    // Frame pixel (origin top-left, y down) to design point (y up).
    Vec2 convertToDesign(const Vec2& pixel) const;

    // --- services ---
    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    // Never null: a null renderer until another is set.
    Renderer* getRenderer() const { return _renderer.get(); }
    void setRenderer(std::unique_ptr<Renderer> renderer);
    // The view is optional (headless runs have none); not owned.
    void setGLView(GLView* view);
    GLView* getGLView() const { return _view; }

    // --- input from the view or the script driver (design coordinates) ---
    enum class TouchPhase { Began, Moved, Ended, Cancelled };
    void handleTouch(TouchPhase phase, int id, const Vec2& designPoint);
    // The device back key, pressed or released.
    void handleBackKey(bool pressed);
    // "event_come_to_foreground", "event_come_to_background", "event_renderer_recreated".
    void handleAppEvent(const std::string& name);
    // Typed text goes to the focused text box, if any (not while event
    // dispatch is off). A box takes the focus and gives it back itself.
    void setTextFocus(TextInputTarget* target) { _textFocus = target; }
    // Gives the focus up only when target holds it.
    void releaseTextFocus(TextInputTarget* target);
    TextInputTarget* getTextFocus() const { return _textFocus; }
    // false when no box has the focus.
    bool handleTextInput(const std::string& text);
    bool handleTextDelete();

    // --- frame loop ---
    // One frame of dt seconds: pending scene, actions, schedules, drawing.
    void drawFrame(float dt);
    // Headless: fixed 1/60 s steps as fast as possible. Windowed: measured
    // dt (at most 0.1 s), capped at 60 frames per second.
    void setFixedStep(bool fixed) { _fixedStep = fixed; }
    bool isFixedStep() const { return _fixedStep; }
    float getAnimationInterval() const { return _animationInterval; }
    // Runs frames until end() or the view closes; maxFrames 0 = no limit.
    void mainLoop(uint64_t maxFrames = 0);
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }

    uint64_t getTotalFrames() const { return _totalFrames; }
    double getTotalTime() const { return _totalTime; }
    float getDeltaTime() const { return _deltaTime; }

    // Ends the running scene and drops every service's state; for start-up and tests.
    void reset();

private:
    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void setNextScene();
    void updateProjection();

    RefPtr<Scene> _runningScene;
    RefPtr<Scene> _nextScene;
    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<Renderer> _renderer;
    GLView* _view = nullptr;
    std::map<int, RefPtr<Touch>> _touches;
    TextInputTarget* _textFocus = nullptr;

    Size _frameSize{540.f, 960.f};
    Size _designSize{540.f, 960.f};
    Projection _projection;

    bool _fixedStep = true;
    float _animationInterval = 1.f / 60.f;
    bool _ended = false;
    uint64_t _totalFrames = 0;
    double _totalTime = 0.0;
    float _deltaTime = 0.f;
};

}  // namespace vex
