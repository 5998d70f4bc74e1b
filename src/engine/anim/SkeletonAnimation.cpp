/*
 * Connects a SkeletonAnimationState to a scene node, so that track time becomes poses on slot
 * sprites. The scheduled update advances the state, which may call listeners, and applyPose() then
 * copies each slot's pose to PartSprites. visit() poses once more just before drawing. The shared
 * data set must not be null, and its slot order is the index used throughout.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimJson.h"
#include "engine/core/base/Log.h"
#include "engine/media/SpriteFrameCache.h"

namespace vex {

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
    if (!data) return nullptr;
    return RefPtr<SkeletonAnimation>(new SkeletonAnimation(std::move(data)));
}

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithFile(const std::string& path) {
    std::string text, why;
    std::shared_ptr<SkeletonData> data;
    if (AnimJson::readFile(path, text, &why)) data = SkeletonData::parse(text, path, &why);
    if (!data) {
        Log::warn("skeleton file " + path + " refused: " + why);
        return nullptr;
    }
    // The sheet is loaded only when the frame cache does not hold it yet, so several nodes can
    // share one.
    if (!data->sheetPath().empty() && !SpriteFrameCache::getInstance().isSheetLoaded(data->sheetPath()))
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(data->sheetPath(), static_cast<Texture2D*>(nullptr));
    return createWithData(std::move(data));
}

// `data` is copied, not moved, because all three members are built from it. Cascading lets opacity
// and colour set on this node reach the slot sprites.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : _data(data), _state(data), _slots(this, data->slots().size(), "skeleton") {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Sprite* SkeletonAnimation::getSlotSprite(const std::string& slot) const {
    const auto& names = _data->slots();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == slot) return _slots.get(i);
    return nullptr;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void SkeletonAnimation::update(float dt) {
    RefPtr<SkeletonAnimation> keep(this);  // a listener may remove the node
    _state.update(dt);
    applyPose();
}

void SkeletonAnimation::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    // Picks up track changes made after this frame's update, such as a setAnimation() call from
    // other game code.
    applyPose();
    Node::visit(renderer, parentTransform);
}

void SkeletonAnimation::applyPose() {
    for (size_t i = 0; i < _data->slots().size(); ++i) _slots.show(i, _state.slotPose(i));
}

void SkeletonAnimation::dumpExtra(nlohmann::json& entry) const {
    Node::dumpExtra(entry);
    entry["animation"] = _state.getCurrentAnimation(0);
}

}  // namespace vex
