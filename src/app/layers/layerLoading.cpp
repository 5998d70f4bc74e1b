/*
 * Shows the cover and a filling bar while armatures and sounds load, then swaps itself for the
 * main frame. onEnter starts the sound loading, and update works through the armature queue and
 * counts down frame by frame. When the queue, the count and the sounds are done, endLoading
 * shrinks the bar and addPlay puts up the button, whose press runs doPlay. _ended and _played make
 * the two handovers happen once.
 */
#include "app/layers/layerLoading.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/MyApp.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/config/AudioResourceConfig.h"
#include "app/define/AudioType.h"
#include "app/MyTool/PanelArt.h"
#include "app/layers/layerMainFrame.h"
#include "app/layers/layerMap.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/media/ProgressTimer.h"
#include "engine/media/Sprite.h"
#include "libs/LibsGlobals.h"
#include "libs/deploy/DeployManager.h"
#include "libs/layout/CoverFit.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceManager.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

RefPtr<layerLoading> layerLoading::create() { return RefPtr<layerLoading>(new layerLoading()); }

layerLoading::layerLoading() {
    setTag(ConstantsManager::layerLoading);
    const float s = static_cast<float>(Screen::getScaleRatio());
    Size visible = Director::getInstance()->getVisibleSize();
    setContentSize(visible);

    RefPtr<Node> cover = makeSprite(getResourceKey(), ResourceName::COVER);
    addChild(cover.get());
    if (auto* picture = dynamic_cast<Sprite*>(cover.get())) CoverFit::fit(this, picture);
    else LayoutUtil::layoutParentCenter(cover.get());

    RefPtr<Node> bar = makeSprite(getResourceKey(), ResourceName::LOADINGBAR);
    bar->setTag(TAG_LOADINGBAR);
    bar->setAnchorPoint(Vec2(0.5f, 0.5f));
    bar->setScale(s);
    // The bar is anchored at its centre, so half its scaled height is added to put its lower edge
    // 74 units above the bottom of the screen.
    bar->setPosition(visible.width / 2, 74.f * s + bar->getContentSize().height * s / 2);
    addChild(bar.get(), 1);
    const Size barSize = bar->getContentSize();
    if (RefPtr<Sprite> fillImage = getResourceKey()->getSprite(ResourceName::LOADING)) {
        auto fill = ProgressTimer::create(fillImage.get());
        fill->setType(ProgressTimer::Type::Bar);
        // With the midpoint at the left edge and change along x only, the fill grows from left to
        // right.
        fill->setMidpoint(Vec2(0.f, 0.5f));
        fill->setBarChangeRate(Vec2(1.f, 0.f));
        fill->setAnchorPoint(Vec2(0.5f, 0.5f));
        fill->setPosition(barSize.width / 2, barSize.height / 2);
        // count starts at 50, so the bar opens half full.
        fill->setPercentage(100.f - count);
        loading = fill.get();
        bar->addChild(fill.get(), 1);
    }
    auto text = MyLabel::create(localizedText(LocalizationKeys::loading), ConstantsManager::fontSaf, 30);
    // The bar is already scaled by s and passes this on to its children; 1 / s cancels it, leaving
    // the text at its own size.
    text->setScale(1.f / s);
    text->setPosition(barSize.width / 2, barSize.height / 2 + 6.f);
    bar->addChild(text.get(), 2);
    RefPtr<Node> highlight = makeSprite(getResourceKey(), ResourceName::LOADINGHIGHLIGHT);
    highlight->setPosition(barSize.width / 2, barSize.height / 2);
    bar->addChild(highlight.get(), 3);
}

// Without a fill image there is no timer to ask, so the same percentage is worked out from count.
float layerLoading::fillPercent() const { return loading ? loading->getPercentage() : 100.f - count; }

NodeButton* layerLoading::playButton() const { return dynamic_cast<NodeButton*>(getChildByTag(TAG_PLAY)); }

