/*
 * Fills a popup with ranked rows and runs it in two modes held in _state. Normal mode lets the
 * left button open another layer; edit mode lets row taps set marks and turns the left button into
 * removal. touchEnded sorts each finished touch into list or buttons, and the right button flips
 * the mode. Removal closes the popup indirectly: the friend manager's callback dispatches an
 * event, and the listener held between onEnter and onExit answers it with closeLayer.
 */
#include "app/layers/layerAddfriend.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameManager/ServerManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "app/layers/messageSprite.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {

float sc() { return static_cast<float>(Screen::getScaleRatio()); }

// Hands the caption back through word as a plain pointer. The panel holds the label, so the
// pointer is usable only while the panel lives.
RefPtr<NodeButton> labelButton(ResourceKey* key, const std::string& image, const std::string& text, MyLabel*& word) {
    const float s = sc();
    RefPtr<Node> back = makePanel(key, image, Rect(), Size(202.f * s, 92.f * s));
    auto label = MyLabel::create(text, ConstantsManager::fontSaf, 40);
    label->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    back->addChild(label.get());
    word = label.get();
    auto button = NodeButton::create(back.get());
    button->setTouchEffectEnabled(false);
    return button;
}

}  // namespace

RefPtr<layerAddfriend> layerAddfriend::create() { return RefPtr<layerAddfriend>(new layerAddfriend()); }

layerAddfriend::layerAddfriend() {
    setTag(ConstantsManager::layerAddfriend);
    const float s = sc();
    addListFrame(this, getResourceKey(), localizedText(LocalizationKeys::myFriend), TAG_CLOSE);
    const Size size = getContentSize();

    auto left = labelButton(getResourceKey(), ResourceName::GREENSCALE9, "添加", _accept);
    auto right = labelButton(getResourceKey(), ResourceName::SCALE9YELLOWBTN, "编辑", _ignore);
    const float y = left->getContentSize().height / 2 + 24.f * s;
    // The centres end up 202 + 29 = 231 units apart, which leaves a 29-unit gap between two
    // buttons 202 units wide.
    const float half = (202.f * s + 29.f * s) / 2;
    left->setTag(TAG_LEFT);
    left->setPosition(size.width / 2 - half, y);
    right->setTag(TAG_RIGHT);
    right->setPosition(size.width / 2 + half, y);
    addChild(left.get(), 100);
    addChild(right.get(), 100);

    // The list has to exist before initLayer, which writes its pitch and adds the rows.
    _list.build(this, Size(WINDOW_WIDTH * s, WINDOW_HEIGHT * s), 39.f * s);
    initLayer();
}

void layerAddfriend::initLayer() {
    StructUserData& user = UserData();
    playerInfo& own = user.getFacebookInfo();
    // The comparison below reads stars from playerInfo, so the player's own total is refreshed
    // before sorting.
    own.setGameStar(user.getTotalStar());
    struct Ranked {
        std::shared_ptr<playerInfo> player;
        long long level;
    };
    std::vector<Ranked> players;
    // Null entries are dropped, and so is a friend entry with the player's own id, because the
    // player is added separately below.
    for (const auto& p : randomFriendsManager().getFriendDatas())
        if (p && p->getGameId() != own.getGameId()) players.push_back({p, p->getGameLevel()});
    // This shared_ptr points at own without owning it, so releasing the row never deletes the user
    // data's object; own has to outlive the rows.
    players.push_back({std::shared_ptr<playerInfo>(std::shared_ptr<playerInfo>(), &own), user.getCurLevel()});
    // With stars/level of 30/12, 30/15 and 28/40 the order is 30/15, 30/12, 28/40. Full ties keep
    // their insertion order, which puts the player after equal friends.
    std::stable_sort(players.begin(), players.end(), [](const Ranked& a, const Ranked& b) {
        if (a.player->getGameStar() != b.player->getGameStar()) return a.player->getGameStar() > b.player->getGameStar();
        return a.level > b.level;
    });
    int k = 0;
    for (const Ranked& r : players) {
        auto entry = std::make_shared<requestInfo>(r.player, requestInfo::addFriend);
        auto row = messageSprite::create(getResourceKey(), entry, ++k);
        // The first row sets the pitch before any row is added. The player is in the list even
        // without friends, so this runs on each fill.
        if (k == 1) {
            _list.pitch = row->getContentSize().height + GAP * sc();
            itemSize = Size(row->getContentSize().width, _list.pitch);
        }
        addRow(row.get(), k);
    }
    setRowCount(k);
}

