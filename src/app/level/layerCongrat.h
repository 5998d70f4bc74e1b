#pragma once
// The congratulation splash (tag 1006): a turning backdrop, a picture and a
// banner, and ten stars that twinkle one at a time. No control; it leaves
// the back key alone.
#include <vector>

#include "engine/core/action/Action.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class layerCongrat : public BaseLayer {
public:
    static constexpr int STARS = 10;
    static constexpr int FRAMES_PER_TWINKLE = 4;

    static RefPtr<layerCongrat> create();

    void onEnter() override;
    void update(float dt) override;
    bool onKeyBackClicked() override { return false; }
    const std::vector<Node*>& stars() const { return _stars; }

    const char* typeName() const override { return "layerCongrat"; }

private:
    layerCongrat();
    void twinkle(size_t k);

    std::vector<Node*> _stars;
    std::vector<RefPtr<Action>> _twinkles;  // one per star
    int _frame = 0;
};

}  // namespace vex
