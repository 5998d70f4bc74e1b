#pragma once
// A full-screen node: content size is the design size and, by default, the
// anchor point does not count for its position.
#include "engine/core/scene/Node.h"

namespace vex {

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    const char* typeName() const override { return "Layer"; }

protected:
    Layer();
};

}  // namespace vex
