#pragma once
// Asks the player to install a newer app build. Without a forced update it
// has a close button that goes on with the archive check; the back key
// passes it by.
#include "libs/ui/BasePopupLayer.h"

namespace vex {

class UpdateAppLayer : public BasePopupLayer {
public:
    static RefPtr<UpdateAppLayer> create();

    // Opens the store page on the Google Play deploy; nothing elsewhere.
    void openDownloadLink();
    void openOnGoogleplay();
    void onCloseClicked();
    bool onKeyBackClicked() override { return false; }

    const char* typeName() const override { return "UpdateAppLayer"; }

protected:
    UpdateAppLayer();
};

}  // namespace vex
