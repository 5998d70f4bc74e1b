/*
 * Forwards sprite requests to the level screen that the custom manager holds at that moment. The
 * screen is looked up on each call and no pointer is kept, so a call made while no level screen
 * runs does nothing.
 */
#include "app/level/LevelSpriteHost.h"

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/level/BackGround.h"

namespace vex {

namespace {
BackGround* screen() { return dynamic_cast<BackGround*>(customManager().getLayerBackground()); }
// Null both without a level screen and when the screen has no board.
vex::LogicLayer* board() {
    BackGround* s = screen();
    return s ? s->LogicLayer.get() : nullptr;
}
}  // namespace

void LevelSpriteHost::setBoardZOrder(int z) {
    if (vex::LogicLayer* b = board()) b->setLocalZOrder(z);
}

void LevelSpriteHost::stopRemind() {
    if (vex::LogicLayer* b = board()) b->stopRemind();
}

void LevelSpriteHost::setCheckCounter(float seconds) {
    if (vex::LogicLayer* b = board()) b->setCheckCounter(seconds);
}

void LevelSpriteHost::runParticle(int code, Vec2 pos) {
    if (BackGround* s = screen()) s->runParticle(code, pos);
}

void LevelSpriteHost::playWater() {
    if (vex::LogicLayer* b = board()) b->playWater();
}

}  // namespace vex
