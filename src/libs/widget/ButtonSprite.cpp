#include "libs/widget/ButtonSprite.h"

#include "libs/layout/LayoutUtil.h"

namespace vex {

RefPtr<ButtonSprite> ButtonSprite::create() { return RefPtr<ButtonSprite>(new ButtonSprite()); }

ButtonSprite::ButtonSprite() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

void ButtonSprite::init(Node* normalImage, Node* selectedImage, Node* disabledImage, ClickHandler handler) {
    addClickHandler(std::move(handler));
    if (normalImage) setNormalImage(normalImage);
    if (selectedImage) setSelectedImage(selectedImage);
    if (disabledImage) setDisabledImage(disabledImage);
}

void ButtonSprite::replaceImage(RefPtr<Node>& slot, Node* image, int tag) {
    if (!image || image == slot.get()) return;
    addChild(image, 0, tag);
    if (slot) removeChild(slot.get(), true);
    slot = image;
    LayoutUtil::layoutParentCenter(image);
    updateImagesVisibility();
}

void ButtonSprite::setNormalImage(Node* image) {
    if (!image || image == _normalImage.get()) return;
    setContentSize(image->getContentSize());
    replaceImage(_normalImage, image, kNormalTag);
    // Centred again now that the size is the image's.
    LayoutUtil::layoutParentCenter(image);
}

void ButtonSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image, kSelectedTag); }
void ButtonSprite::setDisabledImage(Node* image) { replaceImage(_disabledImage, image, kDisabledTag); }

void ButtonSprite::selected() {
    Button::selected();
    if (!_normalImage) return;
    if (_disabledImage) _disabledImage->setVisible(false);
    if (_selectedImage) {
        _selectedImage->setVisible(true);
        _normalImage->setVisible(false);
    } else {
        _normalImage->setVisible(true);
    }
}

void ButtonSprite::unselected() {
    Button::unselected();
    if (!_normalImage) return;
    _normalImage->setVisible(true);
    if (_selectedImage) _selectedImage->setVisible(false);
    if (_disabledImage) _disabledImage->setVisible(false);
}

void ButtonSprite::setEnabled(bool enabled) {
    if (enabled == _isEnabled) return;
    Button::setEnabled(enabled);
    updateImagesVisibility();
}

void ButtonSprite::updateImagesVisibility() {
    if (_isEnabled) {
        if (_normalImage) _normalImage->setVisible(true);
        if (_selectedImage) _selectedImage->setVisible(false);
        if (_disabledImage) _disabledImage->setVisible(false);
    } else if (_disabledImage) {
        if (_normalImage) _normalImage->setVisible(false);
        if (_selectedImage) _selectedImage->setVisible(false);
        _disabledImage->setVisible(true);
    } else {
        if (_normalImage) _normalImage->setVisible(true);
        if (_selectedImage) _selectedImage->setVisible(false);
    }
}

}  // namespace vex
