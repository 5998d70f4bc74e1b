/*
 * Runs the tournament screen with a daily and a weekly reward card, the play button, the fish
 * board and the countdown. The constructor brings the record up to date, derives the two ladder
 * steps from it and then builds the nodes. On both ladders an odd step is still being collected
 * and an even step has a reward to claim. Claims change the record first and animate afterwards.
 * The flags _browsing, _claiming and _closing, together with a touch listener that is switched off
 * during claims, keep actions from overlapping. startRun and closeLayer are the ways out.
 */
#include "app/layers/layerDungeons.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "app/AppGlobals.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/ScrollBar.h"
#include "app/Struct/StructUserData.h"
#include "app/define/AudioType.h"
#include "app/MyTool/PanelArt.h"
#include "app/layers/layerMainFrame.h"
#include "app/layers/layerMap.h"
#include "app/MyTool/LevelPopupArt.h"
#include "app/level/layerEntering.h"
#include "app/sprites/avatorSprite.h"
#include "engine/core/action/ActionEase.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/LayerColor.h"
#include "engine/core/scene/Scene.h"
#include "engine/media/ClippingNode.h"
#include "engine/media/LabelAtlas.h"
#include "libs/LibsGlobals.h"
#include "libs/analytics/EventTracker.h"
#include "libs/deploy/DeployManager.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceKey.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"
#include "libs/ui/BaseScene.h"
#include "libs/ui/SceneManager.h"

