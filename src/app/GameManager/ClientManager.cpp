/*
 * Holds the device id, settled once in the constructor: a stored id wins, otherwise the query is
 * asked and its result saved for later runs.
 */
#include "app/GameManager/ClientManager.h"

#include <memory>

#include "engine/files/Preferences.h"
#include "platform/Uuid.h"

namespace vex {
namespace {

std::unique_ptr<ClientManager>& slot() {
    static std::unique_ptr<ClientManager> instance;
    return instance;
}

}  // namespace

ClientManager& clientManager() {
    if (!slot()) slot() = std::make_unique<ClientManager>();
    return *slot();
}

void installClientManager(ClientManager::DeviceQuery query) {
    // Destroys the previous instance, so a reference obtained from clientManager() must not be
    // kept across this call.
    slot() = std::make_unique<ClientManager>(std::move(query));
}

ClientManager::ClientManager(DeviceQuery query) {
    if (query) initDeviceId(query);
}

void ClientManager::initDeviceId(const DeviceQuery& query) {
    Preferences& prefs = Preferences::getInstance();
    std::string stored = prefs.getStringForKey(VEXARO_ANDROID_DEVICE_ID_KEY, "");
    if (!stored.empty()) {
        _deviceId = stored;
        return;
    }
    std::optional<std::string> native = query();
    // A failed query saves nothing, so the next construction asks again. An empty answer counts as
    // success and is replaced by a saved random id.
    if (!native) return;
    _deviceId = native->empty() ? uuidRandom() : *native;
    prefs.setStringForKey(VEXARO_ANDROID_DEVICE_ID_KEY, _deviceId);
}

// Neither native class exists off Android, so both calls fail there and do nothing.
void ClientManager::rateGame(bool, long long) {}

void ClientManager::showFeatureDialog() {}

}  // namespace vex
