#pragma once
// The level's targets in the top bar: one icon and count per target type.
// A counted piece changes the count at once; its icon flies to the bar and
// the label follows when it lands (bubbles, cabbages and white webs show at
// once). A met target gets a tick.
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/MyTool/LevelDefinition.h"
#include "app/MyTool/LevelList.h"
#include "engine/core/base/InlineCallback.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class BackGround;
class LabelAtlas;
class PieceView;
class targetSprite;

class TargetCounter {
public:
    using Done = InlineCallback;

    struct Entry {
        int type = 0;
        int num = 0;         // left (collected for fish and hat)
        int totalCount = 0;  // the level's count (0 for fish and hat)
        Vec2 pos;            // the icon in the top bar
        int shown = 0;       // what the count label shows
        bool ticked = false;
        LabelAtlas* numCount = nullptr;
        targetSprite* sprite = nullptr;
    };

    explicit TargetCounter(BackGround& screen) : _screen(screen) {}
    // Calls still waiting for ended views are dropped with the screen.
    ~TargetCounter();

    void setTarget(const LevelList<LevelTarget>& list);
    // Removes every icon and label.
    void initTarget();
    void DecTarget(int type, Vec2 worldPos, PieceView* view, float delay, int direction, bool keepView, Done onDone);
    void incTarget(int type);
    // Every count at 0 or below (also without targets).
    bool allMet() const;
    // Points towards a score target.
    void scoreInc(long long n);
    Entry* find(int type);
    const std::vector<Entry>& entries() const { return _entries; }
    nlohmann::json dump() const;

    bool left = false;

private:
    // The view shrinks away (or waits), then onDone runs and the view is
    // recycled; onDone keeps the view alive until then.
    void endView(int type, PieceView* view, Done onDone);
    void fly(Entry& e, int type, Vec2 worldPos, float delay, int direction, bool done, int step, Done onDone);
    void arrive(int type, bool done, int step);
    void tick(Entry& e);
    int countStep(int type) const;

    BackGround& _screen;
    std::vector<Entry> _entries;
};

}  // namespace vex
