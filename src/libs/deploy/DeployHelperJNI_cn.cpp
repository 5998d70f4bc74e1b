/*
 * Forwards each deploy call to the DeployNative function of the same name, with no checks or
 * defaults of its own.
 */
#include "libs/deploy/DeployHelperJNI_cn.h"

#include "platform/DeployNative.h"

namespace vex {

// The class path is built once and kept, so another middle name needs a new object; "qz" gives
// "com/qz/deploy/DeployManager".
DeployHelperJNI_cn::DeployHelperJNI_cn(const std::string& pkgMiddleName)
    : _className("com/" + pkgMiddleName + "/deploy/DeployManager") {}

void DeployHelperJNI_cn::endGame() const { DeployNative::endGame(); }
std::string DeployHelperJNI_cn::getItemPrice() const { return DeployNative::getItemPrice(); }
int DeployHelperJNI_cn::getPopInitialLevel() const { return DeployNative::getPopInitialLevel(); }
int DeployHelperJNI_cn::getProbabilityInStartLayer() const { return DeployNative::getProbabilityInStartLayer(); }
int DeployHelperJNI_cn::getProbabilityInWinLayer() const { return DeployNative::getProbabilityInWinLayer(); }
int DeployHelperJNI_cn::getProbabilityInLoseLayer() const { return DeployNative::getProbabilityInLoseLayer(); }

}  // namespace vex
