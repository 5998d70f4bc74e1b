/*
 * Shows a titled panel whose close button calls closeLayer(); CloseFunc() then counts the closing
 * and lowers the curtain if one was raised. Opening follows the layerPop base class, except for
 * the one screen named by kSlidingScreen, for which onEnter() swaps the base action for a slide of
 * its own.
 */
#include "app/layers/placeholders/PlaceholderPopup.h"

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/LayerColor.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
constexpr const char* kSlidingScreen = "layerDungeons";
}

RefPtr<PlaceholderPopup> PlaceholderPopup::create(const std::string& screen, int tag, nlohmann::json args,
                                                  bool curtain) {
    return RefPtr<PlaceholderPopup>(new PlaceholderPopup(screen, tag, std::move(args), curtain));
}

PlaceholderPopup::PlaceholderPopup(const std::string& screen, int tag, nlohmann::json args, bool curtain)
    : _screen(screen), _args(std::move(args)), _curtain(curtain) {
    if (tag != -1) setTag(tag);
    const Size size(240.f, 160.f);
    setContentSize(size);
    auto panel = LayerColor::create(Color4B(40, 60, 90, 255), size.width, size.height);
    addChild(panel.get());
    auto title = MyLabel::create(screen, "", 36);
    title->setPosition(size.width / 2, size.height - 30.f);
    addChild(title.get());
    auto close = NodeButton::create(LayerColor::create(Color4B(200, 80, 60, 255), 40.f, 40.f).get(), true);
    close->setTag(CLOSE_BUTTON_TAG);
    close->setPosition(size.width - 26.f, size.height - 26.f);
    // The button belongs to the popup, so its callback holds the popup weakly to avoid a reference
    // cycle.
    WeakRef<PlaceholderPopup> weak(this);
    close->setTouchEndCallBack([weak] {
        if (RefPtr<PlaceholderPopup> self = weak.lock()) self->closeLayer();
    });
    _closeButton = close.get();
    addChild(close.get());
}

void PlaceholderPopup::onEnter() {
    layerPop::onEnter();
    if (_screen != kSlidingScreen) return;
    // The tournament screen is placed one screen to the left and slides in:
    // past its place by 50 points of the artwork, then back.
    stopActionByTag(ENTER_ACTION_TAG);
    // The action just stopped may have left another scale behind, and the slide does not change
    // the scale.
    setScale(1.f);
    const float width = Director::getInstance()->getVisibleSize().width;
    const float back = 50.f * static_cast<float>(Screen::getScaleRatio());
    WeakRef<PlaceholderPopup> weak(this);
    // The two moves add up to exactly one screen width. With a width of 640 and a ratio of 1 the
    // panel goes 690 right, then 50 back, which makes 640.
    RefPtr<Action> slide = Sequence::create({MoveBy::create(0.2f, Vec2(width + back, 0.f)),
                                             MoveBy::create(0.1f, Vec2(-back, 0.f)), CallFunc::create([weak] {
                                                 if (RefPtr<PlaceholderPopup> self = weak.lock()) self->StartFunc();
                                             })});
    // Taking over the tag of the replaced action lets code that stops the entry by tag stop the
    // slide too.
    slide->setTag(ENTER_ACTION_TAG);
    runAction(slide.get());
}

// Each call lowers the curtain by one level, so it must run once per opened popup.
void PlaceholderPopup::CloseFunc() {
    ++_closeCount;
    if (_curtain) customManager().decLayerGray();
}

void PlaceholderPopup::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["placeholder"] = _screen;
    entry["args"] = _args;
}

}  // namespace vex
