/*
 * Opens the game's popups and screens on the running scene and keeps a single grey curtain right
 * beneath the topmost popup. Most openers build a layer and pass it to openOverCurtain, which
 * raises the curtain and puts the layer one step above it. Closing a popup must be matched by one
 * decLayerGray, directly or through removeLayerByTag, so that the curtain drops back under the
 * popup below or goes away. The stack of earlier curtain z-orders is the state that ties these
 * calls together. Covers, toasts, the guide and the leader board skip the curtain, and the
 * remaining methods choose offers or send events.
 */
#include "app/GameManager/CustomManager.h"

#include "app/AppGlobals.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/Struct/StructUserData.h"
#include "app/layers/InVisibleLayer.h"
#include "app/layers/MainFrameHost.h"
#include "app/layers/layerActivityPoster.h"
#include "app/layers/layerEditGuide.h"
#include "app/layers/layerEditProfile.h"
#include "app/layers/layerNewbiePack.h"
#include "app/layers/layerNotice.h"
#include "app/layers/layerAskUnlock.h"
#include "app/layers/layerEnergy.h"
#include "app/layers/layerAdd.h"
#include "app/layers/layerAddfriend.h"
#include "app/layers/layerLeaderBoard.h"
#include "app/layers/layerMailBox.h"
#include "app/layers/layerSendAskLives.h"
#include "app/layers/layerAdventureEnd.h"
#include "app/layers/layerDunDes.h"
#include "app/layers/layerDunPop.h"
#include "app/layers/layerDungeons.h"
#include "app/layers/layerGrey.h"
#include "app/layers/layerSendInfo.h"
#include "app/layers/layerShop.h"
#include "app/layers/layerSignin.h"
#include "app/layers/layerSetting.h"
#include "app/layers/layerTip.h"
#include "app/layers/layerUnlock.h"
#include "app/level/layerGuide.h"
#include "app/level/LevelLoader.h"
#include "app/level/layerChooseBoost.h"
#include "app/level/layerCongrat.h"
#include "app/level/layerEntering.h"
#include "app/level/layerPause.h"
#include "app/level/layerPower.h"
#include "app/level/layerStart.h"
#include "app/level/layerSureQuit.h"
#include "app/level/layerDeer.h"
#include "app/level/layerEndBuy.h"
#include "app/level/layerEndVictory.h"
#include "app/level/layerNewBie.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/scene/Scene.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {

using C = ConstantsManager;

Scene* runningScene() { return Director::getInstance()->getRunningScene(); }

}  // namespace

// --- curtain ---

layerGrey* CustomManager::getLayerGray() const {
    // Searched for on each call instead of being cached, so once another scene runs, the old
    // scene's curtain is no longer found.
    Scene* scene = runningScene();
    return scene ? dynamic_cast<layerGrey*>(scene->getChildByTag(C::layerGrey)) : nullptr;
}

int CustomManager::addLayerGray(bool transparent) {
    if (layerGrey* grey = getLayerGray()) {
        // With G for GREY_ZORDER, the first popup has the curtain at G and itself at G+1. A second
        // popup pushes G, moves the curtain to G+2 and sits at G+3, so the curtain now covers the
        // first popup. Closing the second pops G and puts the curtain back.
        layerGreyPreZorder.pushLast(grey->getLocalZOrder());
        int z = grey->getLocalZOrder() + 2;
        grey->setLocalZOrder(z);
        return z;
    }
    // A new curtain starts a new stack: values left from another scene
    // would keep a curtain up once its last popup had gone.
    layerGreyPreZorder.Empty();
    Scene* scene = runningScene();
    // Without a scene no curtain is made, yet callers still get a usable z-order and have to check
    // for the scene themselves.
    if (!scene) return GREY_ZORDER;
    auto grey = layerGrey::create(true);
    // Matters only to the popup that brings the curtain up; while one is already there, the early
    // return above ignores the flag.
    if (transparent) grey->setOpacity(0);
    scene->addChild(grey.get(), GREY_ZORDER);
    return GREY_ZORDER;
}

void CustomManager::decLayerGray() {
    layerGrey* grey = getLayerGray();
    // An empty stack means the last popup is closing, so the curtain itself goes. The value is
    // popped even when no curtain is found, which keeps the count in step with the closings.
    if (layerGreyPreZorder.getObjCounts() > 0) {
        auto z = layerGreyPreZorder.popLast();
        if (grey && z) grey->setLocalZOrder(*z);
        return;
    }
    if (grey) grey->removeFromParent(true);
}

void CustomManager::emptyLayerGray() { layerGreyPreZorder.Empty(); }

