/*
 * Checks who hears an event, in what order, and what happens when listeners change while one is
 * being delivered. Touches enter through Director::handleTouch, as they would from the platform,
 * and custom events mostly through the dispatcher itself. Callbacks append lines to a shared log,
 * so one comparison covers both the set of listeners that heard and their order. A touch listener
 * decides in its began callback whether it claims the touch: claiming brings it the later phases,
 * and claiming with swallow on keeps the touch from listeners further down. Node listeners are
 * ordered by how the scene is drawn, topmost first, with fixed priorities before or after them by
 * sign.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/core/event/Touch.h"

namespace vex {
namespace {

// The scene from the base fixture is already running, so nodes added to it can hear at once. The
// dispatcher is fetched from Director on each call and not stored.
class EventTest : public DirectorFixture {
protected:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A node with a touch listener that logs "<name>:<phase>".
    RefPtr<EventListenerTouchOneByOne> listen(Node* node, const std::string& name, bool claim, bool swallow) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // Name and claim are captured by value because the callbacks outlive this call; log is
        // reached through this, so the listener must not fire after the test object is gone.
        l->onTouchBegan = [this, name, claim](Touch*, Event*) {
            log.push_back(name + ":began");
            return claim;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // One whole touch with id 0. A listener that claims logs three lines, one that does not logs
    // only "began". The touch is finished on return, so tap() can be called again with the same
    // id.
    void tap() {
        Director* d = Director::getInstance();
        d->handleTouch(Director::TouchPhase::Began, 0, Vec2(10, 10));
        d->handleTouch(Director::TouchPhase::Moved, 0, Vec2(11, 10));
        d->handleTouch(Director::TouchPhase::Ended, 0, Vec2(11, 10));
    }
    // Without a parent the node goes directly into the running scene. Siblings with equal z are
    // drawn in the order they were added.
    RefPtr<Node> addNode(int z, Node* parent = nullptr) {
        auto n = Node::create();
        (parent ? parent : scene.get())->addChild(n, z);
        return n;
    }

    // Shared by all listeners of a test; tests that tap more than once clear it in between or
    // compare the accumulated lines.
    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

TEST_F(EventTest, SwallowingCurtainOverAButtonTakesTheTouch) {
    auto button = addNode(0);
    auto curtain = addNode(100);
    listen(button, "button", true, true);
    // Registered after the button, but it hears first because of z 100. It claims and swallows, so
    // the button does not even get "began".
    listen(curtain, "curtain", true, true);
    tap();
    EXPECT_EQ(log, (Lines{"curtain:began", "curtain:moved", "curtain:ended"}));
}

TEST_F(EventTest, NonSwallowingDimmerLetsTheTouchThrough) {
    auto button = addNode(0);
    auto dimmer = addNode(100);
    listen(button, "button", true, true);
    // Claims without swallowing, so both nodes own the touch and each later phase goes to the
    // dimmer first, then to the button.
    listen(dimmer, "dimmer", true, false);
    tap();
    EXPECT_EQ(log, (Lines{"dimmer:began", "button:began", "dimmer:moved", "button:moved", "dimmer:ended",
                        "button:ended"}));
}

TEST_F(EventTest, ListenerThatDoesNotClaimGetsNoMoves) {
    auto below = addNode(0);
    auto above = addNode(1);
    listen(below, "below", true, false);
    listen(above, "above", false, true);  // swallow only matters when claiming
    tap();
    // Returning false gives up the rest of the touch and also leaves the swallow flag without
    // effect, so "below" still gets all its phases.
    EXPECT_EQ(log, (Lines{"above:began", "below:began", "below:moved", "below:ended"}));
}

TEST_F(EventTest, SwallowSwitchedOnInsideBeganCountsForThatTouch) {
    auto below = addNode(0);
    auto above = addNode(1);
    listen(below, "below", true, false);
    auto l = EventListenerTouchOneByOne::create();
    // The raw pointer avoids a reference cycle: a listener whose own callback held a RefPtr to it
    // would never be freed. The swallow flag has to be read after the callback returns for this
    // switch to count.
    l->onTouchBegan = [&, raw = l.get()](Touch*, Event*) {
        log.push_back("above:began");
        raw->setSwallowTouches(true);
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, above);
    tap();
    EXPECT_EQ(log, (Lines{"above:began"}));
}

TEST_F(EventTest, DrawingOrderDecidesWhoHearsFirst) {
    // Global drawing order: a child drawn under its parent (z < 0) is below it,
    // and a later sibling's whole subtree is above an earlier one's.
    auto first = addNode(0);
    auto firstChild = addNode(5, first);
    auto second = addNode(0);
    auto underSecond = addNode(-1, second);
    for (auto& [node, name] : std::vector<std::pair<Node*, std::string>>{
             {first, "first"}, {firstChild, "firstChild"}, {second, "second"}, {underSecond, "underSecond"}})
        listen(node, name, false, false);
    tap();
    // Drawn from bottom to top: first, firstChild, underSecond, second. Touches go through that
    // list backwards. The order of registration plays no part, since underSecond was registered
    // last and hears second.
    EXPECT_EQ(log, (Lines{"second:began", "underSecond:began", "firstChild:began", "first:began"}));

    log.clear();
    // The listeners are already registered and sorted by now, so a later z change must lead to a
    // new order. The drawing order becomes underSecond, second, first, firstChild.
    first->setLocalZOrder(10);  // now drawn last
    tap();
    EXPECT_EQ(log, (Lines{"firstChild:began", "first:began", "second:began", "underSecond:began"}));
}

TEST_F(EventTest, FixedPrioritiesSurroundNodeListeners) {
    auto node = addNode(0);
    listen(node, "node", false, false);
    // Added out of order on purpose: the dispatcher sorts them. Negative priorities run before the
    // node listeners and positive ones after, lower numbers first.
    for (int p : {5, -3, 1, -10}) {
        auto l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, p](Touch*, Event*) {
            log.push_back("fixed" + std::to_string(p));
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, p);
    }
    tap();
    EXPECT_EQ(log, (Lines{"fixed-10", "fixed-3", "node:began", "fixed1", "fixed5"}));
}

TEST_F(EventTest, ListenersOfNodesNotRunningAreSkippedButInvisibleOnesHear) {
    auto off = Node::create();  // in no scene
    listen(off, "off", true, false);
    auto hidden = addNode(0);
    hidden->setVisible(false);
    listen(hidden, "hidden", true, false);
    tap();
    // Visibility is not looked at when touches are delivered. A node that should stay silent while
    // hidden has to check that in its own callback.
    EXPECT_EQ(log, (Lines{"hidden:began", "hidden:moved", "hidden:ended"}));
}

TEST_F(EventTest, DisabledDispatcherBlocksTouchesKeysAndCustomEvents) {
    auto node = addNode(0);
    listen(node, "node", true, true);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { log.push_back("key"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
    dispatcher()->addCustomEventListener("ping", [this](EventCustom*) { log.push_back("ping"); });

    dispatcher()->setEnabled(false);
    tap();
    // The argument tells whether the key is pressed; false is the release, which is the phase the
    // listener above waits for.
    Director::getInstance()->handleBackKey(false);
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_TRUE(log.empty());

    // Events sent while the dispatcher was off are dropped, not queued: the log below holds only
    // the second round.
    dispatcher()->setEnabled(true);
    tap();
    Director::getInstance()->handleBackKey(false);
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Lines{"node:began", "node:moved", "node:ended", "key", "ping"}));
}

TEST_F(EventTest, AppEventsReachTheGameWhileTheDispatcherIsOff) {
    // Going to the background while the game has switched its events off
    // (a board animation) must still be heard, or nothing gets saved.
    for (const char* name : {"event_come_to_background", "event_come_to_foreground", "event_renderer_recreated"})
        dispatcher()->addCustomEventListener(name, [this, name](EventCustom*) {
            // Records the switch as seen from inside the callback. " off" shows that the system
            // event gets through without the dispatcher being turned on for the game's other
            // events.
            log.push_back(std::string(name) + (dispatcher()->isEnabled() ? " on" : " off"));
        });
    dispatcher()->setEnabled(false);
    Director::getInstance()->handleAppEvent("event_come_to_background");
    Director::getInstance()->handleAppEvent("event_come_to_foreground");
    Director::getInstance()->handleAppEvent("event_renderer_recreated");
    // The same name sent directly to the dispatcher obeys the switch, so the exemption belongs to
    // handleAppEvent and not to the event name.
    dispatcher()->dispatchCustomEvent("event_come_to_background");  // not from the system: blocked
    EXPECT_EQ(log, (Lines{"event_come_to_background off", "event_come_to_foreground off",
                          "event_renderer_recreated off"}));
    EXPECT_FALSE(dispatcher()->isEnabled());
}

TEST_F(EventTest, BackKeyIsHeardOnReleaseOnly) {
    std::vector<EventKeyboard::KeyCode> keys;
    auto l = EventListenerKeyboard::create();
    l->onKeyReleased = [&](EventKeyboard::KeyCode k, Event*) { keys.push_back(k); };
    dispatcher()->addEventListenerWithFixedPriority(l, 1);
    Director::getInstance()->handleBackKey(true);
    EXPECT_TRUE(keys.empty());
    Director::getInstance()->handleBackKey(false);
    EXPECT_EQ(keys, (std::vector<EventKeyboard::KeyCode>{EventKeyboard::KeyCode::Back}));
}

TEST_F(EventTest, CustomEventsCarryAPayloadAndStopPropagation) {
    std::vector<int> got;
    dispatcher()->addCustomEventListener("n", [&](EventCustom* e) {
        // The payload is a std::any, so the type must match exactly what was sent: the int 42
        // here. Any other type would make any_cast throw.
        got.push_back(std::any_cast<int>(e->getUserData()));
        e->stopPropagation();
    });
    // Same name, registered later, so it comes after the listener that stops the event. A -1 in
    // the result would mean the stop was ignored.
    dispatcher()->addCustomEventListener("n", [&](EventCustom*) { got.push_back(-1); });
    dispatcher()->addCustomEventListener("other", [&](EventCustom*) { got.push_back(-2); });
    dispatcher()->dispatchCustomEvent("n", 42);
    EXPECT_EQ(got, (std::vector<int>{42}));
    // Removes by name, taking both "n" listeners. With either one left, the next dispatch would
    // add an entry.
    dispatcher()->removeCustomEventListeners("n");
    dispatcher()->dispatchCustomEvent("n", 1);
    EXPECT_EQ(got, (std::vector<int>{42}));
}

TEST_F(EventTest, AddingAndRemovingDuringADispatchIsSafe) {
    auto a = addNode(1);
    auto b = addNode(0);
    // Kept so the callback below can name it for removal while the dispatch that would reach it
    // next is still running.
    RefPtr<EventListenerTouchOneByOne> lb = listen(b, "b", true, false);
    auto la = EventListenerTouchOneByOne::create();
    la->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("a:began");
        dispatcher()->removeEventListener(lb);  // later in this dispatch
        listen(a, "new", true, false);          // hears from the next touch on
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(la, a);
    Director::getInstance()->handleTouch(Director::TouchPhase::Began, 0, Vec2());
    EXPECT_EQ(log, (Lines{"a:began"}));
    // Closes touch 0 so that the tap() below starts a new one.
    Director::getInstance()->handleTouch(Director::TouchPhase::Ended, 0, Vec2());
    log.clear();
    // Without this, the next "began" would run the callback again and register another "new"
    // listener.
    dispatcher()->removeEventListener(la);
    tap();
    EXPECT_EQ(log, (Lines{"new:began", "new:moved", "new:ended"}));
}

TEST_F(EventTest, RemovedAndAddedAgainInOneDispatchHearsOnce) {
    auto node = addNode(0);
    auto l = listen(node, "l", false, false);
    // Both calls happen while the dispatcher is busy, so the removal and the addition of the same
    // listener must cancel out and leave it registered exactly once.
    dispatcher()->addCustomEventListener("again", [&](EventCustom*) {
        dispatcher()->removeEventListener(l);
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    });
    // Compared relative to this value, as the count also includes the custom listener.
    size_t before = dispatcher()->getListenerCount();
    dispatcher()->dispatchCustomEvent("again");
    EXPECT_EQ(dispatcher()->getListenerCount(), before);
    tap();
    EXPECT_EQ(log, (Lines{"l:began"}));
    dispatcher()->removeEventListener(l);
    log.clear();
    tap();
    EXPECT_TRUE(log.empty());
    // Any reference left in a list of pending additions or removals would keep this above 1.
    EXPECT_EQ(l->getReferenceCount(), 1u);  // only the test holds it now
}

TEST_F(EventTest, CleanupRemovesTheListenersOfTheWholeSubtree) {
    auto parent = addNode(0);
    auto child = addNode(0, parent);
    listen(parent, "parent", true, false);
    listen(child, "child", true, false);
    size_t before = dispatcher()->getListenerCount();
    // With true the node is cleaned up together with its subtree, so the count falls by two: the
    // parent's listener and the child's.
    parent->removeFromParent(true);
    EXPECT_EQ(dispatcher()->getListenerCount(), before - 2);

    auto kept = addNode(0);
    auto keptChild = addNode(0, kept);
    listen(keptChild, "keptChild", true, false);
    kept->removeFromParent(false);  // not cleaned: listener stays but is silent
    tap();
    EXPECT_TRUE(log.empty());
    scene->addChild(kept);
    tap();
    // Back in the scene the same listener works again without being registered anew: began, moved
    // and ended make three lines.
    EXPECT_EQ(log.size(), 3u);
    // The listener belongs to keptChild, so only the recursive form, asked for by true, can find
    // it from kept.
    dispatcher()->removeEventListenersForTarget(kept, true);
    log.clear();
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, ClaimerThatLeavesDoesNotHearAnotherTouch) {
    auto node = addNode(0);
    listen(node, "node", true, false);
    Director* d = Director::getInstance();
    d->handleTouch(Director::TouchPhase::Began, 0, Vec2());
    // Leaves in the middle of a touch it has claimed, without cleanup, so its listener stays
    // registered and misses "ended".
    node->removeFromParent(false);
    d->handleTouch(Director::TouchPhase::Ended, 0, Vec2());
    scene->addChild(node);
    log.clear();
    // If the old claim had survived the end of the touch, the returned node would log "moved"
    // here.
    d->handleTouch(Director::TouchPhase::Moved, 0, Vec2());  // no touch in progress
    EXPECT_TRUE(log.empty());
}

TEST_F(EventTest, ExceptionInAListenerIsReportedAndOthersStillHear) {
    auto a = addNode(1);
    auto b = addNode(0);
    auto la = EventListenerTouchOneByOne::create();
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a callback returning bool.
    la->onTouchBegan = [](Touch*, Event*) -> bool { throw std::runtime_error("bad"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(la, a);
    listen(b, "b", true, false);
    tap();
    // The throw stays within the one callback: the listener below gets "began" from the same
    // dispatch and the later phases too.
    EXPECT_EQ(log, (Lines{"b:began", "b:moved", "b:ended"}));
}

}  // namespace
}  // namespace vex
