/*
 * Runs the dialog shown before a level: it displays the targets, sells start boosts, takes the
 * energy and hands over to the level. The constructor builds panel and slots, initWithLevel()
 * fills in title and targets, and StartFunc() switches on the touch listener that onEnter()
 * created disabled. Boosts are paid for as they are tapped. Start, close and help merely leave a
 * request in _messagestate, which updateFrame() carries out on a later frame. Loading and closing
 * then set a follow-up and call closeLayer(), and the follow-up acts once the dialog has gone.
 */
#include "app/level/layerStart.h"

#include <cstdio>

#include "app/AppGlobals.h"
#include "app/CSVFileReader.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/ObjectManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/define/ObsCollection.h"
#include "app/define/ToolType.h"
#include "app/MyTool/PanelArt.h"
#include "app/level/BackGround.h"
#include "app/level/layerEntering.h"
#include "app/sprites/toolSprite.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "engine/media/LabelAtlas.h"
#include "libs/analytics/EventTracker.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceKey.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
using C = ConstantsManager;
using O = ObsCollection;


// Sizes in artwork units; they go through pts() wherever they reach a node.
constexpr float PANEL_W = 600.f;
constexpr float PANEL_H = 658.f;
constexpr float BOX_W = 480.f;
constexpr float BOX_H = 160.f;

Scene* runningScene() { return Director::getInstance()->getRunningScene(); }

// Scales a picture to a box of artwork units (the art's own size varies).
void fit(Node* node, float wUnits, float hUnits) {
    // Width and height are scaled separately, so the picture may be stretched. A picture without a
    // size is left as it is, which avoids a division by zero.
    const Size s = node->getContentSize();
    if (s.width <= 0.f || s.height <= 0.f) return;
    node->setScaleX(pts(wUnits) / s.width);
    node->setScaleY(pts(hUnits) / s.height);
}
// Greys a button and everything drawn in it.
void cascadeColour(Node* node) {
    node->setCascadeColorEnabled(true);
    for (Node* child : node->getChildren()) cascadeColour(child);
}
// The cascade flag is set on the whole subtree first, because the colour set on the button has to
// pass through each level to reach the pictures inside it. Children added afterwards are not
// covered.
void greyOut(Node* node) {
    cascadeColour(node);
    node->setColor(Color3B(170, 170, 170));
}
// Keeps the proportions: one factor, taken from the width, serves both axes, so the height follows
// from the picture.
void fit(Node* node, float wUnits) {
    const Size s = node->getContentSize();
    if (s.width > 0.f) node->setScale(pts(wUnits) / s.width);
}

// A level is over under the dialog when its result is up (a dead board
// shows it without the end decision) or the end decision says so.
bool levelIsOver(BackGround* screen) {
    if (screen->LogicLayer && screen->LogicLayer->isEndShown()) return true;
    return screen->isGameOver();
}
}  // namespace

// Decides per slot whether the level has reached its unlock level, that level included. At level
// 12 the first two slots are on sale for 5000 and 1000, while the third becomes a lock with cost 0
// and its caption. Later code recognises a closed slot by the type lock.
std::array<layerStart::ToolConfig, 3> layerStart::initConfig(int level) {
    struct Slot {
        int type;
        int from;
        int cost;
        const char* caption;
    };
    static constexpr Slot slots[3] = {{ToolType::moveadd5, 10, 5000, "10关解锁"},
                                      {ToolType::rearrange, 12, 1000, "12关解锁"},
                                      {ToolType::arrowsetting, 16, 3000, "16关解锁"}};
    std::array<ToolConfig, 3> out;
    for (int i = 0; i < 3; ++i) {
        if (level >= slots[i].from)
            out[i] = {slots[i].type, slots[i].cost, ""};
        else
            out[i] = {ToolType::lock, 0, slots[i].caption};
    }
    return out;
}

RefPtr<layerStart> layerStart::create(int level) { return RefPtr<layerStart>(new layerStart(level)); }

// The slot offers are fixed here from lv, before buildSlots() draws them; setLevel() later changes
// the number and the title alone.
layerStart::layerStart(int lv) : level(lv), _toolConfig(initConfig(lv)) {
    setTag(C::layerStart);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(pts(PANEL_W), pts(PANEL_H)));
    buildPanel();
    buildSlots();
}

