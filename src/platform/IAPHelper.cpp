#include "platform/IAPHelper.h"

#include "engine/files/ConfigFile.h"

namespace vex {

IAPHelper& IAPHelper::getInstance() {
    static IAPHelper helper;
    return helper;
}

std::string IAPHelper::getIAPType() const {
    return ConfigFile::instance().getString("deploy.store_type", "googleplay");
}

}  // namespace vex
