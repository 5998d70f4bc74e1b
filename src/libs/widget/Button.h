#pragma once
// A touch button on a plain node, anchored at its centre. A press starts on
// a touch that begins inside the touch area and clicks when it ends (or is
// cancelled) inside it without having moved too far.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Node.h"
#include "engine/core/event/Touch.h"

namespace vex {

class Button : public Node {
public:
    using ClickHandler = std::function<void(Button*)>;

    static RefPtr<Button> create();

    void set3DModeEnabled(bool enabled) { _is3DModeEnabled = enabled; }
    // Whether a world point lies in the touch area (edges included).
    bool hasTouched(float x, float y);
    // Margins around the content, in points; only before the area is first used.
    void setTouchRectExt(float left, float right, float bottom, float top);
    void setTouchSwallowEnabled(bool enabled);
    void setClickSoundEnabled(bool enabled) { _clickSoundEnabled = enabled; }
    // The empty text means no sound.
    void setClickSound(const std::string& sound) { _clickSound = sound; }
    void setTouchMovedCheckEnabled(bool enabled) { _touchMovedCheckEnabled = enabled; }
    bool isTouchMovedCheckEnabled() const { return _touchMovedCheckEnabled; }
    bool isTouchMoved(const Touch* touch) const;
    void addClickHandler(ClickHandler handler) { _clickHandler = std::move(handler); }
    virtual void setEnabled(bool enabled) { _isEnabled = enabled; }
    bool isEnabled() const { return _isEnabled; }
    virtual void selected() { _isSelected = true; }
    virtual void unselected() { _isSelected = false; }
    bool isSelected() const { return _isSelected; }
    // Runs the click when enabled and visible.
    void activate();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);

    const Rect* getTouchRect() const { return _touchRect ? &*_touchRect : nullptr; }
    const char* typeName() const override { return "Button"; }

protected:
    Button();
    void initTouchRect();

    bool _isSelected = false;
    bool _isEnabled = true;
    ClickHandler _clickHandler;
    std::optional<Rect> _touchRect;
    bool _touched = false;
    std::string _clickSound;
    bool _clickSoundEnabled = true;
    bool _touchMovedCheckEnabled = false;
    float _touchRectExtLeft = 0, _touchRectExtRight = 0, _touchRectExtTop = 0, _touchRectExtBottom = 0;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
    bool _isTouchSwallowEnabled = true;
    bool _is3DModeEnabled = false;
};

}  // namespace vex