void layerStart::buildPanel() {
    ResourceKey* key = getResourceKey();
    RefPtr<Node> panel = makePanel(key, ResourceName::STARTSCALE9BACK, Rect(pts(80), pts(80), pts(40), pts(40)),
                                   getContentSize());
    addChild(panel.get());
    LayoutUtil::layoutParentCenter(panel.get());
    _panel = panel.get();

    // Starts empty; setLevel() writes the text.
    RefPtr<MyLabel> title = MyLabel::create("", "", 44);
    title->setColor(TEXT_COLOUR);
    _panel->addChild(title.get(), 2);
    title->setPosition(Vec2(pts(PANEL_W / 2), pts(PANEL_H - 52)));
    _title = title.get();

    RefPtr<Node> box = makePanel(key, ResourceName::BACKFRIENDS, Rect(pts(30), pts(30), pts(20), pts(20)),
                                 Size(pts(BOX_W), pts(BOX_H)));
    _panel->addChild(box.get(), 1);
    box->setPosition(Vec2(pts(PANEL_W / 2), pts(PANEL_H - 190)));
    tarBack = box.get();
    RefPtr<MyLabel> caption = MyLabel::create("目标", "", 30);
    caption->setColor(TEXT_COLOUR);
    tarBack->addChild(caption.get(), 2);
    LayoutUtil::layoutParentTop(caption.get(), 0.f, -pts(2));
    _caption = caption.get();

    RefPtr<MyLabel> choose = MyLabel::create("请选择道具", "", 30);
    choose->setColor(TEXT_COLOUR);
    _panel->addChild(choose.get(), 2);
    choose->setPosition(Vec2(pts(PANEL_W / 2 - 20), pts(PANEL_H - 310)));
    RefPtr<Node> helpPicture = makeSprite(key, ResourceName::HELP);
    helpPicture->setScale(0.5f);
    auto help = NodeButton::create(helpPicture.get(), true);
    help->setTag(HELP_TAG);
    _panel->addChild(help.get(), 3);
    // The help mark sits 40 units beyond the right end of the prompt: half of the label's scaled
    // width is added to its centre, so the mark follows the text's real length.
    help->setPosition(Vec2(choose->getPosition().x + choose->getContentSize().width * choose->getScale() / 2 + pts(40),
                           choose->getPosition().y));
    _help = help.get();

    RefPtr<Node> green = makePanel(key, ResourceName::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)),
                                   Size(pts(266), pts(96)));
    for (const char* image : {ResourceName::START, ResourceName::LIGHTNINGGREEN, ResourceName::MINUS5}) {
        RefPtr<Node> part = makeSprite(key, image);
        part->setScale(0.5f);
        green->addChild(part.get(), 1);
        // These comparisons are between pointers, not texts. They work because the loop runs over
        // the very same constants; a copy of the name would fall through to the last branch.
        if (image == ResourceName::START) {
            LayoutUtil::layoutParentCenter(part.get(), -pts(40), 0.f);
        } else if (image == ResourceName::LIGHTNINGGREEN) {
            LayoutUtil::layoutParentCenter(part.get(), pts(52), 0.f);
            // Kept because getEnergyPos() uses this picture as the landing point of the flying
            // energy icon.
            lightning = part.get();
        } else {
            LayoutUtil::layoutParentCenter(part.get(), pts(92), 0.f);
        }
    }
    auto start = NodeButton::create(green.get());
    start->setTag(START_TAG);
    _panel->addChild(start.get(), 3);
    start->setPosition(Vec2(pts(PANEL_W / 2), pts(88)));
    _startButton = start.get();

    RefPtr<Node> closePicture = makeSprite(key, ResourceName::STARTCLOSE);
    closePicture->setScale(0.5f);
    auto closeButton = NodeButton::create(closePicture.get(), true);
    closeButton->setTag(CLOSE_TAG);
    _panel->addChild(closeButton.get(), 3);
    closeButton->setPosition(Vec2(pts(PANEL_W - 40), pts(PANEL_H - 40)));
    _close = closeButton.get();
}

