#pragma once
// Stand-in for the app's native deploy class of the China builds.
// getItemPrice gives the native price table text from the setting
// "deploy.item_price" (JSON text; empty when unset); the pack-offer getters
// read "deploy.pop_initial_level" (3) and "deploy.probability_start",
// "deploy.probability_win", "deploy.probability_lose" (50 each). endGame runs
// the handler the app installs (nothing by default).
#include <functional>
#include <string>

namespace vex {

class DeployNative {
public:
    static void endGame();
    static void setEndGameHandler(std::function<void()> handler);
    static std::string getItemPrice();
    static int getPopInitialLevel();
    static int getProbabilityInStartLayer();
    static int getProbabilityInWinLayer();
    static int getProbabilityInLoseLayer();
};

}  // namespace vex
