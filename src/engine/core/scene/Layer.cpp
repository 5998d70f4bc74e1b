/*
 * Reads the design size once, at construction, so the design resolution should be set before
 * layers are created.
 */
#include "engine/core/scene/Layer.h"

#include "engine/core/scene/Director.h"

namespace vex {

RefPtr<Layer> Layer::create() { return RefPtr<Layer>(new Layer()); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace vex
