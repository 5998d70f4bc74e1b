#pragma once
// The sound device through SDL2_mixer: one music stream and a pool of mixing
// channels for effects. Effects are loaded once per path and kept until
// unloaded; a path that fails to load is reported once and then plays nothing.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace vex {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBufferSamples = 1024;
    static constexpr int kChannels = 32;

    // Opens the device; nothing when no device opens (why says what failed).
    static std::unique_ptr<SdlAudioBackend> open(std::string* why = nullptr);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* name() const override { return "sdl"; }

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

private:
    SdlAudioBackend();
    Mix_Music* loadMusic(const std::string& path);
    Mix_Chunk* loadEffect(const std::string& path);
    int channelOf(unsigned id) const;
    void reportOnce(const std::string& path, const char* what);

    Mix_Music* _music = nullptr;  // the current track, one of _musics
    std::string _musicPath;
    std::map<std::string, Mix_Music*> _musics;
    bool _musicLoop = false;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    std::map<std::string, Mix_Chunk*> _chunks;
    std::vector<unsigned> _channelIds;  // effect id last started on each channel
    unsigned _nextEffectId = 1;
    std::set<std::string> _reported;
};

}  // namespace vex
