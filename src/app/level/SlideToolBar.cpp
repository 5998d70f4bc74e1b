/*
 * Lays out tool slots on a parabola and tracks which one is chosen. Slots are children tagged 1 to
 * toolNum, and _baseScale and masked hold their data at index tag - 1, so slots must come in
 * through addTool. Call setToolInScreen and addTool before initToolPos, which reads the spacing
 * and the slot count. Touches go through choosePass to set choosedTool, while the EVENT_TOOL_USE
 * event goes through useTool to dim or restore slots.
 */
#include "app/level/SlideToolBar.h"

#include <any>

#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/define/ToolType.h"
#include "app/sprites/toolSprite.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/Event.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
float scale() { return static_cast<float>(Screen::getScaleRatio()); }
}  // namespace

RefPtr<SlideToolBar> SlideToolBar::create() { return RefPtr<SlideToolBar>(new SlideToolBar()); }

// Counts below 1 are taken as 1 to avoid a division by zero; at scale 1, five slots get 714 / 5 =
// 142.8 each.
void SlideToolBar::setToolInScreen(int n) { toolInterin = DESIGN_WIDTH * scale() / static_cast<float>(n > 0 ? n : 1); }

void SlideToolBar::addTool(toolSprite* slot) {
    ++toolNum;
    addChild(slot, 0, toolNum);
    _baseScale.push_back(slot->getScale());
    masked.push_back(false);
}

toolSprite* SlideToolBar::tool(int i) const { return dynamic_cast<toolSprite*>(getChildByTag(i)); }

void SlideToolBar::initToolPos() {
    setAnchorPoint(Vec2::ZERO);
    const float visible = Director::getInstance()->getVisibleSize().width;
    mid = visible / 2;
    const float half = DESIGN_WIDTH / 2 * scale();
    a = ARC_DROP / (half * half);
    toolSprite* first = tool(1);
    // mid, a and the content size must be set before the loop, because getPositionAfterTransform
    // reads all three.
    setContentSize(Size(toolInterin * static_cast<float>(toolNum), first ? first->getContentSize().height : 0.f));
    for (int i = 1; i <= toolNum; ++i) {
        toolSprite* slot = tool(i);
        if (!slot) continue;
        const float x = toolInterin * (static_cast<float>(i) + 0.5f) + (visible - DESIGN_WIDTH * scale()) / 2;
        slot->setPosition(getPositionAfterTransform(x));
    }
}

// The arc is centred on mid in the parent's space, hence the bar's own x is added. At scale 1 the
// point at mid is H / 2 + 21 high and a point 357 to either side is at H / 2.
Vec2 SlideToolBar::getPositionAfterTransform(float x) const {
    const float X = x + getPositionX();
    const float H = getContentSize().height;
    return Vec2(x, H / 2 + ARC_DROP - a * (X - mid) * (X - mid));
}

toolSprite* SlideToolBar::getToolByType(int type) const {
    for (int i = 1; i <= toolNum; ++i)
        if (toolSprite* slot = tool(i); slot && slot->getToolType() == type) return slot;
    return nullptr;
}

Vec2 SlideToolBar::getToolPos(int type) const {
    toolSprite* slot = getToolByType(type);
    return slot ? convertToWorldSpace(slot->getPosition()) : convertToWorldSpace(Vec2::ZERO);
}

void SlideToolBar::setCurFreeTool(int type, int n) {
    if (toolSprite* slot = getToolByType(type)) slot->setFree(n);
}

// With lock, slots of the used type are left as they are and the others are dimmed; without it all
// slots are restored and the choice is forgotten, whatever toolType says.
void SlideToolBar::useTool(int toolType, bool lock) {
    for (int i = 1; i <= toolNum; ++i) {
        toolSprite* slot = tool(i);
        if (!slot) continue;
        if (!lock)
            setMask(i, false);
        else if (slot->getToolType() != toolType)
            setMask(i, true);
    }
    if (!lock) choosedTool = nullptr;
}

void SlideToolBar::setMask(int i, bool on) {
    toolSprite* slot = tool(i);
    if (!slot) return;
    const float base = i - 1 < static_cast<int>(_baseScale.size()) ? _baseScale[static_cast<size_t>(i - 1)] : 1.f;
    // A mask action still running is stopped first, or two scalings would pull at the same slot.
    // Targets are multiples of the stored base, so repeated dimming does not shrink the slot
    // further.
    slot->stopActionByTag(MASK_ACTION_TAG);
    RefPtr<Action> action;
    if (on) {
        slot->setOpacity(204);
        action = Sequence::create(ScaleTo::create(0.15f, 0.85f * base), ScaleTo::create(0.1f, 0.93f * base),
                                  ScaleTo::create(0.1f, 0.9f * base));
    } else {
        slot->setOpacity(255);
        action = ScaleTo::create(0.2f, base);
    }
    action->setTag(MASK_ACTION_TAG);
    slot->runAction(action.get());
    masked[static_cast<size_t>(i - 1)] = on;
}

void SlideToolBar::choosePass(Vec2 worldPoint) {
    for (int i = 1; i <= toolNum; ++i) {
        toolSprite* slot = tool(i);
        if (!slot) continue;
        if (slot->isInSlot(worldPoint) && slot->getToolType() != ToolType::lock) {
            // The earlier choice is finished before it is replaced, even when the same slot is hit
            // again, as at the end of a tap. A point outside the slots leaves choosedTool
            // unchanged.
            if (choosedTool) choosedTool->finishOperation(true);
            choosedTool = slot;
        } else {
            slot->setChoosed(false);
        }
    }
}

bool SlideToolBar::onTouchBegan(Touch* touch, Event*) {
    choosePass(touch->getLocation());
    return true;
}

void SlideToolBar::onTouchEnded(Touch* touch, Event*) { choosePass(touch->getLocation()); }

void SlideToolBar::onEnter() {
    BaseLayer::onEnter();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    events->addEventListenerWithSceneGraphPriority(listener.get(), this);
    WeakRef<SlideToolBar> weak(this);
    customListener = events->addCustomEventListener(ConstantsManager::EVENT_TOOL_USE, [weak](EventCustom* event) {
        RefPtr<SlideToolBar> self = weak.lock();
        if (!self) return;
        // The pointer form of any_cast gives null for another payload type, so such an event is
        // ignored instead of throwing.
        if (const auto* e = std::any_cast<ToolEvent>(&event->getUserData())) self->useTool(e->toolType, e->lock);
    });
}

void SlideToolBar::onExit() {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // onEnter makes new listeners each time, so the old ones must go here or a bar shown again
    // would handle events twice.
    if (listener) events->removeEventListener(listener.get());
    if (customListener) events->removeEventListener(customListener.get());
    BaseLayer::onExit();
}

nlohmann::json SlideToolBar::dumpSlots() const {
    nlohmann::json out = nlohmann::json::array();
    for (int i = 1; i <= toolNum; ++i) {
        toolSprite* slot = tool(i);
        if (!slot) continue;
        out.push_back({{"slot", i},
                       {"tool", std::string(ToolType::nameOf(slot->getToolType()))},
                       {"count", slot->getToolNum()},
                       {"free", slot->getFreeNum()},
                       {"armed", !slot->isFinish()},
                       {"chosen", slot == choosedTool},
                       {"dimmed", static_cast<bool>(masked[static_cast<size_t>(i - 1)])}});
    }
    return out;
}

}  // namespace vex