void layerStart::buildSlots() {
    ResourceKey* key = getResourceKey();
    for (int i = 0; i < 3; ++i) {
        const ToolConfig& config = _toolConfig[i];
        RefPtr<Node> bubble = makeSprite(key, ResourceName::BUBBLEBACK);
        fit(bubble.get(), 130.f);
        auto slot = NodeButton::create(bubble.get());
        slot->setClickedShader("");
        slot->setFuncScaleEnabled(false);
        slot->setTag(SLOT_TAG[i]);
        _panel->addChild(slot.get(), 3);
        // The slots are centred 170 units apart around the middle of the panel: 130, 300 and 470
        // for i = 0, 1 and 2.
        slot->setPosition(Vec2(pts(PANEL_W / 2 + (i - 1) * 170.f), pts(250)));
        _slot[i] = slot.get();

        RefPtr<Node> blue = makeSprite(key, ResourceName::BLUEBACK);
        fit(blue.get(), 108.f, 90.f);
        slot->addChild(blue.get(), 1);
        LayoutUtil::layoutParentCenter(blue.get(), 0.f, pts(10));
        RefPtr<toolSprite> widget = toolSprite::create();
        widget->setTool(config.type, level != 0);
        widget->setArmerVisible(false);
        slot->addChild(widget.get(), 2);
        LayoutUtil::layoutParentCenter(widget.get(), 0.f, pts(10));
        tool[i] = widget.get();

        RefPtr<Node> strip = makeSprite(key, ResourceName::YELLOWBOTTOM);
        fit(strip.get(), 140.f, 44.f);
        slot->addChild(strip.get(), 3);
        strip->setPosition(Vec2(slot->getContentSize().width / 2, -pts(8)));
        // A closed slot shows its unlock caption on the strip where an open one shows coin and
        // price.
        if (config.type == ToolType::lock) {
            RefPtr<MyLabel> caption = MyLabel::create(config.caption, "", 24);
            slot->addChild(caption.get(), 4);
            caption->setPosition(strip->getPosition());
        } else {
            RefPtr<Node> coin = makeSprite(key, ResourceName::MAINCOIN);
            fit(coin.get(), 30.f);
            slot->addChild(coin.get(), 4);
            coin->setPosition(strip->getPosition() - Vec2(pts(36), 0.f));
            RefPtr<MyLabel> price = MyLabel::create(std::to_string(config.cost), "", 26);
            slot->addChild(price.get(), 4);
            price->setPosition(strip->getPosition() + Vec2(pts(14), 0.f));
        }
    }
}

// Returns true in both cases. A level without a script still gets a dialog with its number, but
// with a notice in the target box and the Start button greyed. The level number stored in the
// script takes precedence over lv.
bool layerStart::initWithLevel(int lv) {
    CSVFileReader reader;
    std::optional<LevelConfig> config = reader.getScriptConfig(lv);
    setLevel(config ? config->level : lv);
    if (config) {
        int i = 0;
        for (const LevelTarget& t : config->target) setTarget(t.code, t.count, i++);
        // Comes after the loop because the shift depends on the final number of cards.
        initTargetPostion();
        return true;
    }
    // Nothing is charged for a level that could not be played.
    _playable = false;
    RefPtr<MyLabel> notice = MyLabel::create(UNPLAYABLE_TEXT, "", 30);
    notice->setColor(TEXT_COLOUR);
    notice->setTag(UNPLAYABLE_TAG);
    tarBack->addChild(notice.get(), 2);
    notice->setPosition(Vec2(pts(BOX_W / 2), pts(BOX_H / 2 - 14)));
    greyOut(_startButton);
    return true;
}

void layerStart::setLevel(int lv) {
    level = lv;
    // Large enough for any int: two characters of at most 3 bytes, up to 11 for the number and the
    // terminator make 18.
    char text[32];
    std::snprintf(text, sizeof text, "第%d关", lv);
    if (auto* label = dynamic_cast<MyLabel*>(_title)) label->setString(text);
}