namespace vex {

namespace {
using L = DungeonLadder;
// Distances from the top of the screen to the panels' and the play button's centres.
const float PANEL_DOWN = pts(270.f);
// Already converted by pts, unlike the card heights and widths below, which stay in artwork units
// until they are used.
const float PLAY_DOWN = pts(450.f);
// The two cards (190 x 230 artwork units), from the card's foot: the title,
// the reward bubble with the browse arrows beside it, the description in the
// room left between the bubble and the requirement, the requirement. Every
// text is 11 points; the bubble is drawn smaller than its artwork's 0.45 so
// that five lines of description fit.
const float CARD_TITLE_Y = 211.f;
const float CARD_BUBBLE_Y = 178.f;
const float CARD_ARROW_Y = 186.f;
// The middle of the text block, not its top. Five lines at a pitch of 24 have their centres from
// 95 + 48 = 143 down to 95 - 48 = 47, between the bubble's centre at 178 and the requirement's at
// 19.
const float CARD_TEXT_Y = 95.f;
const float CARD_LINE_PITCH = 24.f;
const float CARD_REQUIRE_Y = 19.f;
// The card is 190 wide, so this leaves 7 units at each side.
const float CARD_TEXT_WIDTH = 176.f;
const float CARD_TEXT_SIZE = 22.f;
const float BUBBLE_SCALE = 0.34f;
// The icons of a bubble are sized for a bubble at this scale.
const float BUBBLE_ART_SCALE = 0.45f;
// Dark on the card's blue, where white reads too faintly.
constexpr Color3B CARD_TEXT(18, 34, 80);

// Returns the label so that callers can recolour, re-anchor or keep it; the parent already holds
// it by then.
RefPtr<MyLabel> addText(Node* parent, const std::string& s, float size, const Vec2& at, int z = 2) {
    auto label = MyLabel::create(s, ConstantsManager::fontSaf, size);
    label->setPosition(at);
    parent->addChild(label.get(), z);
    return label;
}

// A reward's icon with the limited tag when it is a 24-hour boost.
RefPtr<Node> rewardIcon(ResourceKey* key, int item, float scale) {
    RefPtr<Node> icon = artSprite(key, L::getDetailSprite(item).c_str(), scale);
    if (L::isLimited(item)) {
        RefPtr<Node> tag = makeSprite(key, ResourceName::LIMIT);
        // The tag is drawn inside the icon and scaled with it, so the icon's factor is divided
        // out: at 0.3 the tag gets 5.33, and 5.33 x 0.3 is 1.6 again.
        tag->setScale(1.6f / scale);
        tag->setPosition(icon->getContentSize().width / 2, icon->getContentSize().height / 4);
        icon->addChild(tag.get());
    }
    return icon;
}

// The small fish laid into the blank gap of a requirement text.
void gapFish(ResourceKey* key, Node* label) {
    RefPtr<Node> fish = artSprite(key, ResourceName::FISH, 0.25f);
    fish->setAnchorPoint(Vec2(0.f, 0.5f));
    // The bounding box is in the parent's coordinates, so the label must already have its parent
    // and its position. The fish is added beside the label, not inside it.
    const Rect box = label->getBoundingBox();
    // The offset grows with the font size from a base of 20: 41 x 22 / 20 = 45.1 units from the
    // text's left edge. It has to match the run of spaces in requireText.
    fish->setPosition(box.getMinX() + pts(41.f) * CARD_TEXT_SIZE / 20.f, box.getMidY());
    label->getParent()->addChild(fish.get(), 3);
}

// A card's description, wrapped to the card's inner width with lines closer
// than the font's own spacing, centred between its bubble and its requirement.
void description(Node* panel, const char* key) {
    const std::vector<std::string> lines =
        MyLabel::wrapLines(localizedText(key), ConstantsManager::fontSaf, CARD_TEXT_SIZE, pts(CARD_TEXT_WIDTH));
    const float pitch = pts(CARD_LINE_PITCH);
    // The centre of the first line, half the block above the middle: three lines come out at 95 +
    // 24 = 119, then 95 and 71.
    float y = pts(CARD_TEXT_Y) + pitch * static_cast<float>(lines.size() - 1) / 2;
    for (const std::string& line : lines) {
        auto label = MyLabel::create(line, ConstantsManager::fontSaf, CARD_TEXT_SIZE);
        label->setColor(CARD_TEXT);
        label->setPosition(panel->getContentSize().width / 2, y);
        panel->addChild(label.get(), 2);
        y -= pitch;
    }
}

void bob(Node* node) {
    // Out and back by the same amount in 1.2 seconds. The moves are relative, so the node bobs
    // around the place it was given and does not drift.
    const Vec2 d(-pts(4.f), -pts(4.f));
    node->runAction(RepeatForever::create(
                        Sequence::create(MoveBy::create(0.6f, d), MoveBy::create(0.6f, Vec2(-d.x, -d.y))).get())
                        .get());
}

void enterScene(Scene* scene) {
    // Goes through the SceneManager when there is one and otherwise replaces the scene on the
    // Director directly.
    if (auto& scenes = libs().SceneManager)
        scenes->enterScene(scene);
    else
        Director::getInstance()->replaceScene(scene);
}
}  // namespace

// --- infoSprite ---

RefPtr<infoSprite> infoSprite::create(ResourceKey* key, const playerInfo& info, int rank) {
    return RefPtr<infoSprite>(new infoSprite(key, info, rank));
}

infoSprite::infoSprite(ResourceKey* key, const playerInfo& info, int rank) : _rank(rank), _fish(info.getFishNum()) {
    const Size size(pts(400.f), pts(70.f));
    setContentSize(size);
    // Matching game ids mark the player's own row, which gets its own background and a fixed word
    // for a name.
    _own = info.getGameId() == UserData().getFacebookInfo().getGameId();
    RefPtr<Node> back = artPanel(key, _own ? ResourceName::MYBACK : ResourceName::BACKFRIENDS,
                                 Rect(35.f, 35.f, 5.f, 5.f), size);
    back->setPosition(size.width / 2, size.height / 2);
    addChild(back.get());
    const float y = size.height / 2;
    // Ranks count from 1, hence rank - 1 as the index. The test also guards the array: a rank
    // outside 1 to 3 is written as a number.
    if (rank >= 1 && rank <= 3) {
        static const char* medals[] = {ResourceName::MEDAL1, ResourceName::MEDAL2, ResourceName::MEDAL3};
        RefPtr<Node> medal = artSprite(key, medals[rank - 1]);
        medal->setPosition(pts(35.f), y);
        addChild(medal.get(), 1);
    } else {
        addText(this, std::to_string(rank), 22, Vec2(pts(35.f), y), 1)->setColor(TEXT_BROWN);
    }
    auto avatar = avatorSprite::create(key, info);
    avatar->setScale(0.5f);
    avatar->setPosition(pts(100.f), y);
    addChild(avatar.get(), 1);
    auto name = MyLabel::create(_own ? "我" : info.getName(), ConstantsManager::fontSaf, 22);
    // The own row shows a short fixed word, so just the other players' names go through
    // convertString.
    if (!_own) name->convertString(pts(60.f) * 2.f);
    name->setColor(TEXT_BROWN);
    name->setAnchorPoint(Vec2(0.f, 0.5f));
    name->setPosition(pts(150.f), y);
    addChild(name.get(), 1);
    RefPtr<Node> fish = artSprite(key, ResourceName::FISH, 0.35f);
    fish->setPosition(pts(290.f), y);
    addChild(fish.get(), 1);
    // Without the digit strip the row keeps its fish icon and shows no number.
    if (RefPtr<LabelAtlas> digits = key->getLabelAtlas(ResourceName::BONUSCOUNTER, std::to_string(_fish), 22, 28, '0')) {
        digits->setMargin(-3.f);
        digits->setScale(0.5f);
        digits->setAnchorPoint(Vec2(0.f, 0.5f));
        digits->setPosition(pts(315.f), y);
        addChild(digits.get(), 1);
    }
}

// --- layerDungeons ---

RefPtr<layerDungeons> layerDungeons::create() { return RefPtr<layerDungeons>(new layerDungeons()); }

layerDungeons::layerDungeons() {
    setTag(ConstantsManager::layerDungeons);
    DeployManager* deploy = DeployManager::getInstance();
    // 80 is the price when there is no DeployManager. PlayBtn shows this value and playTap charges
    // it, so the two agree for as long as the screen is open.
    _price = deploy ? deploy->getDunChancePrice() : 80;
    adventureInfo& record = UserData().getAdvInfo();
    // Day and week moved on first, so the steps read today's counters.
    record.validTime();
    dailyStep = L::dailyStep(record.getTodayState(), record.getTodayNum());
    weeklyStep = L::weeklyStep(record.getTotalState(), record.getTotalNum());
    // shownStep is the step on display and weeklyStep the player's own. Browsing moves the first
    // and leaves the second alone.
    shownStep = weeklyStep;
    // Comes last, because the cards and the play button read the price and the steps set above.
    init();
}

void layerDungeons::init() {
    ResourceKey* key = getResourceKey();
    const Size visible = Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    const float cx = visible.width / 2;
    RefPtr<Node> back = artSprite(key, ResourceName::DUNGEONSBACKGROUND);
    back->setPosition(cx, visible.height / 2);
    addChild(back.get(), 0);
    const float top = visible.height;

    addText(this, "周 赛", 40, Vec2(cx, top - pts(70.f)));
    // The 0 is a placeholder until update writes the real time.
    auto remain = addText(this, remainText(0), 24, Vec2(cx, top - pts(112.f)));
    _remainLabel = remain.get();

    WeakRef<layerDungeons> weak(this);
    RefPtr<Node> helpArt = artSprite(key, ResourceName::HELP, 0.5f);
    auto help = NodeButton::create(helpArt.get());
    help->setTag(TAG_HELP);
    help->setPosition(cx - pts(150.f), top - pts(112.f));
    help->setTouchEndCallBack([] { customManager().addLayerDunDes(); });
    addChild(help.get(), 2);

    PlayBtn();
    dailyBonus();
    weeklyBonus();

    const float playY = top - PLAY_DOWN;
    RefPtr<Node> rank = artSprite(key, ResourceName::DUNGEONSRANK);
    rank->setPosition(cx - pts(150.f), playY - pts(100.f));
    addChild(rank.get(), 1);
    RefPtr<Node> mine = artPanel(key, ResourceName::DUNGEONSMY, Rect(), Size(pts(280.f), pts(64.f)));
    mine->setPosition(cx + pts(40.f), playY - pts(100.f));
    addChild(mine.get(), 1);
    addText(this, "已收集:", 22, mine->getPosition() - Vec2(pts(60.f), 0.f))->setColor(TEXT_BROWN);
    RefPtr<Node> fish = artSprite(key, ResourceName::FISH, 0.25f);
    fish->setPosition(mine->getPosition() + Vec2(pts(20.f), 0.f));
    addChild(fish.get(), 2);
    char total[32];
    std::snprintf(total, sizeof total, "x%lld", UserData().getAdvInfo().getTotalNum());
    auto totalLabel = addText(this, total, 22, mine->getPosition() + Vec2(pts(44.f), 0.f));
    totalLabel->setAnchorPoint(Vec2(0.f, 0.5f));
    totalLabel->setColor(TEXT_BROWN);
    totalLabel->setTag(TAG_TOTAL);

    RefPtr<Node> line = artSprite(key, ResourceName::SHOPLINE);
    line->setPosition(cx, playY - pts(160.f));
    addChild(line.get(), 1);

    const Size window(pts(400.f), pts(273.f));
    auto list = ScrollBar::create(key, ScrollBar::DU);
    list->setClipModel(LayerColor::create(Color4B(0, 0, 0, 255), window.width, window.height).get());
    // A row takes 76 units while infoSprite is 70 high, which leaves 6 between rows. The window of
    // 273 shows about three and a half rows.
    list->setItemSize(Size(pts(400.f), pts(76.f)));
    list->setSeperateLine("");
    list->setPosition(cx - window.width / 2, playY - pts(175.f) - window.height);
    // Set before the request below, because fillBoard adds its rows through this pointer.
    _scroll = list.get();
    addChild(list.get(), 3);
    // The screen may be gone by the time the board arrives, so the callback holds it weakly.
    randomFriendsManager().getScoreBoard([weak] {
        if (RefPtr<layerDungeons> self = weak.lock()) self->fillBoard();
    });

    RefPtr<Node> cross = artSprite(key, ResourceName::STARTCLOSE);
    auto close = NodeButton::create(cross.get());
    close->setTag(TAG_CLOSE);
    close->setPosition(visible.width - close->getContentSize().width / 2 - pts(10.f),
                       top - close->getContentSize().height / 2 - pts(10.f));
    close->setTouchEndCallBack([weak] {
        if (RefPtr<layerDungeons> self = weak.lock()) self->closeLayer();
    });
    addChild(close.get(), 3);
}

std::string layerDungeons::remainText(long long t) {
    char text[64];
    // A negative time counts as 0. From one day up whole days are shown, rounded down, so 172799
    // seconds give 1. Below a day the clock form is used: 86399 gives 23:59:59 and 3725 gives
    // 01:02:05.
    if (t < 0) t = 0;
    if (t / 86400 >= 1) {
        std::snprintf(text, sizeof text, "%lld天后结束", t / 86400);
    } else {
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld后结束", t / 3600, t / 60 % 60, t % 60);
    }
    return text;
}

void layerDungeons::setRemainTime(long long t) {
    if (_remainLabel) _remainLabel->setString(remainText(t));
}

int layerDungeons::getPlayCount() { return UserData().getAdvInfo().getPlayTime(); }
// The 3 has to agree with layerDunPop::DAILY_TARGET, the count at which that popup stops offering
// ordinary levels.
bool layerDungeons::isDunPopShow() { return UserData().getAdvInfo().getOneDayPlay() < 3; }

void layerDungeons::PlayBtn() {
    ResourceKey* key = getResourceKey();
    const Size visible = Director::getInstance()->getVisibleSize();
    RefPtr<Node> back = artPanel(key, ResourceName::GREENSCALE9, Rect(), Size(pts(266.f), pts(92.f)));
    const Size bs = back->getContentSize();
    const int chances = getPlayCount();
    // There are three looks. With a chance left the button shows the start caption and a badge;
    // without one, but with the popup still on offer, the caption and a hidden badge; otherwise
    // the diamond price. playTap decides by the same values, so the look tells what a tap will do.
    if (isDunPopShow() || chances > 0) {
        addText(back.get(), "开始游戏", 36, Vec2(bs.width / 2, bs.height / 2));
        RefPtr<Node> badge = artSprite(key, ResourceName::TOOLNUMFREEBACK, 0.5f);
        badge->setPosition(bs.width - pts(10.f), bs.height - pts(10.f));
        if (RefPtr<LabelAtlas> digits = key->getLabelAtlas(ResourceName::TOOLNUM, std::to_string(chances), 22, 22, '/')) {
            digits->setAnchorPoint(Vec2(0.5f, 0.5f));
            // Cancels the badge's scale, since the digits are its child; they come out at pts(1)
            // however small the badge is drawn.
            digits->setScale(1.f / badge->getScale() * pts(1.f));
            digits->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
            // refreshBtn finds the digits again by this tag.
            digits->setTag(1);
            badge->addChild(digits.get());
        }
        // Built even without a chance, so that refreshBtn can reveal it after a purchase in the
        // popup.
        badge->setVisible(chances > 0);
        _numBack = badge.get();
        back->addChild(badge.get(), 3);
    } else {
        addText(back.get(), std::to_string(_price), 40, Vec2(bs.width / 2 + pts(20.f), bs.height / 2));
        RefPtr<Node> diamond = artSprite(key, ResourceName::MAINDIAMOND, 0.35f);
        diamond->setPosition(bs.width / 2 - pts(50.f), bs.height / 2);
        back->addChild(diamond.get());
    }
    auto button = NodeButton::create(back.get());
    button->setTag(TAG_PLAY);
    button->setPosition(visible.width / 2, visible.height - PLAY_DOWN);
    WeakRef<layerDungeons> weak(this);
    button->setTouchEndCallBack([weak] {
        if (RefPtr<layerDungeons> self = weak.lock()) self->playTap();
    });
    addChild(button.get(), 2);
}

void layerDungeons::refreshBtn() {
    const int chances = getPlayCount();
    // Nothing to do without a chance, or when the button was built with the price and so has no
    // badge.
    if (chances <= 0 || !_numBack) return;
    _numBack->setVisible(true);
    if (auto* digits = dynamic_cast<LabelAtlas*>(_numBack->getChildByTag(1))) digits->setString(std::to_string(chances));
}

void layerDungeons::playTap() {
    // Covers taps that arrive while the screen is sliding away or a run is starting.
    if (_closing) return;
    adventureInfo& record = UserData().getAdvInfo();
    // The order decides who pays: a stored chance first, then the popup while it is on offer, then
    // diamonds, and the diamond pack if those fall short. With no chance and two plays today the
    // popup opens; with no chance and three plays, _price diamonds are taken.
    if (record.getPlayTime() > 0) {
        record.addPlayTime(-1);
        startRun(true);
    } else if (isDunPopShow()) {
        customManager().addLayerDunPop();
    } else if (UserData().decDiamond(_price)) {
        startRun(false);
    } else {
        customManager().addLayerDiamondPack();
    }
}

// spendChance takes nothing from the record, which playTap has done already; it decides whether
// the start is logged.
void layerDungeons::startRun(bool spendChance) {
    // Removal may release the last reference while this method still has work to do.
    RefPtr<layerDungeons> hold(this);
    // Read before removeFromParent, after which the layer has no parent to ask.
    Scene* scene = dynamic_cast<Scene*>(getParent());
    _closing = true;
    removeFromParent();
    armatureManager().setLevel(TOURNAMENT_LEVEL);
    if (spendChance) eventTracker().logStartLevel(TOURNAMENT_LEVEL);
    if (!scene) return;
    auto cover = layerEntering::create(true);
    scene->addChild(cover.get(), CustomManager::COVER_ZORDER);
    // Centres the cover within its parent, so it has to follow addChild.
    LayoutUtil::layoutParentCenter(cover.get());
}

bool layerDungeons::onKeyBackClicked() {
    closeLayer();
    // Also true while the screen is already closing and closeLayer returns at once, so the key
    // counts as handled.
    return true;
}

void layerDungeons::closeLayer() {
    if (_closing) return;
    // From here on play taps, a second close and a late answer for the board are ignored.
    _closing = true;
    Scene* scene = dynamic_cast<Scene*>(getParent());
    if (!scene) return;
    const float back = pts(50.f);
    const float width = Director::getInstance()->getVisibleSize().width;
    WeakRef<layerDungeons> weak(this);
    // With the main frame still in the scene, the screen slides off it: 50 to the right, then
    // width + 50 to the left, a net move of one screen width that undoes the one in onEnter.
    // Without the frame a new scene has to be built first.
    if (scene->getChildByTag(ConstantsManager::layerMainFrame)) {
        // Ends an entry slide that is still running, so the two movements do not add up.
        stopAllActions();
        runAction(Sequence::create({MoveBy::create(0.1f, Vec2(back, 0.f)), MoveBy::create(0.2f, Vec2(-(width + back), 0.f)),
                                    CallFunc::create([weak] {
                                        RefPtr<layerDungeons> self = weak.lock();
                                        if (!self) return;
                                        self->removeFromParent();
                                        customManager().decLayerGray();
                                    })})
                      .get());
        return;
    }
    customManager().addLoadLayer();
    // The callback captures nothing from the layer, but it is the layer's own action and so needs
    // the layer to stay in the scene for the 0.1 seconds.
    runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {
                                   const int level = UserData().getCurLevel();
                                   MapChangeModel& nav = mapChangeModel();
                                   // Set before the main frame is created; the map is told to
                                   // locate once the frame has been added and centred.
                                   nav.setLocateLevel(level);
                                   nav.setMoveToNextEnabled(false);
                                   auto next = BaseScene::create();
                                   // The second argument is a group of 15 levels counted from 1:
                                   // levels 1 to 15 give 1, and level 16 gives 15 / 15 + 1 = 2.
                                   auto frame = layerMainFrame::create(true, (level - 1) / 15 + 1);
                                   next->addChild(frame.get());
                                   LayoutUtil::layoutParentCenter(frame.get());
                                   if (frame->map) frame->map->locate();
                                   enterScene(next.get());
                               }))
                  .get());
}

