/*
 * Plays sound through one SDL_mixer device that open() sets up and the destructor closes. Music
 * and effects are loaded on first use into maps keyed by path, which own the SDL objects until
 * they are released, unloaded or the backend goes. Each effect started gets an id stored against
 * its mixing channel; later calls by id look the channel up again, so an id whose effect has ended
 * does nothing.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/base/Log.h"

namespace vex {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open(std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return std::unique_ptr<SdlAudioBackend>();
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(std::string("audio init failed: ") + SDL_GetError());
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        // Read before the clean-up, which may replace SDL's error text.
        std::string reason = std::string("audio device failed: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(reason);
    }
    Mix_AllocateChannels(kChannels);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::SdlAudioBackend() : _channelIds(kChannels, 0) {}

// Playback stops before the sounds are freed, and the mixer and audio subsystem close last,
// undoing open() in reverse.
SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [path, music] : _musics) Mix_FreeMusic(music);
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed path is not cached, so each use tries to load it again but only the first failure is
// logged. One set serves music and effects.
void SdlAudioBackend::reportOnce(const std::string& path, const char* what) {
    if (_reported.insert(path).second) Log::warn(std::string("audio: cannot load ") + what + " " + path + ": " + Mix_GetError());
}

Mix_Music* SdlAudioBackend::loadMusic(const std::string& path) {
    auto it = _musics.find(path);
    if (it != _musics.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        reportOnce(path, "music");
        return nullptr;
    }
    // Kept beside the playing track: preloading never interrupts it.
    _musics[path] = music;
    return music;
}

void SdlAudioBackend::preloadMusic(const std::string& path) { loadMusic(path); }

// When the load fails, the current track plays on and stays the one that rewindMusic() restarts.
void SdlAudioBackend::playMusic(const std::string& path, bool loop) {
    Mix_Music* music = loadMusic(path);
    if (!music) return;
    _music = music;
    _musicPath = path;
    _musicLoop = loop;
    // SDL takes whole steps up to 128: 0.5 gives 64, and 0.3 gives 38 after truncation.
    Mix_VolumeMusic(static_cast<int>(_musicVolume * MIX_MAX_VOLUME));
    Mix_PlayMusic(_music, loop ? -1 : 1);
}

// Frees only the current track; other preloaded ones stay. Without release the track is kept, so
// rewindMusic() can start it again.
void SdlAudioBackend::stopMusic(bool release) {
    Mix_HaltMusic();
    if (release && _music) {
        _musics.erase(_musicPath);
        Mix_FreeMusic(_music);
        _music = nullptr;
        _musicPath.clear();
    }
}

void SdlAudioBackend::pauseMusic() { Mix_PauseMusic(); }
void SdlAudioBackend::resumeMusic() { Mix_ResumeMusic(); }

void SdlAudioBackend::rewindMusic() {
    if (_music) Mix_PlayMusic(_music, _musicLoop ? -1 : 1);
}

// A paused track still counts as playing for SDL, hence the second test.
bool SdlAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void SdlAudioBackend::setMusicVolume(float volume) {
    _musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Mix_VolumeMusic(static_cast<int>(_musicVolume * MIX_MAX_VOLUME));
}

Mix_Chunk* SdlAudioBackend::loadEffect(const std::string& path) {
    auto it = _chunks.find(path);
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        reportOnce(path, "effect");
        return nullptr;
    }
    _chunks[path] = chunk;
    return chunk;
}

void SdlAudioBackend::preloadEffect(const std::string& path) { loadEffect(path); }

void SdlAudioBackend::unloadEffect(const std::string& path) {
    auto it = _chunks.find(path);
    if (it == _chunks.end()) return;
    // A chunk may not be freed while a channel still mixes it.
    for (int c = 0; c < kChannels; ++c)
        if (Mix_GetChunk(c) == it->second && Mix_Playing(c)) Mix_HaltChannel(c);
    Mix_FreeChunk(it->second);
    _chunks.erase(it);
}

unsigned SdlAudioBackend::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = loadEffect(path);
    if (!chunk) return 0;
    // -1 picks a free channel, and the call fails when all 32 are busy. Loops count repeats here,
    // so 0 plays once, while Mix_PlayMusic takes 1 for that.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    unsigned id = _nextEffectId++;
    // Skips 0 on wrap-around, since 0 means nothing played.
    if (_nextEffectId == 0) _nextEffectId = 1;
    _channelIds[channel] = id;
    return id;
}

// If effect 5 ends on channel 2 and effect 9 starts there, 5 is found nowhere and gives -1. A
// paused channel still counts as playing, so resumeEffect() finds it.
int SdlAudioBackend::channelOf(unsigned id) const {
    if (id == 0) return -1;
    for (int c = 0; c < kChannels; ++c)
        if (_channelIds[c] == id) return Mix_Playing(c) ? c : -1;
    return -1;
}

void SdlAudioBackend::stopEffect(unsigned id) {
    int c = channelOf(id);
    if (c >= 0) Mix_HaltChannel(c);
}

void SdlAudioBackend::pauseEffect(unsigned id) {
    int c = channelOf(id);
    if (c >= 0) Mix_Pause(c);
}

void SdlAudioBackend::resumeEffect(unsigned id) {
    int c = channelOf(id);
    if (c >= 0) Mix_Resume(c);
}

void SdlAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }
void SdlAudioBackend::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudioBackend::resumeAllEffects() { Mix_Resume(-1); }

void SdlAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Volume belongs to the channel, so this reaches effects already sounding and those started
    // later.
    Mix_Volume(-1, static_cast<int>(_effectsVolume * MIX_MAX_VOLUME));
}

}  // namespace vex
