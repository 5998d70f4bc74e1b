/*
 * Shows the friends as rows that can be ticked and sends the ticked ones a request for lives, or
 * shows an invitation panel when the friend list is empty. The constructor chooses between the two
 * layouts once, through _nofriend. touchBegan records whether the finger took the select-all box,
 * the list or a button, and touchEnded turns that into an action. Row ticks and the box are kept
 * in step from both sides: selectAll writes the box state to the rows, and checkSelectAll derives
 * it from them.
 */
#include "app/layers/layerSendAskLives.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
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

// The size is used as it comes, so the caller passes it already scaled.
RefPtr<NodeButton> wordButton(ResourceKey* key, const std::string& word, const Size& size) {
    RefPtr<Node> back = makePanel(key, ResourceName::GREENSCALE9, Rect(), size);
    auto text = MyLabel::create(word, ConstantsManager::fontSaf, 40);
    text->setPosition(size.width / 2, size.height / 2);
    back->addChild(text.get());
    auto button = NodeButton::create(back.get());
    button->setTouchEffectEnabled(false);
    return button;
}

}  // namespace

RefPtr<layerSendAskLives> layerSendAskLives::create(int tag) {
    return RefPtr<layerSendAskLives>(new layerSendAskLives(tag));
}

// The tag is both the node's tag and the choice of title: layerSendLives gives the sending title,
// any other value the asking one.
layerSendAskLives::layerSendAskLives(int tag) {
    setTag(tag);
    const float s = sc();
    _nofriend = randomFriendsManager().getFriendDatas().empty();
    const Size size(500.f * s, (_nofriend ? 756.f : 658.f) * s);
    setContentSize(size);
    RefPtr<Node> back = makePanel(getResourceKey(), ResourceName::STARTSCALE9BACK, Rect(), size);
    // With the anchor at its origin the panel shares the popup's coordinates, so the box and label
    // placed in the panel line up with the send button placed on the popup, all at height 70.
    back->setAnchorPoint(Vec2::ZERO);
    back->setTag(TAG_PANEL);
    _panel = back.get();
    addChild(back.get());

    _title = localizedText(tag == ConstantsManager::layerSendLives ? LocalizationKeys::sendlives : LocalizationKeys::asklives);
    addTopTitle(this, size, _title, 40, 18.f * s);

    auto close = makeCloseCross(getResourceKey(), s, TAG_CLOSE);
    close->setPosition(topRightCorner(size, close->getContentSize()));
    addChild(close.get(), 100);

    if (_nofriend) {
        RefPtr<Node> empty = makePanel(getResourceKey(), ResourceName::MSGBACK, Rect(), Size(428.f * s, 460.f * s));
        empty->setPosition(size.width / 2, size.height / 2 + 40.f * s);
        addChild(empty.get(), 1);
        auto text = MyLabel::create(INVITE_TEXT, ConstantsManager::fontTTF, 34);
        text->setColor(TEXT_BROWN);
        text->setAlignment(TextHAlign::Center, TextVAlign::Center);
        text->setPosition(empty->getContentSize().width / 2, empty->getContentSize().height / 2);
        empty->addChild(text.get());
        auto add = wordButton(getResourceKey(), "添加", Size(266.f * s, 92.f * s));
        add->setTag(TAG_ADD);
        add->setPosition(size.width / 2, add->getContentSize().height / 2 + 24.f * s);
        addChild(add.get(), 100);
        // The list, the box and the send button do not exist in this layout; touchBegan returns
        // before asking the list, and selectAllBox gives null.
        return;
    }

    RefPtr<Node> box = makeSprite(getResourceKey(), ResourceName::MAILBLOCK);
    box->setScale(s);
    box->setTag(TAG_BOX);
    box->setPosition(50.f * s, 70.f * s);
    _panel->addChild(box.get(), 3);
    auto all = MyLabel::create(localizedText(LocalizationKeys::selectall), ConstantsManager::fontTTF, 28);
    all->setColor(TEXT_BROWN);
    all->setAnchorPoint(Vec2(0.f, 0.5f));
    all->setPosition(80.f * s, 70.f * s);
    _panel->addChild(all.get(), 3);
    auto sendButton = wordButton(getResourceKey(), "发送", Size(226.f * s, 92.f * s));
    sendButton->setTag(TAG_SEND);
    // The label is anchored at its left, so x plus scaled width is its right end; then come a gap
    // of 92 and half the button. At scale 1 a label 100 wide gives 80 + 100 + 92 + 113 = 385, with
    // the right edge at 498 of 500. A label 110 wide would reach 508, so the check below moves the
    // centre to 500 - 113 - 10 = 377.
    sendButton->setPosition(all->getPositionX() + all->getContentSize().width * all->getScaleX() + 92.f * s +
                                sendButton->getContentSize().width / 2,
                            70.f * s);
    if (sendButton->getPositionX() + sendButton->getContentSize().width / 2 > size.width)
        sendButton->setPositionX(size.width - sendButton->getContentSize().width / 2 - 10.f * s);
    addChild(sendButton.get(), 100);

    _list.build(this, Size(WINDOW_WIDTH * s, WINDOW_HEIGHT * s), 39.f * s);
    initLayer();
}

