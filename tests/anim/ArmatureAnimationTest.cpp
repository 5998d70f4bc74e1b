/*
 * Drives ArmatureAnimation by hand, without a scene or an armature node, and compares the
 * callbacks it makes with expected lists. Armature data is built from JSON text, so frame rate,
 * length, looping and events are chosen per test. Most tests attach handlers, start a movement and
 * call update with a fixed step; a Recorder stamps each callback with the number of the update
 * that made it. Where a handler itself plays, pauses, throws or swaps handlers, the test keeps its
 * own log instead.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AnimTestFiles.h"
#include "engine/anim/ArmatureAnimation.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Log.h"

namespace vex {
namespace {

// One movement of `frames` frames at `fps`, with events at the given frames.
std::shared_ptr<ArmatureData> makeArmature(int fps, int frames, bool loop, const std::vector<int>& eventFrames) {
    // Events are named after their frame: {0, 12} gives "e0" and "e12", so a log entry shows which
    // frame fired. A comma goes before each event but the first.
    std::string events;
    for (int f : eventFrames) events += (events.empty() ? "" : ",") + std::string("{\"frame\": ") +
                                        std::to_string(f) + ", \"name\": \"e" + std::to_string(f) + "\"}";
    // The second movement, "other", has 3 frames and sets no loop, which gives tests something to
    // switch to.
    std::string text = "{\"name\": \"t\", \"frameRate\": " + std::to_string(fps) +
                       ", \"movements\": [{\"name\": \"m\", \"frames\": " + std::to_string(frames) +
                       ", \"loop\": " + (loop ? "true" : "false") + ", \"events\": [" + events +
                       "]}, {\"name\": \"other\", \"frames\": 3}]}";
    std::string why;
    auto all = ArmatureData::parseFile(text, "t.json", &why);
    // ASSERT cannot be used in a function that returns a value, so a failed parse is recorded here
    // and at(0) then throws instead of reading past the end.
    EXPECT_EQ(all.size(), 1u) << why;
    return all.at(0);
}

// Runs fixed frames and notes at which frame number each callback came.
struct Recorder {
    // The handlers keep a pointer to this Recorder, so it must stay in place for as long as the
    // animation is updated.
    std::vector<std::string> log;
    int frame = 0;
    void attach(ArmatureAnimation& a) {
        a.setMovementEventCallFunc([this](Armature*, MovementEventType type, const std::string& id) {
            const char* kind = type == MovementEventType::Start      ? "start"
                               : type == MovementEventType::Complete ? "complete"
                                                                     : "loop";
            log.push_back(std::string(kind) + " " + id + " @" + std::to_string(frame));
        });
        a.setFrameEventCallFunc([this](Armature*, const std::string& name, int) {
            log.push_back(name + " @" + std::to_string(frame));
        });
    }
    void run(ArmatureAnimation& a, int frames, double dt) {
        for (int i = 0; i < frames; ++i) {
            // Counted before the update, so callbacks of the first step read "@1". The count runs
            // on over several calls of run and also over paused steps.
            ++frame;
            a.update(dt);
        }
    }
};

// An event frame becomes a step number by frame / fps / dt: event 12 at 30 fps falls at 0.4 s,
// which is step 24 of 1/60 s. The start is reported by the first update and not by play itself,
// and an event on the last frame comes before the completion.
TEST(ArmatureAnimation, CompletesAtFramesOverRateAndFiresEventsOnTheirFrames) {
    struct Case {
        int fps, frames;
        double dt;
        std::vector<int> events;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        // 30 frames at 30 fps with 1/60 s steps: one second, 60 steps.
        {30, 30, 1.0 / 60, {0, 12, 30},
         {"start m @1", "e0 @1", "e12 @24", "e30 @60", "complete m @60"}},
        // 24 fps art under a 60 Hz loop: frame 5 at 5/24 s = step 12.5, so 13.
        {24, 12, 1.0 / 60, {5}, {"start m @1", "e5 @13", "complete m @30"}},
        // Steps of 1/30 s.
        {30, 15, 1.0 / 30, {7}, {"start m @1", "e7 @7", "complete m @15"}},
    };
    for (const Case& c : cases) {
        auto data = makeArmature(c.fps, c.frames, false, c.events);
        ArmatureAnimation a(data);
        Recorder r;
        r.attach(a);
        a.play("m");
        // Four steps per movement frame is more than any case needs (60, 30 and 15 steps), so a
        // second completion or a late event would show up in the log.
        r.run(a, c.frames * 4, c.dt);
        EXPECT_EQ(r.log, c.want) << c.fps << " fps, " << c.frames << " frames";
        EXPECT_TRUE(a.isComplete());
        EXPECT_FALSE(a.isPlaying());
        EXPECT_DOUBLE_EQ(a.getCurrentFrame(), c.frames) << "holds the last frame";
    }
}

// 15 frames at 30 fps last 0.5 s, or 30 steps. The step that ends a cycle also begins the next
// one: it reports the loop first and then the event on frame 0, so both carry @30 and again @60.
// The start is reported once, not per cycle.
TEST(ArmatureAnimation, LoopingMovementFiresLoopCompleteEachCycle) {
    auto data = makeArmature(30, 15, true, {0, 5});
    ArmatureAnimation a(data);
    Recorder r;
    r.attach(a);
    a.play("m");
    r.run(a, 60, 1.0 / 60);  // two cycles of 30 steps
    const std::vector<std::string> want = {"start m @1", "e0 @1",  "e5 @10", "loop m @30",
                                           "e0 @30",     "e5 @40", "loop m @60", "e0 @60"};
    EXPECT_EQ(r.log, want);
    EXPECT_TRUE(a.isPlaying());
    EXPECT_FALSE(a.isComplete());
}

// The second argument overrides the loop flag in the data: 0 plays a looping movement once, 1
// loops one that would end. With steps of 1/30 s each update is one frame, so a 3-frame movement
// ends or wraps at steps 3 and 6.
TEST(ArmatureAnimation, LoopOverrideBeatsTheMovementsOwnSetting) {
    auto looping = makeArmature(30, 3, true, {});
    ArmatureAnimation once(looping);
    Recorder r;
    r.attach(once);
    once.play("m", 0);
    r.run(once, 10, 1.0 / 30);
    EXPECT_EQ(r.log, (std::vector<std::string>{"start m @1", "complete m @3"}));

    auto single = makeArmature(30, 3, false, {});
    ArmatureAnimation forever(single);
    Recorder r2;
    r2.attach(forever);
    forever.playWithIndex(0, 1);
    r2.run(forever, 6, 1.0 / 30);
    EXPECT_EQ(r2.log, (std::vector<std::string>{"start m @1", "loop m @3", "loop m @6"}));
}

TEST(ArmatureAnimation, PauseSpeedAndStopHoldTime) {
    auto data = makeArmature(30, 30, false, {});
    ArmatureAnimation a(data);
    Recorder r;
    r.attach(a);
    a.play("m");
    r.run(a, 30, 1.0 / 60);  // half way
    a.pause();
    // These steps add no time but still raise the Recorder's count, from 30 to 130.
    r.run(a, 100, 1.0 / 60);
    EXPECT_NEAR(a.getElapsed(), 0.5, 1e-9);
    a.resume();
    a.setSpeedScale(2.0f);
    r.run(a, 15, 1.0 / 60);  // the other half at double speed
    // The remaining 0.5 s at double speed takes 15 steps, hence 130 + 15 = 145.
    EXPECT_EQ(r.log, (std::vector<std::string>{"start m @1", "complete m @145"}));

    a.play("m");
    // A negative speed is held at 0, so time cannot run backwards.
    a.setSpeedScale(-1.0f);
    EXPECT_FLOAT_EQ(a.getSpeedScale(), 0.0f);
    a.setSpeedScale(1.0f);
    r.run(a, 3, 1.0 / 60);
    a.stop();
    r.run(a, 100, 1.0 / 60);
    // The replay starts at step 146. After stop, 100 further steps bring no completion and elapsed
    // time stays at the 3 steps played.
    EXPECT_EQ(r.log.back(), "start m @146");
    EXPECT_NEAR(a.getElapsed(), 3.0 / 60, 1e-9);
}

// Event and completion of "m" fall on the same update. The event handler runs first and switches
// to "other", so the completion of "m" must be dropped and not reported under either name.
TEST(ArmatureAnimation, HandlerMayPlayAnotherMovementFromInsideACallback) {
    auto data = makeArmature(30, 3, false, {3});
    ArmatureAnimation a(data);
    std::vector<std::string> log;
    a.setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& id) {
        if (type == MovementEventType::Complete) log.push_back("complete " + id);
    });
    a.setFrameEventCallFunc([&](Armature*, const std::string& name, int) {
        log.push_back(name);
        a.play("other");  // replaces the movement before it completes
    });
    a.play("m");
    for (int i = 0; i < 10; ++i) a.update(1.0 / 30);
    EXPECT_EQ(log, (std::vector<std::string>{"e3", "complete other"}));
    EXPECT_EQ(a.getCurrentMovementID(), "other");
}

// A handler runs taken out of the animation and is put back after it
// returns, unless it set or cleared a handler meanwhile: that one stays.
TEST(ArmatureAnimation, AHandlerThatReplacesOrClearsItselfKeepsTheNewOne) {
    enum class During { nothing, replace, clear, throwAway };
    struct Case {
        const char* name;
        During during;
        std::vector<std::string> expected;  // after two plays of "m"
    };
    const std::vector<Case> cases = {
        {"kept", During::nothing, {"first e1", "first complete m", "first e1", "first complete m"}},
        {"replaced", During::replace, {"first e1", "second complete m", "second e1", "second complete m"}},
        {"cleared", During::clear, {"first e1"}},
        {"throws", During::throwAway, {"first e1", "first complete m", "first e1", "first complete m"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = makeArmature(30, 3, false, {1});
        ArmatureAnimation a(data);
        std::vector<std::string> log;
        // Declared beside the animation in the same pass of the loop, because the replacing
        // handler refers to it by reference.
        auto second = [&](Armature*, MovementEventType type, const std::string& id) {
            if (type == MovementEventType::Complete) log.push_back("second complete " + id);
        };
        a.setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string& id) {
            if (type == MovementEventType::Complete) log.push_back("first complete " + id);
        });
        bool acted = false;
        a.setFrameEventCallFunc([&, during = c.during](Armature*, const std::string& name, int) {
            log.push_back("first " + name);
            // Acts on the first event alone. In the throwing case the second play therefore shows
            // whether the handler was put back after its exception.
            if (acted) return;
            acted = true;
            if (during == During::replace) {
                // Both handlers are swapped while the frame handler is still running. The
                // completion of this same play already goes to the second one, so the expected
                // list changes over after its first entry.
                a.setMovementEventCallFunc(second);
                a.setFrameEventCallFunc([&](Armature*, const std::string& n, int) { log.push_back("second " + n); });
            } else if (during == During::clear) {
                a.setMovementEventCallFunc(nullptr);
                a.setFrameEventCallFunc(nullptr);
            } else if (during == During::throwAway) {
                throw std::runtime_error("bad handler");
            }
        });
        LogCapture capture;
        for (int play = 0; play < 2; ++play) {
            // Six steps for a 3-frame movement let each play finish before the next begins.
            a.play("m");
            for (int i = 0; i < 6; ++i) a.update(1.0 / 30);
        }
        EXPECT_EQ(log, c.expected);
    }
}

TEST(ArmatureAnimation, ThrowingHandlerIsReportedAndPlayGoesOn) {
    auto data = makeArmature(30, 3, false, {0, 1});
    ArmatureAnimation a(data);
    std::vector<std::string> log;
    a.setFrameEventCallFunc([&](Armature*, const std::string& name, int) {
        log.push_back(name);
        if (name == "e0") throw std::runtime_error("bad handler");
    });
    a.setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Complete) log.push_back("complete");
    });
    // The count is shared by the whole process, so the test compares against its value beforehand.
    const int reported = ErrorHandler::reportedCount();
    LogCapture capture;
    a.play("m");
    for (int i = 0; i < 5; ++i) a.update(1.0 / 30);
    // The exception from e0 costs neither the later event nor the completion.
    EXPECT_EQ(log, (std::vector<std::string>{"e0", "e1", "complete"}));
    EXPECT_EQ(ErrorHandler::reportedCount(), reported + 1);
    EXPECT_TRUE(capture.contains("SCRIPT ERROR: ")) << capture.text();
}

// One update of a full second passes the end of a 0.1 s movement, so e1, e2 and the completion are
// all due together. The pause made inside e1 must hold back the other two.
TEST(ArmatureAnimation, PauseFromAHandlerHoldsTheRestOfTheFrame) {
    auto data = makeArmature(30, 3, false, {1, 2});
    ArmatureAnimation a(data);
    std::vector<std::string> log;
    a.setFrameEventCallFunc([&](Armature*, const std::string& name, int) {
        log.push_back(name);
        if (name == "e1") a.pause();
    });
    a.setMovementEventCallFunc([&](Armature*, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Complete) log.push_back("complete");
    });
    a.play("m");
    a.update(1.0);  // reaches every event and the end at once
    EXPECT_EQ(log, (std::vector<std::string>{"e1"}));
    a.resume();
    // A step of zero length is enough to deliver what was held back, since the time had already
    // been reached.
    a.update(0);
    EXPECT_EQ(log, (std::vector<std::string>{"e1", "e2", "complete"}));
}

// Both an unknown name and an index past the two movements leave "m" as the current one.
TEST(ArmatureAnimation, UnknownMovementChangesNothing) {
    auto data = makeArmature(30, 3, false, {});
    ArmatureAnimation a(data);
    a.play("m");
    a.play("nope");
    a.playWithIndex(7);
    EXPECT_EQ(a.getCurrentMovementID(), "m");
    EXPECT_EQ(a.getMovementCount(), 2);
}

// Effects that name no movement play their first one, with its own looping,
// and say nothing; an armature without movements still refuses the name.
TEST(ArmatureAnimation, EmptyNamePlaysTheFirstMovement) {
    struct Case {
        bool loop;
        int frames;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {false, 3, {"start m @1", "complete m @3"}},
        {true, 3, {"start m @1", "loop m @3", "loop m @6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop ? "looping" : "once");
        auto data = makeArmature(30, c.frames, c.loop, {});
        ArmatureAnimation a(data);
        Recorder r;
        r.attach(a);
        LogCapture log;
        a.play("");
        r.run(a, 7, 1.0 / 30);
        EXPECT_EQ(a.getCurrentMovementID(), "m");
        EXPECT_EQ(r.log, c.want);
        // The empty name must not leave a warning in the log.
        EXPECT_EQ(log.text(), "");
    }
    std::string why;
    // An empty movement list is valid data, so the refusal has to come from play and not from the
    // parser.
    auto bare = ArmatureData::parseFile("{\"name\": \"b\", \"movements\": []}", "b.json", &why);
    ASSERT_EQ(bare.size(), 1u) << why;
    ArmatureAnimation none(bare.at(0));
    LogCapture log;
    none.play("");
    EXPECT_FALSE(none.isPlaying());
    EXPECT_TRUE(log.contains("has no movement ''")) << log.text();
}

// Jumping to frame 10 passes the event on frame 2 silently and also uses up the start callback,
// which does not come after resume either.
TEST(ArmatureAnimation, GotoAndPauseShowsAFrameWithoutCallbacks) {
    auto data = makeArmature(30, 30, false, {2, 20});
    ArmatureAnimation a(data);
    Recorder r;
    r.attach(a);
    a.playWithIndex(0);
    a.gotoAndPause(10);
    r.run(a, 5, 1.0 / 30);
    EXPECT_TRUE(r.log.empty());
    EXPECT_DOUBLE_EQ(a.getCurrentFrame(), 10);
    a.resume();
    r.run(a, 10, 1.0 / 30);
    // Five paused steps, then ten steps of one frame each from 10 to 20: 5 + 10 = 15.
    EXPECT_EQ(r.log, (std::vector<std::string>{"e20 @15"}));
}

}  // namespace
}  // namespace vex
