#pragma once
// One row of the newcomer tasks: the task's text, its two rewards in
// bubbles and a Claim button (greyed while the task is open, a tick once
// claimed). The owner is told of a claim; the row turns its button into the
// tick itself.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scene/Node.h"

namespace vex {

class NodeButton;
class ResourceKey;

class newBieSprite : public Node {
public:
    // Reward kinds.
    static constexpr int coin = 1;
    static constexpr int diamond = 2;
    static constexpr int toolRearrange = 3;
    static constexpr int toolShovel = 4;
    static constexpr int toolSpecial = 5;
    static constexpr int energy = 6;
    static constexpr int CLAIM_TAG = 40;
    static constexpr int TICK_TAG = 41;

    struct Task {
        const char* description = "";
        int bonusType = coin;
        int bonusCount = 0;
        int type = toolRearrange;
        int toolCount = 1;
        int state = 2;
        int id = 0;
    };

    static RefPtr<newBieSprite> create(ResourceKey* key, const Task& task, std::function<void(int id)> onClaim);
    // The picture of a reward kind ("" for energy).
    static std::string getNameByType(int kind);

    const Task& task() const { return _task; }
    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "newBieSprite"; }

protected:
    newBieSprite(ResourceKey* key, const Task& task, std::function<void(int id)> onClaim);

private:
    Node* addBubble(int kind, int count, float x);
    void showTick();
    void claim();

    ResourceKey* _key = nullptr;
    Task _task;
    std::function<void(int)> _onClaim;
    NodeButton* _button = nullptr;
};

}  // namespace vex
