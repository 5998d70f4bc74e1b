#include "engine/anim/Armature.h"

#include <nlohmann/json.hpp>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/Log.h"

namespace vex {

RefPtr<Armature> Armature::create(const std::string& name) {
    auto data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        Log::warn("no armature named '" + name + "'");
        return nullptr;
    }
    return create(std::move(data));
}

RefPtr<Armature> Armature::create(std::shared_ptr<const ArmatureData> data) {
    if (!data) return nullptr;
    return RefPtr<Armature>(new Armature(std::move(data)));
}

Armature::Armature(std::shared_ptr<const ArmatureData> data)
    : _data(data), _animation(data, this), _parts(this, data->parts().size(), "armature '" + data->name() + "'") {
    setName(_data->name());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Sprite* Armature::getPartSprite(const std::string& part) const {
    const auto& names = _data->parts();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == part) return _parts.get(i);
    return nullptr;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void Armature::update(float dt) {
    RefPtr<Armature> keep(this);  // a callback may remove the armature
    _animation.update(dt);
    applyPose();
}

void Armature::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    applyPose();
    Node::visit(renderer, parentTransform);
}

void Armature::applyPose() {
    if (_shownVersion == _animation.getPoseVersion()) return;
    _shownVersion = _animation.getPoseVersion();
    const MovementData* movement = _animation.getCurrentMovement();
    double frame = _animation.getCurrentFrame();
    for (size_t i = 0; i < _data->parts().size(); ++i)
        _parts.show(i, movement ? movement->tracks[i].sample(frame) : PartPose());
}

void Armature::dumpExtra(nlohmann::json& entry) const {
    Node::dumpExtra(entry);
    entry["armature"] = _data->name();
    entry["movement"] = _animation.getCurrentMovementID();
    entry["frame"] = _animation.getCurrentFrame();
}

}  // namespace vex
