#pragma once
// Asks the player to restart the app after an update that needs it; its
// button and the back key end the app.
#include "libs/ui/BasePopupLayer.h"

namespace vex {

class UpdateExitLayer : public BasePopupLayer {
public:
    static RefPtr<UpdateExitLayer> create();
    bool onKeyBackClicked() override;

    const char* typeName() const override { return "UpdateExitLayer"; }

protected:
    UpdateExitLayer();
};

}  // namespace vex
