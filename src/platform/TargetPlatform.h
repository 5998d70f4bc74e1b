#pragma once
// Which platform the build stands in for; the setting "deploy.android"
// (false by default) makes the desktop build answer as Android.
namespace vex {

class TargetPlatform {
public:
    static bool isAndroid();
};

}  // namespace vex
