#pragma once
// Artwork of the level's popups at its drawn size: pictures at the screen
// scale, and nine-slice panels whose corners keep the picture's proportions
// (the slice is made at the artwork's size inside a node of the drawn size).
#include "engine/core/scene/Node.h"

namespace vex {

class ResourceKey;

RefPtr<Node> artSprite(ResourceKey* key, const char* image, float scale = 1.f);
// capInsets in the picture's pixels; size in drawn units.
RefPtr<Node> artPanel(ResourceKey* key, const char* image, const Rect& capInsets, const Size& size);

}  // namespace vex
