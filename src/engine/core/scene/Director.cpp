/*
 * Runs the game frame by frame and routes input to the scene. mainLoop() polls the view, picks a
 * time step and calls drawFrame(), which swaps in a pending scene, updates actions and schedules,
 * draws, and then advances the counters and clocks. Touches are tracked by id from begin to end
 * and forwarded as events, while typed text goes straight to the focused target. Scene changes
 * after the first are deferred to the next frame, so code running inside a scene's own update can
 * request one.
 */
#include "engine/core/scene/Director.h"

#include "engine/core/event/TextInputTarget.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/action/ActionManager.h"
#include "engine/core/base/DeviceClock.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/runner/GLView.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/MilliClock.h"
#include "engine/core/scene/Scene.h"
#include "engine/core/action/Scheduler.h"
#include "engine/core/event/Touch.h"
#include "engine/render/null/NullRenderer.h"

namespace vex {

Director* Director::getInstance() {
    // Never destroyed: nodes may still be released during static teardown.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : _scheduler(std::make_unique<Scheduler>()),
      _actionManager(std::make_unique<ActionManager>()),
      _eventDispatcher(std::make_unique<EventDispatcher>()),
      _renderer(std::make_unique<NullRenderer>()) {
    updateProjection();
}

Director::~Director() = default;

// With a scene already running this becomes a deferred replacement. replaceScene() hands back here
// only when nothing runs, so the two can't call each other in a loop.
void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (_runningScene) {
        replaceScene(scene);
        return;
    }
    // Set before onEnter(), so code called from there already finds this scene as the running one.
    _runningScene = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!_runningScene) {
        runWithScene(scene);
        return;
    }
    if (scene == _runningScene.get()) {
        _nextScene = nullptr;  // already running; a pending other scene is dropped
        return;
    }
    _nextScene = scene;
}

void Director::setNextScene() {
    // Keeps the old scene alive through onExit() and cleanup(), once the member no longer refers
    // to it. The pending slot is emptied before those calls, so a scene requested from onExit(),
    // cleanup() or onEnter() stays pending for the next frame.
    RefPtr<Scene> old = _runningScene;
    _runningScene = _nextScene;
    _nextScene = nullptr;
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    // Touches begun in the old scene are forgotten without an event, and their later moves and
    // ends are ignored by handleTouch().
    _touches.clear();
    if (_runningScene) _runningScene->onEnter();
}

void Director::setFrameSize(float width, float height) {
    if (width <= 0.f || height <= 0.f) return;
    _frameSize = Size(width, height);
    updateProjection();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    if (width <= 0.f || height <= 0.f) return;
    _designSize = Size(width, height);
    updateProjection();
}

void Director::updateProjection() {
    // The smaller ratio makes the whole design area fit, and the rest is split into equal margins.
    // A 540 x 960 design in a 1000 x 960 frame has scale 1 and a viewport starting at x = 230.
    float scale = std::min(_frameSize.width / _designSize.width, _frameSize.height / _designSize.height);
    float w = _designSize.width * scale, h = _designSize.height * scale;
    _projection.designSize = _designSize;
    _projection.frameSize = _frameSize;
    _projection.viewport = Rect((_frameSize.width - w) * 0.5f, (_frameSize.height - h) * 0.5f, w, h);
    _projection.scaleX = scale;
    _projection.scaleY = scale;
}

Size Director::getVisibleSize() const { return _designSize; }

Vec2 Director::getVisibleOrigin() const { return Vec2::ZERO; }

