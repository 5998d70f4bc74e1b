/*
 * Holds the floor picture of a water cell and changes it as the state counts down. show() swaps
 * the image, and play() takes the single step that clearRock() and setWaterFull() build on.
 */
#include "app/sprites/waterSprite.h"

#include "app/GameManager/ObjectManager.h"
#include "app/define/ObsCollection.h"
#include "app/sprites/SpriteHost.h"
#include "engine/media/ProgramCache.h"

namespace vex {

RefPtr<waterSprite> waterSprite::create() {
    RefPtr<waterSprite> node(new waterSprite());
    node->show(ObsCollection::water, "");
    return node;
}

void waterSprite::show(int code, const std::string& shaderKey) {
    if (_water) _water->removeFromParent();
    _water = objectManager().getIconObject(code);
    _shaderKey = shaderKey;
    if (!_water) return;
    _water->setScale(1.f);
    if (!shaderKey.empty()) _water->setShaderProgram(ProgramCache::getInstance().getProgram(shaderKey));
    addChild(_water.get());
}

void waterSprite::play() {
    if (_state != BROKEN && _state != WATER_ABLE) return;
    --_state;
    show(ObsCollection::water1, "water");
}

void waterSprite::clearRock(Vec2 at) {
    if (_state != ROCK) return;
    // play() ignores ROCK, so the state moves to BROKEN first and play() takes it on to 1.
    _state = BROKEN;
    play();
    SpriteHost::get().runParticle(ObsCollection::water, at);
}

void waterSprite::setWaterFull() {
    if (_state == ROCK) {
        _state = BROKEN;
        play();
    }
    // From rock this is the second step, 1 to 0; a cell already at 0 stays unchanged.
    play();
}

}  // namespace vex