// Adds one target to the box. A score target takes over the box with a line of digits; other types
// become cards placed by index. tarBack must exist already, and initTargetPostion() finishes the
// row afterwards.
void layerStart::setTarget(int type, int count, int index) {
    ResourceKey* key = getResourceKey();
    if (type == O::fen) {
        // A score target: the score line in place of the caption and cards.
        _scoreTarget = true;
        // The pointer is cleared along with the node, so a second score target does not remove the
        // caption again.
        if (_caption) {
            _caption->removeFromParent();
            _caption = nullptr;
        }
        RefPtr<Node> word = makeSprite(key, ResourceName::TARGETWORD);
        word->setScale(0.5f);
        tarBack->addChild(word.get(), 2);
        word->setPosition(Vec2(pts(BOX_W / 2 - 70), pts(BOX_H / 2)));
        // Stays null without a resource key, and then the box shows the word alone.
        RefPtr<LabelAtlas> digits =
            key ? key->getLabelAtlas(ResourceName::TIMEWORDNUM, std::to_string(count), 26, 30, '0') : nullptr;
        if (digits) {
            digits->setScale(0.5f);
            digits->setMargin(-2.f);
            digits->setAnchorPoint(Vec2(0.f, 0.5f));
            tarBack->addChild(digits.get(), 2);
            // The word is drawn at half size, so a quarter of its full width leads from its centre
            // to its right edge: 200 wide is drawn 100 wide, with the edge 50 away. Ten units of
            // gap follow.
            digits->setPosition(Vec2(word->getPosition().x + word->getContentSize().width * 0.25f + pts(10),
                                     pts(BOX_H / 2)));
        }
        return;
    }
    // A card: a plain node holding the white back, the icon and the count.
    RefPtr<Node> card = Node::create();
    card->setContentSize(Size(pts(90), pts(90)));
    card->setAnchorPoint(Vec2(0.5f, 0.5f));
    tarBack->addChild(card.get(), 2);
    // Places the cards as if there were four, at x = 90, 190, 290 and 390; initTargetPostion()
    // moves them for the real number.
    card->setPosition(Vec2(pts(BOX_W / 2 - 150 + 100.f * index), pts(BOX_H / 2 - 14)));
    RefPtr<Node> back = makeSprite(key, ResourceName::WHITEBACK);
    fit(back.get(), 90.f, 90.f);
    card->addChild(back.get());
    back->setPosition(Vec2(pts(45), pts(45)));
    // An unknown type may have no icon; the card then still shows its count.
    if (RefPtr<Sprite> icon = objectManager().getIconObject(type)) {
        fit(icon.get(), 52.f);
        card->addChild(icon.get(), 1);
        icon->setPosition(Vec2(pts(45), pts(54)));
    }
    RefPtr<MyLabel> number = MyLabel::create(std::to_string(count), "", 26);
    number->setColor(TEXT_COLOUR);
    card->addChild(number.get(), 2);
    number->setPosition(Vec2(pts(45), pts(14)));
    // The pointers in _cards do not own the cards; tarBack does. A score target adds no card and
    // so does not count in _targetNum.
    _cards.push_back(card.get());
    _targetNum = static_cast<int>(_cards.size());
}

void layerStart::initTargetPostion() {
    // The shift is relative to the present positions, so this must run once, after the last
    // setTarget(). One card moves by 3 * 50 - 10 = 140, from 90 to 230; two move by 90, to 180 and
    // 280. The row is thus centred on 230 for any number up to four. A score target has its own
    // fixed layout.
    if (_scoreTarget) return;
    const int n = static_cast<int>(_cards.size());
    for (Node* card : _cards) card->setPositionX(card->getPosition().x + pts((4 - n) * 50.f - 10.f));
}

// Gives the lightning picture's place in this layer's coordinates, going through world space
// because the picture lies deeper in the tree, inside the Start button. Without the picture the
// result is zero.
Vec2 layerStart::getEnergyPos() const {
    if (!lightning || !lightning->getParent()) return Vec2::ZERO;
    return convertToNodeSpace(lightning->getParent()->convertToWorldSpace(lightning->getPosition()));
}

// --- entering ---

