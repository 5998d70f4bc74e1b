#pragma once
// The record of one board's definition, as the level screen applies it.
#include <memory>

#include <nlohmann/json.hpp>

#include "app/MyTool/LevelDefinition.h"
#include "app/MyTool/LevelList.h"

namespace vex {

class LevelConfig {
public:
    int width = 9;
    int height = 9;
    int mode = 2;
    int move = 0;
    int level = 0;
    LevelList<LevelTarget> target;
    LevelList<int> starScore;
    LevelList<LevelSpawn> fallTypeAndProp;
    LevelList<LevelCell> stone;
    LevelList<LevelPlaced> obstruct;
    LevelList<LevelPlaced> ground;
    LevelList<LevelCell> fall;
    LevelList<LevelLink> connect;
    LevelList<LevelCell> box;

    LevelConfig() { reset(); }
    // A record over a checked definition; its lists share the definition's items.
    LevelConfig(std::shared_ptr<const LevelDefinition> definition, int levelNumber);

    void reset();
    // The definition in its stored form (thirteen keys; `level` when set).
    nlohmann::json getDataToSave() const;
    // Same numbers, same (immutable) items.
    LevelConfig clone() const { return *this; }
    void printInfo() const;

    // Stars for a score: below s1 none, below s2 one, below s3 two, else three.
    int starsFor(long long score) const;

private:
    std::shared_ptr<const LevelDefinition> _definition;
};

}  // namespace vex
