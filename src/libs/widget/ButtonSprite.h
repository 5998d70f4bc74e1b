#pragma once
// A button that shows one of three images: normal, selected and disabled.
#include "libs/widget/Button.h"

namespace vex {

class ButtonSprite : public Button {
public:
    static constexpr int kNormalTag = 1;
    static constexpr int kSelectedTag = 2;
    static constexpr int kDisabledTag = 3;

    static RefPtr<ButtonSprite> create();
    // Sets the callback, then the images in order; a missing image is skipped.
    void init(Node* normalImage, Node* selectedImage, Node* disabledImage, ClickHandler handler);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void updateImagesVisibility();

    // A missing node, or the node already set, is ignored.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normalImage.get(); }
    Node* getSelectedImage() const { return _selectedImage.get(); }
    Node* getDisabledImage() const { return _disabledImage.get(); }

    const char* typeName() const override { return "ButtonSprite"; }

protected:
    ButtonSprite();
    void replaceImage(RefPtr<Node>& slot, Node* image, int tag);

    RefPtr<Node> _normalImage;
    RefPtr<Node> _selectedImage;
    RefPtr<Node> _disabledImage;
};

}  // namespace vex
