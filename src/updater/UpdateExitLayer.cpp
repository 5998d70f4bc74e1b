#include "updater/UpdateExitLayer.h"

#include "libs/localization/LocalizationKeys.h"
#include "updater/LaunchServices.h"
#include "updater/UpdatePopupBuilder.h"

namespace vex {

RefPtr<UpdateExitLayer> UpdateExitLayer::create() { return RefPtr<UpdateExitLayer>(new UpdateExitLayer()); }

UpdateExitLayer::UpdateExitLayer() {
    const UpdatePopupTexts texts{LocalizationKeys::appRestartTitle, LocalizationKeys::appRestartTip,
                                 LocalizationKeys::appRestart, LocalizationKeys::fontTTF};
    UpdatePopupBuilder::build(this, texts, [](Button*) { LaunchServices::endApp(); });
}

bool UpdateExitLayer::onKeyBackClicked() {
    LaunchServices::endApp();
    return true;
}

}  // namespace vex
