/*
 * Shows proposed strangers as cards to tick and sends friend applications to the ticked ones. The
 * constructor lays out the fixed parts, makes cards from the strangers the manager already holds
 * and starts a load, whose answer rebuilds the cards. A tap goes from touchEnded to the card's
 * onTap and returns through a callback to checkSelected, which works out the select-all mark from
 * the cards. While a load runs, _enableTouch is false and refresh does nothing.
 */
#include "app/layers/layerAdd.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/PanelArt.h"
#include "app/sprites/avatorSprite.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
float sc() { return static_cast<float>(Screen::getScaleRatio()); }
}  // namespace

// --- addSprite ---

RefPtr<addSprite> addSprite::create(ResourceKey* key, const playerInfo& info, bool isPlayer,
                                    std::function<void()> onRefresh, std::function<void()> onChange) {
    return RefPtr<addSprite>(new addSprite(key, info, isPlayer, std::move(onRefresh), std::move(onChange)));
}

// _isRefresh takes the value of isPlayer, so true marks a stranger's card; isRefresh() returns the
// opposite.
addSprite::addSprite(ResourceKey* key, const playerInfo& info, bool isPlayer, std::function<void()> onRefresh,
                     std::function<void()> onChange)
    : _isRefresh(isPlayer), _info(info), _onRefresh(std::move(onRefresh)), _onChange(std::move(onChange)) {
    const float s = sc();
    const Size size(WIDTH * s, HEIGHT * s);
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    RefPtr<Node> back = makePanel(key, ResourceName::BACKFRIENDS, Rect(), size);
    // makePanel centres the anchor; zero puts the panel's lower left corner on the card's own.
    back->setAnchorPoint(Vec2::ZERO);
    addChild(back.get(), -1);
    if (!isPlayer) {
        RefPtr<Node> picture = makeSprite(key, ResourceName::REFRESH_STRANGER);
        picture->setScale(s);
        picture->setPosition(50.f * s, size.height / 2);
        addChild(picture.get());
        auto word = MyLabel::create(localizedText(LocalizationKeys::refresh), ConstantsManager::fontTTF, 30);
        word->setColor(TEXT_BROWN);
        word->setAnchorPoint(Vec2(0.f, 0.5f));
        word->setPosition(95.f * s, size.height / 2);
        addChild(word.get());
        // A button without art spans the whole refresh card. This branch leaves tick null, which
        // is why sendAsk must return early for such a card.
        auto whole = NodeButton::create(nullptr);
        whole->setContentSize(size);
        whole->setTouchEffectEnabled(false);
        whole->setFuncScaleEnabled(false);
        btn = whole.get();
        addChild(whole.get());
        return;
    }
    auto avatar = avatorSprite::create(key, info);
    // Halves the scale the avatar already has instead of replacing it.
    avatar->setScale(avatar->getScale() * 0.5f);
    avatar->setAnchorPoint(Vec2(0.5f, 0.5f));
    avatar->setPosition(36.f * s, size.height / 2);
    addChild(avatar.get());
    auto name = MyLabel::create(info.getName(), ConstantsManager::fontTTF, 24);
    name->convertString(60.f);
    name->setColor(TEXT_BROWN);
    name->setAnchorPoint(Vec2(0.f, 0.5f));
    name->setPosition(72.f * s, size.height * 0.66f);
    addChild(name.get());
    auto level = MyLabel::create("Level " + std::to_string(info.getGameLevel()), ConstantsManager::fontTTF, 20);
    level->setColor(Color3B(90, 90, 90));
    level->setAnchorPoint(Vec2(0.f, 0.5f));
    level->setPosition(72.f * s, size.height * 0.3f);
    addChild(level.get());

    RefPtr<Node> box = makeSprite(key, ResourceName::TOOLNUMBACKGREY);
    box->setScale(0.5f);
    auto boxButton = NodeButton::create(box.get());
    boxButton->setTouchEffectEnabled(false);
    boxButton->setFuncScaleEnabled(false);
    // Measured from the top right corner: at scale 1 the box is centred at (214, 56) on the 238 by
    // 78 card.
    boxButton->setPosition(size.width - 24.f * s, size.height - 22.f * s);
    btn = boxButton.get();
    addChild(boxButton.get(), 1);
    RefPtr<Node> mark = makeSprite(key, ResourceName::TICK);
    mark->setScale(s);
    mark->setPosition(boxButton->getPosition());
    // Hidden to match _isTick, which starts false. The mark shares the box's position, and sendAsk
    // shows one and hides the other.
    mark->setVisible(false);
    tick = mark.get();
    addChild(mark.get(), 2);
}

