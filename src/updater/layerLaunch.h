#pragma once
// The launch picture: the cover, the bar frame with its fill, the "update"
// text and the highlight over the fill.
#include "libs/ui/BaseLayer.h"

namespace vex {

class ProgressTimer;

class layerLaunch : public BaseLayer {
public:
    static constexpr int BAR_TAG = 1;

    static RefPtr<layerLaunch> create();
    void setProgressPercent(float percent);
    float getProgressPercent() const;

    const char* typeName() const override { return "layerLaunch"; }

protected:
    layerLaunch();

private:
    ProgressTimer* _bar = nullptr;
};

}  // namespace vex
