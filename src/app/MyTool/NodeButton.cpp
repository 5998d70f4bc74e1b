/*
 * Makes a node into a button that breathes while idle, shrinks under a finger and calls its
 * handler once the release has scaled back. Touches arrive through a listener that lives from
 * onEnter to onExit and lead to pressIn, pressOut or a release. Breathing, pressing and masking
 * all drive the same node scale, so each one stops the breath before it starts its own scaling and
 * starts it again at the end. Tags tell these actions apart, and the scale member keeps the
 * resting size they are computed from.
 */
#include "app/MyTool/NodeButton.h"

#include <algorithm>

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ShaderManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/define/AudioType.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"

namespace vex {

namespace {
// Seconds from lifting the finger to finishRelease; setMask also uses it to work out how much of a
// release is left.
constexpr double kReleaseTime = 0.2;
}

RefPtr<NodeButton> NodeButton::create(Node* spriteNode, bool extended) {
    return RefPtr<NodeButton>(new NodeButton(spriteNode, extended));
}

NodeButton::NodeButton(Node* spriteNode, bool extended) : _extendButton(extended) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    if (spriteNode) setSpriteNode(spriteNode);
    FuncScale();
}

void NodeButton::setSpriteNode(Node* node) {
    if (!node) return;
    if (_spriteNode && _spriteNode != node) _spriteNode->removeFromParent();
    _spriteNode = node;
    // A node that already has a parent stays there and is only measured and placed.
    if (!node->getParent()) addChild(node);
    Size size = node->getContentSize();
    // The button takes the node's drawn size: a picture 100 wide at scale 0.5 makes a button 50
    // wide.
    setContentSize(Size(size.width * node->getScaleX(), size.height * node->getScaleY()));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    // A layer placed by its corner is centred by its corner.
    if (node->isIgnoreAnchorPointForPosition()) centre = Vec2(0.f, 0.f);
    node->setPosition(centre);
}

void NodeButton::setClicked(bool on, const std::string& key) {
    if (!_shaderEnabled) return;
    // An empty key falls back to shaderKey. If that is empty too, the shaders stay untouched, for
    // switching off as well as on.
    std::string k = key.empty() ? shaderKey : key;
    if (k.empty()) return;
    if (on)
        setChildNodeGLProgram(shaderManager().getGLProgram(k), this, k);
    else
        setChildNodeGLProgram(shaderManager().getGLProgram("default"), this, "default");
}

void NodeButton::setChildNodeGLProgram(ShaderProgram* program, Node* node, const std::string& key) {
    if (!node) return;
    for (Node* child : node->getChildren()) setChildNodeGLProgram(program, child, key);
    // Labels need the font variant of a shader, which they find by key; other nodes take the
    // program as it is.
    if (auto* label = dynamic_cast<MyLabel*>(node))
        label->setGLProgram(program, key);
    else
        node->setShaderProgram(program);
}

void NodeButton::setFuncScaleEnabled(bool b) {
    _enableFuncScale = b;
    if (b)
        FuncScale();
    else
        stopFuncScale();
}

void NodeButton::FuncScale(float s) {
    // A negative size stands for the button's own scale. While a breath is marked as running the
    // call does nothing, so a change of size needs stopFuncScale first.
    if (s < 0.f) s = scale;
    if (!_enableFuncScale || _isScaling) return;
    _isScaling = true;
    // One endless breath per size, made once and run again after a stop.
    if (!_breath || _breathBase != s) {
        RefPtr<ActionInterval> cycle =
            Sequence::create({ScaleTo::create(1.f, 1.02f * s, s / 1.02f), ScaleTo::create(1.f, s / 1.02f, 1.02f * s)});
        _breath = RepeatForever::create(cycle.get());
        _breath->setTag(BREATH_ACTION_TAG);
        _breathBase = s;
    }
    // An action that still has a target has not been stopped yet, and the same object must not be
    // run twice at once.
    if (_breath->getTarget()) stopActionByTag(BREATH_ACTION_TAG);
    runAction(_breath.get());
}

void NodeButton::stopFuncScale() {
    if (_enableFuncScale) _isScaling = false;
    stopActionByTag(BREATH_ACTION_TAG);
}

void NodeButton::runPressScale(float target, std::function<void()> then) {
    // One tag serves presses and masks, so the newest scaling replaces the one before it, and the
    // follow-up of the replaced one is never called.
    stopActionByTag(PRESS_ACTION_TAG);
    RefPtr<Action> seq = Sequence::create({ScaleTo::create(0.2f, target), CallFunc::create(std::move(then))});
    seq->setTag(PRESS_ACTION_TAG);
    runAction(seq.get());
}

