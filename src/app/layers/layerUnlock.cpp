/*
 * Builds a dialog with three rows, each a way past an isle gate, and carries out the one the
 * player picks. The constructor takes a snapshot of the helping friends and the price, and lays
 * out the rows from it. Taps arrive through one listener in touchEnded, which finds the button by
 * tag and calls its handler. Both paying routes end in unLockIsle, which closes the dialog and
 * then runs the callback given to create. The _closing flag is shared by the handlers and blocks
 * further choices once closing has begun.
 */
#include "app/layers/layerUnlock.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameModel/LevelUnlockConfig.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/media/LabelAtlas.h"
#include "libs/analytics/EventTracker.h"
#include "libs/deploy/DeployManager.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
float screenScale() { return static_cast<float>(Screen::getScaleRatio()); }
}  // namespace

// --- friendSprite ---

RefPtr<friendSprite> friendSprite::create(ResourceKey* key, const playerInfo& info) {
    return RefPtr<friendSprite>(new friendSprite(key, info));
}

// The content size is the frame's size after scaling, so a caller can lay tiles out by
// getContentSize. The frame sits at z 1 and the picture at z 0, which lets the frame cover the
// picture's edges.
friendSprite::friendSprite(ResourceKey* key, const playerInfo& info) : _info(info) {
    RefPtr<Node> frame = makeSprite(key, ResourceName::AVATOR_FRAME_LEADERBOARD);
    frame->setScale(screenScale());
    setContentSize(frame->getContentSize() * screenScale());
    setAnchorPoint(Vec2(0.5f, 0.5f));
    frame->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(frame.get(), 1);
    std::string path = info.getPicPath();
    RefPtr<Node> picture = makeSprite(key, path.empty() ? ResourceName::HEAD_PORTRAIT : path);
    // Brings the picture to 96 design units wide whatever its own size: at screen ratio 1 a
    // picture 192 wide gets scale 0.5. The width check avoids a division by zero, and such a
    // picture keeps its scale.
    if (picture->getContentSize().width > 0.f) picture->setScale(96.f * screenScale() / picture->getContentSize().width);
    picture->setPosition(frame->getPosition());
    addChild(picture.get(), 0);
}

// --- layerUnlock ---

RefPtr<layerUnlock> layerUnlock::create(std::function<void()> func) {
    return RefPtr<layerUnlock>(new layerUnlock(std::move(func)));
}

std::string layerUnlock::friendButtonText(int helpers) { return helpers >= HELPERS_NEEDED ? "解锁" : "求助"; }

