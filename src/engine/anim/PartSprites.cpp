/*
 * Shows the poses of an owner node's parts through child sprites. Each call to show looks up the
 * frame if the name changed, makes the sprite when it is first needed, and then copies the pose
 * onto it.
 */
#include "engine/anim/PartSprites.h"

#include "engine/core/base/Log.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"

namespace vex {

PartSprites::PartSprites(Node* owner, size_t count, const char* kind, const std::string* name)
    : _owner(owner), _sprites(count, nullptr), _kind(kind), _name(name) {}

void PartSprites::show(size_t index, const PartPose& pose, float offsetX, float offsetY) {
    if (index >= _sprites.size()) return;
    Sprite* sprite = _sprites[index];
    bool visible = pose.visible && !pose.sprite.empty();
    // The image id holds the last frame name that was applied, so an unchanged name costs no cache
    // lookup.
    if (visible && (!sprite || sprite->getImageId() != pose.sprite)) {
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(pose.sprite);
        if (!frame) {
            if (_missing.insert(pose.sprite).second)
                Log::warn(std::string(_kind) + (_name ? " '" + *_name + "'" : std::string()) + ": no sprite frame '" +
                          pose.sprite + "'");
            // The sprite's image id is not updated here, so the next visible pose looks again and
            // the part appears once the frame is cached.
            visible = false;
        } else if (!sprite) {
            RefPtr<Sprite> made = Sprite::createWithSpriteFrame(frame);
            made->setImageId(pose.sprite);
            _owner->addChild(made.get(), static_cast<int>(index));
            _sprites[index] = sprite = made.get();
        } else {
            sprite->setSpriteFrame(frame);
            sprite->setImageId(pose.sprite);
        }
    }
    if (!sprite) return;
    if (!visible) {
        sprite->setVisible(false);
        return;
    }
    sprite->setVisible(true);
    sprite->setPosition(pose.x + offsetX, pose.y + offsetY);
    sprite->setScaleX(pose.scaleX);
    sprite->setScaleY(pose.scaleY);
    sprite->setRotation(pose.rotation);
    // The cast truncates, so adding a half rounds: 127.6 becomes 128.
    sprite->setOpacity(static_cast<uint8_t>(pose.opacity + 0.5f));
}

}  // namespace vex
