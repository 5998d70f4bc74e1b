/*
 * Builds the launch picture once, in the constructor, from sprites fetched by resource key, then
 * moves its bar by percentage. The bar frame is the anchor: fill, highlight and text take their
 * position from it, so it is placed first. Local order stacks fill, highlight and text as 1, 2 and
 * 3 above the frame.
 */
#include "updater/layerLaunch.h"

#include "app/MyTool/MyLabel.h"
#include "engine/core/scene/Director.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "libs/LibsGlobals.h"
#include "libs/layout/CoverFit.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/localization/LocalizationManager.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<layerLaunch> layerLaunch::create() { return RefPtr<layerLaunch>(new layerLaunch()); }

layerLaunch::layerLaunch() {
    setContentSize(Director::getInstance()->getVisibleSize());
    const float s = static_cast<float>(Screen::getScaleRatio());
    ResourceKey* key = getResourceKey();
    if (RefPtr<Sprite> cover = key->getSprite(ResourceName::COVER)) {
        addChild(cover.get());
        CoverFit::fit(this, cover.get());
    }
    RefPtr<Sprite> frame = key->getSprite(ResourceName::LOADINGBAR);
    // Without the frame there is no position to build on: the layer then keeps just the cover, and
    // _bar stays null.
    if (!frame) return;
    frame->setTag(BAR_TAG);
    frame->setScale(s);
    addChild(frame.get());
    LayoutUtil::layoutParentBottom(frame.get(), 0, 74.f * s);
    const Vec2 centre = frame->getPosition();

    if (RefPtr<Sprite> fill = key->getSprite(ResourceName::LOADING)) {
        RefPtr<ProgressTimer> bar = ProgressTimer::create(fill.get());
        bar->setType(ProgressTimer::Type::Bar);
        // Midpoint x 0 with a change rate of (1, 0) makes the fill grow from the left edge at full
        // height.
        bar->setMidpoint(Vec2(0, 0.5f));
        bar->setBarChangeRate(Vec2(1, 0));
        bar->setPercentage(0);
        bar->setScale(s);
        bar->setPosition(centre);
        addChild(bar.get(), 1);
        // A plain pointer: the child list keeps the bar alive.
        _bar = bar.get();
    }
    if (RefPtr<Sprite> highlight = key->getSprite(ResourceName::LOADINGHIGHLIGHT)) {
        highlight->setScale(s);
        highlight->setPosition(centre);
        addChild(highlight.get(), 2);
    }
    std::string text;
    if (auto& texts = libs().LocalizationManager) text = texts->getLocalizedString(LocalizationKeys::update);
    RefPtr<MyLabel> label = MyLabel::create(text, "", 30);
    label->setPosition(centre.x, centre.y + 6.f * s);
    addChild(label.get(), 3);
}

// Does nothing when the fill picture was not found.
void layerLaunch::setProgressPercent(float percent) {
    if (_bar) _bar->setPercentage(percent);
}

float layerLaunch::getProgressPercent() const { return _bar ? _bar->getPercentage() : 0.f; }

}  // namespace vex