// --- ladders ---

RefPtr<Node> layerDungeons::createBonus(int ladder, int step) {
    ResourceKey* key = getResourceKey();
    RefPtr<Node> bubble = artSprite(key, ResourceName::BUYBUBBLE, BUBBLE_SCALE);
    const Size bs = bubble->getContentSize();
    // The children's factors are meant for a bubble at 0.45, and inner = 1 / 0.45, about 2.22,
    // cancels that scale. Inside the bubble drawn at 0.34 they shrink along with it and keep their
    // proportions.
    const float inner = 1.f / BUBBLE_ART_SCALE;
    RefPtr<Node> icon = makeSprite(key, L::getBonusSprite(ladder, step));
    icon->setTag(1);
    if (ladder == L::DAILY) {
        icon->setScale(0.9f * inner * 0.5f);
        icon->setPosition(bs.width / 2, bs.height / 2);
        // Two steps share one reward: steps 1 and 2 give index 0, steps 3 and 4 give index 1, and
        // step 5 wraps to index 0. The remainder keeps the index to the first two entries.
        const L::Reward& r = L::dailyRewards()[((step - 1) / 2) % 2];
        if (L::isLimited(r.item)) {
            RefPtr<Node> tag = makeSprite(key, ResourceName::LIMIT);
            tag->setScale(1.6f * 0.5f * inner);
            tag->setPosition(bs.width / 2, bs.height / 3);
            bubble->addChild(tag.get(), 2);
        }
        // The strip starts at '0' and ':' follows '9' in ASCII, so it picks the cell right after
        // the ten digits.
        if (RefPtr<LabelAtlas> digits = key->getLabelAtlas(ResourceName::DUNNUM, ":" + std::to_string(r.num), 22, 28, '0')) {
            digits->setMargin(-6.f);
            digits->setScale(0.8f * inner * 0.5f);
            digits->setAnchorPoint(Vec2(0.5f, 0.f));
            digits->setPosition(bs.width / 2, bs.height * 0.08f);
            bubble->addChild(digits.get(), 2);
        }
    } else {
        // Comes to 16 / 9 x 0.5, about 0.89, because inner x 0.45 is 1.
        icon->setScale(16.f / 9.f * 0.5f * inner * 0.45f);
        icon->setPosition(bs.width / 2 + pts(1.f) * inner, bs.height / 2 + pts(6.f) * inner);
        if (step >= L::WEEKLY_LAST) bubble->setOpacity(0);
    }
    bubble->addChild(icon.get(), 1);
    // An even step can be claimed, so a light turns behind the bubble, a full turn in 8 seconds.
    // The z order of -1 puts it behind.
    if (step % 2 == 0) {
        RefPtr<Node> glow = makeSprite(key, ResourceName::ENERGYLIGHT);
        glow->setScale(1.5f);
        glow->setPosition(bs.width / 2, bs.height / 2);
        glow->runAction(RepeatForever::create(RotateBy::create(4.f, 180.f).get()).get());
        bubble->addChild(glow.get(), -1);
        // The weekly bubble lies in a clipping window that could cut the arrow off, so its arrow
        // is put on the card by setClaimArrow instead.
        if (ladder == L::DAILY) {
            RefPtr<Node> arrow = makeSprite(key, ResourceName::DUNARROW);
            arrow->setScale(20.f / 9.f * 0.5f);
            arrow->setTag(2);
            arrow->setPosition(bs.width * 0.85f, bs.height * 0.85f);
            bob(arrow.get());
            bubble->addChild(arrow.get(), 3);
        }
    }
    return bubble;
}

