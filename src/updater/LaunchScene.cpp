#include "updater/LaunchScene.h"

#include <cmath>

#include "app/MyTool/MyLabel.h"
#include "libs/layout/LayoutUtil.h"
#include "updater/AppLauncher.h"
#include "updater/UpdaterManager.h"
#include "updater/VersionFile.h"
#include "updater/layerLaunch.h"

namespace vex {

RefPtr<LaunchScene> LaunchScene::create() { return RefPtr<LaunchScene>(new LaunchScene()); }

LaunchScene::LaunchScene() {
    RefPtr<layerLaunch> layer = layerLaunch::create();
    addChild(layer.get());
    LayoutUtil::layoutParentCenter(layer.get());
    _layerLaunch = layer.get();

    const std::optional<VersionRecord>& record = VersionFile::loadByName();
    RefPtr<MyLabel> label = MyLabel::create(record ? record->label() : std::string(), MyLabel::SYSTEM_FONT, 15);
    label->setAnchorPoint(Vec2(1, 0));
    _layerLaunch->addChild(label.get());
    LayoutUtil::layoutParentBottomRight(label.get());
    _versionLabel = label.get();
}

void LaunchScene::onEnter() {
    BaseScene::onEnter();
    if (UpdaterManager* updater = AppLauncher::appLauncher()) updater->retrieveUpdateInfoFromServer();
    scheduleUpdate();
}

void LaunchScene::onExit() {
    BaseScene::onExit();
    unscheduleUpdate();
}

void LaunchScene::updateFrame(float) {
    UpdaterManager* updater = AppLauncher::appLauncher();
    if (!updater) return;
    if (updater->hasUpdaterFinished() && _hasProgressFinished && !_hasEnterApp) {
        _hasEnterApp = true;
        enterApp();
        return;
    }
    if (updater->getDownloadProgress() > _progress) ++_progress;
    if (_progress >= 100) _hasProgressFinished = true;
    _layerLaunch->setProgressPercent(std::floor(_progress / 100.f * 50.f));
}

void LaunchScene::enterApp() {
    if (UpdaterManager* updater = AppLauncher::appLauncher()) {
        updater->resetScriptLoadedStatus();
        updater->clearCacheAndResetSearchPath();
    }
    AppLauncher::enterGame();
}

}  // namespace vex
