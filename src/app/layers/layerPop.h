#pragma once
// The base of the game's popups: a bump sound and a bounce on entering
// (StartFunc when it ends, 0.55 s), closing by the back key, and on closing
// a swell and shrink (0.4 s), then on the next frame CloseFunc and removal.
#include <functional>

#include "libs/ui/BaseLayer.h"

namespace vex {

class layerPop : public BaseLayer {
public:
    static constexpr int ENTER_ACTION_TAG = 0x5e01;
    static constexpr int CLOSE_ACTION_TAG = 0x5e02;

    static RefPtr<layerPop> create();

    void onEnter() override;
    // Runs when the entrance ends; empty here.
    virtual void StartFunc() {}
    // Starts the exit; nothing while closing is not enabled.
    virtual void closeLayer();
    // Runs on the frame after the exit, just before removal; empty here.
    virtual void CloseFunc() {}
    // A different follow-up for this popup, used instead of CloseFunc (a
    // button may set it just before closing). Empty restores CloseFunc.
    void setCloseFunc(std::function<void()> fn) { _closeFunc = std::move(fn); }
    bool onKeyBackClicked() override;

    bool isCloseEnabled() const { return _enableClose; }
    void setCloseEnabled(bool enabled) { _enableClose = enabled; }

    const char* typeName() const override { return "layerPop"; }

protected:
    layerPop();

    bool _enableClose = false;

private:
    void finishClose();

    std::function<void()> _closeFunc;
};

// The global name of the game's popup base.
using PopLayer = layerPop;

}  // namespace vex