void NodeButton::runBump(std::function<void()> fn, float delay) {
    float b = scale;
    WeakRef<NodeButton> weak(this);
    runAction(Sequence::create({DelayTime::create(delay), ScaleTo::create(0.1f, 1.2f * b),
                                ScaleTo::create(0.1f, 0.9f * b), ScaleTo::create(0.1f, 1.1f * b),
                                ScaleTo::create(0.1f, b), CallFunc::create([weak, fn] {
                                    // fn may drop the last reference to the button, so the button
                                    // is looked up again only after fn returns.
                                    if (fn) fn();
                                    if (RefPtr<NodeButton> self = weak.lock()) self->FuncScale();
                                })})
                  .get());
}

void NodeButton::setButtonDisabled(bool b) {
    _enableTouchEffect = !b;
    if (b) {
        setVisible(false);
        return;
    }
    if (!isVisible()) {
        // The base class call leaves the scale member alone. Going through the button's own
        // setScale would store 0 as the resting size, and later presses and breaths would be
        // computed from it.
        Node::setScale(0.f);
        runAction(Sequence::create({ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.15f, 0.9f),
                                    ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 1.f)})
                      .get());
    }
    setVisible(true);
}

void NodeButton::setMask(bool b) {
    float base = scale;
    WeakRef<NodeButton> weak(this);
    // Both the breath and a press scaling would fight the mask over the node scale, so they end
    // first.
    stopFuncScale();
    stopActionByTag(PRESS_ACTION_TAG);
    if (_releasing) {
        // The mask takes over the scale; the release still ends on time.
        auto* release = dynamic_cast<ActionInterval*>(getActionByTag(RELEASE_ACTION_TAG));
        // A release that has run for 0.15 of its 0.2 seconds leaves a wait of 0.05. The wait
        // carries the release tag, so the button still counts as releasing and finishRelease is
        // still called.
        float left = release ? static_cast<float>(std::max(0.0, kReleaseTime - release->getElapsed())) : 0.f;
        stopActionByTag(RELEASE_ACTION_TAG);
        RefPtr<Action> rest = Sequence::create({DelayTime::create(left), CallFunc::create([weak] {
                                                    if (RefPtr<NodeButton> self = weak.lock()) self->finishRelease();
                                                })});
        rest->setTag(RELEASE_ACTION_TAG);
        runAction(rest.get());
    }
    RefPtr<Action> seq;
    if (b) {
        setOpacity(204);
        seq = Sequence::create({ScaleTo::create(0.15f, 0.85f * base), ScaleTo::create(0.1f, 0.93f * base),
                                ScaleTo::create(0.1f, 0.9f * base), CallFunc::create([weak, base] {
                                    // The masked button breathes around 0.9 of its size while the
                                    // scale member keeps the full size, which is what lifting the
                                    // mask scales back to.
                                    if (RefPtr<NodeButton> self = weak.lock()) self->FuncScale(0.9f * base);
                                })});
    } else {
        setOpacity(255);
        seq = Sequence::create({ScaleTo::create(0.2f, base), CallFunc::create([weak] {
                                    if (RefPtr<NodeButton> self = weak.lock()) self->FuncScale();
                                })});
    }
    seq->setTag(PRESS_ACTION_TAG);
    runAction(seq.get());
}

void NodeButton::setScale(double s) {
    Node::setScale(static_cast<float>(s));
    scale = scaleX = scaleY = static_cast<float>(s);
    // The running breath would pull the node back to the old size. The next FuncScale builds one
    // around the new scale.
    stopFuncScale();
}

void NodeButton::setScaleX(double s) {
    Node::setScaleX(static_cast<float>(s));
    // The scale member is left as it was, and presses, releases and breaths take their size from
    // that one.
    scaleX = static_cast<float>(s);
}

void NodeButton::setScaleY(double s) {
    Node::setScaleY(static_cast<float>(s));
    scaleY = static_cast<float>(s);
}

Rect NodeButton::getSelfBoundingBox() const {
    const Size& size = getContentSize();
    // The extended area grows from the node's origin: a button of 100 by 50 takes touches up to
    // 120 by 60.
    float k = _extendButton ? 1.2f : 1.f;
    return Rect(0.f, 0.f, size.width * k, size.height * k);
}

