/*
 * Builds the rating dialog in the constructor and then waits for its two buttons, which report
 * through their own callbacks. The rate button goes through onRate, which asks clientManager for
 * the rating and then closes; the cross goes straight to closeLayer.
 */
#include "app/layers/layerRate.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ClientManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/PanelArt.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
// Unscaled measures: offsets are subtracted first and the result goes through pts, so the title
// sits at pts(420 - 50) = pts(370).
constexpr float PANEL_W = 520.f;
constexpr float PANEL_H = 420.f;
}  // namespace

RefPtr<layerRate> layerRate::create(long long diamonds, bool withReward) {
    return RefPtr<layerRate>(new layerRate(diamonds, withReward));
}

layerRate::layerRate(long long, bool) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size size(pts(PANEL_W), pts(PANEL_H));
    setContentSize(size);
    addBackPanel(this, getResourceKey());

    auto title = MyLabel::create(localizedText(LocalizationKeys::rate_us), "", 46);
    title->setColor(TEXT_COLOUR);
    title->setPosition(size.width / 2, pts(PANEL_H - 50));
    addChild(title.get(), 2);

    RefPtr<Node> girl = makeSprite(getResourceKey(), ResourceName::GUIDEGIRL);
    girl->setScale(pts(0.82f));
    // Anchored at the bottom left, so the position below is the gap to the panel's edges and not
    // the picture's centre.
    girl->setAnchorPoint(Vec2(0.f, 0.f));
    girl->setPosition(pts(10), pts(10));
    addChild(girl.get(), 1);

    auto line1 = MyLabel::create(localizedText(LocalizationKeys::rate_noreward_1), "", 26);
    line1->setColor(TEXT_COLOUR);
    // Moved 60 to the right of the middle, to pts(260) + pts(60), which leaves room for the girl
    // on the left.
    line1->setPosition(size.width / 2 + pts(60), pts(PANEL_H - 140));
    addChild(line1.get(), 2);
    auto line2 = MyLabel::create(localizedText(LocalizationKeys::rate_noreward_2), "", 28);
    line2->setColor(TEXT_COLOUR);
    line2->setPosition(size.width / 2 + pts(60), pts(PANEL_H - 200));
    addChild(line2.get(), 2);

    RefPtr<Node> green = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)),
                                   Size(pts(240), pts(92)));
    RefPtr<Node> ratePicture = makeSprite(getResourceKey(), ResourceName::RATE);
    ratePicture->setScale(pts(1.f));
    // The picture is a child of the green panel, so this is in the panel's own coordinates: half
    // of pts(240) by pts(92).
    ratePicture->setPosition(green->getContentSize().width / 2, green->getContentSize().height / 2);
    green->addChild(ratePicture.get(), 1);
    auto rate = NodeButton::create(green.get());
    rate->setTag(TAG_RATE);
    rate->setSwallow(true);
    rate->setScale(0.8);
    rate->setPosition(size.width - pts(130), pts(70));
    // Both callbacks share this weak reference; a strong one would tie the dialog to its own child
    // buttons in a cycle.
    WeakRef<layerRate> weak(this);
    rate->setTouchEndCallBack([weak] {
        if (RefPtr<layerRate> self = weak.lock()) self->onRate();
    });
    addChild(rate.get(), 3);

    RefPtr<Node> cross = makeSprite(getResourceKey(), ResourceName::STARTCLOSE);
    cross->setScale(pts(1.f));
    auto close = NodeButton::create(cross.get(), true);
    close->setTag(TAG_CLOSE);
    close->setSwallow(true);
    // The corner position depends on the button's size, so the button has to exist first.
    close->setPosition(topRightCorner(size, close->getContentSize()));
    close->setTouchEndCallBack([weak] {
        if (RefPtr<layerRate> self = weak.lock()) self->closeLayer();
    });
    addChild(close.get(), 3);
}

NodeButton* layerRate::button(int tag) const { return dynamic_cast<NodeButton*>(getChildByTag(tag)); }

void layerRate::onRate() {
    // Either test alone stops a repeat: _rated is set before the request, and the close flag is
    // already down once the cross has started the exit.
    if (_rated || !isCloseEnabled()) return;
    _rated = true;
    // The amount passed to create is not kept, so constants are sent here.
    clientManager().rateGame(false, 0);
    closeLayer();
}

void layerRate::CloseFunc() { customManager().decLayerGray(); }

}  // namespace vex
