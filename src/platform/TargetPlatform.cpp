#include "platform/TargetPlatform.h"

#include "engine/files/ConfigFile.h"

namespace vex {

bool TargetPlatform::isAndroid() { return ConfigFile::instance().getBool("deploy.android", false); }

}  // namespace vex