void layerStart::onEnter() {
    layerPop::onEnter();
    WeakRef<layerStart> weak(this);
    // Claims each touch while it is enabled and swallows it, so lower listeners do not react. The
    // decision falls when the finger lifts, at the lifting point.
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [weak](Touch* touch, Event*) {
        if (RefPtr<layerStart> self = weak.lock()) self->onTouchEnded(touch->getLocation());
    };
    // Taps stay off until StartFunc() enables them.
    listener->setEnabled(false);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);

    customManager().addLayerLeaderBoard(true);

    // The boost pictures pop in from nothing after 0.25 s, the same moment at which the Start
    // button bumps.
    for (toolSprite* widget : tool) {
        widget->setScale(0.f);
        widget->runAction(Sequence::create(DelayTime::create(0.25f), ScaleTo::create(0.15f, 1.2f),
                                           ScaleTo::create(0.15f, 0.9f), ScaleTo::create(0.15f, 1.1f),
                                           ScaleTo::create(0.1f, 1.f))
                              .get());
    }
    _startButton->runBump(nullptr, 0.25f);

    // An interval of 0 means once per frame; this is what picks up the requests left in
    // _messagestate.
    schedule([weak](float dt) {
        if (RefPtr<layerStart> self = weak.lock()) self->updateFrame(dt);
    }, "layerStart.update", 0.f);
    const int lv = level;
    scheduleOnce([lv](float) { customManager().addLayerRandomPack(lv, true); }, OFFER_SECONDS, "layerStart.offer");
}

void layerStart::onExit() {
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    layerPop::onExit();
}

void layerStart::StartFunc() {
    // A paid start keeps the listener off, so enabling it here cannot open the way to a second
    // payment.
    if (!_started && listener) listener->setEnabled(true);
    moveStrip(true);
}

// Slides the leaderboard strip in below the dialog or out again. The strip belongs to the custom
// manager and is found by tag, so it may be missing.
void layerStart::moveStrip(bool in) {
    Node* strip = customManager().getLayerByTag(C::layerLeaderBoard);
    if (!strip) return;
    const float x = Director::getInstance()->getVisibleSize().width / 2;
    const int z = getLocalZOrder();
    if (in) {
        // While it moves, the strip lies one step behind the dialog and seems to come out from
        // under it; on arrival it is raised to the dialog's own order. Both may have gone by then,
        // hence the two weak references.
        strip->setLocalZOrder(z - 1);
        WeakRef<Node> weakStrip(strip);
        WeakRef<layerStart> weak(this);
        strip->runAction(Sequence::create(MoveTo::create(0.15f, Vec2(x, pts(119))), CallFunc::create([weakStrip, weak] {
                                              RefPtr<Node> s = weakStrip.lock();
                                              RefPtr<layerStart> self = weak.lock();
                                              if (s && self) s->setLocalZOrder(self->getLocalZOrder());
                                          }))
                             .get());
    } else {
        // Stops a slide-in that is still running, which would otherwise pull against this one and
        // raise the strip again. The strip drops below the screen and removes itself.
        strip->stopAllActions();
        strip->setLocalZOrder(strip->getLocalZOrder() - 1);
        strip->runAction(Sequence::create(MoveTo::create(0.3f, Vec2(x, pts(-600))), RemoveSelf::create()).get());
    }
}

// --- taps ---

void layerStart::onTouchEnded(const Vec2& world) {
    if (_startButton->isInButton(world)) {
        tapStart();
    } else if (_help->isInButton(world)) {
        // Merely noted here and carried out by updateFrame(), so that layers are not opened or
        // closed in the middle of touch handling.
        _messagestate = addChooseBoost;
    } else if (_close->isInButton(world)) {
        _messagestate = close;
        refundPending();
    } else {
        for (int i = 0; i < 3; ++i)
            if (_slot[i]->isInButton(world)) {
                tapSlot(i);
                break;
            }
    }
}

void layerStart::tapStart() {
    if (!_playable) return;
    StructUserData& user = UserData();
    // Energy is taken first. If there is too little, the energy layer opens and nothing else has
    // changed, so the player can try again.
    if (!user.costEnergy()) {
        customManager().addLayerEnergy();
        return;
    }
    user.getAdvInfo().addOneDayTime();
    // From here on the start is paid: the back key no longer closes the dialog, and with the
    // listener off a second tap cannot pay again.
    _started = true;
    if (listener) listener->setEnabled(false);
    RefPtr<Node> icon = customManager().getIconEnergy();
    if (!icon) {
        // Without an icon to fly, the load request is made at once instead of after the flight.
        _messagestate = load;
        return;
    }
    flyEnergy(icon);
}