// --- dimmer ---

void CustomManager::addToolGray() {
    Node* screen = getLayerBackground();
    // Allows one dimmer per screen and none while the curtain is up, so the two greys are not laid
    // over each other by this call.
    if (!screen || screen->getChildByTag(C::toolGray) || getLayerGray()) return;
    auto grey = layerGrey::create(false);
    // getToolGray and removeToolGray find the dimmer by this tag, among the children of the
    // background screen and not of the scene.
    grey->setTag(C::toolGray);
    grey->setOpacity(153);
    screen->addChild(grey.get(), TOOLGRAY_ZORDER);
}

layerGrey* CustomManager::getToolGray() const {
    Node* screen = getLayerBackground();
    return screen ? dynamic_cast<layerGrey*>(screen->getChildByTag(C::toolGray)) : nullptr;
}

void CustomManager::removeToolGray() {
    if (Node* screen = getLayerBackground()) screen->removeChildByTag(C::toolGray);
}

// --- lookups ---

Node* CustomManager::getLayerByTag(int tag) const {
    Scene* scene = runningScene();
    return scene ? scene->getChildByTag(tag) : nullptr;
}

Node* CustomManager::getLayerBackground() const { return getLayerByTag(C::layerBackground); }

RefPtr<Node> CustomManager::getIconEnergy() const {
    // Null when the main frame is not on the running scene, so callers need to check the result.
    if (auto* frame = dynamic_cast<MainFrameHost*>(getLayerByTag(C::layerMainFrame))) return frame->createEnergyIcon();
    return nullptr;
}

void CustomManager::removeLayerByTag(int tag) {
    if (Scene* scene = runningScene()) scene->removeChildByTag(tag);
    // A popup took a curtain step when it opened and gives it back here. The background and the
    // main frame are exempt, since a step back for them would lower or remove the curtain of a
    // popup still open. The step is taken whether or not the tag was found, so call this once per
    // popup.
    if (tag != C::layerBackground && tag != C::layerMainFrame) decLayerGray();
}

// --- openers ---

void CustomManager::openOverCurtain(Node* screen, float dx, float dy, bool transparent) {
    // The curtain comes first because its z-order fixes the popup's. One step above it leaves z +
    // 2 free for the curtain of the next popup.
    int z = addLayerGray(transparent);
    Scene* scene = runningScene();
    if (!scene || !screen) return;
    scene->addChild(screen, z + 1);
    // Follows addChild because centring is done against the parent.
    LayoutUtil::layoutParentCenter(screen, pts(dx), pts(dy));
}

void CustomManager::addLayerStart(int level) {
    auto dialog = layerStart::create(level);
    dialog->initWithLevel(level);
    openOverCurtain(dialog.get(), 0.f, 80.f);
}

void CustomManager::addLayerEndVictory(bool isVictory, int stars, int level) {
    auto screen = layerEndVictory::create(isVictory, stars, level);
    openOverCurtain(screen.get(), 0.f, 80.f);
}

void CustomManager::addLayerPause() {
    auto popup = layerPause::create();
    openOverCurtain(popup.get());
}

void CustomManager::addLayerSureQuit(Callback onQuit) {
    auto popup = layerSureQuit::create(std::move(onQuit));
    openOverCurtain(popup.get());
}

void CustomManager::addLayerDeer(Callback onClose) {
    auto popup = layerDeer::create(std::move(onClose));
    openOverCurtain(popup.get());
}

void CustomManager::addLayerEndBuy() {
    // Takes its curtain step by hand, in the same order as openOverCurtain, and so needs the same
    // matching decLayerGray.
    int z = addLayerGray();
    auto layer = layerEndBuy::create();
    if (Scene* scene = runningScene()) {
        scene->addChild(layer.get(), z + 1);
        LayoutUtil::layoutParentCenter(layer.get());
    }
}

void CustomManager::addLayerChooseBoost() {
    auto sheet = layerChooseBoost::create();
    openOverCurtain(sheet.get());
}

void CustomManager::addLayerPower() {
    auto show = layerPower::create();
    openOverCurtain(show.get());
}

void CustomManager::addLayerNewBie(Callback onAllDone, Callback onClosed) {
    auto popup = layerNewBie::create(std::move(onAllDone), std::move(onClosed));
    openOverCurtain(popup.get());
}

void CustomManager::addLayerCongrat() {
    auto splash = layerCongrat::create();
    openOverCurtain(splash.get());
}

