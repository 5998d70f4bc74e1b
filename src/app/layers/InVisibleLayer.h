#pragma once
// An invisible full-screen touch shield. It claims every touch but lets it
// through until disableTouch; enableTouch lets touches through again.
#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class InVisibleLayer : public BaseLayer {
public:
    static RefPtr<InVisibleLayer> create();

    void onEnter() override;
    void onExit() override;
    // The shield swallows every touch.
    void disableTouch();
    // Touches reach the screens below again.
    void enableTouch();
    EventListenerTouchOneByOne* getListener() const { return _listener.get(); }

    const char* typeName() const override { return "InVisibleLayer"; }

protected:
    InVisibleLayer();

private:
    RefPtr<EventListenerTouchOneByOne> _listener;
    bool _swallow = false;
};

}  // namespace vex
