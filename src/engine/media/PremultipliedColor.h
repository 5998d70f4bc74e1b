#pragma once
// The vertex colour of a textured node: its displayed colour times its
// displayed opacity, as the premultiplied textures and blend expect.
#include "engine/core/math/Color.h"
#include "engine/core/scene/Node.h"

namespace vex {

inline Color4B premultipliedColor(const Node& node) {
    uint8_t o = node.getDisplayedOpacity();
    const Color3B& c = node.getDisplayedColor();
    return Color4B(uint8_t(c.r * o / 255), uint8_t(c.g * o / 255), uint8_t(c.b * o / 255), o);
}

}  // namespace vex
