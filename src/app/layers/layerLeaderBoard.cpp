/*
 * Builds a level's score strip from the open dialog and the friends' scores. The constructor makes
 * the ask button and the scroll bar and then calls refreshBoard, which needs the bar to exist.
 * refreshBoard starts from an empty bar: it finds the level, gathers and sorts the entries, and
 * adds an fbSprite per player, or a text when there is nobody to show. onEnter registers the
 * refresh and touch listeners, and onExit takes them away again, so the strip reacts only while it
 * is on stage.
 */
#include "app/layers/layerLeaderBoard.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/ScrollBar.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "app/level/layerEndVictory.h"
#include "app/level/layerStart.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/files/FileUtils.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
float sc() { return static_cast<float>(Screen::getScaleRatio()); }
}  // namespace

const Color3B layerLeaderBoard::FRIEND_COLOR(2, 101, 178);
const Color3B layerLeaderBoard::OWN_COLOR(224, 9, 9);

// --- fbSprite ---

RefPtr<fbSprite> fbSprite::create(ResourceKey* key, const std::string& name, const std::string& score,
                                  const std::string& iconName, bool isSelf) {
    return RefPtr<fbSprite>(new fbSprite(key, name, score, iconName, isSelf));
}

// Lays the entry out from its top edge down: frame, then name, then score. The picture has z 0 so
// that the frame at z 1 covers its rim; the spinner and labels lie at 2 and the rank at 3. _frame
// has to be set here because setLeaderId measures from it.
fbSprite::fbSprite(ResourceKey* key, const std::string& name, const std::string& score, const std::string& iconName,
                   bool isSelf)
    : _resKey(key), _iconName(iconName), _self(isSelf),
      _color(isSelf ? layerLeaderBoard::OWN_COLOR : layerLeaderBoard::FRIEND_COLOR) {
    const float s = sc();
    const Size size(WIDTH * s, HEIGHT * s);
    setContentSize(size);

    RefPtr<Node> frame = makeSprite(key, isSelf ? ResourceName::AVATOR_FRAME_SELF : ResourceName::AVATOR_FRAME_LEADERBOARD);
    frame->setScale(0.7f * s);
    frame->setAnchorPoint(Vec2(0.5f, 1.f));
    frame->setPosition(size.width / 2, size.height);
    _frame = frame.get();
    addChild(frame.get(), 1);
    // The content size leaves out the node's own scale, so the drawn height needs the factor.
    // Picture, spinner and both labels are placed from this value.
    const float frameHeight = frame->getContentSize().height * frame->getScaleY();
    const Vec2 centre(size.width / 2, size.height - frameHeight / 2);

    // An empty path or a file that is not on disk leaves _login false; the entry then shows the
    // stock portrait under a spinner. The choice is made once, when the entry is built.
    _login = !iconName.empty() && FileUtils::getInstance().isFileExist(iconName);
    RefPtr<Node> picture = makeSprite(key, _login ? iconName : std::string(ResourceName::HEAD_PORTRAIT));
    // Brings a picture of whatever size to 96 * 0.7 = 67.2 units of width, using the frame's own
    // 0.7 factor. At s = 1 a picture 200 wide gets scale 0.336. The test avoids dividing by zero
    // when the picture has no width.
    if (picture->getContentSize().width > 0.f) picture->setScale(96.f * s * 0.7f / picture->getContentSize().width);
    picture->setPosition(centre);
    _avatorSprite = picture.get();
    addChild(picture.get(), 0);
    if (!_login) {
        RefPtr<Node> spinner = makeSprite(key, ResourceName::FBLOADING);
        spinner->setScale(s);
        spinner->setTag(TAG_SPINNER);
        spinner->setPosition(centre);
        spinner->runAction(RepeatForever::create(RotateBy::create(4.f, 360.f).get()).get());
        addChild(spinner.get(), 2);
    }

    // The player's own entry shows a fixed word and ignores the name passed in. Only a friend's
    // name goes through convertString.
    auto nameLabel = MyLabel::create(isSelf ? std::string("我") : name, ConstantsManager::fontTTF, 22);
    if (!isSelf) nameLabel->convertString(60.f);
    nameLabel->setColor(_color);
    nameLabel->setTag(TAG_NAME);
    nameLabel->setAnchorPoint(Vec2(0.5f, 1.f));
    nameLabel->setPosition(size.width / 2, size.height - frameHeight - 2.f * s);
    addChild(nameLabel.get(), 2);
    auto scoreLabel = MyLabel::create(score, ConstantsManager::fontTTF, 22);
    scoreLabel->setColor(_color);
    scoreLabel->setTag(TAG_SCORE);
    scoreLabel->setAnchorPoint(Vec2(0.5f, 1.f));
    // Both labels are anchored at their top, so the score starts 22 units below the top of the
    // name, however tall the name is drawn.
    scoreLabel->setPosition(size.width / 2, nameLabel->getPositionY() - 22.f * s);
    addChild(scoreLabel.get(), 2);
}

