/*
 * Runs the library's per-frame work from a single engine node: the engine's update tick lands in
 * updateFrame, which serves popups, then resources, then the added modules in the order they were
 * added.
 */
#include "libs/ScheduleManager.h"

#include <algorithm>

#include "libs/LibsGlobals.h"
#include "libs/resource/ResourceManager.h"
#include "libs/ui/UIPopupManager.h"

namespace vex {

RefPtr<ScheduleManager> ScheduleManager::create() { return RefPtr<ScheduleManager>(new ScheduleManager()); }

// Empties the module list too, so modules have to be added after this call, as LibsInit does with
// its NetworkPump.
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
    // Modules added meanwhile start next frame; each is held while it runs.
    const size_t count = _updateModules.size();
    // The size is tested again on each pass, so a module that finalizes this manager ends the loop
    // instead of leaving an index past the end.
    for (size_t i = 0; i < count && i < _updateModules.size(); ++i) {
        std::shared_ptr<FrameUpdateModule> module = _updateModules[i];
        module->updateFrame(dt);
    }
}

void ScheduleManager::addFrameUpdateModule(std::shared_ptr<FrameUpdateModule> module) {
    if (!module) return;
    if (std::find(_updateModules.begin(), _updateModules.end(), module) != _updateModules.end()) return;
    _updateModules.push_back(std::move(module));
}

}  // namespace vex
