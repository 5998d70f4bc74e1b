/*
 * Keeps one AppGlobals for the whole process and hands out the managers it owns, making a missing
 * one on first request. The game object is never made here, so its accessor can return null.
 */
#include "app/AppGlobals.h"

#include "app/GameManager/AudioManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/ShaderManager.h"
#include "app/MyApp.h"

namespace vex {

AppGlobals& appGlobals() {
    static AppGlobals globals;
    return globals;
}

ShaderManager& shaderManager() {
    // The slot is a reference to the owning pointer itself; a manager reference kept by a caller
    // dangles once that pointer is given a new object.
    auto& slot = appGlobals().shaderManager;
    if (!slot) slot = std::make_unique<ShaderManager>();
    return *slot;
}

CustomManager& customManager() {
    auto& slot = appGlobals().customManager;
    if (!slot) slot = std::make_unique<CustomManager>();
    return *slot;
}

AudioManager& audioManager() {
    auto& slot = appGlobals().audioManager;
    if (!slot) slot = std::make_unique<AudioManager>();
    return *slot;
}

MyApp* gameApp() { return appGlobals().gameApp.get(); }

}  // namespace vex
