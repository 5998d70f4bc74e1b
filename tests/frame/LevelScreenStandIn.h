#pragma once
// A bare level screen for the frame tests (tag 1003): it knows its level
// number and the music kind of that number, and nothing of a board.
#include <nlohmann/json.hpp>

#include "app/GameManager/ConstantsManager.h"
#include "app/layers/MainFrameHost.h"
#include "engine/core/scene/Director.h"
#include "libs/ui/BaseLayer.h"

namespace vex::test {

class LevelScreenStandIn : public BaseLayer, public LevelScreenHost {
public:
    static RefPtr<LevelScreenStandIn> create(int level) {
        return RefPtr<LevelScreenStandIn>(new LevelScreenStandIn(level));
    }

    int getModeByLevel() const override {
        if (level < 1000) return 0;
        if (level < 2000) return 1;
        if (level < 3000) return 2;
        return -1;
    }
    int level;

    void dumpExtra(nlohmann::json& entry) const override {
        BaseLayer::dumpExtra(entry);
        entry["level"] = level;
    }
    const char* typeName() const override { return "LevelScreenStandIn"; }

private:
    explicit LevelScreenStandIn(int levelNumber) : level(levelNumber) {
        setTag(ConstantsManager::layerBackground);
        setContentSize(Director::getInstance()->getVisibleSize());
    }
};

}  // namespace vex::test
