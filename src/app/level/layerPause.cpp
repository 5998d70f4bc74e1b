/*
 * Shows the pause choices over a level and carries out the chosen one after the popup has closed.
 * The constructor takes the level number from the level screen and lays out the buttons for its
 * mode. Each way out stores a follow-up with setCloseFunc() and then calls closeLayer(). The
 * follow-ups capture nothing of the popup, just the level number where they need it, and look the
 * level screen up again when they run, because both may have gone by then.
 */
#include "app/level/layerPause.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/ServerManager.h"
#include "app/GameModel/MapChangeModel.h"
#include "app/MyTool/MyLabel.h"
#include "app/MyTool/NodeButton.h"
#include "app/MyTool/audioSprite.h"
#include "app/MyTool/PanelArt.h"
#include "app/level/BackGround.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "libs/analytics/EventTracker.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/localization/LocalizationKeys.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
using C = ConstantsManager;
constexpr float PANEL_W = 560.f;

// Null when there is no background layer or when it is something other than a level screen, so
// callers test the result.
BackGround* levelScreen() { return dynamic_cast<BackGround*>(customManager().getLayerBackground()); }

void resumeLevel() {
    if (BackGround* s = levelScreen()) s->resume();
    customManager().decLayerGray();
}
}  // namespace

RefPtr<layerPause> layerPause::create() { return RefPtr<layerPause>(new layerPause()); }

layerPause::layerPause() {
    setTag(C::layerPause);
    // Must come before the height is chosen: isTournament() depends on level, which stays 0 when
    // no level screen is up.
    if (BackGround* s = levelScreen()) level = s->level;
    const float height = isTournament() ? TOURNAMENT_HEIGHT : ORDINARY_HEIGHT;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(pts(PANEL_W), pts(height)));
    _panel = addBackPanel(this, getResourceKey());
    _panel->setTag(0);

    auto title = MyLabel::create(localizedText(LocalizationKeys::pause), "", 44);
    title->setColor(TEXT_COLOUR);
    _panel->addChild(title.get(), 2);
    title->setPosition(Vec2(pts(PANEL_W / 2), pts(height - 50)));

    // In artwork units, y ends as the height of the lowest text button, and the switches hang 105
    // below it. Ordinary: 540 - 140 = 400, then 300 and 200. Tournament: 360 / 2 + 20 = 200. Both
    // layouts therefore put the switches at 95.
    float y = height - 140;
    if (!isTournament()) {
        textButton("继续游戏", Type::resume, y);
        textButton("重新开始", Type::restart, y -= 100);
        textButton("退出游戏", Type::quit, y -= 100);
    } else {
        textButton("退出游戏", Type::quit, y = height / 2 + 20);
    }

    RefPtr<Node> closePicture = makeSprite(getResourceKey(), ResourceName::STARTCLOSE);
    closePicture->setScale(0.5f);
    auto close = NodeButton::create(closePicture.get(), true);
    close->setTag(Type::close);
    _panel->addChild(close.get(), 3);
    close->setPosition(Vec2(pts(PANEL_W - 40), pts(height - 40)));
    WeakRef<layerPause> weak(this);
    close->setTouchEndCallBack([weak] {
        if (RefPtr<layerPause> self = weak.lock()) self->resumeGame();
    });

    auto sound = audioSprite::create(audioSprite::SOUND);
    sound->setTag(Type::sound);
    _panel->addChild(sound.get(), 3);
    sound->setPosition(Vec2(pts(PANEL_W / 2 - 125), pts(y - 105)));
    _sound = sound.get();
    auto music = audioSprite::create(audioSprite::MUSIC);
    music->setTag(Type::music);
    _panel->addChild(music.get(), 3);
    music->setPosition(Vec2(pts(PANEL_W / 2 + 125), pts(y - 105)));
    _music = music.get();
}

// One handler serves the three text buttons and picks the way out by tag. The weak reference keeps
// the button, a descendant of the popup, from owning it.
NodeButton* layerPause::textButton(const char* text, int tag, float y) {
    NodeButton* button = addGreenButton(_panel, getResourceKey(), text, 286.f, 38, tag, Vec2(pts(PANEL_W / 2), pts(y)));
    WeakRef<layerPause> weak(this);
    button->setTouchEndCallBack([weak, tag] {
        RefPtr<layerPause> self = weak.lock();
        if (!self) return;
        if (tag == Type::resume) self->resumeGame();
        if (tag == Type::restart) self->restartGame();
        if (tag == Type::quit) self->quitGame();
    });
    return button;
}

