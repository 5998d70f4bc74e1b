/*
 * Builds the bar at the bottom of the level screen and turns touches into boost use. The touch
 * handlers work on the slot the bar reports as chosen: finishOperation(false) with
 * setChoosed(true) arms it, the opposite pair disarms it, and tryUse applies an armed boost to a
 * cell and spends it only on success. An empty slot leads to buyTool instead. The start boosts
 * take another path: a picture is animated on the screen and the effect comes in a callback at its
 * end. State shared by these paths sits in the screen, above all toolBar and LogicLayer, which are
 * checked for null before use.
 */
#include "app/level/LevelBoosts.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/GameManager/CustomManager.h"
#include "app/MyTool/NodeButton.h"
#include "app/Struct/StructUserData.h"
#include "app/define/AudioType.h"
#include "app/define/ToolType.h"
#include "app/level/BackGround.h"
#include "app/level/LevelHud.h"
#include "app/level/SlideToolBar.h"
#include "app/sprites/bottleSprite.h"
#include "app/sprites/toolSprite.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Director.h"
#include "engine/media/LabelAtlas.h"
#include "engine/media/Sprite.h"
#include "libs/analytics/EventTracker.h"
#include "libs/deploy/DeployManager.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
using T = ToolType;
}  // namespace

// Levels above 1000 get the full bar whatever the progress. Below that curLevel decides: 9 gives
// three locks, 10 opens forceremove, 12 adds rearrange and 16 adds arrowsetting. The order of the
// list is the order in which the slots are added.
std::vector<int> LevelBoosts::barLayout(int level, int curLevel) {
    if (level > 1000) return {T::forceremove, T::rearrange, T::arrowsetting};
    if (curLevel < 10) return {T::lock, T::lock, T::lock};
    if (curLevel < 12) return {T::forceremove, T::lock, T::lock};
    if (curLevel < 16) return {T::forceremove, T::rearrange, T::lock};
    return {T::forceremove, T::rearrange, T::arrowsetting};
}

// The fixed numbers apply only while there is no DeployManager instance. A kind that is not sold,
// such as lock, costs 0.
int LevelBoosts::priceOf(int toolType) {
    DeployManager* deploy = DeployManager::getInstance();
    switch (toolType) {
        case T::rearrange: return deploy ? deploy->getRearrangePrice() : 100;
        case T::forceremove: return deploy ? deploy->getScoopPrice() : 120;
        case T::arrowsetting: return deploy ? deploy->getFeedPrice() : 120;
        default: return 0;
    }
}

void LevelBoosts::initBottom() {
    const Size visible = Director::getInstance()->getVisibleSize();
    RefPtr<Sprite> back = Sprite::create(ResourceName::BOTTOMBACKBAR);
    back->setScale(LevelHud::ART_SCALE);
    _screen.addChild(back.get(), 5);
    LayoutUtil::layoutParentBottom(back.get(), 0.f, -pts(40));

    RefPtr<SlideToolBar> bar = SlideToolBar::create();
    bar->setToolInScreen(5);
    for (int kind : barLayout(_screen.level, UserData().getCurLevel())) {
        RefPtr<toolSprite> slot = toolSprite::create();
        slot->setTool(kind);
        bar->addTool(slot.get());
    }
    // Runs once the slots are in the bar, since it places the ones added so far.
    bar->initToolPos();
    _screen.addChild(bar.get(), 8);
    bar->setPosition(Vec2::ZERO);
    // The other methods reach the bar through this field and take null to mean that there is no
    // bar.
    _screen.toolBar = bar.get();

    if (_screen.getModeByLevel() == BackGround::TOURNAMENT) {
        RefPtr<bottleSprite> bottle = bottleSprite::create(_screen.getResourceKey());
        if (bottle) {
            _screen.addChild(bottle.get(), 8);
            _screen._bottle = bottle.get();
            // At a visible width of pts(614) the bar moves left by pts(56) and the bottle stands
            // at 3.8 slot intervals. With pts(154) more width the bar moves by a further half of
            // that, and the bottle stands at 3.8 + 0.2 = 4 intervals.
            bar->setPositionX(bar->getPositionX() - (pts(56) + (visible.width - pts(614)) / 2));
            bottle->setPosition(Vec2(bar->toolInterin * (3.8f + 0.2f * (visible.width - pts(614)) / pts(154)), pts(98)));
        }
    }

    RefPtr<Sprite> helpSprite = Sprite::create(ResourceName::HELP);
    RefPtr<NodeButton> help = NodeButton::create(helpSprite.get());
    help->setScale(0.5);
    _screen.addChild(help.get(), 8);
    LayoutUtil::layoutParentBottomLeft(help.get(), pts(20), pts(30));
    // The bar of a tournament board moves left over that corner: the button
    // goes up to just above the first slot, clear of it.
    if (_screen._bottle && bar->getChildrenCount() > 0) {
        float top = 0.f;
        for (Node* slot : bar->getChildren()) top = std::max(top, slot->getBoundingBox().getMaxY());
        // Adds the gap between the button's lower edge and its goal, the highest slot top plus
        // pts(6). With the button at 40, its lower edge at 20, the bar at 0, the slot top at 90
        // and a margin of 6, it moves to 116 and its lower edge to 96.
        help->setPositionY(help->getPositionY() + bar->getPositionY() + top + pts(6) -
                           help->getBoundingBox().getMinY());
    }
    help->setTouchEndCallBack([] { customManager().addLayerChooseBoost(); });

    if (_screen.getModeByLevel() == BackGround::HOLIDAY) {
        RefPtr<Sprite> snow = Sprite::create(ResourceName::TOOLBARSNOW);
        // As a child of the back bar the snow takes on its scale, so the offset below is in the
        // bar's own units and does not go through pts.
        back->addChild(snow.get());
        LayoutUtil::layoutParentTop(snow.get(), 0.f, 26.f);
    }
}

