/*
 * Shows a grid of daily rewards, ticks the days already taken and pays out today's. The
 * constructor loads the reward table, asks the user data for the current day and whether it is
 * claimed, and builds the cells from that. Afterwards curDay carries the state: a day number while
 * there is something to claim, -1 when there isn't. Taps on the button or on today's cell lead to
 * Claim, which pays, animates the tick and closes the popup. A cell's children are found again by
 * tag, and its mask doubles as the record that it is ticked.
 */
#include "app/layers/layerSignin.h"

#include <algorithm>
#include <cstdio>

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/define/AudioType.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/media/LabelAtlas.h"
#include "libs/analytics/EventTracker.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceKey.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {

using C = ConstantsManager;
using G = ConstantsManager::giftType;
using R = ResourceName;

constexpr float PANEL_W = 600.f;
constexpr float CELL_W = 143.f;
constexpr float CELL_H = 165.f;
constexpr float CELL_PITCH_X = 160.f;
// Cell centres above the panel's bottom, upper row first. Two rows of three columns give room for
// six days.
const float ROW_Y[2] = {400.f, 220.f};


// Stretches a picture over a box.
void fitTo(Node* node, const Size& box) {
    const Size s = node->getContentSize();
    // Art without a size is left as it is, which avoids a division by zero. The axes scale
    // separately, so proportions are not kept.
    if (s.width <= 0.f || s.height <= 0.f) return;
    node->setScaleX(box.width / s.width);
    node->setScaleY(box.height / s.height);
}

}  // namespace

RefPtr<layerSignin> layerSignin::create() { return RefPtr<layerSignin>(new layerSignin()); }

void layerSignin::loadConfig() {
    // Entry day - 1 is the reward of a day. buildCell and Claim index it unchecked, so it must
    // hold at least DAYS entries and be loaded before the cells are built.
    _rewards = {{G::COIN, 500}, {G::ENERGY, 10}, {G::COIN, 1000}, {G::ENERGY, 20}, {G::COIN, 1500}, {G::DIAMOND, 25}};
}

RefPtr<Node> layerSignin::getReward(int kind) {
    switch (kind) {
        case G::COIN: return makeSprite(getResourceKey(), R::MAINCOIN);
        case G::DIAMOND: return makeSprite(getResourceKey(), R::MAINDIAMOND);
        case G::ENERGY: return makeSprite(getResourceKey(), R::LIGHTNING);
        case G::REARRANGE: return makeSprite(getResourceKey(), R::REARRANGE);
        // An unknown kind gives an empty node instead of null, so buildCell can scale and place
        // the result without a test.
        default: return Node::create();
    }
}

layerSignin::layerSignin() {
    setTag(C::layerSignin);
    loadConfig();
    ResourceKey* key = getResourceKey();
    const Size size(pts(PANEL_W), pts(PANEL_HEIGHT));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    addBackPanel(this, key);

    RefPtr<Node> glow = makeSprite(key, R::ENERGYLIGHT);
    glow->setScaleX(1.6f);
    glow->setScaleY(0.4f);
    glow->setPosition(size.width / 2, size.height - pts(48));
    addChild(glow.get(), 1);
    RefPtr<Node> decorate = makeSprite(key, R::DECORATE);
    decorate->setScale(0.5f);
    decorate->setPosition(size.width / 2, size.height);
    addChild(decorate.get(), 1);
    RefPtr<Node> signDecorate = makeSprite(key, R::SIGNDECORATE);
    signDecorate->setScale(0.5f);
    signDecorate->setPosition(pts(70), size.height - pts(20));
    addChild(signDecorate.get(), 1);

    auto title = MyLabel::create(localizedText(LocalizationKeys::daily_bonus), C::fontSaf, 38);
    title->setColor(TEXT_BROWN);
    title->setPosition(size.width / 2, size.height - pts(48));
    addChild(title.get(), 2);
    auto word = MyLabel::create(localizedText(LocalizationKeys::daily_word), C::fontTTF, 26);
    word->setColor(TEXT_BROWN);
    word->setPosition(size.width / 2, size.height - pts(100));
    addChild(word.get(), 2);

    auto closeButton = makeCloseCross(key, 0.5f, TAG_CLOSE);
    closeButton->setPosition(size.width - pts(40), size.height - pts(40));
    addChild(closeButton.get(), 3);
    _close = closeButton.get();

    const auto [day, claimed] = UserData().getCurDay();
    // Earlier days count as taken, and today only if claimed. On day 3 unclaimed, cells 1 and 2
    // are ticked and 3 is highlighted; once claimed, 3 is ticked as well and stays highlighted.
    for (int d = 1; d <= DAYS; ++d) buildCell(d, d == day, d < day || (claimed && d == day));
    // Set before the button is built, because its caption depends on it.
    curDay = claimed ? -1 : day;

    RefPtr<Node> green = makePanel(key, R::GREENSCALE9, Rect(pts(40), pts(30), pts(20), pts(20)), Size(pts(266), pts(96)));
    auto text = MyLabel::create(curDay > 0 ? "领取" : "关闭", C::fontSaf, 40);
    text->setPosition(green->getContentSize().width / 2, green->getContentSize().height / 2);
    green->addChild(text.get());
    _claimLabel = text.get();
    auto claim = NodeButton::create(green.get());
    claim->setTag(TAG_CLAIM);
    claim->setPosition(size.width / 2, pts(75));
    addChild(claim.get(), 3);
    _claim = claim.get();
}

