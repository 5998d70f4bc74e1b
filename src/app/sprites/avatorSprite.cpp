/*
 * Builds a node whose frame is a child and whose picture is a child of that frame, drawn behind
 * it. The constructor shows getPicPath(); while the node is entered, a picture-refresh event goes
 * through onRefresh() to placePicture(), which swaps in getGamePicPath(). _frame and _avator are
 * plain pointers, kept alive by the child lists.
 */
#include "app/sprites/avatorSprite.h"

#include "app/GameManager/ConstantsManager.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/Director.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<avatorSprite> avatorSprite::create(ResourceKey* key, const playerInfo& info) {
    return RefPtr<avatorSprite>(new avatorSprite(key, info));
}

avatorSprite::avatorSprite(ResourceKey* key, const playerInfo& info) : _resKey(key), _info(info) {
    const float s = static_cast<float>(Screen::getScaleRatio());
    setContentSize(Size(WIDTH * s, HEIGHT * s));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Two empty ids would compare equal, so a player without an id must not be taken for the own
    // one.
    _own = !info.getId().empty() && info.getId() == UserData().getId();
    RefPtr<Node> frame =
        makeSprite(key, _own ? ResourceName::AVATOR_FRAME_SELF : ResourceName::AVATOR_FRAME_LEADERBOARD);
    frame->setScale(s);
    frame->setAnchorPoint(Vec2(0.5f, 1.f));
    frame->setPosition(getContentSize().width / 2, getContentSize().height);
    _frame = frame.get();
    addChild(frame.get());
    placePicture(info.getPicPath());
    setScale(OWN_SCALE);
}

void avatorSprite::placePicture(const std::string& path) {
    Vec2 at(_frame->getContentSize().width / 2, _frame->getContentSize().height / 2);
    // The replacement takes over the old picture's position; the frame's centre serves for the
    // first one. An empty path falls back to AVATOR_1.
    if (_avator) {
        at = _avator->getPosition();
        _avator->removeFromParent(true);
        _avator = nullptr;
    }
    RefPtr<Node> picture = makeSprite(_resKey.get(), path.empty() ? ResourceName::AVATOR_1 : path);
    picture->setAnchorPoint(Vec2(0.5f, 0.5f));
    picture->setPosition(at);
    _avator = picture.get();
    _frame->addChild(picture.get(), -1);
}

void avatorSprite::onRefresh() { placePicture(_info.getGamePicPath()); }

void avatorSprite::onEnter() {
    Node::onEnter();
    // The listener holds the node weakly, so a registered callback does not keep a dropped avatar
    // alive.
    WeakRef<avatorSprite> weak(this);
    _listener = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ConstantsManager::EVENT_FACEBOOK_REFRESH_PICS, [weak](EventCustom*) {
            RefPtr<avatorSprite> self = weak.lock();
            if (!self) return;
            // The own view follows the record's new avatar.
            if (self->_own) self->_info.setGamePicPath(UserData().getFacebookInfo().getGamePicPath());
            self->onRefresh();
        });
}

void avatorSprite::onExit() {
    // Undoes onEnter(), so a node that is entered again has one listener, not two.
    if (_listener) Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
    _listener = nullptr;
    Node::onExit();
}

}  // namespace vex
