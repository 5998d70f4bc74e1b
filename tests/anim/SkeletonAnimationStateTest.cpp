/*
 * Drives the animation state directly, without nodes, and checks both the order and the exact step
 * of its listener calls. A helper attaches to all four listeners and writes each call into one
 * list, so a whole run is compared against one expected log. The animations of the fixture have
 * round lengths in steps of 1/60 s, which allows the numbers to be derived by hand. The last tests
 * cover the data beneath: refusal of malformed files, and the cache that counts its users by id.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimTestFiles.h"
#include "engine/anim/SkeletonAnimationState.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/base/Log.h"

namespace vex {
namespace {

using test::animFixture;

// Parses anew on each call and bypasses the cache, so the tests share no data. A failed parse is
// recorded here and null is returned.
std::shared_ptr<const SkeletonData> bottle() {
    std::string why;
    auto data = SkeletonData::parse(test::readFixture("bottle.json"), animFixture("bottle.json"), &why);
    EXPECT_NE(data, nullptr) << why;
    return data;
}

// Logs every listener call with the step it came at.
struct Listen {
    std::vector<std::string> log;
    int step = 0;
    // The callbacks hold a pointer to this object, so it must neither move nor go away while the
    // state may still be updated.
    void attach(SkeletonAnimationState& s) {
        // Builds one callback per kind. The kind is kept as a bare pointer, which is fine for the
        // string literals passed below.
        auto note = [this](const char* kind) {
            return [this, kind](int track, const std::string& anim) {
                log.push_back(std::string(kind) + " " + std::to_string(track) + " " + anim + " @" +
                              std::to_string(step));
            };
        };
        s.setStartListener(note("start"));
        s.setCompleteListener(note("complete"));
        s.setEndListener(note("end"));
        s.setEventListener([this](int track, const std::string&, const std::string& event) {
            log.push_back("event " + std::to_string(track) + " " + event + " @" + std::to_string(step));
        });
    }
    // Raises the step before the update, so a call made during the first update is logged as @1.
    // The count goes on over several runs, which keeps the steps comparable within one test.
    void run(SkeletonAnimationState& s, int steps, double dt = 1.0 / 60) {
        for (int i = 0; i < steps; ++i) {
            ++step;
            s.update(dt);
        }
    }
};

// The lengths are 30 steps for chuxian, 60 for xunhuan and 15 for texiao. The queued loop starts
// in the very step in which chuxian ends, so its event at 0.5 s falls on step 60 and its first
// round is complete on step 90. A looping animation reports "complete" each round without an
// "end". Within one step, the calls of track 0 come before those of track 1.
TEST(SkeletonAnimationState, QueuedAnimationsFollowInOrderWithTheirEvents) {
    SkeletonAnimationState s(bottle());
    Listen l;
    l.attach(s);
    ASSERT_TRUE(s.setAnimation(0, "chuxian", false));
    ASSERT_TRUE(s.addAnimation(0, "xunhuan", true, 0));
    ASSERT_TRUE(s.setAnimation(1, "texiao", true));
    l.run(s, 90);  // 1.5 s
    const std::vector<std::string> want = {
        "start 0 chuxian @1",  "start 1 texiao @1",      "event 0 @chuxian @15", "complete 1 texiao @15",
        "complete 0 chuxian @30", "end 0 chuxian @30",   "start 0 xunhuan @30",  "complete 1 texiao @30",
        "complete 1 texiao @45", "event 0 full @60",     "complete 1 texiao @60", "complete 1 texiao @75",
        "complete 0 xunhuan @90", "complete 1 texiao @90",
    };
    EXPECT_EQ(l.log, want);
    EXPECT_EQ(s.getCurrentAnimation(0), "xunhuan");
}

// Ending and posing are separate: after the end the track has no current animation, yet the slots
// keep the last pose.
TEST(SkeletonAnimationState, OnceWithNothingQueuedEndsAndHoldsItsLastPose) {
    SkeletonAnimationState s(bottle());
    Listen l;
    l.attach(s);
    s.setAnimation(0, "chuxian", false);
    l.run(s, 60);
    EXPECT_EQ(l.log, (std::vector<std::string>{"start 0 chuxian @1", "event 0 @chuxian @15",
                                               "complete 0 chuxian @30", "end 0 chuxian @30"}));
    EXPECT_EQ(s.getCurrentAnimation(0), "");
    PartPose glass = s.slotPose(0);
    EXPECT_TRUE(glass.visible);
    EXPECT_FLOAT_EQ(glass.scaleX, 1.0f);
    EXPECT_FALSE(s.slotPose(1).visible);

    // Added to the idle track, it starts after its delay.
    l.log.clear();
    // Clearing the log does not reset the step count, which stands at 60. The delay of 0.25 s is
    // 15 steps, hence the start at 75; the events follow 6 and 12 steps later, and the end after
    // 18.
    s.addAnimation(0, "xiaoshi", false, 0.25f);
    l.run(s, 60);
    EXPECT_EQ(l.log, (std::vector<std::string>{"start 0 xiaoshi @75", "event 0 huojixiaoshi @81",
                                               "event 0 quanping @87", "complete 0 xiaoshi @93",
                                               "end 0 xiaoshi @93"}));
}

TEST(SkeletonAnimationState, ReplacingEndsTheOldOneAndDropsTheQueue) {
    SkeletonAnimationState s(bottle());
    Listen l;
    l.attach(s);
    s.setAnimation(0, "xunhuan", true);
    s.addAnimation(0, "texiao", false, 0);
    l.run(s, 10);
    // The old animation ends inside this call, while the step is still 10; the new one reports its
    // start in the next update, at 11. The queued texiao appears nowhere in the log, so it was
    // dropped with the animation it was waiting for.
    s.setAnimation(0, "xiaoshi", false);
    l.run(s, 30);
    EXPECT_EQ(l.log, (std::vector<std::string>{"start 0 xunhuan @1", "end 0 xunhuan @10", "start 0 xiaoshi @11",
                                               "event 0 huojixiaoshi @16", "event 0 quanping @22",
                                               "complete 0 xiaoshi @28", "end 0 xiaoshi @28"}));
}

// With a delay of 0 the next animation waits for the previous one to end, but a positive delay is
// measured from the previous start. So 0.5 s cuts the one-second loop at step 30, with an "end"
// and no "complete". The event at 0.5 s is still delivered before that end.
TEST(SkeletonAnimationState, PositiveDelayCountsFromThePreviousStart) {
    SkeletonAnimationState s(bottle());
    Listen l;
    l.attach(s);
    s.setAnimation(0, "xunhuan", true);
    s.addAnimation(0, "texiao", false, 0.5f);
    l.run(s, 45);
    EXPECT_EQ(l.log, (std::vector<std::string>{"start 0 xunhuan @1", "event 0 full @30", "end 0 xunhuan @30",
                                               "start 0 texiao @30",
                                               "complete 0 texiao @45", "end 0 texiao @45"}));
}

// The listener clears the track while the state is in the middle of ending it. The queued chuxian
// must then not start, and the clearing must not report a second end, so the count stays at 1.
TEST(SkeletonAnimationState, EndListenerMayRemoveTheTrack) {
    SkeletonAnimationState s(bottle());
    int ends = 0;
    s.setEndListener([&](int track, const std::string&) {
        ++ends;
        s.clearTrack(track);
    });
    s.setAnimation(0, "texiao", false);
    s.addAnimation(0, "chuxian", false, 0);
    // Two seconds, long enough for the queued animation to have played and ended as well if it had
    // survived.
    for (int i = 0; i < 120; ++i) s.update(1.0 / 60);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(s.getCurrentAnimation(0), "");
}

TEST(SkeletonAnimationState, TimeScaleAndUnknownNames) {
    SkeletonAnimationState s(bottle());
    Listen l;
    l.attach(s);
    // At half speed the 15 steps of texiao take 30.
    s.setTimeScale(0.5f);
    s.setAnimation(0, "texiao", false);
    l.run(s, 30);
    // Entry 0 is the start, so the completion is entry 1.
    EXPECT_EQ(l.log.at(1), "complete 0 texiao @30");
    LogCapture log;
    // An unknown name and a negative track are both turned down through the return value; the
    // unknown name is also logged.
    EXPECT_FALSE(s.setAnimation(0, "nope", true));
    EXPECT_FALSE(s.addAnimation(-1, "texiao", true));
    EXPECT_TRUE(log.contains("no animation 'nope'"));
}

// Goes through the cache rather than the parser alone, so that a refused file is shown to leave no
// entry: its count stays 0. The same path is rewritten for each case, and the new reason can
// appear in the log only if the file is read again.
TEST(SkeletonData, MalformedFilesAreRefusedWithAReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {"nonsense", "not valid JSON"},
        {"{\"sheet\": \"../x.plist\"}", "'sheet' must name a file inside"},
        {"{\"slots\": {}}", "'slots' is not a list"},
        {"{\"animations\": [{\"name\": \"a\"}]}", "'duration' must be above 0"},
        {"{\"animations\": [{\"name\": \"a\", \"duration\": 1, \"slots\": {\"x\": []}}]}", "unknown slot 'x'"},
        {"{\"animations\": [{\"name\": \"a\", \"duration\": 1, \"events\": [{\"time\": 2, \"name\": \"e\"}]}]}",
         "lies outside the animation"},
        {"{\"slots\": [\"s\"], \"animations\": [{\"name\": \"a\", \"duration\": 1, \"slots\": {\"s\": [{\"time\": "
         "0, \"opacity\": null}]}}]}",
         "'opacity' is not a number"},
    };
    for (const Case& c : cases) {
        std::string path = test::scratchFile("badskel.json", c.text);
        LogCapture log;
        EXPECT_EQ(SkeletonDataCache::getInstance()->retainData(path), nullptr) << c.text;
        EXPECT_EQ(SkeletonDataCache::getInstance()->getRetainCount(path), 0);
        EXPECT_TRUE(log.contains(c.reason)) << c.text << "\n" << log.text();
    }
}

// Two retains of one id hand out the same object and count to 2. The first release leaves it
// available, the second makes the cache forget it, and a third has no effect. The data itself
// lives on as long as a shared pointer holds it, here with its 4 animations.
TEST(SkeletonDataCache, CountsPerIdAndForgetsAtZero) {
    SkeletonDataCache* cache = SkeletonDataCache::getInstance();
    std::string id = animFixture("bottle");
    auto first = cache->retainData(id);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache->retainData(id), first);
    EXPECT_EQ(cache->getRetainCount(id), 2);
    cache->releaseData(id);
    EXPECT_EQ(cache->getData(id), first);
    cache->releaseData(id);
    EXPECT_EQ(cache->getData(id), nullptr);
    EXPECT_EQ(cache->getRetainCount(id), 0);
    cache->releaseData(id);  // not held: nothing
    EXPECT_EQ(first->animations().size(), 4u) << "holders keep their share";
    SkeletonDataCache::destroyInstance();
}

}  // namespace
}  // namespace vex