std::string layerDungeons::requireText(int ladder) const {
    char text[64];
    // The daily card speaks of the player's own step, the weekly one of the step being browsed.
    // The run of spaces is the gap that gapFish fills, so its length and the offset there belong
    // together.
    std::snprintf(text, sizeof text, "收集         x%d", L::getRequire(ladder, ladder == L::DAILY ? dailyStep : shownStep));
    return text;
}

void layerDungeons::dailyBonus() {
    ResourceKey* key = getResourceKey();
    const Size visible = Director::getInstance()->getVisibleSize();
    // On a rebuild the old card goes first, and its bubble with it; both pointers are set anew
    // below.
    if (_dailyPanel) _dailyPanel->removeFromParent();
    const Size size(pts(190.f), pts(230.f));
    RefPtr<Node> panel = artPanel(key, ResourceName::DUNGEONSFRAME, Rect(), size);
    panel->setTag(TAG_DAILY);
    // Half a card and 10 units left of the middle. The weekly card mirrors this, which leaves 20
    // units between the two.
    panel->setPosition(visible.width / 2 - size.width / 2 - pts(10.f), visible.height - PANEL_DOWN);
    _dailyPanel = panel.get();
    addChild(panel.get(), 1);
    // At the last step nothing is left to claim today, so the title switches to tomorrow.
    addText(panel.get(), dailyStep < L::DAILY_LAST ? "今天" : "明天", CARD_TEXT_SIZE, Vec2(size.width / 2, pts(CARD_TITLE_Y)))
        ->setColor(CARD_TEXT);
    RefPtr<Node> bubble = createBonus(L::DAILY, dailyStep);
    bubble->setPosition(size.width / 2, pts(CARD_BUBBLE_Y));
    _dailyBubble = bubble.get();
    panel->addChild(bubble.get(), 2);
    description(panel.get(), LocalizationKeys::dailybonus_descrip);
    auto require = addText(panel.get(), requireText(L::DAILY), CARD_TEXT_SIZE, Vec2(size.width / 2, pts(CARD_REQUIRE_Y)));
    require->setColor(CARD_TEXT);
    gapFish(key, require.get());
}

