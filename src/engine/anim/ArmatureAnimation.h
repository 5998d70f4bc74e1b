#pragma once
// Plays the movements of one armature: time, looping, speed, pause, and the
// movement and frame-event callbacks. Driven by its armature's update(dt)
// from the frame loop, so callbacks come at exact frame times: a movement of
// N frames at F fps completes when its accumulated time reaches N / F, an
// event at frame k fires when it reaches k / F.
//
// A movement started by play() begins at the next update: Start and the
// events of frame 0 fire there, then that frame's dt counts.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/anim/ArmatureData.h"

namespace vex {

class Armature;

enum class MovementEventType { Start, Complete, LoopComplete };

class ArmatureAnimation {
public:
    using MovementCallback = std::function<void(Armature* armature, MovementEventType type, const std::string& movementId)>;
    using FrameEventCallback = std::function<void(Armature* armature, const std::string& eventName, int frame)>;

    explicit ArmatureAnimation(std::shared_ptr<const ArmatureData> data, Armature* owner = nullptr);

    // loop: -1 the movement's own setting, 0 once, 1 looping. An empty name
    // plays the first movement; an unknown name is logged and changes nothing.
    void play(const std::string& name, int loop = -1);
    void playWithIndex(int index, int loop = -1);
    // Jump to a frame of the current movement, playing on or held there.
    void gotoAndPlay(int frame);
    void gotoAndPause(int frame);
    // Holds the current frame; no callback fires until the next play.
    void stop();
    void pause();
    void resume();

    bool isPlaying() const { return _movement && _playing && !_paused; }
    bool isPaused() const { return _paused; }
    bool isComplete() const { return _complete; }
    int getMovementCount() const;
    // "" before the first play.
    const std::string& getCurrentMovementID() const;
    const MovementData* getCurrentMovement() const { return _movement; }
    bool isLooping() const { return _loop; }

    // Scales the frame time; 0 holds, below 0 counts as 0.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return _speedScale; }

    // None clears the handler.
    void setMovementEventCallFunc(MovementCallback callback) {
        _movementCallback = std::move(callback);
        ++_movementSets;
    }
    void setFrameEventCallFunc(FrameEventCallback callback) {
        _frameCallback = std::move(callback);
        ++_frameSets;
    }

    // Seconds into the current movement, and the same in frames.
    double getElapsed() const { return _time; }
    double getCurrentFrame() const { return _time * frameRate(); }
    int frameRate() const { return _data->frameRate(); }

    void update(double dt);

    // Changes whenever the pose to show may have changed.
    uint64_t getPoseVersion() const { return _poseVersion; }

private:
    void start(int index, int loop);
    // Fires the events up to the current time; false when a callback
    // started, stopped or replaced the movement.
    bool fireEvents(unsigned generation);
    bool fireMovement(MovementEventType type, unsigned generation);

    std::shared_ptr<const ArmatureData> _data;
    Armature* _owner;
    const MovementData* _movement = nullptr;
    bool _loop = false;
    bool _playing = false;
    bool _paused = false;
    bool _complete = false;
    bool _pendingStart = false;
    double _time = 0;
    size_t _nextEvent = 0;
    float _speedScale = 1.0f;
    unsigned _generation = 0;
    uint64_t _poseVersion = 1;
    MovementCallback _movementCallback;
    FrameEventCallback _frameCallback;
    // Counts the handlers set: a handler that runs is moved out and put
    // back afterwards unless it set another one meanwhile.
    unsigned _movementSets = 0;
    unsigned _frameSets = 0;
};

}  // namespace vex
