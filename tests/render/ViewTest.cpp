// The SDL view's event pump: mouse to one touch, keys to the back key, focus
// and minimising to the app events, resizing to the frame size, closing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/Event.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/EventListener.h"
#include "engine/core/event/Touch.h"
#include "engine/render/gl/SdlView.h"

namespace vex {
namespace {

// Pushes made-up SDL events into the queue and checks what the engine's listeners receive. The
// mouse, key and window helpers only queue an event; it is handled when the test calls pollEvents,
// and the listeners from SetUp then append to log in order of arrival. Most checks compare the
// whole log, so an extra event fails as surely as a missing one. The SDL window is shared with
// other tests, so SetUp starts from an empty queue and a reset Director, and a test that resizes
// the window has to restore it.
class ViewEvents : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        view = rendertest::view(&why);
        if (!view) GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;
        // Drops events left over from creating the window or from an earlier test, which would
        // otherwise show up in this test's log.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Director* d = Director::getInstance();
        d->reset();
        d->setFrameSize(rendertest::kFrame, rendertest::kFrame);
        // Half the frame size, so one point is two pixels and a missing conversion shows in the
        // logged numbers.
        d->setDesignResolutionSize(rendertest::kFrame / 2, rendertest::kFrame / 2);
        touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) {
            log.push_back("began " + point(t));
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) { log.push_back("moved " + point(t)); };
        touches->onTouchEnded = [this](Touch* t, Event*) { log.push_back("ended " + point(t)); };
        d->getEventDispatcher()->addEventListenerWithFixedPriority(touches.get(), 1);
        keys = EventListenerKeyboard::create();
        // Only releases are logged. A key that is not Back still leaves an entry, so passing on an
        // unrelated key breaks the exact comparison.
        keys->onKeyReleased = [this](EventKeyboard::KeyCode k, Event*) {
            log.push_back(k == EventKeyboard::KeyCode::Back ? "back" : "other key");
        };
        d->getEventDispatcher()->addEventListenerWithFixedPriority(keys.get(), 1);
        // The lambda copies the name pointer, which stays good after the loop because it points at
        // a string literal.
        for (const char* name : {"event_come_to_background", "event_come_to_foreground", "event_renderer_recreated"})
            d->getEventDispatcher()->addCustomEventListener(name, [this, name](EventCustom*) { log.push_back(name); });
    }
    void TearDown() override {
        // The listeners capture this, so the reset must come before the fixture is destroyed.
        // After a skip there is no view and no listener was installed.
        if (view) Director::getInstance()->reset();
    }
    // The casts cut off fractions, so the log holds whole points.
    static std::string point(Touch* t) {
        return std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y));
    }
    // Takes window pixels counted from the top left corner. SDL copies the event into its queue,
    // so a local variable is enough.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events keep their coordinates in different
        // members, so the one matching the type has to be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(view->window());
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(view->window());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    void key(Uint32 type, SDL_Keycode k) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
    }
    void window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(view->window());
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    SdlView* view = nullptr;
    RefPtr<EventListenerTouchOneByOne> touches;
    RefPtr<EventListenerKeyboard> keys;
    std::vector<std::string> log;
};

// The press at (20, 100) becomes x 20 / 2 = 10 and y (128 - 100) / 2 = 14; the release at (60, 20)
// becomes 30 and (128 - 20) / 2 = 54.
TEST_F(ViewEvents, MouseIsOneTouchInDesignPoints) {
    mouse(SDL_MOUSEMOTION, 5, 5);  // no button held: no touch
    mouse(SDL_MOUSEBUTTONDOWN, 20, 100);
    mouse(SDL_MOUSEMOTION, 40, 100);
    mouse(SDL_MOUSEBUTTONDOWN, 41, 100);  // already down: ignored
    mouse(SDL_MOUSEBUTTONUP, 60, 20);
    view->pollEvents();
    // Frame 128 pixels, design 64 points; y turns upwards.
    EXPECT_EQ(log, (std::vector<std::string>{"began 10,14", "moved 20,14", "ended 30,54"}));
}

TEST_F(ViewEvents, EscapeBackspaceAndAcBackAreTheBackKey) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        key(SDL_KEYDOWN, k);
        key(SDL_KEYUP, k);
    }
    // An ordinary letter must leave no entry at all, not even "other key".
    key(SDL_KEYUP, SDLK_a);
    view->pollEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"back", "back", "back"}));
}

// Minimising often comes with a loss of focus, so two events describe one change. Four events must
// give two entries: the second report of a state already entered is dropped.
TEST_F(ViewEvents, FocusAndMinimisingSendAppEventsOnce) {
    window(SDL_WINDOWEVENT_FOCUS_LOST);
    window(SDL_WINDOWEVENT_MINIMIZED);
    window(SDL_WINDOWEVENT_RESTORED);
    window(SDL_WINDOWEVENT_FOCUS_GAINED);
    view->pollEvents();
    EXPECT_EQ(log, (std::vector<std::string>{"event_come_to_background", "event_come_to_foreground"}));
}

TEST_F(ViewEvents, RecreatingTheContextTellsTheGame) {
    std::string why;
    // No pollEvents follows, so the event has to be sent from within recreateContext itself.
    ASSERT_TRUE(view->recreateContext(&why)) << why;
    EXPECT_EQ(log, (std::vector<std::string>{"event_renderer_recreated"}));
}

TEST_F(ViewEvents, AResizeRefitsTheFrame) {
    SDL_SetWindowSize(view->window(), 100, 200);
    // Handles whatever SDL queued for the real resize first, so the pushed event below is
    // processed on its own.
    view->pollEvents();
    // The pushed event has no width or height filled in, so the expected 100 by 200 must be read
    // from the window.
    window(SDL_WINDOWEVENT_SIZE_CHANGED);
    view->pollEvents();
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(100, 200));
    // Later tests draw into the same window and count on the full frame size.
    SDL_SetWindowSize(view->window(), rendertest::kFrame, rendertest::kFrame);
    window(SDL_WINDOWEVENT_SIZE_CHANGED);
    view->pollEvents();
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(rendertest::kFrame, rendertest::kFrame));
}

TEST_F(ViewEvents, ClosingTheWindowQuits) {
    // Shows the flag is still off, so the true below comes from the close event.
    EXPECT_FALSE(view->windowShouldClose());
    window(SDL_WINDOWEVENT_CLOSE);
    view->pollEvents();
    EXPECT_TRUE(view->windowShouldClose());
}

}  // namespace
}  // namespace vex
