#include "updater/UpdateAppLayer.h"

#include "libs/deploy/DeployManager.h"
#include "libs/localization/LocalizationKeys.h"
#include "updater/AppLauncher.h"
#include "updater/LaunchServices.h"
#include "updater/UpdatePopupBuilder.h"
#include "updater/UpdaterManager.h"

namespace vex {

RefPtr<UpdateAppLayer> UpdateAppLayer::create() { return RefPtr<UpdateAppLayer>(new UpdateAppLayer()); }

UpdateAppLayer::UpdateAppLayer() {
    setKeyBackClickEnabled(false);
    const UpdatePopupTexts texts{LocalizationKeys::appUpdateTitle, LocalizationKeys::appUpdateTip,
                                 LocalizationKeys::update, LocalizationKeys::font};
    WeakRef<UpdateAppLayer> weak(this);
    Node* dialog = UpdatePopupBuilder::build(this, texts, [weak](Button*) {
        if (RefPtr<UpdateAppLayer> self = weak.lock()) self->openDownloadLink();
    });
    UpdaterManager* updater = AppLauncher::appLauncher();
    if (dialog && updater && !updater->isForceUpdate()) {
        UpdatePopupBuilder::addCloseButton(this, dialog, [weak](Button*) {
            if (RefPtr<UpdateAppLayer> self = weak.lock()) self->onCloseClicked();
        });
    }
}

void UpdateAppLayer::openDownloadLink() {
    DeployManager* deploy = DeployManager::getInstance();
    if (deploy && deploy->isIAPGooglePlay()) openOnGoogleplay();
}

void UpdateAppLayer::openOnGoogleplay() {
    if (UpdaterManager* updater = AppLauncher::appLauncher()) LaunchServices::openUrl(updater->getDownloadUpdateAppUrl());
}

void UpdateAppLayer::onCloseClicked() {
    if (hasPreparedToClose() || hasClosed()) return;
    if (UpdaterManager* updater = AppLauncher::appLauncher()) updater->checkUpdateZipFiles();
    closePopup();
}

}  // namespace vex
