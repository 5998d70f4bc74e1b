#pragma once
// The icon of one level target in the level screen's top bar. It pulses
// when a counted piece arrives; the special-pieces target explains itself
// when touched.
#include <string>

#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Node.h"

namespace vex {

class targetSprite : public Node {
public:
    static RefPtr<targetSprite> create(int code, int count);

    // No lower bound: targets that count up go below 0.
    void decNumber() { --num; }
    int getNumber() const { return num; }
    void play();
    // The tip of the special-pieces target.
    std::string tipText() const;

    bool onTouchBegan(Touch* touch, Event* event);
    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "targetSprite"; }

    Node* getIcon() const { return _icon.get(); }
    Node* getCopy() const { return _copy.get(); }

    int type = 0;
    int num = 0;

private:
    targetSprite(int code, int count) : type(code), num(count) {}

    RefPtr<Node> _icon;
    RefPtr<Node> _copy;
    RefPtr<EventListenerTouchOneByOne> listener;
};

}  // namespace vex
