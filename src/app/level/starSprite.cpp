/*
 * Takes one result star from its landing to a lasting twinkle. play() starts the armature, whose
 * frame event runs the stored callback; celebrate() adds the burst, the shine and the sound, and
 * update() then lights the small lights at random. Nothing here leads from the landing to
 * celebrate(), so the caller has to call it, for instance from onLand.
 */
#include "app/level/starSprite.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/MyTool/PanelArt.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrame.h"
#include "libs/resource/ResourceKey.h"
#include "libs/resource/ResourceName.h"

namespace vex {

RefPtr<starSprite> starSprite::create(ResourceKey* key) { return RefPtr<starSprite>(new starSprite(key)); }

starSprite::starSprite(ResourceKey* key) : _resKey(key) {
    _star = armatureManager().getArmatureWithNoRecycle(ObsCollection::xingxing);
    if (_star) {
        addChild(_star.get());
        setContentSize(_star->getContentSize());
        // The armature is a child, so this outlives its events.
        starSprite* self = this;
        // Set once: the handler reads _onLand when the event comes, so each play() only has to
        // replace that callback.
        _star->getAnimation()->setFrameEventCallFunc([self](Armature*, const std::string& name, int) {
            if (name == "lizi" && self->_onLand) self->_onLand();
        });
    }
    RefPtr<SpriteFrame> picture = _resKey ? _resKey->getSpriteFrame(ResourceName::ENDSTARLIGHT) : nullptr;
    for (int i = 0; i < LIGHTS; ++i) {
        RefPtr<Node> light = picture ? RefPtr<Node>(Sprite::createWithSpriteFrame(picture.get()))
                                     : makeSprite(_resKey, ResourceName::ENDSTARLIGHT);
        // Opacity 0 is also how update() knows a light is free.
        light->setOpacity(0);
        addChild(light.get(), 1);
        _light.push_back(light.get());
        // Entry i belongs to light i. The fade ends at 0, which frees the light for its next turn.
        _twinkle.push_back(Sequence::create(FadeTo::create(0.3f, 255), FadeTo::create(0.3f, 0)));
    }
}

void starSprite::play(std::function<void()> onLand) {
    setVisible(true);
    // Without the armature no event would ever come, so the landing is reported at once and the
    // caller is not left waiting.
    if (!_star) {
        if (onLand) onLand();
        return;
    }
    _onLand = std::move(onLand);
    _star->getAnimation()->play("play", 0);
}

// _shining is not cleared again in this class, so the twinkling lasts as long as the node gets
// updates.
void starSprite::startShine() {
    _shining = true;
    scheduleUpdate();
}

void starSprite::update(float) {
    if (!_shining || _light.empty()) return;
    Random& random = Random::getInstance();
    const Size box = _star ? _star->getContentSize() : getContentSize();
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(random.nextInt(0, LIGHTS - 1));
        Node* light = _light[k];
        // A twinkle that has just begun may still be at opacity 0, so running actions are checked
        // too; the kept action must not be started again while it runs.
        if (light->getOpacity() != 0 || light->getNumberOfRunningActions() > 0) continue;
        light->setScale(0.7f + 0.3f * random.nextFloat());
        // With a box 200 wide and random values from 0 to 1, x falls between -65 and 65 around the
        // star's origin.
        light->setPosition(Vec2((random.nextFloat() - 0.5f) * box.width * 0.65f,
                                (random.nextFloat() - 0.5f) * box.height * 0.65f));
        light->runAction(_twinkle[k].get());
    }
}

void starSprite::celebrate() {
    if (RefPtr<ParticleSystem> burst = particleManager().getParticle("bonusstar")) {
        burst->setAutoRemoveOnFinish(true);
        // The burst becomes a sibling of the star, so the star's own position is right for it.
        burst->setPosition(getPosition());
        if (Node* slot = getParent()) slot->addChild(burst.get(), 2);
    }
    startShine();
    audioManager().playAudioByKey(AudioType::win_star);
}

}  // namespace vex
