/*
 * Covers the visible area with a background picture that has a square hole in the middle. The clip
 * node is the only child, and the layer does not take the back key.
 */
#include "app/layers/layerBackClip.h"

#include "app/MyTool/LevelPopupArt.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/media/ClippingNode.h"
#include "libs/resource/ResourceName.h"

namespace vex {

RefPtr<layerBackClip> layerBackClip::create() { return RefPtr<layerBackClip>(new layerBackClip()); }

layerBackClip::layerBackClip() {
    setTag(TAG);
    setKeyBackClickEnabled(false);
    const Size visible = Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    const Vec2 centre(visible.width / 2, visible.height / 2);
    auto stencil = LayerColor::create(Color4B(255, 255, 255, 255), WINDOW, WINDOW);
    stencil->setPosition(centre - Vec2(WINDOW / 2, WINDOW / 2));
    auto clip = ClippingNode::create(stencil.get());
    // Inverting makes the stencil square the part left undrawn; without it the background would
    // show only inside the square.
    clip->setInverted(true);
    _clip = clip.get();
    addChild(clip.get());
    RefPtr<Node> back = artSprite(getResourceKey(), ResourceName::DUNGEONSBACKGROUND);
    back->setPosition(centre);
    clip->addChild(back.get());
}

}  // namespace vex
