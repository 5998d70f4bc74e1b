#pragma once
// The device id, on which the save file's salt and a new player's user id
// rest. Only Android has one; elsewhere it stays "".
#include <functional>
#include <optional>
#include <string>

namespace vex {

class ClientManager {
public:
    static constexpr const char* VEXARO_ANDROID_DEVICE_ID_KEY = "VEXARO_ANDROID_DEVICE_ID_KEY";

    // The native device query: nothing when the call fails.
    using DeviceQuery = std::function<std::optional<std::string>()>;

    // With a device query (Android), reads the device id; without one the id is "".
    explicit ClientManager(DeviceQuery query = nullptr);

    const std::string& getDeviceId() const { return _deviceId; }
    // Android only; the native rating class is absent elsewhere.
    void rateGame(bool withReward, long long diamonds);
    void showFeatureDialog();

private:
    void initDeviceId(const DeviceQuery& query);

    std::string _deviceId;
};

// The one instance (made on first use when start-up has not made it).
ClientManager& clientManager();
void installClientManager(ClientManager::DeviceQuery query = nullptr);

}  // namespace vex