void layerLoading::onEnter() {
    BaseLayer::onEnter();
    scheduleUpdate();
    WeakRef<layerLoading> weak(this);
    auto done = [weak] {
        if (RefPtr<layerLoading> self = weak.lock()) self->_hasLoadingAudioFinished = true;
    };
    auto& resources = libs().ResourceManager;
    ResourceKey* key = gameApp() ? gameApp()->getAlwaysResourceKey() : getResourceKey();
    if (resources && key)
        resources->loadResourceAsync(AudioResourceConfig::get(), done, key);
    else
        done();
}

void layerLoading::onExit() {
    unscheduleUpdate();
    BaseLayer::onExit();
}

void layerLoading::update(float) {
    if (_ended) return;
    // Read before the load call, so the frame that takes the last file from the queue does not end
    // the loading as well; a later frame finds the queue empty.
    const bool listWasEmpty = armatureManager().queuedFileCount() == 0;
    armatureManager().loadArmatureSource();
    if (listWasEmpty && count == 0 && _hasLoadingAudioFinished && _hasloadingArmatureFinished) {
        endLoading();
        return;
    }
    // Stops at 0, and the bar then stands at 100 while sounds or armatures are still due. From 50,
    // fifty calls bring it to 0 and the fifty-first is the earliest that can end the loading.
    if (count > 0) --count;
    if (loading) loading->setPercentage(100.f - count);
}

void layerLoading::endLoading() {
    // Set before the shrink action starts, so another update cannot start a second one and add two
    // buttons.
    _ended = true;
    unscheduleUpdate();
    WeakRef<layerLoading> weak(this);
    Node* bar = getChildByTag(TAG_LOADINGBAR);
    auto then = [weak] {
        if (RefPtr<layerLoading> self = weak.lock()) self->addPlay();
    };
    // The button must still appear if the bar cannot be found, only without the shrinking.
    if (!bar) {
        then();
        return;
    }
    bar->runAction(Sequence::create({ScaleTo::create(SHRINK_SECONDS, 0.f), CallFunc::create(then)}).get());
}

void layerLoading::addPlay() {
    const float s = static_cast<float>(Screen::getScaleRatio());
    RefPtr<Node> back = makePanel(getResourceKey(), ResourceName::GREENSCALE9, Rect(), Size(266.f * s, 92.f * s));
    RefPtr<Node> word = makeSprite(getResourceKey(), ResourceName::START);
    word->setScale(0.5f * s);
    word->setAnchorPoint(Vec2(0.5f, 1.f));
    word->setPosition(back->getContentSize().width / 2, back->getContentSize().height - 21.f * s);
    back->addChild(word.get());
    auto play = NodeButton::create(back.get());
    play->setTag(TAG_PLAY);
    play->setPosition(getContentSize().width / 2, 134.f * s + play->getContentSize().height / 2);
    WeakRef<layerLoading> weak(this);
    play->setTouchEndCallBack([weak] {
        if (RefPtr<layerLoading> self = weak.lock()) self->doPlay();
    });
    // The qualified call runs Node's own setScale and bypasses any override in NodeButton. The
    // button is at scale zero before runBump is called.
    play->Node::setScale(0.f);
    addChild(play.get(), 2);
    play->runBump();
    audioManager().playAudioByKey(AudioType::MainBack);
}

void layerLoading::doPlay() {
    // The parent is fetched before the removal, after which this layer no longer has one. _played
    // turns a second press into nothing.
    Node* parent = getParent();
    if (!parent || _played) return;
    _played = true;
    StructUserData& user = UserData();
    mapChangeModel().setLocateLevel(user.getCurLevel());
    mapChangeModel().setMoveToNextEnabled(false);
    auto frame = layerMainFrame::create(true, MapChangeModel::isleOf(user.getCurLevel()));
    // Leaving the parent may drop the last reference to this layer while its method is still
    // running; hold keeps it alive until the end.
    RefPtr<layerLoading> hold(this);
    removeFromParent(true);
    parent->addChild(frame.get());
    LayoutUtil::layoutParentCenter(frame.get());
    // Called only after the frame is in the scene and centred, with the level to locate already
    // set in mapChangeModel above.
    if (frame->map) frame->map->locate();
}

bool layerLoading::onKeyBackClicked() {
    if (DeployManager* deploy = DeployManager::getInstance()) deploy->endGame();
    return true;
}

}  // namespace vex
