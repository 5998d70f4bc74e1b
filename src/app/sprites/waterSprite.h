#pragma once
// The floor of a water cell: rock (3), rock just broken (2, passed through
// at once), may take water (1), holds water (0). The state never goes back.
#include <string>

#include "engine/core/scene/Node.h"

namespace vex {

class waterSprite : public Node {
public:
    static constexpr int ROCK = 3, BROKEN = 2, WATER_ABLE = 1, WATER = 0;

    static RefPtr<waterSprite> create();

    // One step towards water: 2 to 1, 1 to 0; nothing at 3 or 0.
    void play();
    // Only under rock: the rock breaks with its particle at `at`.
    void clearRock(Vec2 at);
    // A cell that holds water from the start.
    void setWaterFull();

    bool isWaterAble() const { return _state == WATER_ABLE; }
    bool isWater() const { return _state == WATER; }
    bool isDry() const { return _state > WATER; }
    int getState() const { return _state; }
    Node* getImage() const { return _water.get(); }
    const std::string& getShaderKey() const { return _shaderKey; }

    const char* typeName() const override { return "waterSprite"; }

private:
    waterSprite() = default;
    void show(int code, const std::string& shaderKey);

    RefPtr<Node> _water;
    int _state = ROCK;
    std::string _shaderKey;
};

}  // namespace vex