void layerDungeons::weeklyBonus() {
    ResourceKey* key = getResourceKey();
    const Size visible = Director::getInstance()->getVisibleSize();
    const Size size(pts(190.f), pts(230.f));
    RefPtr<Node> panel = artPanel(key, ResourceName::DUNGEONSFRAME, Rect(), size);
    panel->setTag(TAG_WEEKLY);
    panel->setPosition(visible.width / 2 + size.width / 2 + pts(10.f), visible.height - PANEL_DOWN);
    _weeklyPanel = panel.get();
    addChild(panel.get(), 1);
    addText(panel.get(), "本周奖励", CARD_TEXT_SIZE, Vec2(size.width / 2, pts(CARD_TITLE_Y)))->setColor(CARD_TEXT);

    RefPtr<Node> stencil = artSprite(key, ResourceName::BUYBUBBLE, BUBBLE_SCALE);
    // 0.6 and 0.75 are meant for a bubble at 0.45. Adapted to 0.34 they become about 0.45 across
    // and 0.57 up, so the window keeps its proportion to the smaller bubble.
    stencil->setScaleX(stencil->getScaleX() * 0.6f / BUBBLE_ART_SCALE);
    stencil->setScaleY(stencil->getScaleY() * 0.75f / BUBBLE_ART_SCALE);
    auto window = ClippingNode::create(stencil.get());
    window->setAlphaThreshold(1.f);
    // The window stands where the bubble belongs, so a bubble at (0, 0) inside it is centred and
    // one shifted sideways is cut off at the edge.
    window->setPosition(size.width / 2, pts(CARD_BUBBLE_Y));
    _weeklyWindow = window.get();
    panel->addChild(window.get(), 2);
    // Needs _weeklyWindow, which is set just above. An offset of 0 puts the bubble in place
    // without a slide.
    setWeeklyBubble(shownStep, 0.f);

    description(panel.get(), LocalizationKeys::weeklybonus_descrip);
    auto require = addText(panel.get(), requireText(L::WEEKLY), CARD_TEXT_SIZE, Vec2(size.width / 2, pts(CARD_REQUIRE_Y)));
    require->setColor(CARD_TEXT);
    // Kept, because the text changes with each browsed step.
    _weeklyRequire = require.get();
    gapFish(key, require.get());

    WeakRef<layerDungeons> weak(this);
    RefPtr<Node> rightArt = artSprite(key, ResourceName::DUNGEONSARROW);
    auto right = NodeButton::create(rightArt.get());
    right->setPosition(size.width - pts(5.f), pts(CARD_ARROW_Y));
    right->setTouchEndCallBack([weak] {
        if (RefPtr<layerDungeons> self = weak.lock()) self->browseRight();
    });
    _rightArrow = right.get();
    panel->addChild(right.get(), 4);
    RefPtr<Node> leftArt = artSprite(key, ResourceName::DUNGEONSARROW);
    leftArt->setRotation(180.f);
    auto left = NodeButton::create(leftArt.get());
    left->setPosition(pts(5.f), pts(CARD_ARROW_Y));
    left->setTouchEndCallBack([weak] {
        if (RefPtr<layerDungeons> self = weak.lock()) self->browseLeft();
    });
    _leftArrow = left.get();
    panel->addChild(left.get(), 4);
    updateArrows();
    // shownStep and weeklyStep are still equal here, so the arrow marks a reward that is ready
    // when the screen opens.
    setClaimArrow(weeklyStep % 2 == 0);
}

