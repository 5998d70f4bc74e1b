/*
 * Draws one row for a friend request or message and carries out the player's answer to it. The
 * message type picks one of three layouts: a mail with buttons, a checkable row for asking, or a
 * ranking row. acceptFunc and ignoreFunc act on mail rows, record the answer in the user data and
 * pass it to RandomFriendsManager. They end in setCheck, which hides an answered mail but only
 * toggles the tick on the other layouts. The _own flag, set before the layout is built, marks the
 * player's own row and keeps it from being checked.
 */
#include "app/layers/messageSprite.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/MyTool/PanelArt.h"
#include "app/layers/layerMailBox.h"
#include "app/sprites/avatorSprite.h"
#include "engine/media/LabelAtlas.h"
#include "libs/analytics/EventTracker.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {

float sc() { return static_cast<float>(Screen::getScaleRatio()); }


RefPtr<MyLabel> label(const std::string& text, float size, const Color3B& color = TEXT_BROWN) {
    auto l = MyLabel::create(text, ConstantsManager::fontTTF, size);
    l->setColor(color);
    return l;
}

RefPtr<NodeButton> wordButton(ResourceKey* key, const std::string& image, const std::string& word, const Size& size) {
    RefPtr<Node> back = makePanel(key, image, Rect(), size);
    auto text = label(word, 26, Color3B(255, 255, 255));
    text->setPosition(size.width / 2, size.height / 2);
    back->addChild(text.get());
    auto button = NodeButton::create(back.get());
    button->setTouchEffectEnabled(false);
    button->setFuncScaleEnabled(false);
    return button;
}

}  // namespace

// The texts show that the kinds are named from the answering side: sendLife is a mate asking for a
// life, which the player sends by accepting, and giveLife is a life given to the player. A kind
// without a text yields an empty string, so its line stays blank.
std::string messageSprite::messageType::text(int kind) {
    switch (kind) {
    case sendLife: return "向你索要体力";
    case acceptFriend: return "想添加你为好友";
    case giveLife: return "向你赠送体力";
    case sendUnlock: return "请求帮助解锁岛屿";
    default: return "";
    }
}

// Covers more kinds than text does: acceptGift has a picture but no wording. An empty result makes
// buildMail leave the picture out.
std::string messageSprite::messageType::picture(int kind) {
    switch (kind) {
    case askForLife:
    case sendLife:
    case giveLife:
    case acceptGift: return ResourceName::LIGHTNING;
    case acceptFriend: return ResourceName::BEFRIEND;
    case sendUnlock: return ResourceName::MAILUNLOCK;
    default: return "";
    }
}

// Leaves out askForLife and addFriend, which have layouts of their own. setCheck relies on this to
// choose between hiding the row and ticking it, and acceptFunc to refuse rows that are not mail.
bool messageSprite::messageType::isMail(int kind) {
    return kind == sendLife || kind == acceptFriend || kind == giveLife || kind == acceptGift || kind == sendUnlock;
}

RefPtr<messageSprite> messageSprite::create(ResourceKey* key, std::shared_ptr<requestInfo> message, int pos) {
    return RefPtr<messageSprite>(new messageSprite(key, std::move(message), pos));
}

messageSprite::messageSprite(ResourceKey* key, std::shared_ptr<requestInfo> message, int pos)
    : _resKey(key), _message(std::move(message)), _pos(pos) {
    // A missing message or sender is replaced by a default one, so the builders and handlers can
    // use _message and its info without checking for null.
    if (!_message) _message = std::make_shared<requestInfo>(std::make_shared<playerInfo>(), 0);
    if (!_message->info) _message->info = std::make_shared<playerInfo>();
    // Must come before the builders, because buildRank reads _own for the background, the name and
    // the level.
    _own = _message->info->getGameId() == UserData().getId();
    if (_message->type == messageType::askForLife) buildAsk();
    else if (_message->type == messageType::addFriend) buildRank();
    else buildMail();
}

