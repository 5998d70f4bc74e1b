#pragma once
// The native interface registry. A build may have none: getInstance() is
// null when the setting "deploy.app_modules" is false. queryInterface answers
// "true" for the names set true under "deploy.interfaces", "false" otherwise.
#include <string>

namespace vex {

class AppModules {
public:
    static AppModules* getInstance();
    std::string queryInterface(const std::string& name) const;

private:
    AppModules() = default;
};

}  // namespace vex
