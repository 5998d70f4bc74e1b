/*
 * Shows a picture beside one line of text and tells the caller when the popup closes. The caller's
 * function is kept from create until CloseFunc, which runs it at most once. The OK button and the
 * cross share one callback, so both take the same way out through closeLayer.
 */
#include "app/level/layerDeer.h"

#include <algorithm>

#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/PanelArt.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
constexpr float PANEL_W = 520.f;
}  // namespace

// An empty function is allowed: CloseFunc tests it before the call.
RefPtr<layerDeer> layerDeer::create(std::function<void()> onClose) {
    return RefPtr<layerDeer>(new layerDeer(std::move(onClose)));
}

layerDeer::layerDeer(std::function<void()> onClose) : _onClose(std::move(onClose)) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(pts(PANEL_W), pts(HEIGHT)));
    ResourceKey* key = getResourceKey();
    _panel = addBackPanel(this, key);

    RefPtr<Node> box = makePanel(key, ResourceName::BACKFRIENDS, Rect(pts(30), pts(30), pts(20), pts(20)), Size(pts(441), pts(140)));
    _panel->addChild(box.get(), 1);
    box->setPosition(Vec2(pts(PANEL_W / 2), pts(HEIGHT / 2 + 40)));
    RefPtr<Node> girl = makeSprite(key, ResourceName::CHRISTMASGIRL);
    // Fits the picture into the box, 140 high, without going above 0.45. If pts left numbers
    // unchanged, a height of 400 would give 130 / 400 = 0.325, while 200 would give 0.65 and be
    // held at 0.45. A height of 0 skips the division.
    if (girl->getContentSize().height > 0.f) girl->setScale(std::min(0.45f, pts(130) / girl->getContentSize().height));
    box->addChild(girl.get(), 1);
    girl->setPosition(Vec2(pts(70), pts(70)));
    auto text = MyLabel::create(TEXT, "", 34);
    text->setColor(TEXT_COLOUR);
    text->setAnchorPoint(Vec2(0.f, 0.5f));
    box->addChild(text.get(), 1);
    text->setPosition(Vec2(pts(150), pts(70)));

    // Weak, because the buttons below this layer store the callback and would otherwise keep their
    // own owner alive.
    WeakRef<layerDeer> weak(this);
    auto close = [weak] {
        if (RefPtr<layerDeer> self = weak.lock()) self->closeLayer();
    };
    NodeButton* ok = addGreenButton(_panel, key, "确定", 243.75f, 32, OK_TAG, Vec2(pts(PANEL_W / 2), pts(70)));
    ok->setTouchEndCallBack(close);

    RefPtr<Node> closePicture = makeSprite(key, ResourceName::STARTCLOSE);
    closePicture->setScale(0.5f);
    auto cross = NodeButton::create(closePicture.get(), true);
    cross->setTag(CLOSE_TAG);
    _panel->addChild(cross.get(), 3);
    cross->setPosition(Vec2(pts(PANEL_W - 40), pts(HEIGHT - 40)));
    cross->setTouchEndCallBack(close);
}

NodeButton* layerDeer::button(int tag) const {
    return _panel ? dynamic_cast<NodeButton*>(_panel->getChildByTag(tag)) : nullptr;
}

void layerDeer::CloseFunc() {
    // Taken out of the member before it runs, so a callback that leads back here finds nothing to
    // run again. The explicit nullptr is needed because a moved-from std::function may still hold
    // something.
    std::function<void()> onClose = std::move(_onClose);
    _onClose = nullptr;
    if (onClose) onClose();
}

}  // namespace vex
