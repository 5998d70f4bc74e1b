#pragma once
// One boost slot: the boost's icon on a bubble, the owned count, and free
// and time-limited uses with their marks. Free uses go first, then limited
// boosts, then owned ones. A selected slot waits for the player to pick a
// cell.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Node.h"
#include "engine/media/LabelAtlas.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class toolSprite : public Node {
public:
    static constexpr int FREE_MARK_TAG = 500;
    static constexpr int LIMIT_MARK_TAG = 501;
    static constexpr int CHOOSE_TAG = 50;
    static constexpr int SHAKE_ACTION_TAG = 20;
    static constexpr float BUBBLE_SCALE = 0.451f;

    static RefPtr<toolSprite> create(bool withCounters = true);
    // The icon of a boost code; the lock for any other code.
    static const char* iconOf(int code);
    ~toolSprite() override;

    void setTool(int code, bool withSparkle = false);
    int getToolType() const { return toolType; }
    // Writes n into the count in use; an absent n changes nothing.
    // Negative counts count as 0.
    void setToolNum(std::optional<int> n);
    int getToolNum() const;
    void setFree(int count);
    void setLimit(int count);
    void finishOperation(bool done);
    bool isFinish() const { return isFinished; }
    void setChoosed(bool flag) { choosed = flag; }
    bool isChoosed() const { return choosed; }
    void setArmerVisible(bool visible);
    void unlock() {}
    void setTouchEndCallBack(std::function<void()> fn) { _touchEndFunc = std::move(fn); }

    // A touch at a world point lies inside the slot.
    bool isInSlot(const Vec2& worldPoint) const;
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    const char* typeName() const override { return "toolSprite"; }

    int toolType = 0;
    RefPtr<Node> tool;
    RefPtr<Node> armer;
    int toolNum = 0;
    RefPtr<Node> toolNumback, toolNumGray;
    RefPtr<LabelAtlas> toolNumLabel;
    RefPtr<Node> toolNumBackFree;
    RefPtr<LabelAtlas> toolFreeLabel;
    RefPtr<Node> toolNumBackLimit;
    RefPtr<LabelAtlas> toolLimitLabel;
    bool isFinished = true;
    bool choosed = false;
    bool withPlus = true;

    int getFreeNum() const { return _freeTool; }
    int getLimitNum() const { return _limitTool; }

private:
    explicit toolSprite(bool withCounters);
    void build();
    RefPtr<Node> sprite(const std::string& name);
    RefPtr<LabelAtlas> digits(const std::string& text);
    Vec2 counterPlace() const;
    Vec2 topLeft() const;
    void setOwned(int n);
    void addCounter(int tag, const std::string& mark, Vec2 markOffset, float markScale, int count,
                    RefPtr<Node>& back, RefPtr<LabelAtlas>& label);
    void removeCounter(int tag, RefPtr<Node>& back, RefPtr<LabelAtlas>& label);

    int _freeTool = 0;
    int _limitTool = 0;
    RefPtr<ResourceKey> _resKey;
    RefPtr<EventListenerTouchOneByOne> _listener;
    std::function<void()> _touchEndFunc;
};

}  // namespace vex
