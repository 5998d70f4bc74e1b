#include "app/level/LevelSpriteHost.h"

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/level/BackGround.h"

namespace vex {

namespace {
vex::LogicLayer* board() {
    auto* screen = dynamic_cast<BackGround*>(customManager().getLayerBackground());
    return screen ? screen->LogicLayer.get() : nullptr;
}
}  // namespace

void LevelSpriteHost::setBoardZOrder(int z) {
    if (vex::LogicLayer* b = board()) b->setLocalZOrder(z);
}

void LevelSpriteHost::stopRemind() {
    if (vex::LogicLayer* b = board()) b->stopRemind();
}

void LevelSpriteHost::setCheckCounter(float seconds) {
    if (vex::LogicLayer* b = board()) b->_checkCounter = seconds;
}

}  // namespace vex
