/*
 * Logs each overridden call with its time and then passes it on to SilentAudioBackend, so the
 * music state, volumes and effect ids seen by the game stay those of the silent backend. The
 * queries isMusicPlaying(), musicVolume() and effectsVolume() are inherited and leave no entry.
 * The log grows until clear().
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/core/scene/Director.h"

namespace vex {

void RecordingAudioBackend::record(const char* call, const std::string& path, double value) {
    // Read per call, so setClock() affects later entries and leaves earlier ones as they are.
    double now = _clock ? _clock() : Director::getInstance()->getTotalTime();
    _calls.push_back(AudioCall{now, call, path, value});
}

// Copies the entries, so the result outlives clear(); a name that was not logged gives an empty
// list.
std::vector<AudioCall> RecordingAudioBackend::callsOf(const std::string& call) const {
    std::vector<AudioCall> out;
    for (const AudioCall& c : _calls)
        if (c.call == call) out.push_back(c);
    return out;
}

void RecordingAudioBackend::preloadMusic(const std::string& path) {
    record("preloadMusic", path);
    SilentAudioBackend::preloadMusic(path);
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    record("playMusic", path, loop ? 1 : 0);
    SilentAudioBackend::playMusic(path, loop);
}

void RecordingAudioBackend::stopMusic(bool release) {
    record("stopMusic", std::string(), release ? 1 : 0);
    SilentAudioBackend::stopMusic(release);
}

void RecordingAudioBackend::pauseMusic() {
    record("pauseMusic");
    SilentAudioBackend::pauseMusic();
}

void RecordingAudioBackend::resumeMusic() {
    record("resumeMusic");
    SilentAudioBackend::resumeMusic();
}

// Logged even when there is no track to rewind: the log holds what was asked, not what took
// effect.
void RecordingAudioBackend::rewindMusic() {
    record("rewindMusic");
    SilentAudioBackend::rewindMusic();
}

// Logs the volume as asked, before the clamp: 1.5 is logged as 1.5 while musicVolume() then gives
// 1.
void RecordingAudioBackend::setMusicVolume(float volume) {
    record("setMusicVolume", std::string(), volume);
    SilentAudioBackend::setMusicVolume(volume);
}

void RecordingAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
    SilentAudioBackend::preloadEffect(path);
}

void RecordingAudioBackend::unloadEffect(const std::string& path) {
    record("unloadEffect", path);
    SilentAudioBackend::unloadEffect(path);
}

// The id returned is not logged. A test keeps it to match a later stopEffect entry: the first
// effect gets 1, and stopping it logs value 1.
unsigned RecordingAudioBackend::playEffect(const std::string& path, bool loop) {
    record("playEffect", path, loop ? 1 : 0);
    return SilentAudioBackend::playEffect(path, loop);
}

void RecordingAudioBackend::stopEffect(unsigned id) {
    record("stopEffect", std::string(), id);
    SilentAudioBackend::stopEffect(id);
}

void RecordingAudioBackend::pauseEffect(unsigned id) {
    record("pauseEffect", std::string(), id);
    SilentAudioBackend::pauseEffect(id);
}

void RecordingAudioBackend::resumeEffect(unsigned id) {
    record("resumeEffect", std::string(), id);
    SilentAudioBackend::resumeEffect(id);
}

void RecordingAudioBackend::stopAllEffects() {
    record("stopAllEffects");
    SilentAudioBackend::stopAllEffects();
}

void RecordingAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
    SilentAudioBackend::pauseAllEffects();
}

void RecordingAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
    SilentAudioBackend::resumeAllEffects();
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume", std::string(), volume);
    SilentAudioBackend::setEffectsVolume(volume);
}

}  // namespace vex
