#pragma once
// The game's one-axis list: items of one size laid out from a start edge
// inside a clipped window. LR and DU lists scroll by dragging, 20 units
// beyond either end at most, and spring back in 0.2 s; RL and UD lists lay
// out only. The list claims touches on it without swallowing them, so
// buttons on its items keep working.
#include <string>
#include <vector>

#include "app/MyTool/TimeCounter.h"
#include "engine/core/event/EventListener.h"
#include "engine/media/ClippingNode.h"
#include "libs/resource/ResourceKey.h"

namespace vex {

class BaseLayer;

class ScrollBar : public ClippingNode {
public:
    static constexpr int RL = 1, LR = 2, DU = 3, UD = 4;
    static constexpr float OVERSCROLL = 20.f;
    static constexpr const char* kAddedAgain = "ScrollBar item sprite can't be added again!";

    static RefPtr<ScrollBar> create(ResourceKey* key, int direction = LR);

    void setClipModel(Node* stencil);
    void setItemSize(const Size& size) { itemSize = size; }
    // "" for no separators.
    void setSeperateLine(const std::string& name) { _seperateLineName = name; }
    // False (and the error reported) for a node that already has a parent.
    bool addItemSprite(Node* item);
    void addItemSpriteArray(const std::vector<Node*>& items);
    void emptyBar();
    int getBarType() const { return barType; }
    void setBarType(int type) { barType = type; }

    BaseLayer* getContentLayer() const { return _contentLayer; }
    const std::vector<Node*>& items() const { return _items; }
    float getMin() const { return _min; }
    float getMax() const { return _max; }

    void onEnter() override;
    void onExit() override;
    const char* typeName() const override { return "ScrollBar"; }

    int barType = LR;
    Size itemSize;

protected:
    ScrollBar(ResourceKey* key, int direction);

private:
    Vec2 direction() const;
    void recentre();
    bool scrolls() const { return barType == LR || barType == DU; }

    RefPtr<ResourceKey> _resKey;
    BaseLayer* _contentLayer = nullptr;
    std::vector<Node*> _items;
    Node* _stencilNode = nullptr;
    float _min = 0.f, _max = 0.f;
    std::string _seperateLineName;
    TimeCounter _tc;
    RefPtr<EventListenerTouchOneByOne> _listener;
};

}  // namespace vex
