#pragma once
// The overlay of a tournament board change: the tournament background drawn
// again everywhere but a 298-unit square around the board's place, so the
// sliding boards show only inside that window.
#include "libs/ui/BaseLayer.h"

namespace vex {

class ClippingNode;

class layerBackClip : public BaseLayer {
public:
    static constexpr float WINDOW = 298.f;
    static constexpr int TAG = 0x6b01;

    static RefPtr<layerBackClip> create();
    ClippingNode* clip() const { return _clip; }
    const char* typeName() const override { return "layerBackClip"; }

protected:
    layerBackClip();

private:
    ClippingNode* _clip = nullptr;
};

}  // namespace vex
