/*
 * Creates scenes that take the Director's window size once, in the constructor, so set that size
 * first.
 */
#include "engine/core/scene/Scene.h"

#include "engine/core/scene/Director.h"

namespace vex {

RefPtr<Scene> Scene::create() { return RefPtr<Scene>(new Scene()); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace vex
