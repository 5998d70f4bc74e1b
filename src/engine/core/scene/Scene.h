#pragma once
// The root of a tree the Director runs. Its content size is the design size.
#include "engine/core/scene/Node.h"

namespace vex {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    const char* typeName() const override { return "Scene"; }

protected:
    Scene();
};

}  // namespace vex
