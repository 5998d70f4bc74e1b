#pragma once
// A ButtonSprite whose normal image is a nine-slice sprite stretched to a width.
#include <string>

#include "libs/widget/ButtonSprite.h"

namespace vex {

class Scale9Button : public ButtonSprite {
public:
    static RefPtr<Scale9Button> create();

    // The named frame of the frame cache, stretched to width (its height
    // kept). False when there is no such frame.
    bool initScale9button(const std::string& frameName, float width, ClickHandler handler);

    const char* typeName() const override { return "Scale9Button"; }

protected:
    Scale9Button() = default;
};

}  // namespace vex
