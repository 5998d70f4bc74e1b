#pragma once
// Helpers of the shared popups: a nine-slice panel of a resource key (a
// plain node of the same size when the image is not there) and texts.
#include <string>

#include "engine/core/scene/Node.h"

namespace vex {

class ResourceKey;

RefPtr<Node> makePanel(ResourceKey* key, const std::string& image, const Rect& capInsets, const Size& size);
RefPtr<Node> makeSprite(ResourceKey* key, const std::string& image);
// The text of a localization key; "" without a record or a text table.
std::string localizedText(const std::string& key);

}  // namespace vex