bool LevelBoosts::hasChoosedTool() const {
    toolSprite* slot = _screen.toolBar ? _screen.toolBar->getChoosedTool() : nullptr;
    return slot && slot->isChoosed();
}

// Toggles the chosen slot: an armed one is disarmed, and one that is not armed becomes armed, so
// two calls in a row cancel out. Nothing is spent.
void LevelBoosts::noUseTool() {
    toolSprite* slot = _screen.toolBar ? _screen.toolBar->getChoosedTool() : nullptr;
    if (!slot) return;
    if (slot->isChoosed()) {
        slot->finishOperation(true);
        slot->setChoosed(false);
    } else {
        slot->finishOperation(false);
        slot->setChoosed(true);
    }
}

// Has no lower limit of its own; the touch handlers check that the count is above zero before they
// get here.
void LevelBoosts::spend(toolSprite* slot) { slot->setToolNum(slot->getToolNum() - 1); }

// A false result means the piece was not changed, and tryUse then leaves the boost armed and
// unspent. The cell must hold an animal that can move.
bool LevelBoosts::useArrow(LevelCell cell) {
    vex::LogicLayer* board = _screen.LogicLayer.get();
    if (!board || !board->isValid(cell)) return false;
    StructObjInfo& piece = board->obj(cell);
    if (!piece.isAnimal() || !board->isMovableGrid(cell.x, cell.y)) return false;
    return piece.setArrowType(Random::getInstance().nextInt(1, 3), true);
}

bool LevelBoosts::useForceRemove(LevelCell cell) {
    vex::LogicLayer* board = _screen.LogicLayer.get();
    return board && board->forceRemove(cell.x, cell.y);
}

void LevelBoosts::useRearrange(toolSprite* slot) {
    if (vex::LogicLayer* board = _screen.LogicLayer.get()) board->reArrange(vex::LogicLayer::REARRANGE_BOOST);
    _screen.playAudio(AudioType::reset);
    slot->finishOperation(true);
    spend(slot);
    eventTracker().logRearrangeUsed();
    UserData().setTaskFinished(4);
}

