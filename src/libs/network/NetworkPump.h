#pragma once
// Runs the native replies (HTTP answers, download results) on the game's
// thread once per frame, as a module of the library's frame hub:
//     scheduleManager->addFrameUpdateModule(std::make_shared<NetworkPump>());
#include "libs/ScheduleManager.h"
#include "platform/PlatformLoop.h"

namespace vex {

class NetworkPump : public FrameUpdateModule {
public:
    void updateFrame(float) override { PlatformLoop::pump(); }
};

}  // namespace vex