// fromDx is where the new bubble starts, positive for the right side and negative for the left.
// Old and new both move by -fromDx and so travel together. For a slide the caller raises _browsing
// first and the callback at its end lowers it; with an offset of 0 the flag is not touched.
void layerDungeons::setWeeklyBubble(int step, float fromDx) {
    RefPtr<Node> bubble = createBonus(L::WEEKLY, step);
    bubble->setPosition(fromDx, 0.f);
    if (_weeklyBubble) {
        Node* old = _weeklyBubble;
        old->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(-fromDx, 0.f)), RemoveSelf::create()).get());
    }
    // Repointed at once, while the old bubble is still sliding out and removes itself, so touches
    // are tested against the new one.
    _weeklyBubble = bubble.get();
    _weeklyWindow->addChild(bubble.get());
    if (fromDx != 0.f) {
        WeakRef<layerDungeons> weak(this);
        bubble->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(-fromDx, 0.f)), CallFunc::create([weak] {
                                               if (RefPtr<layerDungeons> self = weak.lock()) {
                                                   self->_browsing = false;
                                                   // The arrow returns when the slide ends on an even
                                                   // step. Browsing forward lands on odd ones, so that
                                                   // is the player's own step.
                                                   self->setClaimArrow(self->shownStep % 2 == 0);
                                               }
                                           }))
                              .get());
    }
}

void layerDungeons::setClaimArrow(bool on) {
    // The old arrow is removed even when a new one follows, so there is at most one.
    if (_claimArrow) {
        _claimArrow->removeFromParent();
        _claimArrow = nullptr;
    }
    if (!on || !_weeklyPanel) return;
    RefPtr<Node> arrow = artSprite(getResourceKey(), ResourceName::DUNARROW, 20.f / 9.f);
    const Size size = _weeklyPanel->getContentSize();
    arrow->setPosition(size.width - pts(5.f), size.height - pts(9.f));
    bob(arrow.get());
    _claimArrow = arrow.get();
    _weeklyPanel->addChild(arrow.get(), 5);
}

void layerDungeons::updateArrows() {
    // The arrows mark the range that can be browsed, from the player's own step up to 9.
    if (_leftArrow) _leftArrow->setVisible(shownStep > weeklyStep);
    if (_rightArrow) _rightArrow->setVisible(shownStep < 9);
}

void layerDungeons::browseRight() {
    closeDetail();
    setClaimArrow(false);
    if (_browsing || _claiming || shownStep >= 9) return;
    _browsing = true;
    // Goes on to the next odd step, so the steps ahead appear as still to be collected: 4 leads to
    // 5 and 5 to 7. Both 7 and 8 lead to 9, where the guard above stops.
    shownStep += shownStep % 2 == 0 ? 1 : 2;
    updateArrows();
    setWeeklyBubble(shownStep, pts(BUBBLE_SLIDE));
    _weeklyRequire->setString(requireText(L::WEEKLY));
}

void layerDungeons::browseLeft() {
    closeDetail();
    if (_browsing || _claiming || shownStep <= weeklyStep) return;
    _browsing = true;
    // Two back, but not below the player's own step, which may be even: with weeklyStep at 4, step
    // 7 leads to 5, and 5 leads to 4 and not to 3.
    shownStep = std::max(shownStep - 2, weeklyStep);
    updateArrows();
    setWeeklyBubble(shownStep, -pts(BUBBLE_SLIDE));
    _weeklyRequire->setString(requireText(L::WEEKLY));
}

