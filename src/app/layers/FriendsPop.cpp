/*
 * Connects the scrolled list to a touch listener that exists while the popup is on screen. A touch
 * starts and moves the list here, and its end is left to the subclass. Rows are found again by
 * their tags, so addRow and rows share one numbering, up to the count given to setRowCount.
 */
#include "app/layers/FriendsPop.h"

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/PanelArt.h"
#include "app/layers/messageSprite.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"

namespace vex {

void FriendsPop::onEnter() {
    layerPop::onEnter();
    _listener = makeSwallowingListener();
    // The popup holds the listener, so a strong reference in the callbacks would form a cycle and
    // keep both alive.
    WeakRef<FriendsPop> weak(this);
    _listener->onTouchBegan = [weak](Touch* t, Event*) {
        RefPtr<FriendsPop> self = weak.lock();
        return self ? self->touchBegan(t->getLocation()) : false;
    };
    _listener->onTouchMoved = [weak](Touch* t, Event*) {
        if (RefPtr<FriendsPop> self = weak.lock()) self->touchMoved(t->getLocation(), t->getDelta());
    };
    _listener->onTouchEnded = [weak](Touch* t, Event*) {
        if (RefPtr<FriendsPop> self = weak.lock()) self->touchEnded(t->getLocation());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void FriendsPop::onExit() {
    dropListener(_listener);
    layerPop::onExit();
}

void FriendsPop::CloseFunc() { customManager().decLayerGray(); }

bool FriendsPop::touchBegan(const Vec2& worldPoint) {
    _list.begin(worldPoint);
    // Taken outside the list too, so touchEnded still hears of taps on the rest of the popup.
    return true;
}

void FriendsPop::addRow(messageSprite* row, int k, int z) {
    row->setTag(100 + k);
    // The list must have been built, since its layer is null until then.
    _list.layer->addChild(row, z);
    _list.place(row, k);
}

void FriendsPop::setRowCount(int count) {
    _totalFriend = count;
    _list.setRows(count);
}

std::vector<messageSprite*> FriendsPop::rows() const {
    std::vector<messageSprite*> out;
    if (!_list.layer) return out;
    // Tags without a message row are skipped: with a count of 3 and no row 2, rows 1 and 3 are
    // returned.
    for (int k = 1; k <= _totalFriend; ++k)
        if (auto* row = dynamic_cast<messageSprite*>(_list.layer->getChildByTag(100 + k))) out.push_back(row);
    return out;
}

}  // namespace vex