// Can be called again to change the rank: the old label is removed by its tag first, otherwise two
// numbers would lie on top of each other.
void fbSprite::setLeaderId(int rank) {
    removeChildByTag(TAG_RANK);
    const float s = sc();
    auto label = MyLabel::create(std::to_string(rank), ConstantsManager::fontSaf, 30);
    label->setColor(_color);
    label->setTag(TAG_RANK);
    // Beside the frame's upper left, measured from its centre.
    const float centreY = _frame->getPositionY() - _frame->getContentSize().height * _frame->getScaleY() / 2;
    label->setPosition(_frame->getPositionX() - 58.f * s, centreY + 21.f * s);
    addChild(label.get(), 3);
}

// Gives an empty string when no child has the tag or the child is not a MyLabel. rankText is
// therefore empty until setLeaderId has run.
std::string fbSprite::label(int tag) const {
    auto* l = dynamic_cast<MyLabel*>(getChildByTag(tag));
    return l ? l->getString() : std::string();
}
std::string fbSprite::nameText() const { return label(TAG_NAME); }
std::string fbSprite::scoreText() const { return label(TAG_SCORE); }
std::string fbSprite::rankText() const { return label(TAG_RANK); }

// --- layerLeaderBoard ---

RefPtr<layerLeaderBoard> layerLeaderBoard::create() { return RefPtr<layerLeaderBoard>(new layerLeaderBoard()); }

// Cuts three digits at a time off the low end and puts them in front of the text so far. 1234567
// gives ",567", then ",234,567", and the remaining 1 makes "1,234,567". The %03 keeps inner zeros,
// so 1005 becomes "1,005" and not "1,5".
std::string layerLeaderBoard::convertScore(long long score) {
    const bool negative = score < 0;
    // The sign is dropped in unsigned arithmetic because negating the smallest long long would
    // overflow; here its magnitude still fits.
    unsigned long long n = negative ? 0ULL - static_cast<unsigned long long>(score) : static_cast<unsigned long long>(score);
    std::string text;
    char group[32];
    while (n >= 1000) {
        std::snprintf(group, sizeof group, "%03llu", n % 1000);
        text = "," + std::string(group) + text;
        n /= 1000;
    }
    std::snprintf(group, sizeof group, "%llu", n);
    return (negative ? "-" : "") + std::string(group) + text;
}

layerLeaderBoard::layerLeaderBoard() {
    setTag(ConstantsManager::layerLeaderBoard);
    setKeyBackClickEnabled(false);
    const float s = sc();
    const float width = Director::getInstance()->getVisibleSize().width;
    const Size size(width, HEIGHT * s);
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    RefPtr<Node> bottom = makePanel(getResourceKey(), ResourceName::LEADERBOARD_BOTTOM, Rect(), size);
    bottom->setAnchorPoint(Vec2::ZERO);
    addChild(bottom.get());

    RefPtr<Node> back = makePanel(getResourceKey(), ResourceName::SCALE9YELLOWBTN, Rect(), Size(263.f * s, 60.f * s));
    auto word = MyLabel::create(localizedText(LocalizationKeys::leader_askforlife), ConstantsManager::fontSaf, 30);
    // The text keeps clear of the button's round ends.
    word->fitWidth(back->getContentSize().width - 2 * back->getContentSize().height / 2);
    word->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
    back->addChild(word.get());
    auto ask = NodeButton::create(back.get());
    ask->setTag(TAG_ASK);
    ask->setTouchEffectEnabled(false);
    ask->setPosition(size.width / 2, size.height);
    _askBtn = ask.get();
    addChild(ask.get(), 2);

    auto scroll = ScrollBar::create(getResourceKey(), ScrollBar::LR);
    auto stencil = LayerColor::create(Color4B(255, 255, 255, 255), 570.f * s, 150.f * s);
    scroll->setClipModel(stencil.get());
    scroll->setItemSize(Size(132.f * s, 150.f * s));
    // Centres the 570 by 150 window in the strip and lowers it by 20 units. At s = 1 and a width
    // of 640 that gives x = 35 and y = (238 - 150) / 2 - 20 = 24.
    scroll->setPosition((size.width - 570.f * s) / 2, (size.height - 150.f * s) / 2 - 20.f * s);
    _scroll = scroll.get();
    addChild(scroll.get(), 1);
    // Has to come last: refreshBoard uses _scroll without testing it.
    refreshBoard();
}

