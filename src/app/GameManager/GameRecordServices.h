#pragma once
// The player record's ports as the running game fills them: saves go to
// dataManager, the profile and the server clock to serverManager, the device
// id to clientManager and the notices to the main frame's custom events.
// Each call goes through the singleton of the moment, so a singleton made
// again later is the one reached.
#include "app/Struct/DeviceIdSource.h"
#include "app/Struct/RecordEvents.h"
#include "app/Struct/RecordSaver.h"
#include "app/Struct/RecordServer.h"
#include "app/Struct/StructUserData.h"

namespace vex {

class GameRecordServices : public RecordSaver, public RecordServer, public DeviceIdSource, public RecordEvents {
public:
    void saveData() override;
    void uploadProfile(const ProfileUpload& profile) override;
    double getServerTime() const override;
    double getTimeDiff() const override;
    std::string getDeviceId() const override;
    void updateMainFrame() override;
    void showLayer() override;

    // The ports of the one instance, for installUserData.
    static RecordPorts ports();
};

}  // namespace vex
