#pragma once
// Offered when a tournament play finds no chance left and fewer than three
// ordinary levels were started today: play levels for two chances, or buy
// one chance for diamonds (once per opening).
#include "app/layers/layerPop.h"

namespace vex {

class layerDunPop : public layerPop {
public:
    static constexpr int DAILY_TARGET = 3;
    static constexpr int TAG_BUY = 1;
    static constexpr int TAG_START = 2;
    static constexpr int TAG_COUNT = 3;

    static RefPtr<layerDunPop> create();

    int getPlayCount();
    int getBuyCost() const { return _price; }
    void buy();
    void startNow();
    void showHelp();
    bool hasBought() const { return _bought; }

    void onExit() override;
    void CloseFunc() override;
    const char* typeName() const override { return "layerDunPop"; }

protected:
    layerDunPop();

private:
    int _price;
    bool _bought = false;
};

}  // namespace vex
