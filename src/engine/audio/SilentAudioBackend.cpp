/*
 * Answers each audio call by changing a few fields, with no file access, so any path is accepted.
 * Nothing here tracks time or the loop flag: a track started once counts as playing until it is
 * paused or stopped.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace vex {

void SilentAudioBackend::preloadMusic(const std::string&) {}

void SilentAudioBackend::playMusic(const std::string& path, bool) {
    _music = path;
    _musicPlaying = true;
    _musicPaused = false;
}

void SilentAudioBackend::stopMusic(bool release) {
    _musicPlaying = false;
    _musicPaused = false;
    if (release) _music.clear();
}

void SilentAudioBackend::pauseMusic() {
    if (_musicPlaying) _musicPaused = true;
}

void SilentAudioBackend::resumeMusic() { _musicPaused = false; }

// Starts a stopped track too, as long as stopMusic() did not release it.
void SilentAudioBackend::rewindMusic() {
    if (!_music.empty()) {
        _musicPlaying = true;
        _musicPaused = false;
    }
}

bool SilentAudioBackend::isMusicPlaying() const { return _musicPlaying && !_musicPaused; }

void SilentAudioBackend::setMusicVolume(float volume) { _musicVolume = std::clamp(volume, 0.0f, 1.0f); }

void SilentAudioBackend::preloadEffect(const std::string& path) { _effects.insert(path); }

void SilentAudioBackend::unloadEffect(const std::string& path) { _effects.erase(path); }

// Playing also loads the effect, so isEffectLoaded() holds afterwards until unloadEffect().
unsigned SilentAudioBackend::playEffect(const std::string& path, bool) {
    _effects.insert(path);
    return _nextEffectId++;
}

// Nothing is kept per sounding effect, so ids are neither checked nor forgotten.
void SilentAudioBackend::stopEffect(unsigned) {}
void SilentAudioBackend::pauseEffect(unsigned) {}
void SilentAudioBackend::resumeEffect(unsigned) {}
void SilentAudioBackend::stopAllEffects() {}
void SilentAudioBackend::pauseAllEffects() {}
void SilentAudioBackend::resumeAllEffects() {}

void SilentAudioBackend::setEffectsVolume(float volume) { _effectsVolume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace vex
