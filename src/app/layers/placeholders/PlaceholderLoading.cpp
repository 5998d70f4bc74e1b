/*
 * Waits for two independent loads, the sounds, which end in a callback, and the armatures, which
 * update() advances frame by frame. Each one sets its flag and calls showPlayWhenReady(), so
 * either may finish first. The play button then leads to enterMainFrame(), which swaps this layer
 * for the main frame under the same parent.
 */
#include "app/layers/placeholders/PlaceholderLoading.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/MyApp.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/config/AudioResourceConfig.h"
#include "app/define/AudioType.h"
#include "app/layers/placeholders/PlaceholderMainFrame.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/LayerColor.h"
#include "libs/LibsGlobals.h"
#include "libs/deploy/DeployManager.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceManager.h"

namespace vex {

RefPtr<PlaceholderLoading> PlaceholderLoading::create() {
    return RefPtr<PlaceholderLoading>(new PlaceholderLoading());
}

PlaceholderLoading::PlaceholderLoading() {
    setTag(ConstantsManager::layerLoading);
    Size size = Director::getInstance()->getVisibleSize();
    setContentSize(size);
    auto back = LayerColor::create(Color4B(60, 110, 170, 255), 200.f, 70.f);
    auto label = MyLabel::create("play", "", 48);
    label->setPosition(100.f, 35.f);
    back->addChild(label.get());
    auto play = NodeButton::create(back.get());
    play->setTag(BUTTON_PLAY);
    play->setPosition(size.width / 2, size.height * 0.3f);
    play->setVisible(false);
    play->setTouchEffectEnabled(false);
    // The button is a child of this layer, so a strong reference in its callback would form a
    // cycle that keeps both alive.
    WeakRef<PlaceholderLoading> weak(this);
    play->setTouchEndCallBack([weak] {
        if (RefPtr<PlaceholderLoading> self = weak.lock()) self->enterMainFrame();
    });
    _play = play.get();
    addChild(play.get());
}

void PlaceholderLoading::onEnter() {
    BaseLayer::onEnter();
    audioManager().playAudioByKey(AudioType::MainBack);
    WeakRef<PlaceholderLoading> weak(this);
    // Loading may end after the layer has gone, hence the weak reference.
    auto done = [weak] {
        RefPtr<PlaceholderLoading> self = weak.lock();
        if (!self) return;
        self->_soundsLoaded = true;
        self->showPlayWhenReady();
    };
    scheduleUpdate();
    auto& resources = libs().ResourceManager;
    ResourceKey* key = gameApp() ? gameApp()->getAlwaysResourceKey() : getResourceKey();
    // With no resource manager or key there is nothing to wait for, and done runs at once so that
    // the button can still appear.
    if (resources && key)
        resources->loadResourceAsync(AudioResourceConfig::get(), done, key);
    else
        done();
}

void PlaceholderLoading::update(float) {
    if (_armaturesLoaded) return;
    _armaturesLoaded = armatureManager().loadArmatureSource();
    showPlayWhenReady();
}

void PlaceholderLoading::showPlayWhenReady() {
    // Both loads end here; the visibility test lets the button be shown only once.
    if (!_soundsLoaded || !_armaturesLoaded || _play->isVisible()) return;
    unscheduleUpdate();
    _play->setVisible(true);
    _play->setTouchEffectEnabled(true);
}

bool PlaceholderLoading::onKeyBackClicked() {
    if (DeployManager* deploy = DeployManager::getInstance()) deploy->endGame();
    return true;
}

void PlaceholderLoading::enterMainFrame() {
    Node* parent = getParent();
    if (!parent) return;
    // Removal may drop the last other reference, so the layer holds itself until the method
    // returns.
    RefPtr<PlaceholderLoading> hold(this);
    auto frame = PlaceholderMainFrame::create();
    parent->addChild(frame.get());
    LayoutUtil::layoutParentCenter(frame.get());
    removeFromParent(true);
}

}  // namespace vex
