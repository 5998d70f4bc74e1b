#pragma once
// The grey curtain: a half-dark full-screen colour layer that claims every
// touch reaching it. Made with swallow true (the curtain under popups) it
// keeps those touches from everything drawn below; with false (the boost-aim
// dimmer) they go on.
#include "engine/core/event/EventListener.h"
#include "engine/core/scene/LayerColor.h"

namespace vex {

class layerGrey : public LayerColor {
public:
    static RefPtr<layerGrey> create(bool swallow = true);

    void onEnter() override;
    void onExit() override;

    bool isSwallowTouchEnabled() const { return _swallowTouchEnabled; }
    EventListenerTouchOneByOne* getListener() const { return _listener.get(); }

    const char* typeName() const override { return "layerGrey"; }

protected:
    explicit layerGrey(bool swallow);

private:
    bool _swallowTouchEnabled;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
