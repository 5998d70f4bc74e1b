#pragma once
// The tip popup over the grey curtain: a panel with the title "tip" and a
// text. It closes 2 s after it entered, on a tap on it, or by the back key,
// whichever comes first, and lowers the curtain when it has gone.
#include <string>

#include "app/layers/layerPop.h"
#include "engine/core/event/EventListener.h"

namespace vex {

class MyLabel;

class layerTip : public layerPop {
public:
    static constexpr float SHOW_SECONDS = 2.f;

    // isLiteral: text is shown as it is; otherwise it is a localization key.
    static RefPtr<layerTip> create(const std::string& text, bool isLiteral);

    void onEnter() override;
    void onExit() override;
    void CloseFunc() override;
    const std::string& shownText() const { return _text; }

    const char* typeName() const override { return "layerTip"; }

protected:
    layerTip(const std::string& text, bool isLiteral);

private:
    std::string _text;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