layerUnlock::layerUnlock(std::function<void()> func) : _func(std::move(func)) {
    setTag(ConstantsManager::layerUnlock);
    const float s = screenScale();
    // Without a DeployManager the price keeps the default from the header, 100.
    if (DeployManager* deploy = DeployManager::getInstance()) unlockPrice = deploy->getUnlockPrice();
    // The list is filled only here, so a friend who becomes a helper while the dialog is open is
    // not counted until a new one is built. The shared pointers keep the entries alive for the
    // dialog's lifetime.
    for (const auto& player : randomFriendsManager().getFriendDatas())
        if (player && player->isEnableUnlock()) _helpers.push_back(player);

    const Size size(500.f * s, 536.f * s);
    RefPtr<Node> back = makePanel(getResourceKey(), ResourceName::STARTSCALE9BACK, Rect(), size);
    setContentSize(size);
    addChild(back.get());
    LayoutUtil::layoutParentCenter(back.get());

    addTopTitle(this, size, localizedText(LocalizationKeys::unlocklevel), 38, 5.f * s);

    auto close = makeCloseCross(getResourceKey(), s, TAG_CLOSE);
    close->setPosition(topRightCorner(size, close->getContentSize()));
    addChild(close.get(), 3);

    // Distances from the dialog's top edge down to each row's top edge, in design units. Rows are
    // 102 high and start 128 apart, which leaves gaps of 26.
    const float tops[3] = {104.f, 232.f, 360.f};
    Node* rows[3] = {};
    for (int i = 0; i < 3; ++i) {
        RefPtr<Node> row = makePanel(getResourceKey(), ResourceName::BACKFRIENDS, Rect(), Size(428.f * s, 102.f * s));
        row->setAnchorPoint(Vec2(0.5f, 1.f));
        row->setPosition(size.width / 2, size.height - tops[i] * s);
        addChild(row.get(), 1);
        rows[i] = row.get();
        // The mark is centred on the row's top edge, so the first row, with nothing above it, gets
        // none.
        if (i > 0) {
            RefPtr<Node> orMark = makeSprite(getResourceKey(), ResourceName::UNLOCK_OR);
            orMark->setScale(s);
            orMark->setPosition(row->getContentSize().width / 2, row->getContentSize().height);
            row->addChild(orMark.get(), 2);
        }
    }

    // Row 1: three tiles, the helping friends or question marks.
    float x = 12.f * s;
    for (int i = 0; i < HELPERS_NEEDED; ++i) {
        playerInfo shown;
        // With fewer helpers than tiles the rest show a default playerInfo under a question mark.
        // With more than three, only the first three are shown, though helperCount still counts
        // them all.
        bool known = i < helperCount();
        if (known) shown = *_helpers[i];
        auto tile = friendSprite::create(getResourceKey(), shown);
        tile->setScale(0.5f);
        tile->setTag(TAG_TILE + i);
        // The tile is drawn at half scale, so half its content width is the room it takes. x
        // tracks the left edge of the next tile, and w / 2 moves to its centre.
        const float w = tile->getContentSize().width * 0.5f;
        tile->setPosition(x + w / 2, rows[0]->getContentSize().height / 2);
        x += w + 12.f * s;
        if (!known) {
            RefPtr<Node> question = makeSprite(getResourceKey(), ResourceName::UNLOCK_QUESTION);
            question->setScale(s);
            question->setPosition(tile->getContentSize().width / 2, tile->getContentSize().height / 2);
            tile->addChild(question.get(), 2);
        }
        rows[0]->addChild(tile.get(), 1);
    }
    _friendText = friendButtonText(helperCount());
    addButton(TAG_FRIENDS_BUTTON, _friendText, 184.f, rows[0]);

    // Row 2: the stars against the threshold.
    RefPtr<Node> star = makeSprite(getResourceKey(), ResourceName::UNLOCK_STAR);
    star->setScale(s);
    star->setPosition(50.f * s, rows[1]->getContentSize().height / 2);
    rows[1]->addChild(star.get(), 1);
    const int threshold = LevelUnlockConfig::get(MapChangeModel::isleOf(UserData().getCurLevel()));
    // The atlas maps characters by code from '0', so ';' (59) selects the glyph 11 places after
    // '0' (48), drawn between the two numbers.
    const std::string stars = std::to_string(UserData().getTotalStar()) + ";" + std::to_string(threshold);
    if (RefPtr<LabelAtlas> counter = getResourceKey()->getLabelAtlas(ResourceName::BONUSCOUNTER, stars, 22, 28, '0')) {
        counter->setScale(0.5f);
        counter->setAnchorPoint(Vec2(0.f, 0.5f));
        counter->setPosition(100.f * s, rows[1]->getContentSize().height / 2);
        counter->setTag(TAG_STARS);
        rows[1]->addChild(counter.get(), 1);
    }
    auto more = MyLabel::create("收集\n更多星星", ConstantsManager::fontTTF, 28);
    more->setAlignment(TextHAlign::Center, TextVAlign::Center);
    more->setColor(TEXT_BROWN);
    more->setPosition(rows[1]->getContentSize().width - 90.f * s, rows[1]->getContentSize().height / 2);
    rows[1]->addChild(more.get(), 1);

    // Row 3: the price in diamonds.
    RefPtr<Node> diamond = makeSprite(getResourceKey(), ResourceName::SHOPDIAMOND2);
    diamond->setScale(s);
    diamond->setPosition(50.f * s, rows[2]->getContentSize().height / 2);
    rows[2]->addChild(diamond.get(), 1);
    if (RefPtr<LabelAtlas> price =
            getResourceKey()->getLabelAtlas(ResourceName::BONUSCOUNTER, std::to_string(unlockPrice), 22, 28, '0')) {
        price->setScale(0.5f);
        price->setAnchorPoint(Vec2(0.f, 0.5f));
        price->setPosition(100.f * s, rows[2]->getContentSize().height / 2);
        price->setTag(TAG_PRICE);
        rows[2]->addChild(price.get(), 1);
    }
    addButton(TAG_DIAMOND_BUTTON, "通过", 148.f, rows[2]);
}

