#pragma once
// A fresh device for tests of the player record and its server clients: an
// empty writable folder with its preferences, default settings, a device
// clock stopped at a fixed time, and a seeded generator. Removed again by
// the destructor.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/base/DeviceClock.h"
#include "engine/core/base/Random.h"
#include "engine/files/ConfigFile.h"
#include "engine/files/FileUtils.h"
#include "engine/files/Preferences.h"

namespace vex::testenv {

class PlayerTestEnv {
public:
    PlayerTestEnv(const std::string& name, double deviceTime, uint64_t seed) {
        std::string pattern = "/tmp/vex-" + name + "-XXXXXX";
        _dir = mkdtemp(pattern.data());
        FileUtils::getInstance().setWritablePath(_dir);
        Preferences::getInstance().load(FileUtils::getInstance().getWritablePath() + "prefs.json");
        ConfigFile::instance().clear();
        DeviceClock::getInstance().setFollowsRealClock(false);
        DeviceClock::getInstance().setTime(deviceTime);
        Random::getInstance().seed(seed);
    }
    ~PlayerTestEnv() { std::filesystem::remove_all(_dir); }
    PlayerTestEnv(const PlayerTestEnv&) = delete;
    PlayerTestEnv& operator=(const PlayerTestEnv&) = delete;

    const std::string& dir() const { return _dir; }

private:
    std::string _dir;
};

}  // namespace vex::testenv