void addSprite::sendAsk() { sendAsk(!_isTick); }

void addSprite::sendAsk(bool value) {
    // An unchanged value does nothing, so selectAll can call this on cards that are already
    // ticked. _onChange is not called from here, which lets selectAll update the mark once instead
    // of once per card.
    if (!_isRefresh || value == _isTick) return;
    _isTick = value;
    btn->setVisible(!value);
    tick->setVisible(value);
}

void addSprite::onTap() {
    if (!_isRefresh) {
        if (_onRefresh) _onRefresh();
        return;
    }
    // The tick changes before the callback, because checkSelected reads it.
    sendAsk();
    if (_onChange) _onChange();
}

// --- layerAdd ---

RefPtr<layerAdd> layerAdd::create() { return RefPtr<layerAdd>(new layerAdd()); }

layerAdd::layerAdd() {
    setTag(ConstantsManager::layerAdd);
    const float s = sc();
    const Size size(554.f * s, 592.f * s);
    setContentSize(size);
    RefPtr<Node> back = makePanel(getResourceKey(), ResourceName::BUYBACK, Rect(), size);
    back->setAnchorPoint(Vec2::ZERO);
    addChild(back.get());

    auto close = makeCloseCross(getResourceKey(), s, TAG_CLOSE);
    close->setPosition(topRightCorner(size, close->getContentSize()));
    addChild(close.get(), 3);

    addTopTitle(this, size, localizedText(LocalizationKeys::addFriend), 38, 14.f * s);

    // The cards get a layer of their own, so initLayer can remove them all without touching the
    // title and buttons. It has the popup's size, so card positions can be worked out from the
    // popup's corners.
    auto content = Node::create();
    content->setContentSize(size);
    layer = content.get();
    addChild(content.get(), 1);

    RefPtr<Node> block = makeSprite(getResourceKey(), ResourceName::MAILBLOCK);
    block->setScale(s);
    auto box = NodeButton::create(block.get());
    box->setTag(TAG_SELECT_ALL);
    box->setTouchEffectEnabled(false);
    box->setFuncScaleEnabled(false);
    box->setPosition(60.f * s, 66.f * s);
    // Kept because checkSelected puts the select-all mark at this position.
    _selectAllBlockPic = box.get();
    addChild(box.get(), 3);
    auto all = MyLabel::create(localizedText(LocalizationKeys::selectall), ConstantsManager::fontTTF, 28);
    all->setColor(TEXT_BROWN);
    all->setAnchorPoint(Vec2(0.f, 0.5f));
    all->setPosition(95.f * s, 66.f * s);
    addChild(all.get(), 3);

    RefPtr<Node> sendBack = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(), Size(226.f * s, 92.f * s));
    auto word = MyLabel::create("发送", ConstantsManager::fontSaf, 40);
    word->setPosition(sendBack->getContentSize().width / 2, sendBack->getContentSize().height / 2);
    sendBack->addChild(word.get());
    auto sendButton = NodeButton::create(sendBack.get());
    sendButton->setTag(TAG_SEND);
    sendButton->setTouchEffectEnabled(false);
    // Half the button's width is included, so the gap to the right edge stays 40 units whatever
    // that width is.
    sendButton->setPosition(size.width - sendButton->getContentSize().width / 2 - 40.f * s, 66.f * s);
    _sendBtn = sendButton.get();
    addChild(sendButton.get(), 3);

    // These calls wait for the finished layout: initLayer fills the content layer, and
    // checkSelected needs the box's position.
    initLayer();
    refresh();
    checkSelected();
}