// Builds one cell and appends it to _cells, which cell() reads by day - 1, so days must be built
// in ascending order from 1.
void layerSignin::buildCell(int day, bool today, bool ticked) {
    ResourceKey* key = getResourceKey();
    const Reward& reward = _rewards[static_cast<size_t>(day - 1)];
    RefPtr<Node> cell = Node::create();
    cell->setTag(day);
    cell->setAnchorPoint(Vec2(0.5f, 0.5f));
    cell->setContentSize(Size(pts(CELL_W), pts(CELL_H)));
    // Counts days from 0 across three columns: day 5 gives 4 % 3 = 1, the middle column, and 4 / 3
    // = 1, the lower row at 220. Day 4 gives column 0, one pitch of 160 left of the middle.
    const int column = (day - 1) % 3;
    cell->setPosition(getContentSize().width / 2 + pts(CELL_PITCH_X) * static_cast<float>(column - 1),
                      pts(ROW_Y[(day - 1) / 3]));
    addChild(cell.get(), 1);
    _cells.push_back(cell.get());
    const Size c = cell->getContentSize();
    const Vec2 middle(c.width / 2, c.height / 2);

    RefPtr<Node> back = makeSprite(key, today ? R::SIGNINCUR : R::SIGNINBACK);
    fitTo(back.get(), c);
    back->setPosition(middle);
    cell->addChild(back.get(), 0);

    if (today) {
        RefPtr<Node> glow = makeSprite(key, R::ENERGYLIGHT);
        glow->setTag(TAG_GLOW);
        glow->setScale(1.24f * 0.5f);
        glow->setPosition(middle + Vec2(0.f, pts(10)));
        // Turns once every 4 s only while today's reward is open; Claim stops it by finding the
        // glow through its tag.
        if (!ticked) glow->runAction(RepeatForever::create(RotateBy::create(4.f, 360.f).get()).get());
        cell->addChild(glow.get(), 1);
    }
    RefPtr<Node> icon = getReward(reward.kind);
    icon->setScale(0.5f);
    icon->setPosition(middle + Vec2(0.f, pts(10)));
    cell->addChild(icon.get(), 2);
    if (RefPtr<ParticleSystem> sparkle = particleManager().getParticle("dengluhedaoju_xingxing")) {
        sparkle->setDuration(-1);
        sparkle->setPosition(icon->getPosition());
        cell->addChild(sparkle.get(), 3);
    }
    char amount[24];
    // In ASCII ':' comes right after '9', so in an atlas starting at '0' it picks the glyph that
    // follows the ten digits.
    std::snprintf(amount, sizeof amount, ":%d", reward.num);
    if (RefPtr<LabelAtlas> count = key->getLabelAtlas(R::BONUSCOUNTER, amount, 22, 28, '0')) {
        count->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Keeps the count within 85% of the cell's width and never above 0.8; the lower bound of 1
        // guards the division.
        count->setScale(std::min(0.8f, c.width * 0.85f / std::max(1.f, count->getContentSize().width)));
        count->setPosition(c.width / 2, pts(28));
        cell->addChild(count.get(), 3);
    }
    RefPtr<Node> ribbon = makeSprite(key, R::DAY);
    fitTo(ribbon.get(), Size(pts(62), pts(40)));
    ribbon->setRotation(-15.f);
    ribbon->setPosition(pts(26), c.height - pts(14));
    cell->addChild(ribbon.get(), 4);
    char dayText[24];
    std::snprintf(dayText, sizeof dayText, "第%d天", day);
    auto dayLabel = MyLabel::create(dayText, C::fontSaf, 20);
    dayLabel->setColor(TEXT_BROWN);
    dayLabel->setRotation(-15.f);
    dayLabel->setPosition(ribbon->getPosition());
    cell->addChild(dayLabel.get(), 5);

    if (ticked) cover(cell.get(), 1.f);
}

