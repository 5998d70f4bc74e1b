#pragma once
// The rating dialog. It asks the app's rating screen and closes; a rating
// never pays, so the dialog shows the texts without a reward whatever it
// was built with.
#include "app/layers/layerPop.h"

namespace vex {

class NodeButton;

class layerRate : public layerPop {
public:
    static constexpr int TAG_RATE = 1;
    static constexpr int TAG_CLOSE = 2;
    static RefPtr<layerRate> create(long long diamonds, bool withReward);
    void onRate();
    NodeButton* button(int tag) const;
    void CloseFunc() override;
    const char* typeName() const override { return "layerRate"; }

protected:
    layerRate(long long diamonds, bool withReward);

private:
    bool _rated = false;
};

}  // namespace vex