void layerAdd::initLayer() {
    // Removing the cards can destroy them, so the plain pointers to them are cleared along with
    // it.
    layer->removeAllChildren();
    _itemArray.clear();
    _refreshCard = nullptr;
    const float s = sc();
    const Size size = getContentSize();
    // The popup owns the cards and the cards own these callbacks, so a strong reference would keep
    // the popup alive for good.
    WeakRef<layerAdd> weak(this);
    auto onChange = [weak] {
        if (RefPtr<layerAdd> self = weak.lock()) self->checkSelected();
    };
    auto onRefresh = [weak] {
        customManager().RefreshAdd();
        if (RefPtr<layerAdd> self = weak.lock()) self->checkSelected();
    };
    const auto& strangers = randomFriendsManager().getStrangerDatas();
    // Ten strangers give eight places: seven cards and the refresh card. Five give five cards, and
    // _refreshCard stays null.
    const int places = std::min<int>(static_cast<int>(strangers.size()), CARDS + 1);
    for (int p = 1; p <= places; ++p) {
        const bool refreshCard = p == CARDS + 1;
        // A null entry becomes a default playerInfo. The data is copied, so the card does not
        // depend on the manager's list.
        const playerInfo info = strangers[p - 1] ? *strangers[p - 1] : playerInfo();
        auto card = addSprite::create(getResourceKey(), info, !refreshCard, onRefresh, onChange);
        // Odd places go left of the middle and even ones right. At scale 1 the columns are centred
        // at 277 - 122 = 155 and 277 + 122 = 399, which leaves 6 between the cards.
        const float half = addSprite::WIDTH * s / 2 + 3.f;
        const float x = size.width / 2 + (p % 2 == 1 ? -half : half);
        // Two cards share a row: places 1 and 2 are in row 0, places 3 and 4 in row 1. At scale 1
        // their centres are at 592 - 93 - 39 = 460 and, 92 lower, 368.
        const int row = (p - 1) / 2;
        const float y = size.height - 93.f * s - row * (addSprite::HEIGHT * s + 14.f * s) - addSprite::HEIGHT * s / 2;
        card->setPosition(x, y);
        layer->addChild(card.get());
        if (refreshCard) _refreshCard = card.get();
        else _itemArray.push_back(card.get());
    }
    // Cleared after the loop, once the cards have copied what they show.
    randomFriendsManager().clearStrangers();
}

void layerAdd::checkSelected() {
    // Without cards the loop would leave true standing, so an empty list counts as not all
    // selected.
    bool all = !_itemArray.empty();
    for (addSprite* card : _itemArray) all = all && card->isTick();
    _isAll = all;
    // The mark is made or removed when the state changes, so repeated calls never stack a second
    // one. It lies at z-order 4, above the box at 3.
    if (all && !tick) {
        RefPtr<Node> mark = makeSprite(getResourceKey(), ResourceName::TICK);
        mark->setScale(sc());
        mark->setTag(TAG_TICK);
        mark->setPosition(_selectAllBlockPic->getPosition());
        tick = mark.get();
        addChild(mark.get(), 4);
    } else if (!all && tick) {
        tick->removeFromParent();
        tick = nullptr;
    }
}

void layerAdd::selectAll() {
    // With five of seven cards ticked _isAll is false, so the first tap ticks the other two and
    // the next clears all seven. Without cards, checkSelected sets it back to false.
    _isAll = !_isAll;
    for (addSprite* card : _itemArray) card->sendAsk(_isAll);
    checkSelected();
}

void layerAdd::send() {
    RandomFriendsManager::Ids ids;
    for (addSprite* card : _itemArray)
        if (card->isTick()) ids.push_back(card->getInfo().getGameId());
    // An empty selection sends no request.
    if (ids.empty()) return;
    // The callback captures nothing of the popup, so it can run after the popup has gone.
    randomFriendsManager().sendAddFriendInfo(ids, [](const std::string&) { customManager().RefreshAdd(); });
}

