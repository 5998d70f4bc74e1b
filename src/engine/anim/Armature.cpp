/*
 * Shows an armature by turning the animation's current time into poses for one sprite slot per
 * part. The frame update advances just the clock; applyPose does the posing later, when the node
 * is visited, dumped or asked for a part's sprite. Two checks spare work there: the animation's
 * pose version for the whole armature, and the remembered key span for a single part. Part i of
 * the data, track i of a movement, slot i of the sprites and entry i of the spans belong together.
 */
#include "engine/anim/Armature.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/base/Log.h"
#include "engine/media/SpriteFrameCache.h"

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

// The pointer is copied into the members, not moved, because the later initialisers still read
// through data.
Armature::Armature(std::shared_ptr<const ArmatureData> data)
    : _data(data),
      _animation(data, this),
      _parts(this, data->parts().size(), "armature", &data->name()),
      _shownSpans(data->parts().size()) {
    setName(_data->name());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    measure();
    // The shown pose takes every sprite name of the armature without growing.
    size_t longest = 0;
    for (const MovementData& movement : _data->movements())
        for (const Timeline& track : movement.tracks)
            for (const Timeline::Key& key : track.keys()) longest = std::max(longest, key.pose.sprite.size());
    _pose.sprite.reserve(longest);
}

// Takes the union of the key boxes of the first movement, using scaled frame sizes and leaving
// rotation out. Keys whose frame is not in the sprite frame cache are skipped, so the sheet has to
// be loaded before the armature is created; with no usable key the content size is left alone.
void Armature::measure() {
    if (_data->movements().empty()) return;
    const MovementData& first = _data->movements()[0];
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (const Timeline& track : first.tracks) {
        for (const Timeline::Key& key : track.keys()) {
            const PartPose& pose = key.pose;
            if (pose.sprite.empty()) continue;
            SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(pose.sprite);
            if (!frame) continue;
            float w = frame->getOriginalSize().width * std::fabs(pose.scaleX);
            float h = frame->getOriginalSize().height * std::fabs(pose.scaleY);
            float x0 = pose.x - w / 2, y0 = pose.y - h / 2;
            if (!any) {
                minX = x0, minY = y0, maxX = x0 + w, maxY = y0 + h;
                any = true;
            }
            minX = std::min(minX, x0), minY = std::min(minY, y0);
            maxX = std::max(maxX, x0 + w), maxY = std::max(maxY, y0 + h);
        }
    }
    if (!any) return;
    // For a single 40 wide sprite keyed at x = 0 the box runs from -20 to 20. The offset is then
    // 20, which moves the file's origin to the middle of a box that starts at 0.
    _artOffset = Vec2(-minX, -minY);
    setContentSize(Size(maxX - minX, maxY - minY));
}

Sprite* Armature::getPartSprite(const std::string& part) const {
    // Posing first gives the caller the sprite as of the current time, even if nothing was drawn
    // since the last update.
    const_cast<Armature*>(this)->applyPose();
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
    if (!_animation.isPlaying()) return;  // nothing to step, no callback to fire
    RefPtr<Armature> keep(this);  // a callback may remove the armature
    // The pose is worked out when it is drawn or looked at, not here.
    _animation.update(dt);
}

void Armature::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    applyPose();
    Node::visit(renderer, parentTransform);
}

void Armature::applyPose() {
    // The shown version starts at 0 and the animation's at 1, so the first call gets past this
    // test.
    if (_shownVersion == _animation.getPoseVersion()) return;
    _shownVersion = _animation.getPoseVersion();
    const MovementData* movement = _animation.getCurrentMovement();
    double frame = _animation.getCurrentFrame();
    // Never played: the rest pose, the first frame of the first movement.
    if (!movement && !_data->movements().empty()) movement = &_data->movements().front(), frame = 0.0;
    static const PartPose hidden;
    for (size_t i = 0; i < _data->parts().size(); ++i) {
        ShownSpan& shown = _shownSpans[i];
        if (!movement) {
            _parts.show(i, hidden, _artOffset.x, _artOffset.y);
            shown = ShownSpan();
            continue;
        }
        const Timeline& track = movement->tracks[i];
        const Timeline::Span span = track.spanAt(frame);
        // Between two equal poses, say keys 0 and 10, frames 3 and 7 look the same and the second
        // is skipped. The track is compared too, because another movement can have the same key
        // index.
        if (span.still && shown.track == &track && shown.key == span.key) continue;
        track.sample(frame, _pose);
        _parts.show(i, _pose, _artOffset.x, _artOffset.y);
        // A moving span is stored as null, which forces a fresh sample the next time the version
        // changes.
        shown.track = span.still ? &track : nullptr;
        shown.key = span.key;
    }
}

void Armature::dumpExtra(nlohmann::json& entry) const {
    const_cast<Armature*>(this)->applyPose();  // its parts are dumped next
    Node::dumpExtra(entry);
    entry["armature"] = _data->name();
    entry["movement"] = _animation.getCurrentMovementID();
    entry["frame"] = _animation.getCurrentFrame();
}

}  // namespace vex