// Also the fallback for a type that is neither askForLife nor addFriend. The button pointers kept
// in members are plain ones; the nodes belong to this row as its children.
void messageSprite::buildMail() {
    const float s = sc();
    const Size size(428.f * s, 110.f * s);
    setContentSize(size);
    RefPtr<Node> back = makePanel(_resKey.get(), ResourceName::BACKFRIENDS, Rect(), size);
    back->setAnchorPoint(Vec2::ZERO);
    addChild(back.get(), -2);

    auto avatar = avatorSprite::create(_resKey.get(), *_message->info);
    avatar->setScale(avatar->getScale() * 0.8f);
    avatar->setAnchorPoint(Vec2(0.f, 1.f));
    avatar->setPosition(10.f * s, size.height - 6.f * s);
    addChild(avatar.get());

    auto name = label(_message->info->getName(), 24);
    name->convertString(150.f * s);
    name->setAnchorPoint(Vec2(0.f, 0.5f));
    name->setPosition(90.f * s, size.height * 0.8f);
    addChild(name.get());
    auto kind = label(messageType::text(_message->type), 18, Color3B(90, 90, 90));
    kind->setAnchorPoint(Vec2(0.f, 0.5f));
    kind->setPosition(90.f * s, size.height * 0.54f);
    addChild(kind.get());

    const Size buttonSize(110.f * s, 40.f * s);
    auto accept = wordButton(_resKey.get(), ResourceName::GREENSCALE9, "接受", buttonSize);
    accept->setPosition(size.width - buttonSize.width / 2 - 10.f * s, buttonSize.height / 2 + 6.f * s);
    _acceptbtn = accept.get();
    addChild(accept.get());
    auto ignore = wordButton(_resKey.get(), ResourceName::SCALE9YELLOWBTN, "忽略", buttonSize);
    ignore->setPosition(accept->getPositionX() - buttonSize.width - 8.f * s, accept->getPositionY());
    _ignorebtn = ignore.get();
    // The ignore button exists in every mail row but shows only for a friend request, the one kind
    // ignoreFunc handles.
    ignore->setVisible(_message->type == messageType::acceptFriend);
    addChild(ignore.get());

    const std::string art = messageType::picture(_message->type);
    if (!art.empty()) {
        RefPtr<Node> picture = makeSprite(_resKey.get(), art);
        picture->setScale(art == ResourceName::LIGHTNING ? 0.3f : 0.5f * s);
        picture->setPosition(accept->getPositionX(), size.height - 28.f * s);
        addChild(picture.get());
        // Only a request for a life shows a number. It is placed relative to the picture, so it
        // exists only when the picture does.
        if (_message->type == messageType::sendLife) {
            auto count = label("x" + std::to_string(_message->number), 20);
            count->setTag(TAG_NUMBER);
            count->setAnchorPoint(Vec2(0.f, 0.5f));
            count->setPosition(picture->getPositionX() + 16.f * s, picture->getPositionY() - 12.f * s);
            addChild(count.get());
        }
    }
}

void messageSprite::buildAsk() {
    const float s = sc();
    const Size size(408.f * s, 68.f * s);
    setContentSize(size);
    RefPtr<Node> back = makePanel(_resKey.get(), ResourceName::BACKFRIENDS, Rect(), size);
    back->setAnchorPoint(Vec2::ZERO);
    addChild(back.get(), -2);

    // Here the box is visible from the start, unlike in the ranking row, and setCheck shows or
    // hides its tick.
    addCheckBox(Vec2(30.f * s, size.height / 2), s, true);

    auto avatar = avatorSprite::create(_resKey.get(), *_message->info);
    avatar->setScale(avatar->getScale() * 0.5f);
    avatar->setAnchorPoint(Vec2(0.5f, 0.5f));
    avatar->setPosition(85.f * s, size.height / 2);
    addChild(avatar.get());

    auto name = label(_message->info->getName(), 24);
    name->convertString(180.f * s);
    name->setAnchorPoint(Vec2(0.f, 0.5f));
    name->setPosition(120.f * s, size.height / 2);
    addChild(name.get());

    RefPtr<Node> bolt = makeSprite(_resKey.get(), ResourceName::LIGHTNING);
    bolt->setScale(0.4f);
    bolt->setPosition(size.width - 36.f * s, size.height / 2);
    addChild(bolt.get());
}