void layerAdd::refresh() {
    // One load at a time, which also keeps a second spinner from being added under the same tag.
    if (!_enableTouch) return;
    _enableTouch = false;
    _isAll = false;
    if (tick) {
        tick->removeFromParent();
        tick = nullptr;
    }
    RefPtr<Node> spinner = makeSprite(getResourceKey(), ResourceName::FRIENDS_LOADING);
    spinner->setScale(sc());
    spinner->setTag(TAG_SPINNER);
    spinner->setPosition(getContentSize().width / 2, getContentSize().height / 2 + 20.f * sc());
    // A full turn takes 4 seconds and repeats until the spinner is removed.
    spinner->runAction(RepeatForever::create(RotateBy::create(4.f, 360.f).get()).get());
    addChild(spinner.get(), 5);
    // The answer may come after the popup has been destroyed; the callbacks then do nothing.
    WeakRef<layerAdd> weak(this);
    randomFriendsManager().loadStranger(
        [weak] {
            if (RefPtr<layerAdd> self = weak.lock()) self->loaded();
        },
        [weak] {
            if (RefPtr<layerAdd> self = weak.lock()) self->loadFailed();
        });
}

void layerAdd::loaded() {
    // Released before the test below, so a later refresh can start even when this answer builds no
    // cards.
    _enableTouch = true;
    // Cards are rebuilt only while the popup is a direct child of the running scene.
    if (!getParent() || getParent() != Director::getInstance()->getRunningScene()) return;
    removeChildByTag(TAG_SPINNER);
    initLayer();
    // The new cards start unticked, so the select-all state is worked out again.
    checkSelected();
}

// A failed load gives the refresh back; the cards shown stay.
void layerAdd::loadFailed() {
    _enableTouch = true;
    removeChildByTag(TAG_SPINNER);
}

NodeButton* layerAdd::button(int tag) const { return dynamic_cast<NodeButton*>(getChildByTag(tag)); }

void layerAdd::touchEnded(const Vec2& worldPoint) {
    // The fixed buttons are tested before the cards, and each hit returns, so a tap has one
    // effect.
    if (NodeButton* close = button(TAG_CLOSE); close && close->isInButton(worldPoint)) {
        closeLayer();
        return;
    }
    if (NodeButton* box = button(TAG_SELECT_ALL); box && box->isInButton(worldPoint)) {
        selectAll();
        return;
    }
    if (_sendBtn && _sendBtn->isInButton(worldPoint)) {
        send();
        return;
    }
    // A card's bounding box is in the space of its parent, so the point is converted to the
    // content layer first.
    const Vec2 p = layer->convertToNodeSpace(worldPoint);
    // Goes through the layer's children because _itemArray leaves out the refresh card.
    for (Node* child : layer->getChildren())
        if (auto* card = dynamic_cast<addSprite*>(child); card && card->getBoundingBox().containsPoint(p)) {
            card->onTap();
            // Ends the loop at the first hit, so nothing the tap's callbacks do to the children
            // can disturb it.
            return;
        }
}

void layerAdd::onEnter() {
    layerPop::onEnter();
    WeakRef<layerAdd> weak(this);
    _listener = listenForTaps(this, [weak](const Vec2& p) {
        if (RefPtr<layerAdd> self = weak.lock()) self->touchEnded(p);
    });
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // Registered on entry and removed on exit, so the event starts no load while the popup is off
    // screen.
    _refreshListener = events->addCustomEventListener(ConstantsManager::EVENT_REFRESH_ADD, [weak](EventCustom*) {
        if (RefPtr<layerAdd> self = weak.lock()) self->refresh();
    });
}

void layerAdd::onExit() {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // The dispatcher needs the pointers for the removal, so the references are dropped afterwards.
    if (_listener) events->removeEventListener(_listener.get());
    if (_refreshListener) events->removeEventListener(_refreshListener.get());
    _listener = nullptr;
    _refreshListener = nullptr;
    layerPop::onExit();
}

void layerAdd::CloseFunc() { customManager().decLayerGray(); }

}  // namespace vex