void layerSendAskLives::initLayer() {
    _list.pitch = (68.f + GAP) * sc();
    int k = 0;
    for (const auto& mate : randomFriendsManager().getFriendDatas()) {
        // Skipped before k is raised, so row numbers have no gaps: a friend, a null and a friend
        // give rows 1 and 2.
        if (!mate) continue;
        auto row = messageSprite::create(getResourceKey(), std::make_shared<requestInfo>(mate, requestInfo::askForLife));
        ++k;
        itemSize = Size(row->getContentSize().width, _list.pitch);
        addRow(row.get(), k);
    }
    setRowCount(k);
}

Node* layerSendAskLives::selectAllBox() const { return _panel ? _panel->getChildByTag(TAG_BOX) : nullptr; }

// The tick child is itself the state; no separate flag can drift from what is drawn.
bool layerSendAskLives::boxTicked() const {
    Node* box = selectAllBox();
    return box && box->getChildByTag(TAG_TICK);
}

void layerSendAskLives::setBoxTick(bool on) {
    Node* box = selectAllBox();
    // Leaving when the state already matches keeps a second tick from being stacked on the first,
    // which a single removal would leave behind.
    if (!box || on == boxTicked()) return;
    if (!on) {
        box->removeChildByTag(TAG_TICK);
        return;
    }
    RefPtr<Node> mark = makeSprite(getResourceKey(), ResourceName::TICK);
    mark->setTag(TAG_TICK);
    // The tick is a child of the scaled box, so it is placed by the box's unscaled size and
    // inherits the scale.
    mark->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    box->addChild(mark.get());
}

void layerSendAskLives::selectAll() {
    if (!selectAllBox()) return;
    const bool on = !boxTicked();
    setBoxTick(on);
    for (messageSprite* row : rows()) row->setCheck(on);
}

// The index counts from 1 and the row's tag is 100 plus it, so index 3 looks up tag 103; an index
// without a row changes nothing.
void layerSendAskLives::selectOne(int index) {
    auto* row = dynamic_cast<messageSprite*>(_list.layer->getChildByTag(100 + index));
    if (!row) return;
    row->setCheck(!row->isCheck());
    checkSelectAll();
}

void layerSendAskLives::checkSelectAll() {
    // One unticked row is enough to clear the box: two ticked out of three give false.
    bool all = true;
    for (messageSprite* row : rows()) all = all && row->isCheck();
    setBoxTick(all);
}

void layerSendAskLives::send() {
    RandomFriendsManager::Ids ids;
    for (messageSprite* row : rows())
        if (row->isCheck()) ids.push_back(row->getMessage()->getGameId());
    // With nobody ticked no request goes out, but the popup still closes.
    if (!ids.empty()) randomFriendsManager().sendMessageAskForLife(ids);
    closeLayer();
}

bool layerSendAskLives::onBox(const Vec2& worldPoint, float margin) const {
    Node* box = selectAllBox();
    if (!box) return false;
    Vec2 p = box->convertToNodeSpace(worldPoint);
    const Size size = box->getContentSize();
    // The point is in the box's unscaled space, so the margin is divided by the scale: a margin of
    // 10 at scale 0.5 becomes 20 on each side, and a box 60 wide accepts x from -20 to 80.
    const float m = margin / box->getScale();
    return Rect(-m, -m, size.width + 2 * m, size.height + 2 * m).containsPoint(p);
}

NodeButton* layerSendAskLives::button(int tag) const { return dynamic_cast<NodeButton*>(getChildByTag(tag)); }

bool layerSendAskLives::touchBegan(const Vec2& worldPoint) {
    // The buttons are tested on release, like every popup's own taps.
    for (int tag : {TAG_CLOSE, TAG_SEND, TAG_ADD})
        if (NodeButton* b = button(tag); b && b->isInButton(worldPoint)) {
            // Clearing the box and list state makes touchEnded take its button branch.
            _onBox = false;
            _list.end();
            return true;
        }
    if (_nofriend) return false;
    _onBox = onBox(worldPoint, 0.f);
    // Called on its own line because the || below would skip begin for a touch on the box.
    const bool inList = _list.begin(worldPoint);
    return _onBox || inList;
}

void layerSendAskLives::touchEnded(const Vec2& worldPoint) {
    // Copied before the state is reset, since the decisions below still need it.
    const bool wasBox = _onBox;
    const bool inList = _list.active();
    const bool dragged = _list.dragged();
    _onBox = false;
    _list.end();
    if (!wasBox && !inList) {
        if (NodeButton* close = button(TAG_CLOSE); close && close->isInButton(worldPoint)) closeLayer();
        else if (NodeButton* sendButton = button(TAG_SEND); sendButton && sendButton->isInButton(worldPoint)) send();
        else if (NodeButton* add = button(TAG_ADD); add && add->isInButton(worldPoint)) customManager().addLayerAdd();
        return;
    }
    // A drag scrolls the list, so its release must not toggle a row or the box.
    if (dragged) return;
    // The release allows a margin that the press did not, so a finger may slip a little. The box
    // is tested before the rows and wins where the margin overlaps one.
    if (onBox(worldPoint, BOX_MARGIN * sc())) {
        selectAll();
        return;
    }
    // The rows' bounding boxes are in the list content's space, so the point is converted to it,
    // which accounts for scrolling.
    const Vec2 p = _list.toContent(worldPoint);
    for (messageSprite* row : rows())
        if (row->getBoundingBox().containsPoint(p)) {
            selectOne(row->getTag() - 100);
            return;
        }
}

}  // namespace vex
