#include "libs/widget/Scale9Button.h"

#include "engine/media/Scale9Sprite.h"

namespace vex {

RefPtr<Scale9Button> Scale9Button::create() { return RefPtr<Scale9Button>(new Scale9Button()); }

bool Scale9Button::initScale9button(const std::string& frameName, float width, ClickHandler handler) {
    addClickHandler(std::move(handler));
    RefPtr<Scale9Sprite> image = Scale9Sprite::createWithSpriteFrameName(frameName);
    if (!image) return false;
    image->setContentSize(Size(width, image->getContentSize().height));
    setNormalImage(image.get());
    return true;
}

}  // namespace vex
