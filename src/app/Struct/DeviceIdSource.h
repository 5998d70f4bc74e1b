#pragma once
// The device id a new player's user id rests on; "" where the device has none.
#include <string>

namespace vex {

class DeviceIdSource {
public:
    virtual ~DeviceIdSource() = default;
    virtual std::string getDeviceId() const { return ""; }

    static DeviceIdSource& plain() {
        static DeviceIdSource source;
        return source;
    }
};

}  // namespace vex
