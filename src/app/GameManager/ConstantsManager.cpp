/*
 * Makes and holds the single ConstantsManager, whose service prefix is fixed at construction.
 */
#include "app/GameManager/ConstantsManager.h"

#include <memory>
#include <utility>

#include "libs/network/CommandManager.h"

namespace vex {

namespace {
std::unique_ptr<ConstantsManager>& instanceSlot() {
    static std::unique_ptr<ConstantsManager> slot;
    return slot;
}
}  // namespace

ConstantsManager::ConstantsManager(std::string servicePrefix) : serverPre(std::move(servicePrefix)) {}

ConstantsManager& constantsManager() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<ConstantsManager>(CommandManager::SERVER_URL_PREFIX());
    return *slot;
}

void installConstantsManager(const std::string& servicePrefix) {
    // serverPre is const, so a new prefix takes a new object; references to the old one end here.
    instanceSlot() = std::make_unique<ConstantsManager>(servicePrefix);
}

}  // namespace vex