void layerStart::flyEnergy(RefPtr<Node> icon) {
    // The world position is taken before the icon leaves its parent, since it cannot be worked out
    // afterwards. The RefPtr parameter keeps the icon alive between the removal and addChild().
    const Vec2 world = icon->getParent() ? icon->getParent()->convertToWorldSpace(icon->getPosition()) : icon->getPosition();
    if (icon->getParent()) icon->removeFromParent(false);
    addChild(icon.get(), 100000);
    icon->setPosition(convertToNodeSpace(world));
    const Vec2 from = icon->getPosition();
    const Vec2 to = getEnergyPos();
    BezierConfig path;
    // Both control points coincide, halfway across and at three quarters of the target's height.
    // From (100, 900) to (300, 200) the curve bends towards (200, 150) and so dips below the
    // target before landing.
    path.controlPoint1 = Vec2((from.x + to.x) / 2, to.y * 0.75f);
    path.controlPoint2 = path.controlPoint1;
    path.endPosition = to;
    WeakRef<layerStart> weak(this);
    WeakRef<Node> weakIcon(icon.get());
    // The two run together and the group lasts as long as the longer one, so the load request
    // comes after 0.5 s although the path ends at 0.4 s.
    icon->runAction(Sequence::create(Spawn::create(BezierTo::create(0.4f, path), ScaleTo::create(0.5f, 0.375f)),
                                     CallFunc::create([weak, weakIcon] {
                                         RefPtr<layerStart> self = weak.lock();
                                         RefPtr<Node> flown = weakIcon.lock();
                                         if (!self) return;
                                         if (flown && self->_panel) {
                                             // Stays where it landed, on the Start button.
                                             const Vec2 at = flown->getParent()->convertToWorldSpace(flown->getPosition());
                                             // Changes the parent without disturbing the place on
                                             // screen: the world position is read first and
                                             // converted into the panel's space after the move.
                                             // The flown reference holds the icon in between.
                                             flown->removeFromParent(false);
                                             self->_panel->addChild(flown.get(), 100000);
                                             flown->setPosition(self->_panel->convertToNodeSpace(at));
                                         }
                                         self->_messagestate = load;
                                     }))
                        .get());
}

// Collects type and price of the unlocked slots; the choice flags are not read here. At level 12
// the list has two pairs, moveadd5 with 5000 and rearrange with 1000.
void layerStart::refundPending() {
    std::vector<std::pair<int, long long>> pending;
    for (int i = 0; i < 3; ++i) {
        const ToolConfig& c = _toolConfig[i];
        if (c.type != ToolType::lock) pending.emplace_back(c.type, c.cost);
    }
    UserData().returnStartBoosts(pending);
}

// A slot works as a switch: the first tap buys the boost, the next gives it back for the same
// price. Locked slots and unplayable levels do not react.
void layerStart::tapSlot(int i) {
    const ToolConfig& c = _toolConfig[i];
    if (c.type == ToolType::lock || !_playable) return;
    StructUserData& user = UserData();
    if (choosedTool[i]) {
        choosedTool[i] = false;
        hideTick(i);
        user.returnStartBoosts({{c.type, c.cost}});
        return;
    }
    // A refused purchase leads to the coin shop and leaves the slot unchosen; flag and tick are
    // set after the payment has gone through.
    if (!user.buyStartBoost(c.type, c.cost)) {
        customManager().addLayerShop(C::layerCoinShop);
        return;
    }
    choosedTool[i] = true;
    showTick(i);
}

void layerStart::showTick(int i) {
    NodeButton* slot = _slot[i];
    // At most one tick per slot carries the tag, so hideTick() finds the right one.
    if (Node* old = slot->getChildByTag(TICK_TAG)) old->removeFromParent();
    RefPtr<Node> tick = makeSprite(getResourceKey(), ResourceName::REDTICK);
    tick->setTag(TICK_TAG);
    slot->addChild(tick.get(), 10);
    const Size s = slot->getContentSize();
    tick->setPosition(Vec2(s.width * 0.88f, s.height * 0.88f));
    fit(tick.get(), 44.f);
    // The animation is relative to the fitted scale. Ending at a plain 1 would show the picture at
    // its own size instead of 44 units.
    const float full = tick->getScale();
    tick->setScale(0.f);
    tick->runAction(Sequence::create(ScaleTo::create(0.1f, 1.2f * full), ScaleTo::create(0.1f, 0.9f * full),
                                     ScaleTo::create(0.08f, 1.1f * full), ScaleTo::create(0.06f, full))
                        .get());
}

