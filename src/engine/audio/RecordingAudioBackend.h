#pragma once
// A silent backend that logs every call with the game time it came at; for
// tests that check what the game asked to hear.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"

namespace vex {

struct AudioCall {
    double time = 0;      // game time of the call, seconds
    std::string call;     // "playMusic", "playEffect", "stopEffect", ...
    std::string path;     // file path, when the call names one
    double value = 0;     // loop flag, volume or effect id, when it has one
};

class RecordingAudioBackend : public SilentAudioBackend {
public:
    using Clock = std::function<double()>;

    // The clock gives the game time; by default the Director's.
    explicit RecordingAudioBackend(Clock clock = nullptr) : _clock(std::move(clock)) {}
    void setClock(Clock clock) { _clock = std::move(clock); }

    const char* name() const override { return "recording"; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void pauseEffect(unsigned id) override;
    void resumeEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

    const std::vector<AudioCall>& calls() const { return _calls; }
    // The calls of one kind, in order.
    std::vector<AudioCall> callsOf(const std::string& call) const;
    void clear() { _calls.clear(); }

private:
    void record(const char* call, const std::string& path = std::string(), double value = 0);

    Clock _clock;
    std::vector<AudioCall> _calls;
};

}  // namespace vex