void messageSprite::buildRank() {
    const float s = sc();
    const Size size(427.f * s, 82.f * s);
    setContentSize(size);
    RefPtr<Node> back =
        makePanel(_resKey.get(), _own ? ResourceName::MYBACK : ResourceName::BACKFRIENDS, Rect(), size);
    back->setAnchorPoint(Vec2::ZERO);
    addChild(back.get(), -2);

    auto rank = label(std::to_string(_pos), 30);
    rank->setPosition(32.f * s, size.height / 2);
    addChild(rank.get());
    static const char* const medals[] = {ResourceName::MEDAL1, ResourceName::MEDAL2, ResourceName::MEDAL3};
    // Ranks 1 to 3 get a medal drawn at z 1 over the number. The range check also keeps the index
    // within the array: rank 3 reads medals[2], and rank 0 or 4 reads nothing.
    if (_pos >= 1 && _pos <= 3) {
        RefPtr<Node> medal = makeSprite(_resKey.get(), medals[_pos - 1]);
        medal->setScale(s);
        medal->setPosition(rank->getPosition());
        addChild(medal.get(), 1);
    }

    auto avatar = avatorSprite::create(_resKey.get(), *_message->info);
    avatar->setScale(avatar->getScale() * 0.5f);
    avatar->setAnchorPoint(Vec2(0.5f, 0.5f));
    avatar->setPosition(95.f * s, size.height / 2);
    addChild(avatar.get());

    auto name = label(_own ? std::string("我") : _message->info->getName(), 24);
    if (!_own) name->convertString(150.f * s);
    name->setAnchorPoint(Vec2(0.f, 0.5f));
    name->setPosition(135.f * s, size.height * 0.66f);
    addChild(name.get());
    // The player's own row takes its level from the user data, while a mate's row takes it from
    // the message.
    const long long level = _own ? UserData().getCurLevel() : _message->info->getGameLevel();
    auto where = label("第" + std::to_string(level) + "关", 20, Color3B(90, 90, 90));
    where->setAnchorPoint(Vec2(0.f, 0.5f));
    where->setPosition(135.f * s, size.height * 0.3f);
    addChild(where.get());

    // Star and digits share one parent node, so setBlockVisible can move both by shifting a single
    // position.
    auto stars = Node::create();
    stars->setTag(TAG_STARS);
    stars->setPosition(size.width - 165.f * s, size.height / 2);
    _stars = stars.get();
    addChild(stars.get());
    RefPtr<Node> star = makeSprite(_resKey.get(), ResourceName::FRIENDSTAR);
    star->setScale(s);
    stars->addChild(star.get());
    const std::string count = std::to_string(_message->info->getGameStar());
    if (RefPtr<LabelAtlas> digits = _resKey->getLabelAtlas(ResourceName::BONUSCOUNTER, count, 22, 28, '0')) {
        digits->setScale(s * 1.4f);
        digits->setAnchorPoint(Vec2(0.f, 0.5f));
        digits->setPosition(22.f * s, 0.f);
        stars->addChild(digits.get());
    }

    // The box starts hidden, and setBlockVisible brings it up when rows are to be selected.
    addCheckBox(Vec2(size.width - 30.f * s, size.height / 2), s, false);
}

// Box and tick are separate nodes at the same point, with the tick above at z 2 and hidden at
// first. Both members are set together, so a row with a _block also has a tick.
void messageSprite::addCheckBox(Vec2 at, float scale, bool visible) {
    RefPtr<Node> block = makeSprite(_resKey.get(), ResourceName::MAILBLOCK);
    block->setScale(scale);
    block->setPosition(at);
    block->setVisible(visible);
    _block = block.get();
    addChild(block.get());
    RefPtr<Node> mark = makeSprite(_resKey.get(), ResourceName::TICK);
    mark->setScale(scale);
    mark->setPosition(at);
    mark->setVisible(false);
    tick = mark.get();
    addChild(mark.get(), 2);
}

