/*
 * Clips a content layer to a window and scrolls it under a finger. build has to run first, because
 * placing rows and setting bounds read the window's height, and pitch must be set before either. A
 * touch then goes from begin, which stores the start point, to move, which shifts the content
 * within the bounds.
 */
#include "app/layers/FriendsList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene/LayerColor.h"
#include "engine/media/ClippingNode.h"
#include "libs/screen/Screen.h"

namespace vex {

void FriendsList::build(Node* parent, const Size& window, float dy, int z) {
    auto stencil = LayerColor::create(Color4B(255, 255, 255, 255), window.width, window.height);
    auto clip = ClippingNode::create(stencil.get());
    clip->setContentSize(window);
    clip->setTag(10);
    const Size p = parent->getContentSize();
    clip->setPosition((p.width - window.width) / 2, (p.height - window.height) / 2 + dy);
    layerColor = clip.get();
    parent->addChild(clip.get(), z);
    auto content = Node::create();
    layer = content.get();
    clip->addChild(content.get());
}

void FriendsList::place(Node* row, int k) const {
    // With a window 400 high and a pitch of 100, row 3 has its top edge at 400 - 2 x 100 = 200.
    const Size window = layerColor->getContentSize();
    row->setAnchorPoint(Vec2(0.5f, 1.f));
    row->setPosition(window.width / 2, window.height - (k - 1) * pitch);
}

void FriendsList::setRows(int rows) {
    min = 0.f;
    // Six rows of 100 in a window of 400 give 200 to scroll; three rows give -100, which means
    // that the content fits.
    max = rows * pitch - layerColor->getContentSize().height;
}

void FriendsList::clamp() {
    if (!layer) return;
    // std::clamp is undefined when max is below min, so a short list is pinned to min first.
    if (max < min) {
        layer->setPositionY(min);
        return;
    }
    layer->setPositionY(std::clamp(layer->getPositionY(), min, max));
}

bool FriendsList::inWindow(const Vec2& worldPoint) const {
    if (!layerColor) return false;
    Vec2 p = layerColor->convertToNodeSpace(worldPoint);
    const Size s = layerColor->getContentSize();
    return Rect(0.f, 0.f, s.width, s.height).containsPoint(p);
}

bool FriendsList::begin(const Vec2& worldPoint) {
    _start = worldPoint;
    _moved = false;
    _active = inWindow(worldPoint);
    return _active;
}

void FriendsList::move(const Vec2& worldPoint, const Vec2& delta) {
    // Set even when the list cannot scroll, and kept until the next begin, so a finger that
    // returns to its start still counts as a drag.
    if (std::fabs(worldPoint.y - _start.y) > DRAG_SLOP * Screen::getScaleRatio()) _moved = true;
    if (!_active || !_moved || max <= min || !layer) return;
    layer->setPositionY(std::clamp(layer->getPositionY() + delta.y, min, max));
}

Vec2 FriendsList::toContent(const Vec2& worldPoint) const {
    return layer ? layer->convertToNodeSpace(worldPoint) : worldPoint;
}

}  // namespace vex