void CustomManager::addLoadLayer() {
    Scene* scene = runningScene();
    if (!scene) return;
    auto cover = layerEntering::create();
    // Added without a curtain step, so putting the cover up leaves the z-order stack untouched.
    scene->addChild(cover.get(), COVER_ZORDER);
    LayoutUtil::layoutParentCenter(cover.get());
}

void CustomManager::addLayerGuide(int level, Callback onClose) {
    // Goes on the scene that is about to replace the running one.
    Director* director = Director::getInstance();
    // Falls back to the running scene when no change of scene is pending. Adding the guide to the
    // outgoing scene would lose it with that scene.
    Scene* scene = director->getNextScene() ? director->getNextScene() : director->getRunningScene();
    if (!scene) return;
    RefPtr<layerGuide> guide = layerGuide::create(level, std::move(onClose));
    scene->addChild(guide.get(), GREY_ZORDER);
    guide->setPosition(Vec2(0.f, guide->getDiff()));
}

void CustomManager::addLayerShop(int type) {
    auto shop = layerShop::create(type);
    openOverCurtain(shop.get());
}

void CustomManager::addLayerEnergy() {
    auto popup = layerEnergy::create();
    openOverCurtain(popup.get());
}

void CustomManager::addLayerSignIn() {
    // Checked before the curtain goes up, so a refused call leaves no curtain behind without a
    // popup to close it.
    if (!UserData().hasMakeUpClaimed()) return;
    auto popup = layerSignin::create();
    openOverCurtain(popup.get());
}

void CustomManager::addLayerSetting() {
    auto popup = layerSetting::create();
    openOverCurtain(popup.get());
}
void CustomManager::addLayerNewbiePack() {
    auto pack = layerNewbiePack::create();
    openOverCurtain(pack.get());
}

void CustomManager::addLayerDiamondPack() {
    auto poster = layerActivityPoster::create(layerActivityPoster::Kind::diamonds);
    openOverCurtain(poster.get());
}

void CustomManager::addLayerCoinPack() {
    auto poster = layerActivityPoster::create(layerActivityPoster::Kind::coin);
    openOverCurtain(poster.get());
}
void CustomManager::addLayerWeekendSale() {
    auto poster = layerActivityPoster::create(layerActivityPoster::Kind::weekendSale);
    openOverCurtain(poster.get());
}
void CustomManager::addLayerEditGuide() {
    auto guide = layerEditGuide::create();
    openOverCurtain(guide.get());
}
void CustomManager::addLayerNotice() {
    auto notice = layerNotice::create();
    openOverCurtain(notice.get());
}

void CustomManager::addLayerLeaderBoard(bool flag) {
    Scene* scene = runningScene();
    if (!scene) return;
    (void)flag;
    auto strip = layerLeaderBoard::create();
    // Sits directly on the scene at z-order 0 with no curtain, so other layers stay usable around
    // it and no decLayerGray is due for it.
    scene->addChild(strip.get(), 0);
    strip->setPosition(Director::getInstance()->getVisibleSize().width / 2, pts(-600.f));
}

void CustomManager::addLayerEditProfile() {
    auto editor = layerEditProfile::create();
    openOverCurtain(editor.get());
}
void CustomManager::addLayerSendAskLives(int tag) {
    auto popup = layerSendAskLives::create(tag);
    openOverCurtain(popup.get());
}
void CustomManager::addLayerMail() {
    auto popup = layerMailBox::create();
    openOverCurtain(popup.get());
}
void CustomManager::addLayerAddfriend() {
    auto popup = layerAddfriend::create();
    openOverCurtain(popup.get());
}
void CustomManager::addLayerAdd() {
    auto popup = layerAdd::create();
    openOverCurtain(popup.get());
}

void CustomManager::addLayerUnlock(Callback onUnlocked) {
    auto dialog = layerUnlock::create(std::move(onUnlocked));
    openOverCurtain(dialog.get());
}

void CustomManager::addLayerAskUnlock() {
    auto dialog = layerAskUnlock::create();
    openOverCurtain(dialog.get());
}

void CustomManager::addLayerDungeons() {
    auto screen = layerDungeons::create();
    openOverCurtain(screen.get());
    // Replaces only the x set by the centring and keeps the y. With a visible width of 640, x
    // becomes -320.
    screen->setPositionX(-Director::getInstance()->getVisibleSize().width / 2);
}

void CustomManager::addLayerAdventureEnd(int stars, long long score, int fish, int coins, Callback onOk) {
    auto result = layerAdventureEnd::create(stars, score, fish, coins, std::move(onOk));
    openOverCurtain(result.get(), 0.f, -70.f);
}

