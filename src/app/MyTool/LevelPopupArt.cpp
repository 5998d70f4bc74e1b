/*
 * Builds popup pictures and stretched panels, both scaled by the screen ratio.
 */
#include "app/MyTool/LevelPopupArt.h"

#include "app/MyTool/PanelArt.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
float ratio() { return static_cast<float>(Screen::getScaleRatio()); }
}  // namespace

RefPtr<Node> artSprite(ResourceKey* key, const char* image, float scale) {
    RefPtr<Node> node = makeSprite(key, image);
    node->setScale(ratio() * scale);
    return node;
}

RefPtr<Node> artPanel(ResourceKey* key, const char* image, const Rect& capInsets, const Size& size) {
    RefPtr<Node> holder = Node::create();
    holder->setAnchorPoint(Vec2(0.5f, 0.5f));
    holder->setContentSize(size);
    holder->setCascadeOpacityEnabled(true);
    // Dividing by the ratio here and scaling by it below cancel out: at ratio 2 a panel 300 wide
    // is made 150 wide and drawn at 300, with its corners doubled too.
    RefPtr<Node> slice = makePanel(key, image, capInsets, Size(size.width / ratio(), size.height / ratio()));
    slice->setScale(ratio());
    slice->setPosition(size.width / 2, size.height / 2);
    holder->addChild(slice.get(), -1);
    return holder;
}

}  // namespace vex
