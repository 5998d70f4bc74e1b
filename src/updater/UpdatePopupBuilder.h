#pragma once
// The common build of the two update popups: the dialog, its title and
// message, and the wide green button with its label.
#include <functional>
#include <string>

#include "libs/widget/Button.h"

namespace vex {

class BasePopupLayer;
class Node;
class ButtonSprite;

struct UpdatePopupTexts {
    const char* titleKey;
    const char* messageKey;
    const char* buttonKey;
    const char* fontKey;
};

class UpdatePopupBuilder {
public:
    static constexpr int TITLE_TAG = 11;
    static constexpr int MESSAGE_TAG = 12;
    static constexpr int BUTTON_TAG = 13;
    static constexpr int CLOSE_TAG = 14;

    // Builds into popup; the dialog image, or null when it is missing.
    static Node* build(BasePopupLayer* popup, const UpdatePopupTexts& texts, Button::ClickHandler onButton);
    // The close button at the dialog's top-right corner.
    static void addCloseButton(BasePopupLayer* popup, Node* dialog, Button::ClickHandler onClose);
};

}  // namespace vex
