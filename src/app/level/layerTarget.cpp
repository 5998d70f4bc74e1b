/*
 * Shows a level's targets on a banner that pops in, waits, and closes by itself or on a tap, then
 * hands over to play. The setTarget overloads fill the panel with either a time line or a row of
 * target icons. The timer and the tap both go through closeLayerFunc, which lets only the first
 * one through. After the fade, afterClose asks the _startPlay callback whether boosts are at work
 * and starts the level at once or after a wait.
 */
#include "app/level/layerTarget.h"

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/ObjectManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/define/ObsCollection.h"
#include "app/level/BackGround.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/media/LabelAtlas.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "libs/LibsGlobals.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/localization/LocalizationManager.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
using O = ObsCollection;

// The parent is tried first, so this has to be called while the banner is still attached; once
// removed, only the manager's background layer can answer.
BackGround* screenOf(Node* banner) {
    if (auto* s = dynamic_cast<BackGround*>(banner->getParent())) return s;
    return dynamic_cast<BackGround*>(customManager().getLayerBackground());
}

// An image, the number in the digit font and optionally a second image, in one line.
void numberLine(Node* panel, const char* before, int number, const char* after, float y) {
    // Pictures at the screen scale; the digit font at half its size.
    std::vector<RefPtr<Node>> parts;
    parts.push_back(Sprite::create(before));
    parts.back()->setScale(0.5f);
    if (RefPtr<LabelAtlas> digits = LabelAtlas::create(std::to_string(number), ResourceName::TIMEWORDNUM, 26, 30, '0')) {
        digits->setScale(0.5f);
        digits->setMargin(-2.f);
        parts.push_back(digits);
    }
    if (after) {
        parts.push_back(Sprite::create(after));
        parts.back()->setScale(0.5f);
    }
    // The total width is needed before anything is placed. Scaled widths of 100, 40 and 60 on a
    // panel 554 wide start at x = (554 - 200) / 2 = 177, which puts the centres at 227, 297 and
    // 347.
    float width = 0.f;
    for (auto& p : parts) width += p->getContentSize().width * p->getScale();
    float x = (panel->getContentSize().width - width) / 2;
    for (auto& p : parts) {
        const float w = p->getContentSize().width * p->getScale();
        p->setAnchorPoint(Vec2(0.5f, 0.5f));
        p->setPosition(Vec2(x + w / 2, y));
        panel->addChild(p.get(), 2);
        x += w;
    }
}
}  // namespace

RefPtr<layerTarget> layerTarget::create(int mode, StartPlay startPlay) {
    return RefPtr<layerTarget>(new layerTarget(mode, std::move(startPlay)));
}

layerTarget::layerTarget(int m, StartPlay startPlay) : mode(m), _startPlay(std::move(startPlay)) {
    setKeyBackClickEnabled(false);
    RefPtr<Scale9Sprite> panel = Scale9Sprite::create(ResourceName::BUYBACK, Rect(40, 40, 40, 40));
    panel->setPreferredSize(Size(pts(554), pts(232)));
    panel->setAnchorPoint(Vec2::ZERO);
    addChild(panel.get());
    _panel = panel.get();
    setContentSize(panel->getContentSize());
    // The centred anchor makes the scale animations grow and shrink about the middle. The banner
    // stays at scale zero until onEnter runs the pop-in.
    setAnchorPoint(Vec2(0.5f, 0.5f));
    auto& texts = libs().LocalizationManager;
    RefPtr<MyLabel> title = MyLabel::create(texts ? texts->getLocalizedString(LocalizationKeys::target) : "", "", 38);
    title->setColor(TEXT_COLOUR);
    panel->addChild(title.get(), 2);
    LayoutUtil::layoutParentTop(title.get(), 0.f, -pts(20));
    setScale(0.f);
}

void layerTarget::setTarget(int seconds) {
    numberLine(_panel, ResourceName::TIMEWORD1, seconds, ResourceName::TIMEWORD2, getContentSize().height - pts(125));
}