void layerAddfriend::changeState() {
    _state = !_state;
    for (messageSprite* row : rows()) row->setBlockVisible(_state);
}

// Reads _state, so it has to run after changeState for the captions to match the mode.
void layerAddfriend::changeButton() {
    if (_accept) _accept->setString(_state ? "移除" : "添加");
    if (_ignore) _ignore->setString(_state ? "取消" : "编辑");
}

std::string layerAddfriend::leftText() const { return _accept ? _accept->getString() : std::string(); }
std::string layerAddfriend::rightText() const { return _ignore ? _ignore->getString() : std::string(); }

void layerAddfriend::selectOne(int index) {
    // Index 3 means the child tagged 103. An unknown tag gives a null row and the call does
    // nothing.
    auto* row = dynamic_cast<messageSprite*>(_list.layer->getChildByTag(100 + index));
    if (!row || row->isOwn()) return;
    row->setCheck(!row->isCheck());
}

void layerAddfriend::onLeft() {
    if (!_state) {
        customManager().addLayerAdd();
        return;
    }
    removeMarked();
}

// Sends one request per marked row. With nothing marked, no request goes out and the popup stays
// open in edit mode.
void layerAddfriend::removeMarked() {
    for (messageSprite* row : rows()) {
        if (!row->isCheck() || row->isOwn()) continue;
        // The callback captures nothing from the popup, so it can run after the popup is gone.
        randomFriendsManager().delFriend(row->getMessage()->getGameId(), [] {
            Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ConstantsManager::EVENT_CLOSE_ADDFRIEND);
        });
    }
}

NodeButton* layerAddfriend::button(int tag) const { return dynamic_cast<NodeButton*>(getChildByTag(tag)); }

void layerAddfriend::touchEnded(const Vec2& worldPoint) {
    // Both flags are read before end(), so the decision rests on the gesture as it stood when the
    // finger lifted.
    const bool inList = _list.active();
    const bool dragged = _list.dragged();
    _list.end();
    if (inList) {
        if (dragged || !_state) return;
        const Vec2 p = _list.toContent(worldPoint);
        for (messageSprite* row : rows())
            if (row->getBoundingBox().containsPoint(p)) selectOne(row->getTag() - 100);
        // A touch that belongs to the list stops here and cannot press a button, wherever it is
        // lifted.
        return;
    }
    if (dragged) return;
    if (NodeButton* close = button(TAG_CLOSE); close && close->isInButton(worldPoint)) {
        closeLayer();
    } else if (NodeButton* left = button(TAG_LEFT); left && left->isInButton(worldPoint)) {
        onLeft();
    } else if (NodeButton* right = button(TAG_RIGHT); right && right->isInButton(worldPoint)) {
        changeState();
        changeButton();
    }
}

void layerAddfriend::onEnter() {
    FriendsPop::onEnter();
    WeakRef<layerAddfriend> weak(this);
    _closeListener = Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        ConstantsManager::EVENT_CLOSE_ADDFRIEND, [weak](EventCustom*) {
            if (RefPtr<layerAddfriend> self = weak.lock()) self->closeLayer();
        });
}

void layerAddfriend::onExit() {
    if (_closeListener) Director::getInstance()->getEventDispatcher()->removeEventListener(_closeListener.get());
    _closeListener = nullptr;
    FriendsPop::onExit();
}

}  // namespace vex
