/*
 * Builds a boost slot and keeps its counts, its touches and its selection. build() lays out the
 * bubble and the owned counter once; setTool() then puts in the icon and reads the owned and
 * limited counts from SpriteHost. Later changes go through setToolNum(), which writes to a single
 * count and passes owned and limited writes on to the host. A touch ends in the callback set from
 * outside, while finishOperation() opens and closes the choosing of a cell.
 */
#include "app/sprites/toolSprite.h"

#include <algorithm>

#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/define/ObsCollection.h"
#include "app/define/ToolType.h"
#include "app/sprites/SpriteHost.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "libs/LibsGlobals.h"
#include "libs/resource/ResourceManager.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

const char* toolSprite::iconOf(int code) {
    switch (code) {
        case ToolType::rearrange: return ResourceName::REARRANGE;
        case ToolType::forceremove: return ResourceName::FORCEREMOVE;
        case ToolType::specialcreating: return ResourceName::TURKEYCHANGE;
        case ToolType::arrowsetting: return ResourceName::SPECIALCHANGE;
        case ToolType::moveadd5: return ResourceName::MOVEADD5;
        default: return ResourceName::LOCK;
    }
}

RefPtr<toolSprite> toolSprite::create(bool withCounters) {
    RefPtr<toolSprite> slot(new toolSprite(withCounters));
    slot->build();
    return slot;
}

toolSprite::toolSprite(bool withCounters) : withPlus(withCounters) {
    // Without a resource manager the key stays null, and sprite() and digits() load their images
    // directly instead.
    if (auto& manager = libs().ResourceManager) _resKey = manager->createResourceKey();
}

toolSprite::~toolSprite() = default;

RefPtr<Node> toolSprite::sprite(const std::string& name) {
    RefPtr<Sprite> s = _resKey ? _resKey->getSprite(name) : Sprite::create(name);
    return RefPtr<Node>(s.get());
}

RefPtr<LabelAtlas> toolSprite::digits(const std::string& text) {
    // The atlas starts at '/', the character just before '0', so '/' is its first cell and '3' its
    // fifth. This is why "/" can be set as the text for an empty count.
    RefPtr<LabelAtlas> label = _resKey ? _resKey->getLabelAtlas(ResourceName::TOOLNUM, text, 22, 22, '/')
                                       : LabelAtlas::create(text, ResourceName::TOOLNUM, 22, 22, '/');
    if (label) {
        label->setMargin(-9);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
    }
    return label;
}

void toolSprite::build() {
    armer = sprite(ResourceName::BUYBUBBLE);
    Size size(0, 0);
    if (armer) {
        armer->setScale(BUBBLE_SCALE);
        // The slot is as large as the scaled bubble, and this size is also the touch area in
        // isInSlot(). With no bubble image it stays 0 x 0.
        size = Size(armer->getContentSize().width * BUBBLE_SCALE, armer->getContentSize().height * BUBBLE_SCALE);
    }
    setContentSize(size);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    if (armer) {
        armer->setPosition(Vec2(size.width / 2, size.height / 2));
        addChild(armer.get(), 0);
    }
    // A slot without counters ends here with its owned backs and label null, so later code checks
    // them before use.
    if (!withPlus) return;
    toolNumback = sprite(ResourceName::TOOLNUMBACK);
    toolNumGray = sprite(ResourceName::TOOLNUMBACKGREY);
    for (Node* back : {toolNumback.get(), toolNumGray.get()}) {
        if (!back) continue;
        back->setScale(0.5f);
        back->setPosition(counterPlace());
        addChild(back, 3);
    }
    if (toolNumGray) toolNumGray->setVisible(false);
    toolNumLabel = digits("/");
    if (toolNumLabel && toolNumback) {
        Size b = toolNumback->getContentSize();
        toolNumLabel->setPosition(Vec2(b.width / 2, b.height / 2));
        // The label hangs on the back, so hiding or removing the back takes the digits with it.
        toolNumback->addChild(toolNumLabel.get());
    }
}

// The bottom right corner, shared by the owned, free and limited counters. The free and limited
// ones are added at z 4 over the owned one at z 3, so they cover it.
Vec2 toolSprite::counterPlace() const {
    return Vec2(getContentSize().width + pts(-1), pts(5));
}

Vec2 toolSprite::topLeft() const { return Vec2(0, getContentSize().height); }

