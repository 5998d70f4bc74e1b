#pragma once
// The newcomer tasks popup: six tasks, three for total stars and three for
// using each board boost once, each paying coins and one boost when it is
// claimed. A claim stores the reward and the task's claimed state at once;
// closing writes the list back, saves, refreshes the caller's badge and,
// once every task is claimed, tells the caller so.
#include <array>
#include <functional>
#include <vector>

#include "app/layers/layerPop.h"
#include "app/level/newBieSprite.h"

namespace vex {

class NodeButton;

class layerNewBie : public layerPop {
public:
    using Callback = std::function<void()>;
    static constexpr int TASKS = 6;
    static constexpr int CLOSE_TAG = 50;
    static constexpr int LIST_TAG = 51;

    static RefPtr<layerNewBie> create(Callback endFunc = nullptr, Callback clearFunc = nullptr);

    // The six tasks in order, without their states.
    static const std::array<newBieSprite::Task, TASKS>& taskList();
    static std::vector<int> getInitTask();
    std::vector<int> getTaskState() const;
    // Credits task id (1 to 6) when it is done and not yet claimed.
    void claim(int id);

    void onEnter() override;
    void onExit() override;
    void CloseFunc() override;
    void dumpExtra(nlohmann::json& entry) const override;
    const char* typeName() const override { return "layerNewBie"; }

protected:
    layerNewBie(Callback endFunc, Callback clearFunc);

private:
    Callback _endFunc;
    Callback _clearFunc;
    std::array<newBieSprite::Task, TASKS> _tasks;
    NodeButton* _close = nullptr;
};

}  // namespace vex
