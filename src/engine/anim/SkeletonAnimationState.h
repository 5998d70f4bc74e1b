#pragma once
// The tracks of one skeletal animation node: each track plays one animation
// at a time and queues the ones added after it. Driven by update(dt) from
// the frame loop; listeners fire at the exact frame times.
//
// - setAnimation replaces the track's animation (End of the old one) and
//   drops its queue; the new one starts at the next update (Start, then the
//   events at time 0).
// - addAnimation queues: with delay > 0 it starts that long after the
//   previous one started, else when the previous one has run its duration
//   (plus the delay, which is then 0 or negative). On an idle track it
//   starts after the delay.
// - Complete fires at the end of every cycle; End when the animation leaves
//   its track (replaced, followed, cleared) or, not looping and with nothing
//   queued, when it completes; the track then holds its last pose.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"

namespace vex {

class SkeletonAnimationState {
public:
    using TrackListener = std::function<void(int trackIndex, const std::string& animation)>;
    using EventListener = std::function<void(int trackIndex, const std::string& animation, const std::string& event)>;

    explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);

    // False (logged) for an unknown animation or a negative track.
    bool setAnimation(int trackIndex, const std::string& name, bool loop);
    bool addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    void clearTrack(int trackIndex);
    void clearTracks();
    // "" when the track plays nothing.
    const std::string& getCurrentAnimation(int trackIndex) const;
    // Seconds into the track's current animation.
    double getTrackTime(int trackIndex) const;

    void setTimeScale(float scale);
    float getTimeScale() const { return _timeScale; }

    void setStartListener(TrackListener listener) { _onStart = std::move(listener); }
    void setCompleteListener(TrackListener listener) { _onComplete = std::move(listener); }
    void setEndListener(TrackListener listener) { _onEnd = std::move(listener); }
    void setEventListener(EventListener listener) { _onEvent = std::move(listener); }

    void update(double dt);

    // The pose of a slot: from the highest track whose animation keys it;
    // hidden when none does.
    PartPose slotPose(size_t slot) const;
    const SkeletonData& data() const { return *_data; }

private:
    struct Entry {
        const SkeletonAnimationData* animation = nullptr;
        bool loop = false;
        float delay = 0;
        double time = 0;        // position in the animation
        double sinceStart = 0;  // track time since it started
        size_t nextEvent = 0;
        bool pendingStart = true;
        bool finished = false;
        bool ended = false;
    };
    struct Track {
        Entry current;
        bool hasCurrent = false;
        std::deque<Entry> queue;
        double idle = 0;  // time waited on an idle track
        unsigned generation = 0;
    };

    const SkeletonAnimationData* find(int trackIndex, const std::string& name) const;
    void step(int index, double dt);
    bool run(int index, unsigned generation);
    bool fire(const TrackListener& listener, int index, const std::string& name, unsigned generation);
    Track* track(int index);

    std::shared_ptr<const SkeletonData> _data;
    std::map<int, Track> _tracks;
    float _timeScale = 1.0f;
    TrackListener _onStart, _onComplete, _onEnd;
    EventListener _onEvent;
};

}  // namespace vex
