/*
 * Keeps ten hidden stars around a picture and lets random ones light up for as long as the layer
 * is updated. The constructor places the stars and prepares one action for each; onEnter starts
 * the updates, and update picks a star and hands it to twinkle. Each action ends by hiding its
 * star, which makes that star free to be picked again.
 */
#include "app/level/layerCongrat.h"

#include "app/GameManager/ConstantsManager.h"
#include "app/MyTool/PanelArt.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/Random.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
constexpr float SIZE = 600.f;
// Places of the stars around the picture, in artwork units from the middle.
constexpr float STAR_PLACES[layerCongrat::STARS][2] = {{-230, 180}, {-120, 250}, {0, 270},  {120, 250}, {230, 180},
                                                        {-260, 20},  {260, 20},   {-200, -150}, {0, -220}, {200, -150}};
}  // namespace

RefPtr<layerCongrat> layerCongrat::create() { return RefPtr<layerCongrat>(new layerCongrat()); }

layerCongrat::layerCongrat() {
    setTag(ConstantsManager::layerCongrat);
    setKeyBackClickEnabled(false);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(pts(SIZE), pts(SIZE)));
    const Vec2 middle(pts(SIZE / 2), pts(SIZE / 2));
    ResourceKey* key = getResourceKey();
    RefPtr<Node> back = makeSprite(key, ResourceName::CONGRATBACK);
    back->setScale(0.5f);
    back->setPosition(middle);
    addChild(back.get(), 0);
    // An eighth of a turn each second, so 8 seconds for the full circle.
    back->runAction(RepeatForever::create(RotateBy::create(1.f, 45.f).get()).get());
    RefPtr<Node> duck = makeSprite(key, ResourceName::DUCKPIC);
    duck->setScale(0.5f);
    duck->setPosition(middle);
    addChild(duck.get(), 1);
    RefPtr<Node> banner = makeSprite(key, ResourceName::CONGRAT);
    banner->setScale(0.5f);
    banner->setPosition(middle - Vec2(0, pts(150)));
    addChild(banner.get(), 2);
    for (const auto& place : STAR_PLACES) {
        RefPtr<Node> star = makeSprite(key, ResourceName::CONSTAR);
        star->setScale(0.5f);
        star->setPosition(middle + Vec2(pts(place[0]), pts(place[1])));
        star->setVisible(false);
        addChild(star.get(), 3);
        // _stars and _twinkles share their index, so both must grow together in this loop. The
        // stars are plain pointers, kept alive as children of this layer.
        _stars.push_back(star.get());
        // Its twinkle, run again each time it shows.
        _twinkles.push_back(
            Sequence::create(FadeIn::create(0.3f), DelayTime::create(0.2f), FadeOut::create(0.3f), Hide::create()));
    }
}

void layerCongrat::onEnter() {
    BaseLayer::onEnter();
    // Scaled to nothing first, so the splash grows from its middle instead of showing at full
    // size.
    setScale(0.f);
    runAction(ScaleTo::create(0.2f, 1.f).get());
    scheduleUpdate();
}

// Counts frames and ignores the time passed: at 60 frames a second there are 15 picks a second,
// the first on the fourth frame.
void layerCongrat::update(float) {
    if (++_frame % FRAMES_PER_TWINKLE != 0) return;
    const auto k = static_cast<size_t>(Random::getInstance().nextInt(0, STARS - 1));
    // A pick that hits a lit star is simply lost. A twinkle takes 0.3 + 0.2 + 0.3 = 0.8 seconds,
    // far longer than four frames, so several stars can be lit together.
    if (!_stars[k]->isVisible()) twinkle(k);
}

void layerCongrat::twinkle(size_t k) {
    Node* star = _stars[k];
    star->setVisible(true);
    // FadeIn starts from here; a new star would otherwise flash up fully opaque.
    star->setOpacity(0);
    // An action without a target is at rest and can be run again. A replacement stays in _twinkles
    // for later rounds.
    Action* run = _twinkles[k].get();
    // Shown again by someone else while it still runs: a twinkle of its own.
    if (run->getTarget())
        run = (_twinkles[k] = Sequence::create(FadeIn::create(0.3f), DelayTime::create(0.2f), FadeOut::create(0.3f),
                                               Hide::create()))
                  .get();
    star->runAction(run);
}

}  // namespace vex