// The start dialog is asked first and wins if both layers exist. 0 means neither is open, and
// refreshBoard then asks for no leaderboard.
int layerLeaderBoard::level() const {
    if (auto* start = dynamic_cast<layerStart*>(customManager().getLayerByTag(ConstantsManager::layerStart)))
        return start->getLevel();
    if (auto* end = dynamic_cast<layerEndVictory*>(customManager().getLayerByTag(ConstantsManager::layerEndVictory)))
        return end->getLevel();
    return 0;
}

void layerLeaderBoard::refreshBoard() {
    _scroll->emptyBar();
    // _descrip is a plain pointer to a child, so it must be cleared together with the removal;
    // showsDescrip and the next refresh rely on it.
    if (_descrip) {
        _descrip->removeFromParent();
        _descrip = nullptr;
    }
    const int lv = level();
    int rank = 0;
    if (lv > 0) {
        const std::string own = UserData().getId();
        struct Entry {
            std::shared_ptr<playerInfo> player;
            long long score;
            bool self;
        };
        std::vector<Entry> entries;
        for (const auto& player : randomFriendsManager().getLeaderboard(lv)) {
            if (!player) continue;
            const bool self = player->getId() == own;
            // The player's own best comes from the record: the own score
            // table may not hold it yet in this run.
            const long long score = self ? UserData().getBestScoreByLevel(lv) : player->getScoreByLevel(lv);
            entries.push_back({player, score, self});
        }
        // The stable sort leaves players with equal scores in the order getLeaderboard gave them.
        // Ties still get ranks of their own: 500, 500 and 300 become 1, 2 and 3.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
        for (const Entry& e : entries) {
            auto entry = fbSprite::create(getResourceKey(), e.player->getName(), convertScore(e.score),
                                          e.player->getPicPath(), e.self);
            _scroll->addItemSprite(entry.get());
            entry->setLeaderId(++rank);
        }
    }
    // rank is still 0 both when no level was found and when the leaderboard held no player, so one
    // text serves both cases.
    if (rank == 0) {
        auto text = MyLabel::create(localizedText(LocalizationKeys::leader_descrip), ConstantsManager::fontTTF, 26);
        text->setColor(FRIEND_COLOR);
        text->setAlignment(TextHAlign::Center, TextVAlign::Center);
        text->setPosition(_scroll->getPositionX() + _scroll->getContentSize().width / 2,
                          _scroll->getPositionY() + _scroll->getContentSize().height / 2);
        _descrip = text.get();
        addChild(text.get(), 2);
    }
}

// Returns true only when the point hit the ask button and the lives layer was requested.
bool layerLeaderBoard::touchEnded(const Vec2& worldPoint) {
    if (!_askBtn || !_askBtn->isInButton(worldPoint)) return false;
    customManager().addLayerSendAskLives(ConstantsManager::layerAskLives);
    return true;
}

void layerLeaderBoard::onEnter() {
    BaseLayer::onEnter();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // The listeners are held by this layer, so a strong reference in their callbacks would form a
    // cycle and keep the layer alive. Each callback locks the weak one and does nothing once the
    // layer is gone.
    WeakRef<layerLeaderBoard> weak(this);
    customListener1 = events->addCustomEventListener(ConstantsManager::EVENT_REFRESH_LEADERBOARD, [weak](EventCustom*) {
        if (RefPtr<layerLeaderBoard> self = weak.lock()) self->refreshBoard();
    });
    _listener = EventListenerTouchOneByOne::create();
    _listener->onTouchBegan = [weak](Touch* t, Event*) {
        RefPtr<layerLeaderBoard> self = weak.lock();
        // Claims only touches that begin on the button; others stay available, for example to drag
        // the row. touchEnded tests the point again, so sliding off before release cancels the
        // press.
        return self && self->_askBtn && self->_askBtn->isInButton(t->getLocation());
    };
    _listener->onTouchEnded = [weak](Touch* t, Event*) {
        if (RefPtr<layerLeaderBoard> self = weak.lock()) self->touchEnded(t->getLocation());
    };
    events->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

// Clearing the handles after removal lets a later onEnter register fresh listeners without old
// ones left behind.
void layerLeaderBoard::onExit() {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    if (customListener1) events->removeEventListener(customListener1.get());
    if (_listener) events->removeEventListener(_listener.get());
    customListener1 = nullptr;
    _listener = nullptr;
    BaseLayer::onExit();
}

}  // namespace vex
