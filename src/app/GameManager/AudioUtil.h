#pragma once
// The one player under AudioManager: keeps the current music track and holds
// back an effect that was started less than 100 ms ago (per file path).
// Switches are read from Settings at every request.
#include <cstdint>
#include <map>
#include <string>

namespace vex {

class AudioUtil {
public:
    static constexpr int64_t SOUND_REPEAT_MS = 100;

    // Only while the music switch is on: stops the music, remembers the
    // path, sets the volume and plays it in a loop.
    void playBgm(const std::string& path, float volume = 1.f);
    // The effect id, or 0 when the sound switch is off or the same file
    // started less than 100 ms ago.
    unsigned playSound(const std::string& path, bool loop = false);
    void stopBgm();
    void pauseBgm();
    void resumeBgm();
    const std::string& getCurBgm() const { return _curBgm; }

    // Forgets the track and the start times (a new game start-up).
    void reset();

private:
    std::string _curBgm;
    std::map<std::string, int64_t> _soundMap;
};

// The one instance.
AudioUtil& audioUtil();

}  // namespace vex
