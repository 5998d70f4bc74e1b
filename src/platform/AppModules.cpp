#include "platform/AppModules.h"

#include "engine/files/ConfigFile.h"

namespace vex {

AppModules* AppModules::getInstance() {
    static AppModules modules;
    return ConfigFile::instance().getBool("deploy.app_modules", true) ? &modules : nullptr;
}

std::string AppModules::queryInterface(const std::string& name) const {
    if (name.empty() || name.find('.') != std::string::npos) return "false";
    return ConfigFile::instance().getBool("deploy.interfaces." + name, false) ? "true" : "false";
}

}  // namespace vex
