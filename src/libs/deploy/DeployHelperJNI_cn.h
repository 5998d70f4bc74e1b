#pragma once
// The bridge to the native deploy class of the China Android builds, whose
// class path is "com/<package middle name>/deploy/DeployManager".
#include <string>

namespace vex {

class DeployHelperJNI_cn {
public:
    explicit DeployHelperJNI_cn(const std::string& pkgMiddleName);

    const std::string& getClassName() const { return _className; }

    void endGame() const;
    // The native price table text.
    std::string getItemPrice() const;
    int getPopInitialLevel() const;
    int getProbabilityInStartLayer() const;
    int getProbabilityInWinLayer() const;
    int getProbabilityInLoseLayer() const;

private:
    std::string _className;
};

}  // namespace vex
