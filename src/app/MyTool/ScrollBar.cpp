/*
 * Lays items out in a row or column on a content layer and scrolls by moving that layer under the
 * clip window. _min and _max bound the layer's position on the scrolling axis: recentre fixes the
 * end that shows the first item, and addItemSprite moves the other as the list grows. Set the clip
 * model and item size before adding items, since positions are worked out once, on adding. The
 * touch listener exists only between onEnter and onExit.
 */
#include "app/MyTool/ScrollBar.h"

#include <algorithm>

#include "app/MyTool/PanelArt.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/base/Log.h"
#include "engine/core/event/Touch.h"
#include "libs/resource/ResourceName.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

namespace {
// Marks the spring-back action, so a new drag can stop it alone.
constexpr int kSpringTag = 0x5b01;
}

RefPtr<ScrollBar> ScrollBar::create(ResourceKey* key, int direction) {
    return RefPtr<ScrollBar>(new ScrollBar(key, direction));
}

ScrollBar::ScrollBar(ResourceKey* key, int direction)
    : barType(direction), _resKey(key), _seperateLineName(ResourceName::LEADERBOARD_SEPERATELINE) {
    RefPtr<BaseLayer> content = BaseLayer::create();
    content->setAnchorPoint(Vec2(0.5f, 0.5f));
    _contentLayer = content.get();
    addChild(content.get());
}

Vec2 ScrollBar::direction() const {
    switch (barType) {
        case RL: return Vec2(-1.f, 0.f);
        case DU: return Vec2(0.f, -1.f);
        case UD: return Vec2(0.f, 1.f);
        // LR, and also a type outside the four constants, which is laid out like LR but does not
        // scroll.
        default: return Vec2(1.f, 0.f);
    }
}

// Gives the layer the window's size and centre, so at rest both share one coordinate space. The
// position also becomes the start bound: the largest x for LR, whose layer moves left to show
// more, and the smallest y for DU, whose layer moves up.
void ScrollBar::recentre() {
    const Size& size = getContentSize();
    _contentLayer->setContentSize(size);
    _contentLayer->setPosition(size.width / 2, size.height / 2);
    if (barType == LR) _max = _contentLayer->getPositionX();
    if (barType == DU) _min = _contentLayer->getPositionY();
}

void ScrollBar::setClipModel(Node* stencil) {
    if (!stencil) return;
    setStencil(stencil);
    _stencilNode = stencil;
    setContentSize(stencil->getContentSize());
    recentre();
}

bool ScrollBar::addItemSprite(Node* item) {
    if (!item) return false;
    if (item->getParent()) {
        ErrorHandler::report(kAddedAgain);
        return false;
    }
    const Size& window = getContentSize();
    Vec2 d = direction();
    Vec2 pos;
    if (_items.empty()) {
        // Puts the first item flush with the start edge and centred across the other axis. In a
        // 300 wide window with 100 wide items, LR gives x = 150 - 100 = 50 and RL gives 250; DU
        // starts at the top and UD at the bottom.
        pos = Vec2(window.width / 2 - (window.width - itemSize.width) * d.x / 2,
                   window.height / 2 - (window.height - itemSize.height) * d.y / 2);
    } else {
        const Vec2& last = _items.back()->getPosition();
        pos = Vec2(last.x + d.x * itemSize.width, last.y + d.y * itemSize.height);
    }
    item->setAnchorPoint(Vec2(0.5f, 0.5f));
    item->setPosition(pos);
    _contentLayer->addChild(item);
    if (!_seperateLineName.empty()) {
        RefPtr<Node> line = makeSprite(_resKey.get(), _seperateLineName);
        line->setPosition(pos.x + itemSize.width / 2, pos.y);
        _contentLayer->addChild(line.get());
    }
    _items.push_back(item);
    const float n = static_cast<float>(_items.size());
    // With a 300 wide window and 100 wide items, _max is 150; five items give _min = 150 - 500 +
    // 300 = -50. Two items give 250, above _max, which the touch handlers read as a list too short
    // to scroll.
    if (barType == LR) _min = _max - n * itemSize.width + window.width;
    if (barType == DU) _max = _min + n * itemSize.height - window.height;
    return true;
}

void ScrollBar::addItemSpriteArray(const std::vector<Node*>& items) {
    if (items.empty()) {
        Log::debug("empty array,no need to add");
        return;
    }
    // Null items, and a node listed twice, are refused one by one; the rest still go in.
    for (Node* item : items) addItemSprite(item);
}

void ScrollBar::emptyBar() {
    // A spring still running would pull the layer away from the centre that recentre sets below.
    _contentLayer->stopAllActions();
    _contentLayer->removeAllChildren();
    // These are plain pointers to the layer's children, so they must go when the children do.
    _items.clear();
    _min = _max = 0.f;
    recentre();
}

void ScrollBar::onEnter() {
    ClippingNode::onEnter();
    _listener = EventListenerTouchOneByOne::create();
    // The callbacks hold the list weakly, so the listener does not keep its own owner alive.
    WeakRef<ScrollBar> weak(this);
    _listener->onTouchBegan = [weak](Touch* touch, Event*) {
        RefPtr<ScrollBar> self = weak.lock();
        if (!self || !self->getParent()) return false;
        // The bounding box is in the parent's space, so the touch point is converted to that space
        // too.
        return self->getBoundingBox().containsPoint(self->getParent()->convertToNodeSpace(touch->getLocation()));
    };
    _listener->onTouchMoved = [weak](Touch* touch, Event*) {
        RefPtr<ScrollBar> self = weak.lock();
        // Besides keeping short lists still, the bounds test protects std::clamp, which needs its
        // low limit not above its high one.
        if (!self || !self->scrolls() || self->_min > self->_max) return;
        Node* content = self->_contentLayer;
        // Otherwise the spring would go on setting the position against the finger.
        content->stopActionByTag(kSpringTag);
        // The finger's movement in the list's own space.
        Vec2 now = self->convertToNodeSpace(touch->getLocation());
        Vec2 before = self->convertToNodeSpace(touch->getPreviousLocation());
        const float lo = self->_min - OVERSCROLL, hi = self->_max + OVERSCROLL;
        if (self->barType == LR)
            content->setPositionX(std::clamp(content->getPositionX() + now.x - before.x, lo, hi));
        else
            content->setPositionY(std::clamp(content->getPositionY() + now.y - before.y, lo, hi));
    };
    _listener->onTouchEnded = [weak](Touch*, Event*) {
        RefPtr<ScrollBar> self = weak.lock();
        if (!self) return;
        self->_tc.reset();
        if (!self->scrolls() || self->_min > self->_max) return;
        Node* content = self->_contentLayer;
        float p = self->barType == LR ? content->getPositionX() : content->getPositionY();
        float target = std::clamp(p, self->_min, self->_max);
        // clamp returns p unchanged inside the bounds, so the exact comparison holds. With bounds
        // -50 and 150, a layer let go at 165 springs back to 150.
        if (target == p) return;
        Vec2 to = self->barType == LR ? Vec2(target, content->getPositionY()) : Vec2(content->getPositionX(), target);
        RefPtr<Action> spring = MoveTo::create(0.2f, to);
        spring->setTag(kSpringTag);
        content->runAction(spring.get());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void ScrollBar::onExit() {
    if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        _listener = nullptr;
    }
    ClippingNode::onExit();
}

}  // namespace vex