NodeButton* layerUnlock::addButton(int tag, const std::string& text, float width, Node* row) {
    const float s = screenScale();
    RefPtr<Node> back = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(), Size(width * s, 92.f * s));
    auto label = MyLabel::create(text, ConstantsManager::fontSaf, 30);
    // Cancels the button's 0.7 scale, so the word appears at its nominal size.
    label->setScale(1.f / 0.7f);
    label->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    back->addChild(label.get());
    auto button = NodeButton::create(back.get());
    button->setTag(tag);
    button->setTouchEffectEnabled(false);
    button->setScale(0.7f);
    button->setAnchorPoint(Vec2(1.f, 1.f));
    button->setPosition(row->getContentSize().width, row->getContentSize().height);
    row->addChild(button.get(), 3);
    return button.get();
}

void layerUnlock::onEnter() {
    layerPop::onEnter();
    WeakRef<layerUnlock> weak(this);
    _listener = listenForTaps(this, [weak](const Vec2& p) {
        if (RefPtr<layerUnlock> self = weak.lock()) self->touchEnded(p);
    });
}

void layerUnlock::onExit() {
    dropListener(_listener);
    layerPop::onExit();
}

// The tests form one else-if chain, so a tap triggers at most one action, with the close cross
// tried first.
void layerUnlock::touchEnded(const Vec2& worldPoint) {
    auto hit = [&](int tag) {
        Node* n = getChildByTag(tag);
        // The close cross is a direct child, but the other two buttons belong to rows, so the
        // search goes one level deeper when the first lookup fails. If no row has the tag, n ends
        // up null and the cast gives null, which counts as no hit.
        if (!n)
            for (Node* row : getChildren())
                if ((n = row->getChildByTag(tag))) break;
        auto* button = dynamic_cast<NodeButton*>(n);
        return button && button->isInButton(worldPoint);
    };
    if (hit(TAG_CLOSE))
        closeLayer();
    else if (hit(TAG_FRIENDS_BUTTON))
        onFriendButton();
    else if (hit(TAG_DIAMOND_BUTTON))
        onDiamondButton();
}

// Too few helpers opens the request for help and leaves this dialog open; three or more unlock at
// once.
void layerUnlock::onFriendButton() {
    if (_closing) return;
    if (helperCount() < HELPERS_NEEDED)
        customManager().addLayerAskUnlock();
    else
        unLockIsle();
}

// The unlock is passed to buyGate as its callback. A false result leads to the diamond pack with
// this dialog still open, and the event is logged only after a true result.
void layerUnlock::onDiamondButton() {
    if (_closing) return;
    if (!UserData().buyGate(unlockPrice, [this] { unLockIsle(); })) {
        customManager().addLayerDiamondPack();
        return;
    }
    eventTracker().logUnlockIsle();
}

void layerUnlock::unLockIsle() {
    if (_closing) return;
    closeLayer();
    // The callback is moved to a local and the member cleared, so it can run only once and does
    // not depend on the member while running. It runs after closeLayer, when _closing already
    // turns away further choices.
    std::function<void()> open = std::move(_func);
    _func = nullptr;
    if (open) open();
}

void layerUnlock::closeLayer() {
    if (_closing) return;
    // Set before the base class closes the layer, so a nested or repeated call stops at the check
    // above.
    _closing = true;
    layerPop::closeLayer();
}

void layerUnlock::CloseFunc() { customManager().decLayerGray(); }

}  // namespace vex