// There are three outcomes: true when the boost was used, false with offBoard set when the point
// hits no valid cell, and false with offBoard clear when the cell refused the boost. Only the
// first one spends anything.
bool LevelBoosts::tryUse(toolSprite* slot, Vec2 world, bool& offBoard) {
    vex::LogicLayer* board = _screen.LogicLayer.get();
    // Set before the board check, so a screen without a board counts as a touch off the board.
    offBoard = true;
    if (!board) return false;
    const LevelCell cell = board->getChoosedObj(board->convertToNodeSpace(world));
    offBoard = !board->isValid(cell);
    if (offBoard) return false;
    const int kind = slot->getToolType();
    // Anything but arrowsetting is handled as forceremove, so callers must let only these two
    // kinds through.
    const bool used = kind == T::arrowsetting ? useArrow(cell) : useForceRemove(cell);
    if (!used) return false;
    slot->finishOperation(true);
    spend(slot);
    slot->setChoosed(false);
    if (kind == T::arrowsetting) {
        eventTracker().logArrowSettingUsed();
        UserData().setTaskFinished(5);
    } else {
        eventTracker().logForceRemoveUsed();
        UserData().setTaskFinished(6);
    }
    return true;
}

// Returns false in two cases: an armed boost was cancelled by a touch off the board, or a
// forceremove was just used. Rearrange is left to onTouchEnded.
bool LevelBoosts::onTouchBegan(Vec2 world) {
    toolSprite* slot = _screen.toolBar ? _screen.toolBar->getChoosedTool() : nullptr;
    if (!slot || slot->getToolType() == T::rearrange) return true;
    const int kind = slot->getToolType();
    // An armed slot is one whose operation is not finished; without stock there is nothing to try,
    // and the purchase waits for onTouchEnded.
    if ((kind == T::arrowsetting || kind == T::forceremove) && slot->getToolNum() > 0 && !slot->isFinish()) {
        bool offBoard = false;
        const bool used = tryUse(slot, world, offBoard);
        if (offBoard) {
            // A touch beside the board disarms the boost and costs nothing.
            slot->finishOperation(true);
            slot->setChoosed(false);
            return false;
        }
        // A scoop lets the touch go to the board; a feed keeps it.
        return kind == T::arrowsetting || !used;
    }
    return true;
}

// For arrowsetting and forceremove the checks run in order: an empty slot buys, an armed one is
// tried on the board, and an idle one is armed or, if still marked as chosen, cleared.
void LevelBoosts::onTouchEnded(Vec2 world) {
    toolSprite* slot = _screen.toolBar ? _screen.toolBar->getChoosedTool() : nullptr;
    if (!slot) return;
    const int kind = slot->getToolType();
    if (kind == T::rearrange) {
        if (slot->getToolNum() > 0) {
            useRearrange(slot);
        } else {
            // Buying does not use the boost as well: the new stock waits for another tap.
            buyTool(slot);
            slot->finishOperation(true);
        }
        return;
    }
    if (kind != T::arrowsetting && kind != T::forceremove) return;
    if (slot->getToolNum() <= 0) {
        buyTool(slot);
        slot->finishOperation(true);
        return;
    }
    if (!slot->isFinish()) {
        bool offBoard = false;
        // The result and offBoard are ignored here: if the boost was not used, the slot simply
        // stays armed.
        tryUse(slot, world, offBoard);
    } else if (slot->isChoosed()) {
        slot->finishOperation(true);
        slot->setChoosed(false);
    } else {
        slot->finishOperation(false);
        slot->setChoosed(true);
    }
}

// Returns true whether or not the purchase went through, so the result does not tell a caller if
// boosts were added. When UserData refuses, the diamond pack layer opens and the slot keeps its
// count.
bool LevelBoosts::buyTool(toolSprite* slot) {
    const int kind = slot->getToolType();
    if (!UserData().buyTool(kind, BOUGHT, priceOf(kind))) {
        customManager().addLayerDiamondPack();
        return true;
    }
    addToolNum(kind, BOUGHT);
    if (kind == T::rearrange) eventTracker().logRearrangeBuy();
    else if (kind == T::arrowsetting) eventTracker().logArrowSettingBuy();
    else if (kind == T::forceremove) eventTracker().logForceRemoveBuy();
    return true;
}

// Replaces the slot's count with n. The purchases in onTouchEnded start from an empty slot, so it
// shows 3 afterwards.
void LevelBoosts::addToolNum(int kind, int n) {
    if (!_screen.toolBar) return;
    if (toolSprite* slot = _screen.toolBar->getToolByType(kind)) slot->setToolNum(n);
}

