#pragma once
// The toast: a short message beside the guide girl, without a curtain. It
// pops in (0.3 s), stays 2 s and fades away (0.2 s); a tap anywhere while it
// shows starts the fading at once. No bump sound, no back key.
#include <string>

#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class layerSendInfo : public layerPop {
public:
    static RefPtr<layerSendInfo> create(const std::string& text, bool isLiteral);

    void onEnter() override;
    void onExit() override;
    // Grows to 1.2 while fading out (0.2 s), then removes itself; once.
    void closeLayer() override;
    bool onKeyBackClicked() override { return false; }
    const std::string& shownText() const { return _text; }
    bool isClosing() const { return _closing; }

    const char* typeName() const override { return "layerSendInfo"; }

protected:
    layerSendInfo(const std::string& text, bool isLiteral);

private:
    std::string _text;
    bool _closing = false;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