bool layerPause::isTournament() const { return BackGround::getModeByLevel(level) == LevelServices::TOURNAMENT; }

// Null for a tag that is not on the panel, such as resume and restart on a tournament board;
// onEnter() relies on this to skip them.
NodeButton* layerPause::button(int tag) const { return _panel ? dynamic_cast<NodeButton*>(_panel->getChildByTag(tag)) : nullptr; }

void layerPause::onEnter() {
    layerPop::onEnter();
    // Buttons appear 0.1 s apart: at 0.1, 0.2 and 0.3 s, with the switches at 0.4 and 0.5 s. A
    // missing button does not advance the delay, so a tournament's single button starts at 0.1 s.
    float delay = 0.1f;
    for (int tag : {Type::resume, Type::restart, Type::quit}) {
        NodeButton* b = button(tag);
        if (!b) continue;
        // The qualified call runs Node's own setScale and bypasses whatever version NodeButton may
        // have.
        b->Node::setScale(0.f);
        b->runBump(nullptr, delay);
        delay += 0.1f;
    }
    delay = 0.4f;
    for (Node* sw : {static_cast<Node*>(_sound), static_cast<Node*>(_music)}) {
        sw->setScale(0.f);
        sw->runAction(Sequence::create(DelayTime::create(delay), ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1.f)).get());
        delay += 0.1f;
    }
}

void layerPause::closeLayer() {
    // Repeats the check made by the ways out, so that a direct call during closing does not start
    // a second fade.
    if (!_enableClose) return;
    layerPop::closeLayer();
    runAction(FadeTo::create(0.4f, 127).get());
}

// A way out taken while the popup already closes does nothing: the first
// choice stands.

void layerPause::resumeGame() {
    // Checked before setCloseFunc(): closeLayer() would refuse as well, but by then the follow-up
    // of the first choice would have been replaced.
    if (!_enableClose) return;
    setCloseFunc(resumeLevel);
    closeLayer();
}

bool layerPause::onKeyBackClicked() {
    resumeGame();
    return true;
}

void layerPause::restartGame() {
    if (!_enableClose) return;
    // A restart is logged as a failed run of this level.
    eventTracker().logFailedLevel(level);
    const int lv = level;
    setCloseFunc([lv] {
        customManager().decLayerGray();
        customManager().addLayerStart(lv);
    });
    closeLayer();
}

void layerPause::quitGame() {
    if (!_enableClose) return;
    const int lv = level;
    // The follow-up merely opens the confirmation; leaving itself is left to quitFollowUp(),
    // handed on with the level number.
    setCloseFunc([lv] {
        customManager().decLayerGray();
        customManager().addLayerSureQuit([lv] { quitFollowUp(lv); });
    });
    closeLayer();
}

void layerPause::quitFollowUp(int level) {
    if (BackGround::getModeByLevel(level) == LevelServices::ORDINARY) {
        customManager().addLoadLayer();
        Scene* scene = Director::getInstance()->getRunningScene();
        if (!scene) return;
        // Runs on the scene because the popup no longer exists at this point. The 0.1 s wait gives
        // the loading cover time to be drawn before quit() starts, and the cover is removed after
        // it.
        scene->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([] {
                                              // The map centres on this level.
                                              mapChangeModel().setMoveToNextEnabled(false);
                                              if (BackGround* s = levelScreen()) s->quit();
                                              customManager().removeLayerByTag(C::layerEntering);
                                          }))
                             .get());
        return;
    }
    // A tournament run ends without its result: back to the tournament screen.
    serverManager().getAdventureTime([] {
        customManager().decLayerGray();
        if (BackGround* s = levelScreen()) s->removeFromParent();
        customManager().addLayerDungeons();
    });
}

void layerPause::dumpExtra(nlohmann::json& entry) const {
    layerPop::dumpExtra(entry);
    entry["level"] = level;
}

}  // namespace vex
