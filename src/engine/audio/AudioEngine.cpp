/*
 * Holds one engine per process that turns game paths into file paths and hands each call to the
 * current backend. The constructor, open() and setBackend() all leave a real object in _backend,
 * so the forwarding methods call it unchecked. Volumes, the current track and effect ids live in
 * the backend, so they do not carry over when it is replaced: set volumes after open(), not
 * before.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"

namespace vex {
namespace {
std::unique_ptr<AudioEngine>& instanceRef() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}
}  // namespace

AudioEngine::AudioEngine() : _backend(std::make_unique<SilentAudioBackend>()) {}

AudioEngine* AudioEngine::getInstance() {
    auto& instance = instanceRef();
    if (!instance) instance.reset(new AudioEngine());
    return instance.get();
}

// Pointers from getInstance() dangle after this; the next getInstance() builds a new engine that
// is silent and has no resolver.
void AudioEngine::end() { instanceRef().reset(); }

bool AudioEngine::open() {
    // Close any device first: SDL_mixer has one device per process.
    _backend = std::make_unique<SilentAudioBackend>();
    std::string why;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::open(&why);
    if (!device) {
        Log::info("audio: no sound device, playing silently (" + why + ")");
        return false;
    }
    _backend = std::move(device);
    return true;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is destroyed before the new one is installed.
    _backend.reset();
    _backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

// An installed resolver has the last word, even if it returns an empty string; only the file
// lookup falls back to the given path.
std::string AudioEngine::resolve(const std::string& path) const {
    if (_resolver) return _resolver(path);
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    return full.empty() ? path : full;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) { _backend->preloadMusic(resolve(path)); }
void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) { _backend->playMusic(resolve(path), loop); }
void AudioEngine::stopBackgroundMusic(bool releaseData) { _backend->stopMusic(releaseData); }
void AudioEngine::pauseBackgroundMusic() { _backend->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { _backend->resumeMusic(); }
void AudioEngine::rewindBackgroundMusic() { _backend->rewindMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return _backend->isMusicPlaying(); }
float AudioEngine::getBackgroundMusicVolume() const { return _backend->musicVolume(); }
void AudioEngine::setBackgroundMusicVolume(float volume) { _backend->setMusicVolume(volume); }

void AudioEngine::preloadEffect(const std::string& path) { _backend->preloadEffect(resolve(path)); }
void AudioEngine::unloadEffect(const std::string& path) { _backend->unloadEffect(resolve(path)); }
// Has to arrive at the same string as resolve(), because the backends key effects by path: a
// preloaded effect is found again only under the exact name it was loaded by.
unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    if (_resolver) return _backend->playEffect(_resolver(path), loop);
    // Into a kept string: an effect played each turn takes no new block.
    FileUtils::getInstance().fullPathForFilename(path, _effectPath);
    return _backend->playEffect(_effectPath.empty() ? path : _effectPath, loop);
}
void AudioEngine::stopEffect(unsigned id) { _backend->stopEffect(id); }
void AudioEngine::pauseEffect(unsigned id) { _backend->pauseEffect(id); }
void AudioEngine::resumeEffect(unsigned id) { _backend->resumeEffect(id); }
void AudioEngine::stopAllEffects() { _backend->stopAllEffects(); }
void AudioEngine::pauseAllEffects() { _backend->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { _backend->resumeAllEffects(); }
float AudioEngine::getEffectsVolume() const { return _backend->effectsVolume(); }
void AudioEngine::setEffectsVolume(float volume) { _backend->setEffectsVolume(volume); }

}  // namespace vex
