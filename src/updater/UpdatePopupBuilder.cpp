/*
 * Lays out the update dialog inside a popup and wires its buttons to handlers supplied by the
 * caller. build() comes first and hands back the dialog node, which addCloseButton() then takes as
 * its parent. Strings and font come from the localization manager by key, images from the popup's
 * own resource key, and the tags set here let later code find the widgets among the dialog's
 * children.
 */
#include "updater/UpdatePopupBuilder.h"

#include "app/MyTool/MyLabel.h"
#include "engine/core/scene/Director.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "libs/LibsGlobals.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationManager.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"
#include "libs/ui/BasePopupLayer.h"
#include "libs/widget/ButtonSprite.h"

namespace vex {

namespace {

const Color3B kTextColor(120, 72, 30);

// Gives an empty string while no localization manager exists, so the dialog can still be built,
// only without words.
std::string text(const char* key) {
    auto& texts = libs().LocalizationManager;
    return texts ? texts->getLocalizedString(key) : std::string();
}

std::string font(const char* key) {
    auto& texts = libs().LocalizationManager;
    if (!texts) return "";
    return texts->getFont(key).value_or("");
}

}  // namespace

Node* UpdatePopupBuilder::build(BasePopupLayer* popup, const UpdatePopupTexts& texts, Button::ClickHandler onButton) {
    ResourceKey* key = popup->getResourceKey();
    const float scale = static_cast<float>(Screen::getScaleRatio());
    const Size visible = Director::getInstance()->getVisibleSize();
    RefPtr<Scale9Sprite> dialog =
        key->getScale9Sprite(ResourceName::LAUNCHER_DIALOG_BG, Rect(40.f, 40.f, 120.f, 120.f));
    // Leaves before the popup has been touched, so a null result means that no child was added.
    if (!dialog) return nullptr;
    // Both sides follow the visible width, which keeps the shape the same on every screen: a width
    // of 1000 gives 860 by 660.
    dialog->setContentSize(Size(visible.width * 0.86f, visible.width * 0.66f));
    popup->addChild(dialog.get());
    LayoutUtil::layoutParentCenter(dialog.get());
    const std::string fontFile = font(texts.fontKey);

    RefPtr<MyLabel> title = MyLabel::create(text(texts.titleKey), fontFile, 44);
    title->setTag(TITLE_TAG);
    title->setColor(kTextColor);
    dialog->addChild(title.get());
    LayoutUtil::layoutParentTop(title.get(), 0, -30);

    RefPtr<MyLabel> message = MyLabel::create(text(texts.messageKey), fontFile, 28);
    message->setTag(MESSAGE_TAG);
    message->setColor(kTextColor);
    message->setMaxLineWidth(482);
    message->setAlignment(TextHAlign::Center, TextVAlign::Center);
    dialog->addChild(message.get());
    // Placed relative to the title, so the title must already have its own position.
    LayoutUtil::layoutBottom(message.get(), title.get(), 0, -20);

    RefPtr<Sprite> green = key->getSprite(ResourceName::LAUNCHER_GREEN_BTN);
    if (green) green->setScale(scale);
    RefPtr<ButtonSprite> button = ButtonSprite::create();
    button->init(green.get(), nullptr, nullptr, std::move(onButton));
    button->setClickSoundEnabled(false);
    button->setTag(BUTTON_TAG);
    dialog->addChild(button.get());
    LayoutUtil::layoutParentBottom(button.get(), 0, 24);
    RefPtr<MyLabel> label = MyLabel::create(text(texts.buttonKey), fontFile, 40);
    button->addChild(label.get());
    LayoutUtil::layoutParentCenter(label.get());
    return dialog.get();
}

// The dialog is used without a check, so a null result of build() must not be passed on to here.
void UpdatePopupBuilder::addCloseButton(BasePopupLayer* popup, Node* dialog, Button::ClickHandler onClose) {
    RefPtr<Sprite> image = popup->getResourceKey()->getSprite(ResourceName::LAUNCHER_CLOSE_BTN);
    if (image) image->setScale(static_cast<float>(Screen::getScaleRatio()));
    RefPtr<ButtonSprite> close = ButtonSprite::create();
    close->init(image.get(), nullptr, nullptr, std::move(onClose));
    close->setClickSoundEnabled(false);
    close->setTag(CLOSE_TAG);
    dialog->addChild(close.get());
    LayoutUtil::layoutParentTopRight(close.get());
}

}  // namespace vex
