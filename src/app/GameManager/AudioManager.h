#pragma once
// Music and sound effects by sound key (AudioType codes). Each key is bound
// to "audio/<file>.mp3" as music or as an effect; the player's switches in
// Settings decide whether a request plays.
#include <map>
#include <string>

namespace vex {

class AudioManager {
public:
    struct Binding {
        bool isBackGround = false;  // music
        std::string name;           // "audio/<file>.mp3"
    };

    // Binds all 55 keys.
    void initAudioSource();
    void loadAudio(const std::string& fileName, bool isMusic, int key);
    // A music key starts its track, or resumes it when it is the current
    // one; an effect plays through the 100 ms rule. Unbound keys do nothing.
    void playAudioByKey(int key);
    void stopBgm();
    void pauseBgm();
    void resumeBgm();
    const std::string& getCurBgm() const;
    // Stores the switch; on asks for the music of the screen shown, off pauses.
    void setMusicEnable(bool on);
    void setSoundEnable(bool on);
    bool isMusicEnabled() const;
    bool isSoundEnabled() const;

    // The music key for the screen shown: MainBack without a level screen,
    // GameBack on an ordinary level, dungeon otherwise.
    static int musicKeyForScreen();

    const Binding* binding(int key) const;
    size_t bindingCount() const { return _audioArray.size(); }

private:
    std::map<int, Binding> _audioArray;
};

}  // namespace vex