// Undoes the centring and the scale, and flips y. In a 1000 x 960 frame with a 540 x 960 design,
// pixel (230, 960) is design point (0, 0). A pixel in the margin falls outside the design area: x
// = 0 gives -230.
Vec2 Director::convertToDesign(const Vec2& pixel) const {
    const Rect& vp = _projection.viewport;
    return Vec2((pixel.x - vp.origin.x) / _projection.scaleX,
                (_frameSize.height - pixel.y - vp.origin.y) / _projection.scaleY);
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    // Passing null puts the null renderer back, because drawFrame() uses the renderer without
    // testing it.
    _renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void Director::setGLView(GLView* view) {
    _view = view;
    if (_view) {
        // The view's size is read once, here; a later change has to arrive through setFrameSize().
        Size size = _view->getFrameSize();
        setFrameSize(size.width, size.height);
    }
}

void Director::handleTouch(TouchPhase phase, int id, const Vec2& point) {
    auto it = _touches.find(id);
    if (phase == TouchPhase::Began) {
        if (it != _touches.end()) {
            // A begin without the end of the previous touch: finish that one first.
            RefPtr<Touch> stale = it->second;
            // Erased before the cancel goes out, so a handler that calls back into the director
            // finds the id free.
            _touches.erase(it);
            _eventDispatcher->cancelTouch(stale);
        }
        RefPtr<Touch> touch = Touch::create(id, point);
        _touches[id] = touch;
        EventTouch event(EventTouch::EventCode::Began, touch);
        _eventDispatcher->dispatchEvent(&event);
        return;
    }
    if (it == _touches.end()) return;  // never began (or its scene went away)
    // This reference keeps the touch alive if a handler empties the map, for example through
    // reset().
    RefPtr<Touch> touch = it->second;
    touch->moveTo(point);
    if (phase == TouchPhase::Moved) {
        EventTouch event(EventTouch::EventCode::Moved, touch);
        _eventDispatcher->dispatchEvent(&event);
        return;
    }
    _touches.erase(id);
    EventTouch event(phase == TouchPhase::Ended ? EventTouch::EventCode::Ended : EventTouch::EventCode::Cancelled,
                     touch);
    _eventDispatcher->dispatchEvent(&event);
}

void Director::handleBackKey(bool pressed) {
    EventKeyboard event(EventKeyboard::KeyCode::Back, pressed);
    _eventDispatcher->dispatchEvent(&event);
}

void Director::handleAppEvent(const std::string& name) { _eventDispatcher->dispatchAppEvent(name); }

void Director::releaseTextFocus(TextInputTarget* target) {
    // If another box has taken the focus since, a late release by the former holder leaves it
    // alone. The pointer is not owned, so a target has to let go before it is destroyed.
    if (_textFocus == target) _textFocus = nullptr;
}

bool Director::handleTextInput(const std::string& text) {
    if (!_textFocus) return false;
    // With dispatch off the text is dropped but still reported as handled, since a box does hold
    // the focus.
    if (_eventDispatcher->isEnabled()) _textFocus->insertText(text);
    return true;
}

bool Director::handleTextDelete() {
    if (!_textFocus) return false;
    if (_eventDispatcher->isEnabled()) _textFocus->deleteBackward();
    return true;
}

void Director::drawFrame(float dt) {
    _deltaTime = dt;
    // Swapped first, so the new scene is updated and drawn in this same frame.
    if (_nextScene) setNextScene();
    // From here on, new actions and schedules wait for the next frame.
    _actionManager->beginFrame();
    _scheduler->beginFrame();
    _actionManager->update(dt);
    _scheduler->update(dt);
    _renderer->beginFrame(_projection);
    if (_runningScene) _runningScene->visit(*_renderer, AffineTransform::IDENTITY);
    _renderer->endFrame();
    if (_view) _view->swapBuffers();
    // Counted after the drawing, so code running within the first frame still sees 0 frames and 0
    // seconds.
    ++_totalFrames;
    _totalTime += dt;
    DeviceClock::getInstance().onFrame(dt);
    MilliClock::getInstance().onFrame(dt);
}

void Director::mainLoop(uint64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    uint64_t frames = 0;
    // end() is noticed only here: the current frame is completed first, and once ended the loop
    // runs no frame until reset() clears the flag.
    while (!_ended && (maxFrames == 0 || frames < maxFrames)) {
        auto frameStart = Clock::now();
        if (_view) {
            _view->pollEvents();
            if (_view->windowShouldClose()) break;
        }
        float dt = _animationInterval;
        if (!_fixedStep) {
            dt = std::chrono::duration<float>(frameStart - last).count();
            // After a 2 s stall the game moves on by just 0.1 s instead of making one huge jump.
            dt = std::clamp(dt, 0.f, 0.1f);
        }
        last = frameStart;
        drawFrame(dt);
        ++frames;
        if (!_fixedStep) {
            // The deadline counts from the start of the frame, so a frame that took 5 ms sleeps
            // for about 11.7 ms and one longer than the interval does not sleep.
            auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(_animationInterval));
            std::this_thread::sleep_until(next);
        }
    }
}

// Leaves the renderer, the view, both sizes and the step mode as they are.
void Director::reset() {
    RefPtr<Scene> running = _runningScene;
    _runningScene = nullptr;
    _nextScene = nullptr;
    if (running) {
        if (running->isRunning()) running->onExit();
        running->cleanup();
    }
    // Drops this reference while the services still hold their state; whatever the scene's
    // teardown leaves behind in them is cleared below.
    running = nullptr;
    _touches.clear();
    _textFocus = nullptr;
    _actionManager->removeAllActions();
    _scheduler->unscheduleAll();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    _ended = false;
    _totalFrames = 0;
    _totalTime = 0.0;
    _deltaTime = 0.f;
}

}  // namespace vex
