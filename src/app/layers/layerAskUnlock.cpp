/*
 * Lays out selectable friend tiles in a clipped, scrollable window and sends the ids of the ticked
 * ones. The constructor creates the tiles and works out the scroll range; onEnter then routes
 * touches to touchBegan, touchMoved and touchEnded. Those three share _inList and _isMoved, which
 * decide whether a touch scrolls, toggles a tile or presses a button. send() reads the ticks back
 * from the tiles, passes the ids on and closes the dialog.
 */
#include "app/layers/layerAskUnlock.h"

#include <algorithm>
#include <cmath>

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameManager/ShaderManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/media/ClippingNode.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
float screenScale() { return static_cast<float>(Screen::getScaleRatio()); }
}  // namespace

// --- askSprite ---

RefPtr<askSprite> askSprite::create(ResourceKey* key, const playerInfo& info) {
    return RefPtr<askSprite>(new askSprite(key, info));
}

askSprite::askSprite(ResourceKey* key, const playerInfo& info) : _info(info) {
    const float s = screenScale();
    RefPtr<Node> frame = makeSprite(key, ResourceName::AVATOR_FRAME_LEADERBOARD);
    frame->setScale(s);
    const Size f = frame->getContentSize() * s;
    // The extra 30 units under the frame make room for the name, so the frame and picture are
    // placed from the top edge.
    setContentSize(Size(f.width, f.height + 30.f * s));
    frame->setAnchorPoint(Vec2(0.5f, 1.f));
    frame->setPosition(f.width / 2, getContentSize().height);
    addChild(frame.get(), 1);
    RefPtr<Node> picture = makeSprite(key, info.getPicPath());
    // Scales any picture to 96 units wide; a picture without width keeps its scale, which avoids
    // dividing by zero.
    if (picture->getContentSize().width > 0.f) picture->setScale(96.f * s / picture->getContentSize().width);
    picture->setPosition(f.width / 2, getContentSize().height - f.height / 2);
    addChild(picture.get(), 0);

    std::string name = info.getName();
    auto label = MyLabel::create(name, "", 20);
    // Cut to fit 60 units.
    while (!name.empty() && label->getContentSize().width > 60.f * s) {
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
        // The loop above has dropped the UTF-8 continuation bytes, so this removes the lead byte
        // and the name loses one whole character. For E6 B7 BB, BB and B7 go first, then E6.
        if (!name.empty()) name.pop_back();
        // The label is made anew so that the next pass measures the shortened name.
        label = MyLabel::create(name, "", 20);
    }
    label->setAnchorPoint(Vec2(0.5f, 1.f));
    label->setPosition(f.width / 2, getContentSize().height - f.height - 3.f * s);
    // Shares the tick's tag so that setCheck leaves the name out of the grey shader as well.
    label->setTag(TAG_MARK);
    addChild(label.get(), 2);

    RefPtr<Node> mark = makeSprite(key, ResourceName::TICK);
    mark->setScale(s);
    mark->setAnchorPoint(Vec2(1.f, 0.f));
    mark->setPosition(getContentSize().width, 0.f);
    mark->setTag(TAG_MARK);
    mark->setVisible(false);
    // A plain pointer into the child list, which owns the tick; setCheck uses it without a null
    // check.
    tick = mark.get();
    addChild(mark.get(), 3);
}

// Keeps the flag, the tick and the look in step. Children without TAG_MARK, the frame and the
// picture, turn grey when ticked and go back to the default shader when not.
void askSprite::setCheck(bool on) {
    _isCheck = on;
    tick->setVisible(on);
    ShaderProgram* program = shaderManager().getGLProgram(on ? "ButtonClickedGrey" : "default");
    for (Node* child : getChildren())
        if (child->getTag() != TAG_MARK) NodeButton::setChildNodeGLProgram(program, child, on ? "ButtonClickedGrey" : "default");
}

// --- layerAskUnlock ---

RefPtr<layerAskUnlock> layerAskUnlock::create() { return RefPtr<layerAskUnlock>(new layerAskUnlock()); }

layerAskUnlock::layerAskUnlock() {
    setTag(ConstantsManager::layerAskUnlock);
    const float s = screenScale();
    const Size size(554.f * s, 592.f * s);
    setContentSize(size);
    RefPtr<Node> back = makePanel(getResourceKey(), ResourceName::BUYBACK, Rect(), size);
    addChild(back.get());
    LayoutUtil::layoutParentCenter(back.get());

    auto close = makeCloseCross(getResourceKey(), s, TAG_CLOSE);
    close->setPosition(topRightCorner(size, close->getContentSize()));
    addChild(close.get(), 3);

    addTopTitle(this, size, localizedText(LocalizationKeys::selectfriends), 38, 14.f * s);

    const Size window(WINDOW_WIDTH * s, WINDOW_HEIGHT * s);
    auto stencil = LayerColor::create(Color4B(255, 255, 255, 255), window.width, window.height);
    auto clip = ClippingNode::create(stencil.get());
    clip->setContentSize(window);
    // Centres the window, which leaves 47 units at each side and 121 above and below.
    clip->setPosition((size.width - window.width) / 2, (size.height - window.height) / 2);
    clipNode = clip.get();
    addChild(clip.get(), 1);

    auto list = Node::create();
    layer = list.get();
    clip->addChild(list.get());
    // Tiles hang down from the window's top edge, so the first row shows fully while the list is
    // at y = 0.
    _top = window.height;
    int k = 0;
    float tileHeight = 0.f;
    for (const auto& player : randomFriendsManager().getUnlockFriendDatas()) {
        if (!player) continue;
        auto tile = askSprite::create(getResourceKey(), *player);
        tile->setScale(0.9f);
        tile->setAnchorPoint(Vec2(0.f, 1.f));
        // The content size leaves out the node's own scale, so the 0.9 is applied by hand for the
        // spacing.
        const Size t(tile->getContentSize().width * 0.9f, tile->getContentSize().height * 0.9f);
        tileHeight = t.height;
        // k counts only tiles really created, so skipped entries leave no holes. The sixth tile
        // has k = 5 and goes to column 1, row 1.
        const int column = k % PER_ROW;
        const int row = k / PER_ROW;
        tile->setPosition(column * (t.width + 16.f * s) - 5.f * s, _top - row * t.height);
        list->addChild(tile.get());
        _items.push_back(tile.get());
        ++k;
    }
    min = 0.f;
    // The list's travel is the height that does not fit. At scale 1, three rows of 150 in a window
    // of 350 give 100; two rows give -50, which touchMoved treats as nothing to scroll.
    max = _items.empty() ? 0.f : tileHeight * rows() - window.height;

    RefPtr<Node> sendBack = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(), Size(266.f * s, 92.f * s));
    auto word = MyLabel::create("发送", ConstantsManager::fontSaf, 40);
    word->setPosition(sendBack->getContentSize().width / 2, sendBack->getContentSize().height / 2);
    sendBack->addChild(word.get());
    auto sendButton = NodeButton::create(sendBack.get());
    sendButton->setTag(TAG_SEND);
    sendButton->setTouchEffectEnabled(false);
    sendButton->setPosition(size.width / 2, sendButton->getContentSize().height / 2 + 10.f * s);
    addChild(sendButton.get(), 3);
}

