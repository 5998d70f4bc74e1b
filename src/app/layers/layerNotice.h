#pragma once
// The make-up gift notice: a green panel whose claim button pays a pending
// make-up gift once (nothing when none is pending) and closes.
#include "app/layers/layerPop.h"

namespace vex {

class NodeButton;

class layerNotice : public layerPop {
public:
    static constexpr int TAG_CLAIM = 1;
    static RefPtr<layerNotice> create();
    void onClaim();
    NodeButton* claimButton() const { return _claim; }
    void CloseFunc() override;
    const char* typeName() const override { return "layerNotice"; }

protected:
    layerNotice();

private:
    NodeButton* _claim = nullptr;
};

}  // namespace vex
