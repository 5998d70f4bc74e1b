/*
 * Nests a digit label inside a half-size back picture, then lets setInfoNum change the text and
 * the visibility.
 */
#include "app/MyTool/circleSprite.h"

#include "app/MyTool/PanelArt.h"
#include "engine/media/LabelAtlas.h"
#include "libs/resource/ResourceName.h"

namespace vex {

RefPtr<circleSprite> circleSprite::create(ResourceKey* key) { return RefPtr<circleSprite>(new circleSprite(key)); }

circleSprite::circleSprite(ResourceKey* key) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    RefPtr<Node> back = makeSprite(key, ResourceName::TOOLNUMFREEBACK);
    back->setScale(0.5f);
    setContentSize(back->getContentSize());
    back->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(back.get());
    _back = back.get();
    RefPtr<Node> label;
    if (key)
        if (RefPtr<LabelAtlas> atlas = key->getLabelAtlas(ResourceName::TOOLNUM, "/", 22, 22, '/')) {
            atlas->setMargin(-10.f);
            label = atlas;
        }
    // A null key or an atlas that can't be had leaves a plain node, so _label is set either way;
    // setInfoNum then keeps the text but draws no digits.
    if (!label) label = Node::create();
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size& backSize = back->getContentSize();
    // The label is a child of the back, so its centre is given in the back's own size.
    label->setPosition(backSize.width / 2, backSize.height / 2);
    back->addChild(label.get());
    _label = label.get();
}

void circleSprite::setInfoNum(int n) {
    _text = std::to_string(n);
    if (auto* atlas = dynamic_cast<LabelAtlas*>(_label)) atlas->setString(_text);
    setVisible(n != 0);
}

}  // namespace vex
