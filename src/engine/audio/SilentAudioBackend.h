/*
 * Models a sound device as plain state: a track name with two flags, two volumes, a set of effect
 * paths and an id counter. The fields are private, so a subclass that overrides a method has to
 * call this version as well to keep the queries right.
 */
#pragma once
// Plays nothing but keeps the state a device would have (the current track,
// paused or playing, volumes, effect ids), so the game runs the same without
// a sound device.
#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace vex {

class SilentAudioBackend : public AudioBackend {
public:
    const char* name() const override { return "silent"; }

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic(bool release) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void rewindMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;
    float musicVolume() const override { return _musicVolume; }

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
    float effectsVolume() const override { return _effectsVolume; }

    const std::string& currentMusic() const { return _music; }
    bool isMusicPaused() const { return _musicPaused; }
    bool isEffectLoaded(const std::string& path) const { return _effects.count(path) != 0; }

private:
    // Kept by a plain stopMusic() so that rewindMusic() can restart it; empty before the first
    // track and after a release.
    std::string _music;
    bool _musicPlaying = false;
    // True only while _musicPlaying is also true.
    bool _musicPaused = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    unsigned _nextEffectId = 1;
    // Paths preloaded or played and not unloaded since, exactly as the caller spelled them.
    std::set<std::string> _effects;
};

}  // namespace vex
