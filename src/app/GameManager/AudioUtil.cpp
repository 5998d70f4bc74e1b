/*
 * Forwards to AudioEngine while keeping the current track's path and the last start time of each
 * effect file. Both play calls check their switch first, so a refused request changes neither
 * record.
 */
#include "app/GameManager/AudioUtil.h"

#include "app/Settings.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/base/MilliClock.h"

namespace vex {

AudioUtil& audioUtil() {
    static AudioUtil util;
    return util;
}

void AudioUtil::playBgm(const std::string& path, float volume) {
    if (!settings().isMusicEnabled()) return;
    AudioEngine* engine = AudioEngine::getInstance();
    engine->stopBackgroundMusic();
    _curBgm = path;
    engine->setBackgroundMusicVolume(volume);
    engine->playBackgroundMusic(path, true);
}

unsigned AudioUtil::playSound(const std::string& path, bool loop) {
    if (!settings().isSoundEnabled()) return 0;
    int64_t now = MilliClock::getInstance().now();
    auto it = _soundMap.find(path);
    // A held-back start does not renew the time. For requests at 0, 60 and 120 ms, the second is
    // dropped and the third plays, as it is measured from 0.
    if (it != _soundMap.end() && now - it->second < SOUND_REPEAT_MS) return 0;
    _soundMap[path] = now;
    return AudioEngine::getInstance()->playEffect(path, loop);
}

void AudioUtil::stopBgm() {
    if (!_curBgm.empty()) AudioEngine::getInstance()->stopBackgroundMusic();
    _curBgm.clear();
}

void AudioUtil::pauseBgm() {
    if (!_curBgm.empty()) AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AudioUtil::resumeBgm() { AudioEngine::getInstance()->resumeBackgroundMusic(); }

void AudioUtil::reset() {
    _curBgm.clear();
    _soundMap.clear();
}

}  // namespace vex
