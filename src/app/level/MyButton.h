#pragma once
// A developer's level button: a white box with a level number. A touch on
// it, when the text level file of that number is in the writable folder,
// opens that level's start dialog beside it and turns the given listener of
// its parent off.
#include <string>

#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Node.h"

namespace vex {

class LabelAtlas;

class MyButton : public Node {
public:
    static constexpr float WIDTH = 200.f;
    static constexpr float HEIGHT = 60.f;

    static RefPtr<MyButton> create();

    void setLevel(int n);
    int getLevel() const { return _level; }
    // The text level file a touch looks for.
    std::string fileName() const;
    // The parent's listener the touch turns off.
    void setParentListener(EventListener* listener) { _parentListener = listener; }
    // True when the start dialog opened.
    bool onTouch(const Vec2& world);

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "MyButton"; }

private:
    MyButton();

    int _level = 1;
    RefPtr<LabelAtlas> _digits;
    RefPtr<EventListenerTouchOneByOne> _listener;
    EventListener* _parentListener = nullptr;
};

}  // namespace vex