// Marks the row first and then refreshes the mailbox. If no mailbox layer is found, the cast gives
// null and only the row changes.
void messageSprite::answered(bool accepted) {
    setCheck(accepted);
    if (auto* box = dynamic_cast<layerMailBox*>(customManager().getLayerByTag(ConstantsManager::layerMailBox)))
        box->refresh();
}

// Accepts a mail row, at most once after it has been marked answered. With now true the matching
// RandomFriendsManager call goes out at once. With now false that call is left to the caller; a
// friend request is then returned so the caller can collect it. In all other cases the result is
// null, so null does not mean failure: a deferred sendLife queues its mail, hides the row and
// still returns null.
std::shared_ptr<requestInfo> messageSprite::acceptFunc(bool now) {
    if (_answered || !messageType::isMail(_message->type)) return nullptr;
    const std::string id = _message->info->getGameId();
    RandomFriendsManager& friends = randomFriendsManager();
    std::shared_ptr<requestInfo> application;
    switch (_message->type) {
    case messageType::acceptFriend:
        if (now) friends.acceptFriend(_message);
        else application = _message;
        break;
    case messageType::sendLife:
        UserData().addMail(id, messageType::sendLife);
        if (now) friends.dealSendLife({id});
        break;
    case messageType::giveLife:
        // The heart, the queued mail and the event do not depend on now; only the receiveLife call
        // does.
        UserData().addHeart(1);
        UserData().addMail(id, messageType::giveLife);
        eventTracker().logReceiveLife();
        if (now) friends.receiveLife({id});
        break;
    case messageType::sendUnlock:
        UserData().addMail(id, messageType::sendUnlock);
        _message->info->setEnableUnlock(false);
        // The friend list may hold a different object for the same id, so the flag is cleared
        // there as well as on the message. layerUnlock picks its helpers by this flag.
        if (playerInfo* mate = friends.findFriend(id)) mate->setEnableUnlock(false);
        // The help is sent: its queued mail goes with the server's "OK".
        if (now) friends.acceptUnlock({id}, [id] { UserData().deleteMail(id, messageType::sendUnlock); });
        break;
    default: return nullptr;  // a kind without an action stays
    }
    // Only the immediate answer refreshes the mailbox. A deferred one just marks the row, so a
    // caller can go through many rows without a refresh for each.
    if (now) answered(true);
    else setCheck(true);
    return application;
}

// Unlike in acceptFunc, the refusal is sent whatever now is; the flag decides only whether the
// mailbox is refreshed here.
void messageSprite::ignoreFunc(bool now) {
    if (_answered || _message->type != messageType::acceptFriend) return;
    const std::string id = _message->info->getGameId();
    UserData().addMail(id, messageType::acceptFriend);
    randomFriendsManager().refuseFriend({id}, nullptr, nullptr);
    if (now) answered(false);
    else setCheck(false);
}

// For a mail row either value means answered: the row disappears and later answers are turned
// away, while _isCheck keeps whether it was accepted. Other rows can be switched on and off
// freely.
void messageSprite::setCheck(bool on) {
    if (_own) return;
    if (messageType::isMail(_message->type)) {
        _answered = true;
        setVisible(false);
    } else if (tick) {
        tick->setVisible(on);
    }
    _isCheck = on;
}

// Shows or hides the selection box of a ranking row; the player's own row never gets one.
void messageSprite::setBlockVisible(bool on) {
    if (_message->type != messageType::addFriend || !_block) return;
    const bool shown = on && !_own;
    // Returning when nothing changes keeps the star shift from adding up. Showing moves the stars
    // left by STAR_SHIFT and hiding moves them back by the same amount, so two calls with true
    // shift them once.
    if (shown == _block->isVisible()) return;
    _block->setVisible(shown);
    if (_stars) _stars->setPositionX(_stars->getPositionX() + (shown ? -STAR_SHIFT : STAR_SHIFT) * sc());
    // Hiding the box also clears the selection, so a row without a visible box does not remain
    // checked.
    if (!shown) {
        tick->setVisible(false);
        _isCheck = false;
    }
}

}  // namespace vex
