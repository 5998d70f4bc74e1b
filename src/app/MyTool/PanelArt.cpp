/*
 * Builds the pieces the popups share: panels, sprites, titles, close crosses, green buttons and
 * tap listeners. makePanel and makeSprite fall back to a plain node, so the functions built on
 * them place and fill a picture without checking that its image loaded. Design lengths written
 * here are multiplied by the screen ratio, while font sizes are passed on as they come. What an
 * add function creates belongs to the parent's child list, and a plain pointer it returns is valid
 * only as long as that child lives.
 */
#include "app/MyTool/PanelArt.h"

#include "app/GameManager/ConstantsManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"

#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "libs/LibsGlobals.h"
#include "libs/localization/LocalizationManager.h"
#include "libs/resource/ResourceKey.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<Node> makePanel(ResourceKey* key, const std::string& image, const Rect& capInsets, const Size& size) {
    RefPtr<Node> panel;
    // A null key is allowed and ends like an image that is not there: `panel` stays null and the
    // plain node takes over.
    if (key)
        if (RefPtr<Scale9Sprite> sprite = key->getScale9Sprite(image, capInsets)) panel = sprite;
    if (!panel) panel = Node::create();
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setContentSize(size);
    // Lets a fade of the panel reach its children, such as the label on a green button.
    panel->setCascadeOpacityEnabled(true);
    return panel;
}

RefPtr<Node> makeSprite(ResourceKey* key, const std::string& image) {
    RefPtr<Node> node;
    if (key)
        if (RefPtr<Sprite> sprite = key->getSprite(image)) node = sprite;
    if (!node) {
        node = Node::create();
        // Keeps the fallback centred on its position, as in makePanel; no size is set on it.
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
    }
    return node;
}

RefPtr<NodeButton> makeCloseCross(ResourceKey* key, float scale, int tag) {
    RefPtr<Node> cross = makeSprite(key, ResourceName::STARTCLOSE);
    // The scale goes on the picture, not the button, so the button's rest size stays 1.
    cross->setScale(scale);
    auto close = NodeButton::create(cross.get(), true);
    close->setTag(tag);
    close->setTouchEffectEnabled(false);
    return close;
}

// The result is the button's centre, so it suits a centre anchor: a 60 x 60 button in a 500 x 658
// panel gets (470, 628), and its right edge lands on 470 + 30 = 500.
Vec2 topRightCorner(const Size& panel, const Size& button) {
    return Vec2(panel.width - button.width / 2, panel.height - button.height / 2);
}

void addTopTitle(Node* parent, const Size& size, const std::string& text, float fontSize, float top) {
    auto title = MyLabel::create(text, ConstantsManager::fontSaf, fontSize);
    title->setColor(TEXT_BROWN);
    // With the anchor on the top edge, `top` is the gap above the text whatever its height.
    title->setAnchorPoint(Vec2(0.5f, 1.f));
    title->setPosition(size.width / 2, size.height - top);
    parent->addChild(title.get(), 2);
}

RefPtr<EventListenerTouchOneByOne> makeSwallowingListener() {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    return listener;
}

RefPtr<EventListenerTouchOneByOne> listenForTaps(Node* owner, std::function<void(const Vec2&)> ended) {
    auto listener = makeSwallowingListener();
    // Claims the touch wherever it lands; without a true here the listener would get no end event
    // and would swallow nothing.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [ended = std::move(ended)](Touch* t, Event*) { ended(t->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), owner);
    return listener;
}

// Takes the caller's own handle by reference and clears it, so a second call does nothing.
void dropListener(RefPtr<EventListenerTouchOneByOne>& listener) {
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    listener = nullptr;
}

std::string localizedText(const std::string& key) {
    auto& texts = libs().LocalizationManager;
    return texts ? texts->getLocalizedString(key) : std::string();
}

Node* addBackPanel(Node* popup, ResourceKey* key) {
    const float r = static_cast<float>(Screen::getScaleRatio());
    // The popup needs its content size before this call, because the panel copies it once. At
    // ratio 2 the insets are 160, 160, 80, 80.
    RefPtr<Node> panel =
        makePanel(key, ResourceName::STARTSCALE9BACK, Rect(80.f * r, 80.f * r, 40.f * r, 40.f * r), popup->getContentSize());
    popup->addChild(panel.get());
    LayoutUtil::layoutParentCenter(panel.get());
    return panel.get();
}

Node* addTitledPanel(Node* popup, ResourceKey* key, const std::string& title, float fontSize, const Color3B& colour) {
    Node* panel = addBackPanel(popup, key);
    auto label = MyLabel::create(title, "", fontSize);
    label->setColor(colour);
    const Size size = popup->getContentSize();
    // Measured on the popup but used inside the panel, which works because addBackPanel gives both
    // the same size.
    label->setPosition(size.width / 2, size.height - 48.f * static_cast<float>(Screen::getScaleRatio()));
    panel->addChild(label.get(), 2);
    return panel;
}

void addCornerCross(Node* panel, ResourceKey* key, int tag) {
    auto close = makeCloseCross(key, static_cast<float>(Screen::getScaleRatio()), tag);
    close->setPosition(topRightCorner(panel->getContentSize(), close->getContentSize()));
    panel->addChild(close.get(), 3);
}

void addListFrame(Node* popup, ResourceKey* key, const std::string& title, int closeTag) {
    const float s = static_cast<float>(Screen::getScaleRatio());
    const Size size(500.f * s, 658.f * s);
    popup->setContentSize(size);
    RefPtr<Node> back = makePanel(key, ResourceName::STARTSCALE9BACK, Rect(), size);
    // Replaces makePanel's centre anchor, so the panel at the popup's origin covers it exactly.
    back->setAnchorPoint(Vec2::ZERO);
    popup->addChild(back.get());
    addTopTitle(popup, size, title, 40, 18.f * s);
    auto close = makeCloseCross(key, s, closeTag);
    close->setPosition(topRightCorner(size, close->getContentSize()));
    popup->addChild(close.get(), 100);
}

NodeButton* addGreenButton(Node* panel, ResourceKey* key, const std::string& text, float width, float fontSize, int tag,
                           Vec2 at) {
    const float r = static_cast<float>(Screen::getScaleRatio());
    RefPtr<Node> green =
        makePanel(key, ResourceName::GREENSCALE9, Rect(40.f * r, 30.f * r, 20.f * r, 20.f * r), Size(width * r, 96.f * r));
    auto label = MyLabel::create(text, "", fontSize);
    // Cancels the button's 0.8 scale (1.25 x 0.8 = 1), so the text shows at `fontSize`. Change
    // both together.
    label->setScale(1.25);
    green->addChild(label.get(), 1);
    LayoutUtil::layoutParentCenter(label.get());
    auto button = NodeButton::create(green.get());
    button->setTag(tag);
    button->setSwallow(true);
    // This sets the rest size: at ratio 1 a `width` of 200 shows as 160 x 76.8, and a press
    // shrinks the button to 0.9 x 0.8 = 0.72.
    button->setScale(0.8);
    panel->addChild(button.get(), 3);
    button->setPosition(at);
    return button.get();
}

}  // namespace vex