void layerDungeons::touchDailyBonus() {
    // onTouchEnded has switched the listener off, so each way out of this method must switch it on
    // again: here at once, after a claim at the end of the animation.
    if (dailyStep % 2 != 0 || !_dailyBubble) {
        if (listener) listener->setEnabled(true);
        return;
    }
    // Recorded now, so closing during the animation keeps the claim.
    dailyStep = L::claimDaily(UserData().getAdvInfo(), dailyStep);
    _claiming = true;
    ResourceKey* key = getResourceKey();
    // Read after the claim, because the index relies on the state the claim leaves behind: a state
    // of 1 picks the first reward.
    const L::Reward& r = L::dailyRewards()[UserData().getAdvInfo().getTodayState() - 1];
    RefPtr<Node> icon = rewardIcon(key, r.item, 0.45f * BUBBLE_SCALE / BUBBLE_ART_SCALE);
    icon->setPosition(_dailyBubble->getPosition());
    _dailyPanel->addChild(icon.get(), 4);
    RefPtr<Node> tick = artSprite(key, ResourceName::TICK, 2.f);
    tick->setPosition(icon->getPosition() + Vec2(pts(24.f), -pts(18.f)));
    _dailyPanel->addChild(tick.get(), 5);
    tick->runAction(EaseElasticOut::create(ScaleTo::create(0.6f, tick->getScale() * 1.1f).get()).get());
    _dailyBubble->runAction(Sequence::create(ScaleTo::create(0.1f, 0.1f), RemoveSelf::create()).get());
    // The bubble removes itself 0.1 seconds later, so the pointer is cleared now; inside treats
    // null as a miss.
    _dailyBubble = nullptr;
    WeakRef<layerDungeons> weak(this);
    // Waits out the 0.6 seconds of the tick, then builds the card afresh for the new step. The
    // listener comes back after the card is complete.
    runAction(Sequence::create(DelayTime::create(0.6f), CallFunc::create([weak] {
                                   RefPtr<layerDungeons> self = weak.lock();
                                   if (!self) return;
                                   self->_dailyPanel->removeFromParent();
                                   self->_dailyPanel = nullptr;
                                   self->dailyBonus();
                                   self->_claiming = false;
                                   if (self->listener) self->listener->setEnabled(true);
                               }))
                  .get());
}

void layerDungeons::touchWeeklyBonus() {
    // Capturing this is enough, since done is called within this method and is not stored.
    auto done = [this] {
        if (listener) listener->setEnabled(true);
    };
    if (weeklyStep >= L::WEEKLY_LAST) return done();
    // An odd step has nothing to claim yet, so a tap opens or closes the list of its rewards, for
    // the player's own step as well as for one ahead.
    if (shownStep % 2 != 0) {
        getWeeklyDetail();
        return done();
    }
    // Tier and box are chosen before claimWeekly moves weeklyStep on. An even shownStep is the
    // player's own step, as browsing forward lands on odd ones, so weeklyStep is the one being
    // claimed.
    const int tier = L::tierOf(weeklyStep);
    const bool bigBox = weeklyStep >= 8;
    weeklyStep = L::claimWeekly(UserData().getAdvInfo(), weeklyStep);
    _claiming = true;
    setClaimArrow(false);
    ResourceKey* key = getResourceKey();
    RefPtr<Node> box = artSprite(key, bigBox ? ResourceName::DUNBOX2OPEN : ResourceName::DUNBOX1OPEN,
                                 0.8f * BUBBLE_SCALE / BUBBLE_ART_SCALE);
    box->setPosition(_weeklyWindow->getPosition() + Vec2(pts(1.f), pts(6.f)));
    _weeklyPanel->addChild(box.get(), 3);
    if (_weeklyBubble) _weeklyBubble->runAction(Sequence::create(ScaleTo::create(0.1f, 0.1f), RemoveSelf::create()).get());
    // The bubble shrinks and removes itself. With the pointer cleared, setWeeklyBubble later finds
    // no old bubble to slide out.
    _weeklyBubble = nullptr;
    const auto& rewards = L::weeklyRewards()[tier - 1];
    float last = 0.f;
    for (size_t i = 0; i < rewards.size(); ++i) {
        RefPtr<Node> item = Node::create();
        RefPtr<Node> icon = rewardIcon(key, rewards[i].item, 0.3f);
        item->addChild(icon.get());
        auto count = MyLabel::create("x" + std::to_string(rewards[i].num), ConstantsManager::fontSaf, 30);
        count->setAnchorPoint(Vec2(0.f, 0.5f));
        count->setPosition(icon->getBoundingBox().size.width / 2, 0.f);
        item->addChild(count.get());
        item->setPosition(box->getPosition());
        item->setCascadeOpacityEnabled(true);
        _weeklyPanel->addChild(item.get(), 6);
        // The rewards rise 0.3 seconds apart and take 0.5 + 0.15 = 0.65 seconds each. With three
        // of them the last ends at 0.6 + 0.65 = 1.25 seconds, and the callback below runs then;
        // with none it would run at once.
        const float delay = 0.3f * static_cast<float>(i);
        item->runAction(Sequence::create({DelayTime::create(delay), MoveBy::create(0.5f, Vec2(0.f, pts(80.f))),
                                          FadeTo::create(0.15f, 80), RemoveSelf::create()})
                            .get());
        last = delay + 0.65f;
    }
    WeakRef<layerDungeons> weak(this);
    // The box belongs to the card, so the callback checks whether it still exists.
    WeakRef<Node> heldBox(box.get());
    runAction(Sequence::create(DelayTime::create(last), CallFunc::create([weak, heldBox] {
                                   RefPtr<layerDungeons> self = weak.lock();
                                   if (!self) return;
                                   self->_claiming = false;
                                   // Set before updateArrows and requireText, which both read
                                   // shownStep.
                                   self->shownStep = self->weeklyStep;
                                   // While steps remain, the box leaves to the left as the next
                                   // bubble comes in from the right. At the last step the open box
                                   // stays, and with no bubble there is nothing left to tap.
                                   if (self->weeklyStep < L::WEEKLY_LAST) {
                                       if (RefPtr<Node> b = heldBox.lock())
                                           b->runAction(Sequence::create(MoveBy::create(0.2f, Vec2(-pts(BUBBLE_SLIDE), 0.f)),
                                                                         RemoveSelf::create())
                                                            .get());
                                       // Lowered again by the callback in setWeeklyBubble, which
                                       // also brings back the claim arrow if the new step is even.
                                       self->_browsing = true;
                                       self->setWeeklyBubble(self->shownStep, pts(BUBBLE_SLIDE));
                                   }
                                   self->updateArrows();
                                   self->_weeklyRequire->setString(self->requireText(L::WEEKLY));
                                   if (self->listener) self->listener->setEnabled(true);
                               }))
                  .get());
}

// Whether the plate is open is read from the layer's children by its tag, so removing the node is
// enough to close it.
bool layerDungeons::isDetailOpen() const { return getChildByTag(TAG_DETAIL) != nullptr; }