void toolSprite::setTool(int code, bool withSparkle) {
    // Set before anything else, because setOwned() below writes the count back to the host under
    // toolType.
    toolType = code;
    if (code == ToolType::lock && toolNumback) {
        toolNumback->removeFromParent();
        toolNumback = nullptr;
        // The label was a child of the removed back, so its reference is dropped as well.
        toolNumLabel = nullptr;
    }
    if (tool) tool->removeFromParent();
    tool = sprite(iconOf(code));
    Vec2 middle(getContentSize().width / 2, getContentSize().height / 2);
    if (tool) {
        tool->setScale(0.5f);
        tool->setPosition(code == ToolType::lock ? middle + Vec2(0, pts(5)) : middle);
        addChild(tool.get(), 1);
    }
    if (withSparkle && code != ToolType::lock) {
        if (RefPtr<ParticleSystem> sparkle = particleManager().getParticle("dengluhedaoju_xingxing")) {
            // A duration of -1 keeps the particles coming until the node is removed.
            sparkle->setDuration(-1);
            sparkle->setPosition(middle);
            addChild(sparkle.get(), 2);
        }
    }
    if (!withPlus || code <= 0) return;
    SpriteHost& host = SpriteHost::get();
    setOwned(host.getToolNum(code));
    // checkLimit() runs before the limited count is read, and a count of 0 or less adds no limited
    // mark.
    host.checkLimit();
    int limited = host.getLimitToolNum(code);
    if (limited > 0) setLimit(limited);
}

int toolSprite::getToolNum() const {
    if (_freeTool > 0) return _freeTool;
    if (_limitTool > 0) return _limitTool;
    return toolNum;
}

// One call writes to one count, chosen in the order getToolNum() reads them. With 2 free and 5
// owned, writing 1 leaves 1 free and 5 owned; writing 0 then removes the free mark and
// getToolNum() falls through to 5, if nothing limited is left.
void toolSprite::setToolNum(std::optional<int> n) {
    if (!n) return;
    if (_freeTool > 0) {
        _freeTool = std::max(0, *n);
        if (_freeTool > 0 && toolFreeLabel) toolFreeLabel->setString(std::to_string(_freeTool));
        if (_freeTool == 0) removeCounter(FREE_MARK_TAG, toolNumBackFree, toolFreeLabel);
        return;
    }
    if (_limitTool > 0) {
        _limitTool = std::max(0, *n);
        if (_limitTool > 0 && toolLimitLabel) toolLimitLabel->setString(std::to_string(_limitTool));
        if (_limitTool == 0) removeCounter(LIMIT_MARK_TAG, toolNumBackLimit, toolLimitLabel);
        // The host is called once for each write to the limited count, including the one that
        // reaches 0, and is given the boost code but not n.
        SpriteHost::get().useLimitTool(toolType);
        return;
    }
    setOwned(*n);
}

// Swaps the normal back for the grey one at 0. For example, -2 is stored as 0, the text becomes
// "/", the normal back hides and the grey one shows; the host receives the clamped 0.
void toolSprite::setOwned(int n) {
    toolNum = std::max(0, n);
    if (toolNumLabel) toolNumLabel->setString(toolNum > 0 ? std::to_string(toolNum) : "/");
    if (toolNumback) toolNumback->setVisible(toolNum > 0);
    if (toolNumGray) toolNumGray->setVisible(toolNum == 0);
    SpriteHost::get().setToolNum(toolType, toolNum);
}

// Serves both the free and the limited counter: back and label are references to the caller's
// members and are filled in here. A second call finds the mark by its tag and the back already
// set, so it changes the digits without stacking new nodes.
void toolSprite::addCounter(int tag, const std::string& mark, Vec2 markOffset, float markScale, int count,
                            RefPtr<Node>& back, RefPtr<LabelAtlas>& label) {
    if (!getChildByTag(tag)) {
        if (RefPtr<Node> m = sprite(mark)) {
            m->setScale(markScale);
            m->setPosition(topLeft() + markOffset);
            addChild(m.get(), 3, tag);
        }
    }
    if (!back) {
        back = sprite(ResourceName::TOOLNUMFREEBACK);
        if (back) {
            back->setScale(0.5f);
            back->setPosition(counterPlace());
            addChild(back.get(), 4);
            label = digits(std::to_string(count));
            if (label) {
                Size b = back->getContentSize();
                label->setPosition(Vec2(b.width / 2, b.height / 2));
                back->addChild(label.get());
            }
        }
    } else if (label) {
        label->setString(std::to_string(count));
    }
}

