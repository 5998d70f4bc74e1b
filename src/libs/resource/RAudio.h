#pragma once
// Keeps a sound file preloaded while a key holds it. Music stays loaded.
#include "libs/resource/ResourceBackend.h"
#include "libs/resource/ResourceBindableByKey.h"
#include "libs/resource/ResourceTable.h"

namespace vex {

class RAudio : public ResourceBindableByKey {
public:
    explicit RAudio(ResourceBackend& backend) : _backend(backend) {}

    void initAudio(const AudioEntry& entry);
    const AudioEntry& config() const { return _audioConfig; }
    void releaseResource() override;

private:
    ResourceBackend& _backend;
    AudioEntry _audioConfig;
};

}  // namespace vex
