#pragma once
// The player's sound, music, advert and rating switches, kept in the device
// preferences. Read once when made; each change is stored at once.
#include <string>

namespace vex {

class Settings {
public:
    static constexpr const char* CONFIG_SOUND_KEY = "sound";
    static constexpr const char* CONFIG_MUSIC_KEY = "music";
    static constexpr const char* CONFIG_AD_STATUS_KEY = "adStatus";
    static constexpr const char* CONFIG_RATE_STATUS_KEY = "rateStatus";
    static constexpr const char* HAS_RATE_KEY = "hasrated";
    static constexpr const char* LAST_SHOW_RATE_TIME = "lastShowRateTime";

    Settings();
    void init();

    bool isSoundEnabled() const { return _hasSoundEnabled; }
    bool isMusicEnabled() const { return _hasMusicEndable; }
    bool isAdStatusEnabled() const { return _hasAdEnabled; }
    bool isRateStatusEnabled() const { return _hasRateEnabled; }
    void enableSound(bool on);
    void enableMusic(bool on);
    void enableAdStatus(bool on);
    void enableRateStatus(bool on);

    bool getHasShowRateTag() const { return _hasShownRate; }
    void setHasShowRateTag();
    long long getLastShowRateTime() const { return _lastShowRateTime; }
    void setShowRate();
    bool getShowRateTag() const { return _needShowRate; }
    void setShowRateTag(bool need) { _needShowRate = need; }

private:
    bool _hasSoundEnabled = true;
    bool _hasMusicEndable = true;
    bool _hasAdEnabled = true;
    bool _hasRateEnabled = true;
    bool _hasShownRate = false;
    long long _lastShowRateTime = 0;
    bool _needShowRate = false;
};

// The one instance (made on first use when start-up has not made it).
Settings& settings();
// A fresh instance, reading the preferences again.
void installSettings();

}  // namespace vex