void layerTarget::setTarget(const LevelList<LevelTarget>& targets) {
    const float top = getContentSize().height;
    const int n = targets.getObjCounts();
    // Icons stand pts(120) apart around this point: three targets get offsets -120, 0 and 120, two
    // get -60 and 60, which is why the halving is done in float. A score target or a missing icon
    // still advances i and so leaves its place in the row empty.
    const float middle = getContentSize().width / 2 - pts(15);
    int i = 0;
    for (const LevelTarget& t : targets) {
        if (t.code == O::fen) {
            numberLine(_panel, ResourceName::TARGETWORD, t.count, nullptr, top - pts(125));
            ++i;
            continue;
        }
        RefPtr<Sprite> icon = objectManager().getIconObject(t.code);
        if (!icon) {
            ++i;
            continue;
        }
        icon->setScale(0.5f);
        icon->setPosition(Vec2(middle + (static_cast<float>(i) - (n - 1) / 2.f) * pts(120), top - pts(111)));
        _panel->addChild(icon.get(), 2);
        target.push_back({icon.get(), t.code});
        if (t.code != O::fish) {
            RefPtr<MyLabel> number = MyLabel::create(std::to_string(t.count), "", 28);
            number->setColor(TEXT_COLOUR);
            number->setAnchorPoint(Vec2(0.f, 0.5f));
            number->setPosition(icon->getPosition() + Vec2(pts(30), -pts(10)));
            _panel->addChild(number.get(), 3);
        }
        ++i;
    }
    // Counts the icons placed, not the targets: a level with only a score target gives 0.
    _targetNum = static_cast<int>(target.size());
}

void layerTarget::onEnter() {
    BaseLayer::onEnter();
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming every touch, wherever it lands, keeps it from the layers beneath while the banner
    // is up. Only a release inside the panel closes it.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        Vec2 p = _panel->convertToNodeSpace(touch->getLocation());
        Size s = _panel->getContentSize();
        if (p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height) closeLayerFunc();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
    // The pop-in takes 0.2 + 0.15 + 0.1 + 0.1 = 0.55 seconds, and SHOW_SECONDS is counted after
    // that.
    WeakRef<layerTarget> weak(this);
    runAction(Sequence::create(ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.15f, 0.9f), ScaleTo::create(0.1f, 1.1f),
                               ScaleTo::create(0.1f, 1.f), DelayTime::create(SHOW_SECONDS), CallFunc::create([weak] {
                                   if (RefPtr<layerTarget> self = weak.lock()) self->closeLayerFunc();
                               }))
                  .get());
}

void layerTarget::onExit() {
    // The listener's callback holds a bare this, so it must not outlive the banner's time on
    // stage.
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    BaseLayer::onExit();
}

void layerTarget::closeLayerFunc() {
    if (_startClose) return;
    _startClose = true;
    // Drops the pop-in and the pending timer so they do not fight the closing animation over the
    // scale. It has to come before runAction, or it would stop the fade as well.
    stopAllActions();
    WeakRef<layerTarget> weak(this);
    runAction(Sequence::create(Spawn::create(ScaleTo::create(0.2f, 1.2f), FadeOut::create(0.2f)), CallFunc::create([weak] {
                                   if (RefPtr<layerTarget> self = weak.lock()) self->afterClose();
                               }))
                  .get());
}

void layerTarget::afterClose() {
    // removeFromParent may release the last other reference, so this one keeps the banner alive to
    // the end of the method. The screen is fetched before that removal.
    RefPtr<layerTarget> hold(this);
    BackGround* screen = screenOf(this);
    // An empty callback counts as no boosts.
    const bool boosted = _startPlay && _startPlay();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    if (!boosted) {
        events->setEnabled(true);
        if (screen) screen->startLayer();
        removeFromParent();
        if (screen) screen->initStartDeer();
        return;
    }
    // With boosts the banner goes first and event dispatch is off during the wait. The delay runs
    // on the screen because the banner is already gone, and the weak reference covers a screen
    // that disappears meanwhile. Here initStartDeer comes before startLayer, the reverse of the
    // branch above.
    removeFromParent();
    events->setEnabled(false);
    if (!screen) return;
    WeakRef<BackGround> weakScreen(screen);
    screen->runLater(BOOST_WAIT, [weakScreen] {
        RefPtr<BackGround> s = weakScreen.lock();
        if (!s) return;
        s->initStartDeer();
        s->startLayer();
    });
}

void layerTarget::dumpExtra(nlohmann::json& entry) const {
    BaseLayer::dumpExtra(entry);
    entry["closing"] = _startClose;
    entry["icons"] = _targetNum;
}

}  // namespace vex
