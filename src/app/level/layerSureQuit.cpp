/*
 * Builds the confirmation dialog in its constructor and ends it in one of two ways. Resuming
 * clears the close follow-up, so closing falls back to the default one, which resumes the level;
 * quitting installs a follow-up that uploads the level's data and then runs the caller's callback.
 * Either follow-up also calls decLayerGray once. The level screen is looked up afresh each time it
 * is needed and may be null.
 */
#include "app/level/layerSureQuit.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/PanelArt.h"
#include "app/level/BackGround.h"
#include "libs/analytics/EventTracker.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
constexpr float PANEL_W = 520.f;

BackGround* levelScreen() { return dynamic_cast<BackGround*>(customManager().getLayerBackground()); }
}  // namespace

RefPtr<layerSureQuit> layerSureQuit::create(std::function<void()> onQuit) {
    return RefPtr<layerSureQuit>(new layerSureQuit(std::move(onQuit)));
}

layerSureQuit::layerSureQuit(std::function<void()> onQuit) : _onQuit(std::move(onQuit)) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(pts(PANEL_W), pts(HEIGHT)));
    ResourceKey* key = getResourceKey();
    _panel = addBackPanel(this, key);

    auto title = MyLabel::create(localizedText(LocalizationKeys::remind), "", 44);
    title->setColor(TEXT_COLOUR);
    _panel->addChild(title.get(), 2);
    title->setPosition(Vec2(pts(PANEL_W / 2), pts(HEIGHT - 50)));

    RefPtr<Node> box = makePanel(key, ResourceName::BACKFRIENDS, Rect(pts(30), pts(30), pts(20), pts(20)), Size(pts(441), pts(108)));
    _panel->addChild(box.get(), 1);
    box->setPosition(Vec2(pts(PANEL_W / 2), pts(HEIGHT / 2 + 10)));
    // Scaling is capped at 0.38 and shrinks further for tall art: a height of pts(400) gives 100 /
    // 400 = 0.25, while pts(200) would give 0.5 and so stays at 0.38. A zero height skips the
    // division.
    RefPtr<Node> girl = makeSprite(key, ResourceName::GUIDEGIRL);
    // The picture stands in the box whatever the art's own size.
    if (girl->getContentSize().height > 0.f) girl->setScale(std::min(0.38f, pts(100) / girl->getContentSize().height));
    box->addChild(girl.get(), 1);
    girl->setPosition(Vec2(pts(60), pts(54)));
    auto text = MyLabel::create(localizedText(LocalizationKeys::quit_ensure), "", 26);
    text->setColor(TEXT_COLOUR);
    text->setAnchorPoint(Vec2(0.f, 0.5f));
    text->setDimensions(Size(pts(620), pts(180)));
    text->setAlignment(TextHAlign::Left, TextVAlign::Center);
    box->addChild(text.get(), 1);
    text->setPosition(Vec2(pts(120), pts(54)));

    // The buttons are descendants of this dialog, so a strong reference in their callbacks would
    // form a cycle and keep it alive. Locking holds the dialog for the length of the call.
    WeakRef<layerSureQuit> weak(this);
    textButton("继续游戏", RESUME_TAG, Vec2(pts(PANEL_W / 2 - 115), pts(70)))->setTouchEndCallBack([weak] {
        if (RefPtr<layerSureQuit> self = weak.lock()) self->resumeGame();
    });
    textButton("退出游戏", QUIT_TAG, Vec2(pts(PANEL_W / 2 + 115), pts(70)))->setTouchEndCallBack([weak] {
        if (RefPtr<layerSureQuit> self = weak.lock()) self->quitGame();
    });

    RefPtr<Node> closePicture = makeSprite(key, ResourceName::STARTCLOSE);
    closePicture->setScale(0.5f);
    auto close = NodeButton::create(closePicture.get(), true);
    close->setTag(CLOSE_TAG);
    _panel->addChild(close.get(), 3);
    close->setPosition(Vec2(pts(PANEL_W - 40), pts(HEIGHT - 40)));
    close->setTouchEndCallBack([weak] {
        if (RefPtr<layerSureQuit> self = weak.lock()) self->resumeGame();
    });
}

NodeButton* layerSureQuit::textButton(const char* text, int tag, Vec2 at) {
    return addGreenButton(_panel, getResourceKey(), text, 243.75f, 32, tag, at);
}

// Searches direct children of the panel only, so a button has to be added there to be found; an
// unknown tag gives null.
NodeButton* layerSureQuit::button(int tag) const {
    return _panel ? dynamic_cast<NodeButton*>(_panel->getChildByTag(tag)) : nullptr;
}

void layerSureQuit::CloseFunc() {
    if (BackGround* s = levelScreen()) s->resume();
    customManager().decLayerGray();
}

void layerSureQuit::resumeGame() {
    if (!_enableClose) return;
    setCloseFunc(nullptr);
    closeLayer();
}

void layerSureQuit::quitGame() {
    if (!_enableClose) return;
    if (BackGround* s = levelScreen()) eventTracker().logFailedLevel(s->level);
    mapChangeModel().setMoveToNextEnabled(false);
    // The follow-up captures a copy of the callback instead of this, so it does not depend on the
    // dialog still existing when it runs.
    std::function<void()> onQuit = _onQuit;
    setCloseFunc([onQuit] {
        if (BackGround* s = levelScreen()) s->upLoadLevelInfo();
        if (onQuit) onQuit();
        customManager().decLayerGray();
    });
    closeLayer();
}

}  // namespace vex
