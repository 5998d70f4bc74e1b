#pragma once
// Stand-in level screen (tag 1003) until the level module lands: it knows
// its level number and the music kind of that number.
#include "app/layers/MainFrameHost.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class PlaceholderLevelScreen : public BaseLayer, public LevelScreenHost {
public:
    static RefPtr<PlaceholderLevelScreen> create(int level);

    int getModeByLevel() const override;
    int level;

    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "PlaceholderLevelScreen"; }

protected:
    explicit PlaceholderLevelScreen(int levelNumber);
};

}  // namespace vex
