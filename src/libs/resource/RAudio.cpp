/*
 * Preloads by the entry's kind; release skips music and a record whose id is still empty because
 * initAudio() has not run.
 */
#include "libs/resource/RAudio.h"

namespace vex {

void RAudio::initAudio(const AudioEntry& entry) {
    _audioConfig = entry;
    if (entry.isMusic)
        _backend.preloadMusic(entry.id);
    else
        _backend.preloadEffect(entry.id);
}

void RAudio::releaseResource() {
    if (!_audioConfig.isMusic && !_audioConfig.id.empty()) _backend.unloadEffect(_audioConfig.id);
}

}  // namespace vex
