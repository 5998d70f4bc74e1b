#pragma once
// The game's push button: a node holding one picture. A press shows the
// pressed look (a shader on the button and everything below it), shrinks to
// 0.9 of the rest size and clicks; the release grows back in 0.2 s and only
// then runs the callback. An idle button breathes slowly.
//
// Seen through NodeButton, setScale/setScaleX/setScaleY set the rest size
// (`scale`, `scaleX`, `scaleY`) and getScale reads it; the button's own
// animations, and any action, move the node's momentary scale only.
#include <functional>
#include <string>

#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Node.h"

namespace vex {

class ShaderProgram;

class NodeButton : public Node {
public:
    static constexpr int BREATH_ACTION_TAG = 100;
    static constexpr int PRESS_ACTION_TAG = 101;
    static constexpr int RELEASE_ACTION_TAG = 102;

    static RefPtr<NodeButton> create(Node* spriteNode = nullptr, bool extended = false);

    void setSpriteNode(Node* node);
    Node* getSpriteNode() const { return _spriteNode; }
    void setTouchEndCallBack(std::function<void()> fn) { _touchEndFunc = std::move(fn); }
    void setTouchEffectEnabled(bool b) { _enableTouchEffect = b; }
    bool isTouchEffectEnabled() const { return _enableTouchEffect; }
    // Read when the button next enters the screen.
    void setSwallow(bool b) { _swallow = b; }
    void setEnableSwallowWhenTouch(bool b) { swallow = b; }
    void setClickSoundEnable(bool b) { _clickSound = b; }
    void setButtonExtended(bool b) { _extendButton = b; }
    // "" turns the pressed look off.
    void setClickedShader(const std::string& key) { shaderKey = key; }
    void setShaderEnabled(bool b) { _shaderEnabled = b; }
    // The pressed look with key (or shaderKey), or the normal look.
    void setClicked(bool on, const std::string& key = "");
    // Gives node and its descendants the program, children first; labels
    // take the font variant of key.
    static void setChildNodeGLProgram(ShaderProgram* program, Node* node, const std::string& key = "");

    void setFuncScaleEnabled(bool b);
    // Breathes around s (a negative s means the rest size).
    void FuncScale(float s = -1.f);
    void stopFuncScale();
    bool isScaling() const { return _isScaling; }
    // After delay: 1.2, 0.9, 1.1, 1 times the rest size, 0.1 s each, then fn and breathing.
    void runBump(std::function<void()> fn = nullptr, float delay = 0.f);
    // true: no press handling, hidden; false: press handling, a hidden button pops in.
    void setButtonDisabled(bool b);
    void setMask(bool b);

    void setScale(double s);
    void setScaleX(double s);
    void setScaleY(double s);
    float getScale() const { return scale; }
    float getScaleX() const { return scaleX; }
    float getScaleY() const { return scaleY; }

    bool isInButton(const Vec2& worldPoint) const;
    // The hit box in the button's own space: its content, or 1.2 times it
    // to the right and upwards when extended.
    Rect getSelfBoundingBox() const;
    EventListenerTouchOneByOne* getListener() const { return _listener.get(); }
    EventListenerTouchOneByOne* getTouchListener() const { return _listener.get(); }

    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    // Back to idle with no callback.
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Called at every press, re-press and release; does nothing here.
    virtual void runEffect() {}

    bool isClickedNow() const { return isClicked; }
    // Between a release and its callback; touches are not taken meanwhile.
    bool isReleasing() const { return _releasing; }

    const char* typeName() const override { return "NodeButton"; }

    // Rest size; screens set it before runBump.
    float scale = 1.f, scaleX = 1.f, scaleY = 1.f;
    bool isClicked = false;
    std::string shaderKey = "ButtonClickedGrey";

protected:
    NodeButton(Node* spriteNode, bool extended);

    void pressIn();
    void pressOut();
    void runPressScale(float target, std::function<void()> then);
    // The end of a release: breathing again, then the callback.
    void finishRelease();

    Node* _spriteNode = nullptr;
    bool _enableTouchEffect = true;
    bool _extendButton = false;
    bool _swallow = false;
    bool swallow = false;
    bool _clickSound = true;
    bool _shaderEnabled = true;
    bool _enableFuncScale = true;
    bool _isScaling = false;
    bool _releasing = false;
    std::function<void()> _touchEndFunc;
    RefPtr<EventListenerTouchOneByOne> _listener;
    RefPtr<Action> _breath;
    float _breathBase = 0.f;
};

}  // namespace vex