void CustomManager::addLayerDunPop() {
    auto popup = layerDunPop::create();
    // Even a transparent curtain takes part in the z-order stack, so closing this popup needs a
    // decLayerGray like the others.
    openOverCurtain(popup.get(), 0.f, 0.f, true);
}

void CustomManager::addLayerDunDes() {
    auto popup = layerDunDes::create();
    openOverCurtain(popup.get(), 0.f, 0.f, true);
}

void CustomManager::showTips(const std::string& text, bool isLiteral) {
    // An empty text has to stop here, before openOverCurtain raises a curtain.
    if (text.empty()) return;
    auto tip = layerTip::create(text, isLiteral);
    openOverCurtain(tip.get());
}

void CustomManager::addLayerSendTip(const std::string& key) {
    Scene* scene = runningScene();
    if (!scene) return;
    auto toast = layerSendInfo::create(key, false);
    scene->addChild(toast.get(), COVER_ZORDER);
    LayoutUtil::layoutParentCenter(toast.get(), pts(20.f), pts(50.f));
}

void CustomManager::addLayerSendInfo() {
    Scene* scene = runningScene();
    if (!scene) return;
    auto toast = layerSendInfo::create("", false);
    scene->addChild(toast.get(), COVER_ZORDER);
    LayoutUtil::layoutParentCenter(toast.get(), 0.f, pts(50.f));
}

void CustomManager::addLayerInVisible() {
    Scene* scene = runningScene();
    // The tag check keeps repeated calls from piling up shields on one scene.
    if (!scene || scene->getChildByTag(C::layerInvisible)) return;
    auto shield = InVisibleLayer::create();
    scene->addChild(shield.get(), SHIELD_ZORDER);
    LayoutUtil::layoutParentCenter(shield.get());
}

// The boost-buy popup is never built: the level screen reads the empty
// answer as a popup that did not open.
Node* CustomManager::addLayerBuy() { return nullptr; }

// --- level start and offers ---

void CustomManager::addNewGame(int level) { LevelLoader::decodeLevelSetting(level); }

void CustomManager::addLayerRandomPack(int level, bool atStart, bool resetFlags) {
    StructUserData& user = UserData();
    // Keeps the remainder within 0 to 5 for negative levels too: -1 % 6 is -1 in C++, and (-1 + 6)
    // % 6 gives 5.
    int m = ((level % 6) + 6) % 6;
    // Coin packs and their flags concern only the level the player has reached; replaying an older
    // one neither offers a coin pack nor touches the flags.
    bool current = level == user.getCurLevel();
    if (atStart) {
        // The diamond pack has no flag and appears each time: level 9 gives 3 and shows it at
        // every start, level 12 gives 0 and shows it at every end. The coin pack is held to one
        // showing by its flag: level 7 gives 1, so it is offered at the first start and skipped at
        // the next until the flags are reset.
        if (m == 3) {
            addLayerDiamondPack();
        } else if ((m == 1 || m == 2) && current && !user.getCoinPackAtStart()) {
            addLayerCoinPack();
            user.setCoinPackAtStart(true);
        }
    } else {
        if (m == 0) {
            addLayerDiamondPack();
        } else if ((m == 4 || m == 5) && current && !user.getCoinPackAtEnd()) {
            addLayerCoinPack();
            user.setCoinPackAtEnd(true);
        }
    }
    // Runs after the offers, so the flags still hold back a repeat in this call; a flag set just
    // above is cleared again, and the next level starts with both unset.
    if (resetFlags && current) {
        user.setCoinPackAtStart(false);
        user.setCoinPackAtEnd(false);
    }
}

// --- events ---

void CustomManager::send(const char* eventName) {
    // Senders need no pointer to the screens concerned: the event name is the whole link, so
    // sender and listener must use the same constant.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(eventName);
}

void CustomManager::updateLayerMainFrame() { send(C::EVENT_UPDATE_LAYERMAINFRAME); }
void CustomManager::updateMainFrameIcon() { send(C::EVENT_REFRESH_MAINFRAMEICON); }
void CustomManager::endBuyResumeCounting() { send(C::EVENT_ENDBUY_RESUME); }
void CustomManager::RefreshAdd() { send(C::EVENT_REFRESH_ADD); }
void CustomManager::refreshScores() { send(C::EVENT_REFRESH_SCORES); }
void CustomManager::sendRefreshBoard() { send(C::EVENT_REFRESH_LEADERBOARD); }

void CustomManager::chooseTool(int toolType, bool lock) {
    // Unlike the events sent through send, this one carries data, so its listeners must expect a
    // ToolEvent.
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(C::EVENT_TOOL_USE, ToolEvent{toolType, lock});
}

}  // namespace vex
