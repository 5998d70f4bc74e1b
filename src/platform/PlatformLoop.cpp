#include "platform/PlatformLoop.h"

#include "platform/FileDownloadManager.h"
#include "platform/HttpManager.h"

namespace vex {

std::size_t PlatformLoop::pump() {
    return HttpManager::getInstance().pump() + FileDownloadManager::getInstance().pump();
}

std::size_t PlatformLoop::inFlight() {
    return HttpManager::getInstance().inFlight() + FileDownloadManager::getInstance().inFlight();
}

}  // namespace vex