namespace {
// Half the visible size; it also serves as the flight target when the bar or the move counter is
// missing.
Vec2 centre() {
    const Size visible = Director::getInstance()->getVisibleSize();
    return Vec2(visible.width / 2, visible.height / 2);
}
}  // namespace

// The picture rests for 0.3 + 0.7 seconds and flies to its slot in 0.5, so the free boost arrives
// after 1.5 seconds, while the picture is still there.
void LevelBoosts::initToolRearrange() {
    eventTracker().logRearrangeCoinBuy();
    RefPtr<Sprite> picture = Sprite::create(ResourceName::REARRANGE);
    picture->setPosition(centre() + Vec2(0, -pts(30)));
    _screen.addChild(picture.get(), 100);
    const Vec2 to = _screen.toolBar ? _screen.toolBar->getToolPos(T::rearrange) : centre();
    WeakRef<BackGround> weak(&_screen);
    picture->runAction(Sequence::create(DelayTime::create(0.3f), DelayTime::create(0.7f),
                                        Spawn::create(MoveTo::create(0.5f, to), FadeTo::create(0.5f, 125),
                                                      ScaleTo::create(0.5f, 2.f)),
                                        CallFunc::create([weak] {
                                            // The weak reference does not keep the screen alive
                                            // during the animation, so both the screen and its bar
                                            // are checked again here.
                                            RefPtr<BackGround> screen = weak.lock();
                                            if (screen && screen->toolBar) screen->toolBar->setCurFreeTool(T::rearrange, 1);
                                        }),
                                        RemoveSelf::create())
                           .get());
}

void LevelBoosts::initToolMoveAdd5() {
    eventTracker().logMoveAddCoinBuy();
    RefPtr<Sprite> picture = Sprite::create(ResourceName::MOVEADD5);
    picture->setPosition(centre() + Vec2(-pts(30), pts(30)));
    picture->setScale(0.f);
    _screen.addChild(picture.get(), 100);
    LevelHud& hud = _screen.hud();
    // The counter sits under another parent, so its position goes through world space before it
    // can be a target for a child of the screen.
    const Vec2 to = hud.MoveCount ? hud.MoveCount->getParent()->convertToWorldSpace(hud.MoveCount->getPosition()) : centre();
    WeakRef<BackGround> weak(&_screen);
    picture->runAction(Sequence::create(ScaleTo::create(0.3f, 1.f), DelayTime::create(0.7f),
                                        Spawn::create(MoveTo::create(0.5f, to), ScaleTo::create(0.5f, 2.f),
                                                      FadeTo::create(0.5f, 125)),
                                        CallFunc::create([weak] {
                                            // The call takes a decrement, so -5 gives five more
                                            // moves.
                                            if (RefPtr<BackGround> screen = weak.lock()) screen->setMoveCountDec(-5, true);
                                        }),
                                        RemoveSelf::create())
                           .get());
}

void LevelBoosts::initToolArrowPair() {
    eventTracker().logArrowSettingCoinBuy();
    RefPtr<Sprite> picture = Sprite::create(ResourceName::SPECIALCHANGE);
    picture->setPosition(centre() + Vec2(pts(30), pts(30)));
    _screen.addChild(picture.get(), 100);
    WeakRef<BackGround> weak(&_screen);
    // A plain pointer is enough, as the picture itself runs the action; a counted one would make
    // picture and action hold each other until the sequence ends.
    Node* shown = picture.get();
    picture->runAction(Sequence::create(DelayTime::create(0.3f), DelayTime::create(0.7f),
                                        Spawn::create(ScaleTo::create(0.5f, 2.f), FadeTo::create(0.5f, 125)),
                                        CallFunc::create([weak, shown] {
                                            RefPtr<BackGround> screen = weak.lock();
                                            if (screen && screen->LogicLayer)
                                                screen->LogicLayer->initTwo(
                                                    screen->LogicLayer->convertToNodeSpace(shown->getParent()->convertToWorldSpace(shown->getPosition())));
                                        }),
                                        RemoveSelf::create())
                           .get());
}

// Without a bar the result is an empty array rather than null, so a reader can loop over it either
// way.
nlohmann::json LevelBoosts::dumpSlots() const {
    return _screen.toolBar ? _screen.toolBar->dumpSlots() : nlohmann::json::array();
}

}  // namespace vex
