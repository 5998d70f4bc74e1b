/*
 * Builds the newcomer popup from a picture, a close cross and a take button, and settles the
 * grant. The listener made on entering hands taps to touchEnded, which tests the buttons by tag,
 * the cross first. A tap on either leads to closeLayer, and the exit it starts ends in CloseFunc.
 */
#include "app/layers/layerNewbiePack.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/DataManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<layerNewbiePack> layerNewbiePack::create() { return RefPtr<layerNewbiePack>(new layerNewbiePack()); }

layerNewbiePack::layerNewbiePack() {
    setTag(ConstantsManager::layerNewbiePack);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    RefPtr<Node> picture = makeSprite(getResourceKey(), ResourceName::NEWBIEPACK);
    // A node's content size leaves out its own scale, so the next line multiplies by the same
    // factor to get the size as drawn.
    picture->setScale(pts(1.f));
    const Size size = picture->getContentSize() * pts(1.f);
    setContentSize(size);
    addChild(picture.get());
    LayoutUtil::layoutParentCenter(picture.get());
    _picture = picture.get();

    auto close = makeCloseCross(getResourceKey(), pts(1.f), TAG_CLOSE);
    close->setPosition(size.width - close->getContentSize().width * 0.7f, size.height - close->getContentSize().height * 0.7f);
    addChild(close.get(), 3);

    RefPtr<Node> green = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)),
                                   Size(pts(246), pts(90)));
    auto label = MyLabel::create("确定", "", 40);
    green->addChild(label.get(), 1);
    LayoutUtil::layoutParentCenter(label.get());
    auto take = NodeButton::create(green.get(), true);
    take->setTag(TAG_TAKE);
    take->setTouchEffectEnabled(false);
    take->setScale(0.85);
    take->setPosition(size.width / 2, pts(70));
    addChild(take.get(), 3);
}

// Null when no child has the tag or the child is not a NodeButton, so callers test the result.
NodeButton* layerNewbiePack::button(int tag) const { return dynamic_cast<NodeButton*>(getChildByTag(tag)); }

void layerNewbiePack::onEnter() {
    layerPop::onEnter();
    // The popup keeps the listener in a member, so a strong reference in the callback would make a
    // cycle.
    WeakRef<layerNewbiePack> weak(this);
    _listener = listenForTaps(this, [weak](const Vec2& p) {
        if (RefPtr<layerNewbiePack> self = weak.lock()) self->touchEnded(p);
    });
}

void layerNewbiePack::onExit() {
    dropListener(_listener);
    layerPop::onExit();
}

void layerNewbiePack::touchEnded(const Vec2& worldPoint) {
    if (NodeButton* close = button(TAG_CLOSE); close && close->isInButton(worldPoint)) {
        closeLayer();
        return;
    }
    if (NodeButton* take = button(TAG_TAKE); take && take->isInButton(worldPoint)) onTake();
}

void layerNewbiePack::onTake() {
    // Once per popup, and never for a pack already taken.
    StructUserData& user = UserData();
    // isCloseEnabled turns false as soon as closeLayer starts, so a tap during the exit grants
    // nothing.
    if (_taken || !isCloseEnabled() || !user.isNewBiePackGetAble()) return;
    _taken = true;
    user.addDiamond(PACK_DIAMONDS);
    user.addCoin(PACK_COINS);
    user.acceptNewBiePack();
    user.setUnlimit(true);
    // Saved after the grants and the taken mark, so one save covers them together.
    dataManager().saveData();
    customManager().updateMainFrameIcon();
    closeLayer();
}

// A function given to setCloseFunc runs in place of this one, and decLayerGray is then not called
// from here.
void layerNewbiePack::CloseFunc() { customManager().decLayerGray(); }

}  // namespace vex
