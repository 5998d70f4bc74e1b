/*
 * Answers the server time with DeviceClock's now() and shares one plain server, made on first use.
 */
#include "app/Struct/RecordServer.h"

#include "engine/core/base/DeviceClock.h"

namespace vex {

double RecordServer::getServerTime() const { return DeviceClock::getInstance().now(); }

RecordServer& RecordServer::plain() {
    static RecordServer server;
    return server;
}

}  // namespace vex
