/*
 * Builds popup art that falls back to an empty node, so callers can place the result and add
 * children to it without a null test.
 */
#include "app/layers/PanelArt.h"

#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "libs/LibsGlobals.h"
#include "libs/localization/LocalizationManager.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

RefPtr<Node> makePanel(ResourceKey* key, const std::string& image, const Rect& capInsets, const Size& size) {
    RefPtr<Node> panel;
    if (key)
        if (RefPtr<Scale9Sprite> sprite = key->getScale9Sprite(image, capInsets)) panel = sprite;
    if (!panel) panel = Node::create();
    // Anchor and size are set on both paths, so the layout stays the same without the image.
    panel->setAnchorPoint(Vec2(0.5f, 0.5f));
    panel->setContentSize(size);
    // Fading the panel fades its children with it.
    panel->setCascadeOpacityEnabled(true);
    return panel;
}

RefPtr<Node> makeSprite(ResourceKey* key, const std::string& image) {
    RefPtr<Node> node;
    if (key)
        if (RefPtr<Sprite> sprite = key->getSprite(image)) node = sprite;
    if (!node) {
        node = Node::create();
        // Centred like the panels, although this node is given no size.
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
    }
    return node;
}

std::string localizedText(const std::string& key) {
    auto& texts = libs().LocalizationManager;
    return texts ? texts->getLocalizedString(key) : std::string();
}

}  // namespace vex