void toolSprite::removeCounter(int tag, RefPtr<Node>& back, RefPtr<LabelAtlas>& label) {
    if (Node* m = getChildByTag(tag)) m->removeFromParent();
    if (back) back->removeFromParent();
    // Both must be null again, or the next addCounter() would write into a detached label instead
    // of building a new counter.
    back = nullptr;
    label = nullptr;
}

void toolSprite::setFree(int count) {
    // A count of 0 or less is ignored and does not clear the free uses; writing 0 through
    // setToolNum() does that.
    if (count <= 0) return;
    _freeTool = count;
    addCounter(FREE_MARK_TAG, ResourceName::FREEMARK, Vec2(pts(-4), pts(10)), 1.f, count, toolNumBackFree,
               toolFreeLabel);
}

void toolSprite::setLimit(int count) {
    if (count <= 0) return;
    _limitTool = count;
    addCounter(LIMIT_MARK_TAG, ResourceName::LIMIT, Vec2(pts(-8), pts(20)), 1.f, count, toolNumBackLimit,
               toolLimitLabel);
}

// False opens the choosing of a cell: the slot is marked unfinished, gets its ring and the board
// is raised to z 8. True undoes this and puts the board back to z 3, so each opening call needs a
// closing one.
void toolSprite::finishOperation(bool done) {
    SpriteHost& host = SpriteHost::get();
    if (!done) {
        isFinished = false;
        host.chooseTool(toolType, true);
        if (toolNum > 0) host.addToolGray();
        // The tag check keeps a repeated opening call from adding a second ring.
        if (!getChildByTag(CHOOSE_TAG)) {
            if (RefPtr<Armature> ring = armatureManager().getArmatureWithNoRecycle(ObsCollection::chooseTool)) {
                ring->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2 + pts(6)));
                addChild(ring.get(), 2, CHOOSE_TAG);
                ring->getAnimation()->play("play");
            }
        }
        host.stopRemind();
        host.setBoardZOrder(8);
        return;
    }
    if (armer) {
        armer->setLocalZOrder(0);
        armer->setScale(BUBBLE_SCALE);
    }
    isFinished = true;
    host.chooseTool(toolType, false);
    if (Node* ring = getChildByTag(CHOOSE_TAG)) ring->removeFromParent();
    host.removeToolGray();
    host.setCheckCounter(4.f);
    host.setBoardZOrder(3);
}

void toolSprite::setArmerVisible(bool visible) {
    for (Node* n : {armer.get(), toolNumback.get(), toolNumGray.get()})
        if (n) n->setVisible(visible);
}

bool toolSprite::isInSlot(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    Size s = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

bool toolSprite::onTouchBegan(Touch* touch, Event*) {
    // Returning false gives up the touch, so onTouchEnded() does not run for a hidden slot or a
    // point outside it.
    if (!isVisible() || !isInSlot(touch->getLocation())) return false;
    if (armer) armer->setLocalZOrder(0);
    return true;
}

void toolSprite::onTouchEnded(Touch*, Event*) {
    if (toolType == ToolType::lock && tool) {
        // A shake still running is stopped and the icon set upright first, otherwise a quick
        // second touch would start from a tilt and end tilted.
        tool->stopActionByTag(SHAKE_ACTION_TAG);
        tool->setRotation(0);
        // The turns add up to zero (30 - 50 + 30 - 10), so the lock ends upright.
        auto shake = Sequence::create(RotateBy::create(0.1f, 30.f), RotateBy::create(0.2f, -50.f),
                                      RotateBy::create(0.1f, 30.f), RotateBy::create(0.05f, -10.f));
        shake->setTag(SHAKE_ACTION_TAG);
        tool->runAction(shake.get());
    }
    // Runs for a locked slot too, and wherever the finger was lifted, since the position is tested
    // at the start of the touch.
    if (_touchEndFunc) _touchEndFunc();
}

void toolSprite::onEnter() {
    Node::onEnter();
    if (_listener) return;
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void toolSprite::onExit() {
    // The listener's callbacks hold a raw this, so they must not outlive the node's stay in the
    // scene.
    if (_listener) Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
    _listener = nullptr;
    Node::onExit();
}

void toolSprite::cleanup() {
    if (_resKey) {
        if (auto& manager = libs().ResourceManager) manager->releaseResourceKey(_resKey.get());
        // Dropping the key keeps a second cleanup from releasing it twice.
        _resKey = nullptr;
    }
    Node::cleanup();
}

}  // namespace vex