void layerStart::hideTick(int i) {
    Node* tick = _slot[i]->getChildByTag(TICK_TAG);
    if (!tick) return;
    // Takes the shrinking tick out of reach of getChildByTag(), so a quick new tap gets a fresh
    // tick while this one finishes and removes itself.
    tick->setTag(-1);
    // Ends a pop-in still under way, which would otherwise fight over the scale; the shrinking
    // then starts from whatever size was reached.
    tick->stopAllActions();
    tick->runAction(
        Sequence::create(ScaleTo::create(0.2f, 1.2f * tick->getScale()), ScaleTo::create(0.1f, 0.f), RemoveSelf::create()).get());
}

bool layerStart::onKeyBackClicked() {
    // Once a start is paid the dialog only goes on to the level.
    if (!_started) _messagestate = close;
    return true;
}

// --- frame update ---

void layerStart::updateFrame(float) {
    const int action = _messagestate;
    // Cleared before acting, so a request runs once and one made during the handling survives
    // until the next frame. If two requests arrive between frames, the later one counts.
    _messagestate = empty;
    switch (action) {
        case load: performLoad(); break;
        case close: performClose(); break;
        case addChooseBoost: customManager().addLayerChooseBoost(); break;
        default: break;
    }
}

void layerStart::performLoad() {
    eventTracker().logStartLevel(level);
    const int lv = level;
    // The follow-up captures just the level number, because the dialog is gone when it runs. The
    // level is given to the armature manager before the entering cover is created.
    setCloseFunc([lv] {
        customManager().decLayerGray();
        armatureManager().setLevel(lv);
        Scene* scene = runningScene();
        if (!scene) return;
        auto cover = layerEntering::create(true);
        scene->addChild(cover.get(), CustomManager::COVER_ZORDER);
        LayoutUtil::layoutParentCenter(cover.get());
    });
    closeLayer();
}

void layerStart::performClose() {
    // Three cases decide what follows: no level screen underneath, where lowering the curtain is
    // enough; a level still in play, which is resumed; and a level that is over, which is left
    // through the loading cover. The case is chosen now, but each follow-up looks the screen up
    // again when it runs.
    auto* screen = dynamic_cast<BackGround*>(customManager().getLayerBackground());
    if (!screen) {
        setCloseFunc([] { customManager().decLayerGray(); });
    } else if (!levelIsOver(screen)) {
        setCloseFunc([] {
            if (auto* s = dynamic_cast<BackGround*>(customManager().getLayerBackground())) s->resume();
            customManager().decLayerGray();
        });
    } else {
        setCloseFunc([] {
            customManager().addLoadLayer();
            Scene* scene = runningScene();
            if (!scene) return;
            // The action belongs to the scene, which outlives the dialog. The short wait lets the
            // loading cover be drawn before quit() runs, and the cover goes afterwards.
            scene->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {
                                                  if (auto* s = dynamic_cast<BackGround*>(customManager().getLayerBackground()))
                                                      s->quit();
                                                  customManager().removeLayerByTag(C::layerEntering);
                                              }))
                                 .get());
        });
    }
    closeLayer();
}

void layerStart::closeLayer() {
    // A repeated call stops here, before it could send the leaderboard strip away a second time.
    if (!_enableClose) return;
    // No tap counts once the dialog is on its way out: a Start paid now
    // would have no dialog left to start the level.
    if (listener) listener->setEnabled(false);
    layerPop::closeLayer();
    moveStrip(false);
}

// Adds the dialog's state to the dump. A locked slot appears with cost 0 and its unlock caption,
// an open one with its price and an empty caption; "targets" counts cards, so a score target is
// not included.
void layerStart::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["level"] = level;
    nlohmann::json slots = nlohmann::json::array();
    for (int i = 0; i < 3; ++i) {
        const ToolConfig& c = _toolConfig[i];
        slots.push_back({{"tool", std::string(ToolType::nameOf(c.type))},
                         {"cost", c.cost},
                         {"caption", c.caption},
                         {"chosen", choosedTool[i]}});
    }
    entry["slots"] = slots;
    entry["targets"] = _targetNum;
    entry["taps"] = tapsEnabled();
    entry["started"] = _started;
    entry["playable"] = _playable;
}

}  // namespace vex