bool NodeButton::isInButton(const Vec2& worldPoint) const {
    const Size& size = getContentSize();
    // A button without a size takes no touches, not even at its origin.
    if (size.width <= 0.f || size.height <= 0.f) return false;
    return getSelfBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

void NodeButton::onEnter() {
    Node::onEnter();
    // A release whose actions were dropped while off the scene is over.
    if (_releasing && !getActionByTag(RELEASE_ACTION_TAG)) _releasing = false;
    _listener = EventListenerTouchOneByOne::create();
    // The callbacks hold the button weakly, so the listener it owns does not keep it alive in
    // turn.
    WeakRef<NodeButton> weak(this);
    _listener->onTouchBegan = [weak](Touch* t, Event* e) {
        RefPtr<NodeButton> self = weak.lock();
        return self ? self->onTouchBegan(t, e) : false;
    };
    _listener->onTouchMoved = [weak](Touch* t, Event* e) {
        if (RefPtr<NodeButton> self = weak.lock()) self->onTouchMoved(t, e);
    };
    _listener->onTouchEnded = [weak](Touch* t, Event* e) {
        if (RefPtr<NodeButton> self = weak.lock()) self->onTouchEnded(t, e);
    };
    _listener->onTouchCancelled = [weak](Touch* t, Event* e) {
        if (RefPtr<NodeButton> self = weak.lock()) self->onTouchCancelled(t, e);
    };
    // This is the state between touches. The separate swallow flag turns swallowing on when a
    // touch is accepted and off when it ends.
    _listener->setSwallowTouches(_swallow);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void NodeButton::onExit() {
    if (_listener) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
        _listener = nullptr;
    }
    Node::onExit();
}

void NodeButton::pressIn() {
    runEffect();
    setClicked(true);
    // Stopping the breath also lets the FuncScale after the press start a new one around the
    // smaller size.
    stopFuncScale();
    float target = 0.9f * scale;
    WeakRef<NodeButton> weak(this);
    runPressScale(target, [weak, target] {
        if (RefPtr<NodeButton> self = weak.lock()) self->FuncScale(target);
    });
    isClicked = true;
}

// Puts the button back to rest without calling the handler, for a finger that slides off or a
// cancelled touch.
void NodeButton::pressOut() {
    isClicked = false;
    setClicked(false);
    stopFuncScale();
    WeakRef<NodeButton> weak(this);
    runPressScale(scale, [weak] {
        if (RefPtr<NodeButton> self = weak.lock()) self->FuncScale();
    });
}

bool NodeButton::onTouchBegan(Touch* touch, Event*) {
    // Refusing touches during a release keeps a quick second tap from starting a press before the
    // handler of the first has run.
    if (!_enableTouchEffect || _releasing || !isInButton(touch->getLocation())) return false;
    if (swallow && _listener) _listener->setSwallowTouches(true);
    pressIn();
    if (_clickSound) audioManager().playAudioByKey(AudioType::CLICK);
    return true;
}

void NodeButton::onTouchMoved(Touch* touch, Event*) {
    if (!_enableTouchEffect || _releasing) return;
    // isClicked makes each crossing of the edge count once, so a finger may slide off and back on
    // and still press the button.
    bool inside = isInButton(touch->getLocation());
    if (inside && !isClicked)
        pressIn();
    else if (!inside && isClicked)
        pressOut();
}

void NodeButton::onTouchEnded(Touch*, Event*) {
    // Swallowing is switched off before the early return, so a touch that ended outside the button
    // does not leave it on.
    if (swallow && _listener) _listener->setSwallowTouches(false);
    if (!_enableTouchEffect || !isClicked || _releasing) return;
    _releasing = true;
    runEffect();
    setClicked(false);
    stopFuncScale();
    isClicked = false;
    stopActionByTag(PRESS_ACTION_TAG);
    WeakRef<NodeButton> weak(this);
    auto finish = CallFunc::create([weak] {
        if (RefPtr<NodeButton> self = weak.lock()) self->finishRelease();
    });
    RefPtr<Action> seq = Sequence::create({ScaleTo::create(static_cast<float>(kReleaseTime), scale), finish});
    seq->setTag(RELEASE_ACTION_TAG);
    runAction(seq.get());
}

void NodeButton::onTouchCancelled(Touch*, Event*) {
    if (swallow && _listener) _listener->setSwallowTouches(false);
    if (isClicked) pressOut();
}

void NodeButton::finishRelease() {
    _releasing = false;
    // A mask scaling meanwhile starts its own breathing when it ends.
    if (!getActionByTag(PRESS_ACTION_TAG)) FuncScale();
    if (_touchEndFunc) {
        // The handler may remove the button or replace _touchEndFunc. The extra reference and the
        // copied function keep both alive until the call returns.
        RefPtr<NodeButton> hold(this);
        auto fn = _touchEndFunc;
        fn();
    }
}

}  // namespace vex
