#pragma once
// The row of boost slots at the bottom of the level screen, laid on a
// shallow arc. It keeps the slot the player chose and, while a boost is
// armed, dims the slots of other kinds. It never swallows a touch.
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class toolSprite;

class SlideToolBar : public BaseLayer {
public:
    static constexpr float DESIGN_WIDTH = 714.f;
    static constexpr float ARC_DROP = 21.f;
    static constexpr int MASK_ACTION_TAG = 30;

    static RefPtr<SlideToolBar> create();
    const char* typeName() const override { return "SlideToolBar"; }

    void setToolInScreen(int n);
    void addTool(toolSprite* slot);
    void initToolPos();
    Vec2 getPositionAfterTransform(float x) const;
    toolSprite* getChoosedTool() const { return choosedTool; }
    void clearChoosedTool() { choosedTool = nullptr; }
    toolSprite* getToolByType(int type) const;
    toolSprite* tool(int i) const;
    Vec2 getToolPos(int type) const;
    void setCurFreeTool(int type, int n);
    void useTool(int toolType, bool lock);

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onEnter() override;
    void onExit() override;

    nlohmann::json dumpSlots() const;

    int toolNum = 0;
    toolSprite* choosedTool = nullptr;
    float toolInterin = 0.f;
    float mid = 0.f;
    float a = 0.f;
    RefPtr<EventListenerTouchOneByOne> listener;
    RefPtr<EventListenerCustom> customListener;
    std::vector<bool> masked;

private:
    SlideToolBar() = default;
    void choosePass(Vec2 worldPoint);
    // Dims slot i (opacity 204, scaled to 0.9 of its base) or restores it.
    void setMask(int i, bool on);
    std::vector<float> _baseScale;
};

}  // namespace vex