// Does nothing for a null cell or one that already has a mask, so a second call can't stack
// another. The tick's size is 0.5 * tickScale: 1 gives the finished look, and 0 hides it so that
// Claim can grow it.
void layerSignin::cover(Node* cell, float tickScale) {
    if (!cell || cell->getChildByTag(TAG_MASK)) return;
    const Size c = cell->getContentSize();
    RefPtr<Node> mask = makeSprite(getResourceKey(), R::SIGNINMASK);
    mask->setTag(TAG_MASK);
    fitTo(mask.get(), c);
    mask->setPosition(c.width / 2, c.height / 2);
    // Orders 6 and 7 put mask and tick above the cell's other children, of which the day label is
    // highest at 5.
    cell->addChild(mask.get(), 6);
    RefPtr<Node> tick = makeSprite(getResourceKey(), R::SIGNINTICK);
    tick->setTag(TAG_TICK);
    tick->setScale(0.5f * tickScale);
    tick->setPosition(c.width / 2, c.height / 2);
    cell->addChild(tick.get(), 7);
}

Node* layerSignin::cell(int day) const {
    if (day < 1 || day > static_cast<int>(_cells.size())) return nullptr;
    return _cells[static_cast<size_t>(day - 1)];
}

bool layerSignin::isTicked(int day) const {
    Node* c = cell(day);
    // Looks for the mask, not the tick, so a cell counts as ticked from the moment cover runs,
    // even while the tick is still at scale 0.
    return c && c->getChildByTag(TAG_MASK) != nullptr;
}

const std::string& layerSignin::claimText() const { return _claimLabel->getString(); }

void layerSignin::onEnter() {
    layerPop::onEnter();
    // The bump should start from nothing on each entry, so the scale is reset first.
    _claim->Node::setScale(0.f);
    _claim->runBump(nullptr, 0.25f);
    WeakRef<layerSignin> weak(this);
    _listener = listenForTaps(this, [weak](const Vec2& p) {
        if (RefPtr<layerSignin> self = weak.lock()) self->touchEnded(p);
    });
}

void layerSignin::onExit() {
    dropListener(_listener);
    layerPop::onExit();
}

void layerSignin::touchEnded(const Vec2& worldPoint) {
    if (_close->isInButton(worldPoint)) {
        closeLayer();
        return;
    }
    if (_claim->isInButton(worldPoint)) {
        Claim();
        return;
    }
    // Today's cell works as a second claim button. With curDay at -1 a tap on a cell does nothing,
    // whereas the button still closes the popup.
    if (curDay >= 1)
        if (Node* today = cell(curDay)) {
            const Rect box(Vec2::ZERO, today->getContentSize());
            // The tap is converted into the cell's own space, where the cell spans from zero to
            // its content size wherever it sits on the panel.
            if (box.containsPoint(today->convertToNodeSpace(worldPoint))) Claim();
        }
}

void layerSignin::Claim() {
    // Nothing left to claim, so the button acts as a plain close.
    if (curDay < 0) {
        closeLayer();
        return;
    }
    StructUserData& user = UserData();
    // curDay is not reset by a claim, so this check, not curDay, has to turn away a second tap
    // while the tick is still animating.
    if (user.isDailyAccepted()) return;
    audioManager().playAudioByKey(AudioType::claim);
    Node* today = cell(curDay);
    cover(today, 0.f);
    const Reward& reward = _rewards[static_cast<size_t>(curDay - 1)];
    const bool coin = reward.kind == G::COIN;
    const bool diamond = reward.kind == G::DIAMOND;
    // The arguments are coins, diamonds and then the amount of any other kind. Day 1 passes 500,
    // 0, 0, day 2 passes 0, 0, 10 and day 6 passes 0, 25, 0. A new kind in the table would land in
    // the third slot unless it is handled here.
    user.claimDailyReward(coin ? reward.num : 0, diamond ? reward.num : 0, coin || diamond ? 0 : reward.num);
    // Only coins and diamonds have a bonus event of their own; other kinds are covered by the
    // daily claim logged at the end.
    if (coin)
        eventTracker().logBonusItem("coin", std::to_string(reward.num), "1");
    else if (diamond)
        eventTracker().logBonusCrystal(reward.num);
    if (Node* glow = today ? today->getChildByTag(TAG_GLOW) : nullptr) glow->stopAllActions();
    // The tick grows from 0 through 0.6, 0.45 and 0.55 to 0.5, the size of a cell built as ticked.
    // That takes 0.65 s, and only then does the popup close; without a tick it closes at once.
    if (Node* tick = today ? today->getChildByTag(TAG_TICK) : nullptr) {
        WeakRef<layerSignin> weak(this);
        tick->runAction(Sequence::create({ScaleTo::create(0.2f, 1.2f * 0.5f), ScaleTo::create(0.2f, 0.9f * 0.5f),
                                          ScaleTo::create(0.15f, 1.1f * 0.5f), ScaleTo::create(0.1f, 0.5f),
                                          CallFunc::create([weak] {
                                              if (RefPtr<layerSignin> self = weak.lock()) self->closeLayer();
                                          })})
                            .get());
    } else {
        closeLayer();
    }
    eventTracker().logDailyBonusClaim(curDay);
}

void layerSignin::CloseFunc() { customManager().decLayerGray(); }

void layerSignin::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["curDay"] = curDay;
}

}  // namespace vex
