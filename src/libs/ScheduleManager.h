#pragma once
// The per-frame hub: each frame the library popup manager, then the
// resource loader, then any added module. A node kept alive outside the
// scene graph by the library globals.
#include <memory>
#include <vector>

#include "engine/core/scene/Node.h"

namespace vex {

class FrameUpdateModule {
public:
    virtual ~FrameUpdateModule() = default;
    virtual void updateFrame(float dt) = 0;
};

class ScheduleManager : public Node {
public:
    static RefPtr<ScheduleManager> create();

    // Starts the per-frame update although the node is in no scene.
    void init();
    void finalized();
    void updateFrame(float dt);
    // A module already added is not added again.
    void addFrameUpdateModule(std::shared_ptr<FrameUpdateModule> module);
    size_t moduleCount() const { return _updateModules.size(); }

    void update(float dt) override { updateFrame(dt); }
    const char* typeName() const override { return "ScheduleManager"; }

protected:
    ScheduleManager() = default;

private:
    std::vector<std::shared_ptr<FrameUpdateModule>> _updateModules;
};

}  // namespace vex
