#pragma once
// Music and sound effects for the game, over one backend: the SDL2_mixer
// device when it opens, else a silent backend with the same behaviour seen
// from the game. Tests install a recording backend.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace vex {

class AudioEngine {
public:
    using PathResolver = std::function<std::string(const std::string&)>;

    static AudioEngine* getInstance();
    // Drops the instance and closes its device.
    static void end();

    // Opens the sound device, or falls back to the silent backend (logged).
    // Returns true when a device opened.
    bool open();
    // Replaces the backend (none means silent); the old one is closed.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* backend() { return _backend.get(); }
    const char* backendName() const { return _backend->name(); }

    // Turns a game path ("audio/click.mp3") into a file path; by default
    // through the search paths (a name not found goes to the device as is).
    void setPathResolver(PathResolver resolver) { _resolver = std::move(resolver); }

    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    // The id of the effect started, 0 when nothing plays.
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void pauseEffect(unsigned id);
    void resumeEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

private:
    AudioEngine();
    std::string resolve(const std::string& path) const;

    std::unique_ptr<AudioBackend> _backend;
    PathResolver _resolver;
    std::string _effectPath;  // the last effect's full path
};

}  // namespace vex
