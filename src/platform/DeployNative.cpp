/*
 * Answers the deploy getters from the config file on each call and passes endGame on to one
 * replaceable handler held for the whole process.
 */
#include "platform/DeployNative.h"

#include <utility>

#include "engine/core/base/Log.h"
#include "engine/files/ConfigFile.h"

namespace vex {

namespace {

std::function<void()>& endGameHandler() {
    static std::function<void()> handler;
    return handler;
}

// Values from 0 to 100000 are taken as they are. Anything outside gives the fallback rather than
// the nearest bound: 100001 for "deploy.probability_win" yields 50.
int readInt(const char* key, int fallback) {
    const long long v = ConfigFile::instance().getInt(key, fallback);
    return v < 0 || v > 100000 ? fallback : static_cast<int>(v);
}

}  // namespace

void DeployNative::endGame() {
    Log::info("[DeployNative] endGame");
    if (endGameHandler()) endGameHandler()();
}

void DeployNative::setEndGameHandler(std::function<void()> handler) { endGameHandler() = std::move(handler); }

std::string DeployNative::getItemPrice() { return ConfigFile::instance().getString("deploy.item_price", ""); }

int DeployNative::getPopInitialLevel() { return readInt("deploy.pop_initial_level", 3); }
int DeployNative::getProbabilityInStartLayer() { return readInt("deploy.probability_start", 50); }
int DeployNative::getProbabilityInWinLayer() { return readInt("deploy.probability_win", 50); }
int DeployNative::getProbabilityInLoseLayer() { return readInt("deploy.probability_lose", 50); }

}  // namespace vex
