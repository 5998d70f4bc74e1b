#include "libs/ScheduleManager.h"

#include <algorithm>

#include "libs/LibsGlobals.h"
#include "libs/resource/ResourceManager.h"
#include "libs/ui/UIPopupManager.h"

namespace vex {

RefPtr<ScheduleManager> ScheduleManager::create() { return RefPtr<ScheduleManager>(new ScheduleManager()); }

void ScheduleManager::init() {
    scheduleUpdate(0);
    resume();
    _updateModules.clear();
}

void ScheduleManager::finalized() {
    unscheduleUpdate();
    cleanup();
    _updateModules.clear();
}

void ScheduleManager::updateFrame(float dt) {
    LibsGlobals& g = libs();
    if (auto popups = g.UIPopupManager) popups->updateFrame(dt);
    if (auto resources = g.ResourceManager) resources->update();
    auto modules = _updateModules;
    for (auto& module : modules) module->updateFrame(dt);
}

void ScheduleManager::addFrameUpdateModule(std::shared_ptr<FrameUpdateModule> module) {
    if (!module) return;
    if (std::find(_updateModules.begin(), _updateModules.end(), module) != _updateModules.end()) return;
    _updateModules.push_back(std::move(module));
}

}  // namespace vex
