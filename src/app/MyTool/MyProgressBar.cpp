/*
 * Shows a score on an arc that eases up to its target, with star markers placed along it. Bar
 * values pass through convert, both for the target and for the markers, so the start and end
 * percentages must be set before either. While the bar is on the scene, update moves the shown
 * percentage toward localPercent. Markers are built with their reached star and shine hidden, and
 * runStar later reveals them by tag.
 */
#include "app/MyTool/MyProgressBar.h"

#include <cmath>

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/define/AudioType.h"
#include "app/MyTool/PanelArt.h"
#include "engine/anim/Armature.h"
#include "engine/core/action/ActionInstant.h"
#include "libs/LibsGlobals.h"
#include "libs/resource/ResourceManager.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<MyProgressBar> MyProgressBar::create(Sprite* sprite, ResourceKey*) {
    return RefPtr<MyProgressBar>(new MyProgressBar(sprite));
}

MyProgressBar::MyProgressBar(Sprite* sprite)
    : targetAchiveStarName(ResourceName::STAR1),
      targetNotAchiveStarName(ResourceName::STAR2),
      starSeperateLine(ResourceName::STARLINE) {
    if (sprite) setSprite(sprite);
    if (auto& resources = libs().ResourceManager) _resKey = resources->createResourceKey();
}

MyProgressBar::~MyProgressBar() { releaseKey(); }

void MyProgressBar::releaseKey() {
    if (!_resKey) return;
    // The key leaves the member before it is handed back, so cleanup followed by the destructor
    // releases it once.
    RefPtr<ResourceKey> key = std::move(_resKey);
    _resKey = nullptr;
    if (auto& resources = libs().ResourceManager) resources->releaseResourceKey(key.get());
}

void MyProgressBar::cleanup() {
    ProgressTimer::cleanup();
    releaseKey();
}

// Sets the shown value and the target together, so the bar stands at its start without easing
// there.
void MyProgressBar::setStartPerCent(float n) {
    startPercent = n;
    localPercent = n;
    setPercentage(n);
}

void MyProgressBar::setPercentWithConvert(float p) { localPercent = convert(p); }

void MyProgressBar::setStarName(const std::string& reached, const std::string& notReached) {
    targetAchiveStarName = reached;
    targetNotAchiveStarName = notReached;
}

void MyProgressBar::onEnter() {
    ProgressTimer::onEnter();
    scheduleUpdate();
}

void MyProgressBar::onExit() {
    unscheduleUpdate();
    ProgressTimer::onExit();
}

void MyProgressBar::update(float) {
    float shown = getPercentage();
    if (shown < localPercent && shown < 100.f) {
        // Here dt is the member that holds the step, not the frame time. From 0 to a target of 4
        // the steps are 1, 1.5 and a last one cut from 2 to 1.5. Once the target is reached the
        // step returns to 1. A target below the shown value moves nothing.
        if (shown + dt > localPercent) dt = localPercent - shown;
        setPercentage(shown + dt);
        dt += 0.5f;
    } else {
        dt = 1.f;
    }
}

void MyProgressBar::addStarWithStarLine(const std::vector<float>& values) {
    removeAllChildren();
    const float s = static_cast<float>(Screen::getScaleRatio());
    const Size& size = getContentSize();
    const float r = size.width / 2 + 9.f * s;
    const float kPi = 3.14159265358979f;
    for (size_t i = 0; i < values.size(); ++i) {
        float q = convert(values[i]);
        // A full display is 360 degrees, hence 3.6 per percent, counted from 90 degrees with 2
        // more as an offset. A display percentage of 50 gives 272 degrees.
        float a = 90.f + 3.6f * q + 2.f;
        float rad = a * kPi / 180.f;
        RefPtr<Node> star = makeSprite(_resKey.get(), targetNotAchiveStarName);
        star->setPosition(size.width / 2 + r * std::cos(rad), size.height / 2 + r * std::sin(rad));
        star->setRotation(-a - 90.f);
        // The tag is the 1-based marker number that runStar looks up.
        addChild(star.get(), 0, static_cast<int>(i + 1));
        RefPtr<Node> line = makeSprite(_resKey.get(), starSeperateLine);
        const Size& starSize = star->getContentSize();
        line->setPosition(starSize.width / 2 - 2.f * s, starSize.height + 5.f * s);
        line->setRotation(90.f);
        star->addChild(line.get());
        // The reached star and its shine wait hidden, so that reaching the
        // marker in play builds nothing.
        RefPtr<Node> reached = makeSprite(_resKey.get(), targetAchiveStarName);
        reached->setPosition(starSize.width / 2, starSize.height / 2);
        reached->setVisible(false);
        star->addChild(reached.get(), 0, TAG_REACHED);
        addShine(star.get());
    }
}

Armature* MyProgressBar::addShine(Node* marker) {
    RefPtr<Armature> shine = Armature::create("xingxing_play");
    if (!shine) return nullptr;
    const Size& size = marker->getContentSize();
    shine->setPosition(size.width / 2, size.height / 2);
    shine->setVisible(false);
    marker->addChild(shine.get(), 0, TAG_SHINE);
    // The shine hides itself when its movement completes, which leaves it ready for another
    // runStar.
    shine->getAnimation()->setMovementEventCallFunc([](Armature* armature, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Complete) armature->setVisible(false);
    });
    return shine.get();
}

void MyProgressBar::runStar(int i) {
    Node* marker = getChildByTag(i);
    if (!marker) return;
    if (Node* reached = marker->getChildByTag(TAG_REACHED)) reached->setVisible(true);
    // The shine's art may have been loaded after the markers were built.
    auto* shine = static_cast<Armature*>(marker->getChildByTag(TAG_SHINE));
    if (!shine) shine = addShine(marker);
    if (shine) {
        shine->setVisible(true);
        shine->getAnimation()->playWithIndex(0);
    }
    // The sound plays even when the shine's art is still not loaded.
    audioManager().playAudioByKey(AudioType::star);
}

}  // namespace vex