void layerDungeons::closeDetail() { removeChildByTag(TAG_DETAIL); }

void layerDungeons::getWeeklyDetail() {
    // A second tap on the bubble closes the plate.
    if (isDetailOpen()) return closeDetail();
    ResourceKey* key = getResourceKey();
    RefPtr<Node> plate = artSprite(key, ResourceName::BONUSDETAIL, 0.9f);
    plate->setTag(TAG_DETAIL);
    const Size ps = plate->getBoundingBox().size;
    plate->setPosition(_weeklyPanel->getPosition() +
                       Vec2(_weeklyPanel->getContentSize().width / 2, _weeklyPanel->getContentSize().height + ps.height / 2));
    addChild(plate.get(), 8);
    // The cap keeps tier - 1 at 4 or below, as it indexes both the thresholds and the rewards.
    const int tier = std::min(L::tierOf(shownStep), 5);
    // A tier already passed needs no more fish.
    const long long need =
        std::max(0LL, L::weeklyThresholds()[tier - 1] - UserData().getAdvInfo().getTotalNum());
    char text[64];
    std::snprintf(text, sizeof text, "还需要收集 %lld 条鱼", need);
    // Text and icons are children of the scaled plate; multiplying by the inverse draws them at
    // their own size.
    const float inv = 1.f / plate->getScale();
    const Size cs = plate->getContentSize();
    auto title = addText(plate.get(), text, 20, Vec2(cs.width / 2, cs.height * 0.85f));
    title->setScale(inv);
    title->setColor(TEXT_BROWN);
    const auto& rewards = L::weeklyRewards()[tier - 1];
    for (size_t i = 0; i < rewards.size(); ++i) {
        // Rows go down from 65 percent of the plate's height in steps of 20: 0.65, 0.45, 0.25.
        const float y = cs.height * (0.65f - 0.2f * static_cast<float>(i));
        RefPtr<Node> icon = rewardIcon(key, rewards[i].item, 0.225f);
        icon->setScale(icon->getScale() * inv);
        icon->setPosition(cs.width * 0.4f, y);
        plate->addChild(icon.get());
        auto count = addText(plate.get(), "x" + std::to_string(rewards[i].num), 20, Vec2(cs.width * 0.6f, y));
        count->setScale(inv);
        count->setColor(TEXT_BROWN);
    }
}

// --- fish board ---

void layerDungeons::fillBoard() {
    // Drops an answer that arrives when the screen is not running or is closing. The next test
    // keeps a second answer from doubling the rows.
    if (!isRunning() || _closing || !_scroll) return;
    if (!_scroll->items().empty()) return;
    int rank = 0;
    for (const auto& player : randomFriendsManager().getAdventureBoard()) {
        if (!player) continue;
        // The rank rises just for entries that exist, so a first entry, a null and a third entry
        // are numbered 1 and 2.
        auto row = infoSprite::create(getResourceKey(), *player, ++rank);
        _scroll->addItemSprite(row.get());
    }
}

// --- life ---

bool layerDungeons::inside(Node* node, const Vec2& worldPoint) {
    // A null node counts as a miss, which the claim code relies on after clearing a bubble's
    // pointer.
    if (!node || !node->isVisible()) return false;
    // In the node's own space its scale and its current place in a slide are already accounted
    // for, so the unscaled content size is the right box.
    Vec2 p = node->convertToNodeSpace(worldPoint);
    const Size s = node->getContentSize();
    return Rect(0.f, 0.f, s.width, s.height).containsPoint(p);
}

bool layerDungeons::onTouchBegan(const Vec2& worldPoint) {
    // Both flags are set anew for each touch, whatever the previous one left in them, and at most
    // one of them is true.
    _takenDaily = inside(_dailyBubble, worldPoint);
    _takenWeekly = !_takenDaily && _weeklyBubble && inside(_weeklyBubble, worldPoint);
    if (_takenDaily || _takenWeekly) return true;
    closeDetail();
    // A touch beside the bubbles closes the detail plate and is not claimed, so other listeners
    // can still take it.
    return false;
}

void layerDungeons::onTouchEnded(const Vec2& worldPoint) {
    // A tap counts when it begins and ends on the same bubble.
    if (_takenDaily && inside(_dailyBubble, worldPoint)) {
        if (listener) listener->setEnabled(false);
        touchDailyBonus();
    } else if (_takenWeekly && inside(_weeklyBubble, worldPoint)) {
        // During a slide shownStep already names the incoming bubble, so a tap is dropped until
        // things have settled.
        if (_claiming || _browsing) return;
        // Off until touchWeeklyBonus has finished, which may be after its animation; that method
        // switches it on again.
        if (listener) listener->setEnabled(false);
        touchWeeklyBonus();
    }
    _takenDaily = _takenWeekly = false;
}

void layerDungeons::onEnter() {
    BaseLayer::onEnter();
    audioManager().playAudioByKey(AudioType::MainBack);
    scheduleUpdate();
    listener = EventListenerTouchOneByOne::create();
    // Plain this is enough in both callbacks, because onExit removes the listener.
    listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t->getLocation()); };
    listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
    const float width = Director::getInstance()->getVisibleSize().width;
    const float back = pts(50.f);
    // Goes 50 past the target and back, a net move of one screen width to the right, so the layer
    // has to stand one width to the left when it is added.
    runAction(Sequence::create(MoveBy::create(0.2f, Vec2(width + back, 0.f)), MoveBy::create(0.1f, Vec2(-back, 0.f))).get());
}

void layerDungeons::onExit() {
    unscheduleUpdate();
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    // The claim callbacks test for this null before they switch the listener on again.
    listener = nullptr;
    BaseLayer::onExit();
}

// Runs each frame while scheduled, so the countdown follows the record and keeps no time of its
// own.
void layerDungeons::update(float) { setRemainTime(UserData().getAdvInfo().getDiffTime()); }

}  // namespace vex
