/*
 * Builds a panel with one claim button and has UserData pay the gift when it is pressed. The
 * button reports through its own touch-end callback, so no listener is set up here; onClaim pays
 * first and then starts the exit inherited from layerPop.
 */
#include "app/layers/layerNotice.h"

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<layerNotice> layerNotice::create() { return RefPtr<layerNotice>(new layerNotice()); }

layerNotice::layerNotice() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size size(pts(480), pts(420));
    setContentSize(size);
    RefPtr<Node> panel = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)), size);
    panel->setPosition(size.width / 2, size.height / 2);
    addChild(panel.get());

    RefPtr<Node> green = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)),
                                   Size(pts(266), pts(92)));
    RefPtr<Node> claimPicture = makeSprite(getResourceKey(), ResourceName::CLAIM);
    claimPicture->setScale(pts(1.f));
    claimPicture->setPosition(green->getContentSize().width / 2, green->getContentSize().height / 2);
    green->addChild(claimPicture.get(), 1);
    auto claim = NodeButton::create(green.get());
    claim->setTag(TAG_CLAIM);
    claim->setSwallow(true);
    claim->setPosition(size.width / 2, pts(80));
    // The popup owns the button and the button owns the callback, so a strong reference here would
    // keep all of them alive.
    WeakRef<layerNotice> weak(this);
    claim->setTouchEndCallBack([weak] {
        if (RefPtr<layerNotice> self = weak.lock()) self->onClaim();
    });
    addChild(claim.get(), 2);
    _claim = claim.get();
}

void layerNotice::onClaim() {
    // closeLayer clears this flag at once, so a second press during the exit returns before
    // claimMakeUp.
    if (!isCloseEnabled()) return;
    UserData().claimMakeUp();
    closeLayer();
}

void layerNotice::CloseFunc() { customManager().decLayerGray(); }

}  // namespace vex