// Rounds up to whole rows: 4 tiles give 1, 5 give 2. Zero is handled apart because the formula
// would give 1.
int layerAskUnlock::rows() const {
    const int n = static_cast<int>(_items.size());
    return n == 0 ? 0 : (n - 1) / PER_ROW + 1;
}

float layerAskUnlock::listY() const { return layer ? layer->getPositionY() : 0.f; }

NodeButton* layerAskUnlock::button(int tag) const { return dynamic_cast<NodeButton*>(getChildByTag(tag)); }

bool layerAskUnlock::inWindow(const Vec2& worldPoint) const {
    if (!clipNode) return false;
    Vec2 p = clipNode->convertToNodeSpace(worldPoint);
    return Rect(0.f, 0.f, clipNode->getContentSize().width, clipNode->getContentSize().height).containsPoint(p);
}

// Accepts touches outside the list too, since the close and send buttons are handled in
// touchEnded.
bool layerAskUnlock::touchBegan(const Vec2& worldPoint) {
    _inList = inWindow(worldPoint);
    _isMoved = false;
    return true;
}

void layerAskUnlock::touchMoved(const Vec2& worldPoint, const Vec2& start, const Vec2& delta) {
    if (!_inList) return;
    // Once set, this holds until the next touch begins, so dragging away and back still does not
    // toggle a tile.
    if (std::fabs(worldPoint.y - start.y) > DRAG_SLOP * screenScale()) _isMoved = true;
    // Besides skipping short lists, this protects std::clamp, which is undefined when its upper
    // bound is below the lower one.
    if (max <= min || !layer) return;
    float y = std::clamp(layer->getPositionY() + delta.y, min, max);
    layer->setPositionY(y);
}

// A touch that began in the window ends here without reaching the buttons, even if it is lifted
// over one.
void layerAskUnlock::touchEnded(const Vec2& worldPoint) {
    if (_inList) {
        if (!_isMoved && layer) {
            // Converting into the moving list's space accounts for the scroll offset, so the point
            // can be compared with the tile boxes directly.
            Vec2 p = layer->convertToNodeSpace(worldPoint);
            for (askSprite* tile : _items)
                if (tile->getBoundingBox().containsPoint(p)) tile->setCheck(!tile->isCheck());
        }
        _inList = false;
        return;
    }
    if (NodeButton* close = button(TAG_CLOSE); close && close->isInButton(worldPoint)) {
        closeLayer();
        return;
    }
    if (NodeButton* sendButton = button(TAG_SEND); sendButton && sendButton->isInButton(worldPoint)) send();
}

// Runs once per dialog. With no tile ticked it makes no request but still closes.
void layerAskUnlock::send() {
    if (_sent) return;
    _sent = true;
    RandomFriendsManager::Ids ids;
    for (askSprite* tile : _items)
        if (tile->isCheck()) ids.push_back(tile->getInfo().getGameId());
    if (!ids.empty()) randomFriendsManager().sendAskUnlock(ids);
    closeLayer();
}

void layerAskUnlock::onEnter() {
    layerPop::onEnter();
    _listener = makeSwallowingListener();
    // This layer holds the listener, so strong references in the handlers would keep the layer
    // alive through its own member.
    WeakRef<layerAskUnlock> weak(this);
    _listener->onTouchBegan = [weak](Touch* t, Event*) {
        RefPtr<layerAskUnlock> self = weak.lock();
        return self ? self->touchBegan(t->getLocation()) : false;
    };
    _listener->onTouchMoved = [weak](Touch* t, Event*) {
        if (RefPtr<layerAskUnlock> self = weak.lock()) self->touchMoved(t->getLocation(), t->getStartLocation(), t->getDelta());
    };
    _listener->onTouchEnded = [weak](Touch* t, Event*) {
        if (RefPtr<layerAskUnlock> self = weak.lock()) self->touchEnded(t->getLocation());
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void layerAskUnlock::onExit() {
    dropListener(_listener);
    layerPop::onExit();
}

void layerAskUnlock::CloseFunc() { customManager().decLayerGray(); }

}  // namespace vex
