/*
 * Holds the one settings object and copies its stored values between memory and Preferences.
 * slot() owns the object; settings() fills it on first use and installSettings() replaces it. The
 * setters change memory first and then write the key that init reads back, so both sides must use
 * the same key.
 */
#include "app/Settings.h"

#include <memory>

#include "engine/core/base/DeviceClock.h"
#include "engine/files/Preferences.h"

namespace vex {
namespace {

std::unique_ptr<Settings>& slot() {
    static std::unique_ptr<Settings> instance;
    return instance;
}

}  // namespace

Settings& settings() {
    if (!slot()) slot() = std::make_unique<Settings>();
    return *slot();
}

void installSettings() {
    // The old object is destroyed here, so a reference taken from settings() before this call must
    // not be used after it.
    slot() = std::make_unique<Settings>();
}

Settings::Settings() {
    init();
}

void Settings::init() {
    const Preferences& prefs = Preferences::getInstance();
    _hasSoundEnabled = prefs.getBoolForKey(CONFIG_SOUND_KEY, true);
    _hasMusicEndable = prefs.getBoolForKey(CONFIG_MUSIC_KEY, true);
    _hasAdEnabled = prefs.getBoolForKey(CONFIG_AD_STATUS_KEY, true);
    _hasRateEnabled = prefs.getBoolForKey(CONFIG_RATE_STATUS_KEY, true);
    _hasShownRate = prefs.getBoolForKey(HAS_RATE_KEY, false);
    _lastShowRateTime = prefs.getIntegerForKey(LAST_SHOW_RATE_TIME, 0);
    // This flag has no key, so it starts false after each init.
    _needShowRate = false;
}

void Settings::enableSound(bool on) {
    _hasSoundEnabled = on;
    Preferences::getInstance().setBoolForKey(CONFIG_SOUND_KEY, on);
}

void Settings::enableMusic(bool on) {
    _hasMusicEndable = on;
    Preferences::getInstance().setBoolForKey(CONFIG_MUSIC_KEY, on);
}

void Settings::enableAdStatus(bool on) {
    _hasAdEnabled = on;
    Preferences::getInstance().setBoolForKey(CONFIG_AD_STATUS_KEY, on);
}

void Settings::enableRateStatus(bool on) {
    _hasRateEnabled = on;
    Preferences::getInstance().setBoolForKey(CONFIG_RATE_STATUS_KEY, on);
}

void Settings::setHasShowRateTag() {
    _hasShownRate = true;
    _needShowRate = false;
    Preferences::getInstance().setBoolForKey(HAS_RATE_KEY, true);
}

void Settings::setShowRate() {
    _needShowRate = false;
    _lastShowRateTime = DeviceClock::getInstance().nowSeconds();
    Preferences::getInstance().setIntegerForKey(LAST_SHOW_RATE_TIME, static_cast<int>(_lastShowRateTime));
}

}  // namespace vex
