#pragma once
// The bottom of the level screen and what a touch does with the chosen
// boost: rearrange acts when its slot is tapped, arrowsetting and
// forceremove are armed by a tap on their slot and used by the next tap on
// the board; a slot without boosts buys three for diamonds. Also the three
// start boosts bought in the start dialog.
#include <nlohmann/json.hpp>

#include "app/MyTool/LevelDefinition.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class BackGround;
class toolSprite;

class LevelBoosts {
public:
    // Boosts one in-level purchase gives.
    static constexpr int BOUGHT = 3;

    explicit LevelBoosts(BackGround& screen) : _screen(screen) {}

    // The three slot kinds for a level and the highest unlocked level.
    static std::vector<int> barLayout(int level, int curLevel);
    static int priceOf(int toolType);

    void initBottom();
    bool onTouchBegan(Vec2 world);
    void onTouchEnded(Vec2 world);
    bool buyTool(toolSprite* slot);
    void addToolNum(int kind, int n);

    void initToolRearrange();
    void initToolMoveAdd5();
    void initToolArrowPair();

    bool hasChoosedTool() const;
    void noUseTool();
    nlohmann::json dumpSlots() const;

private:
    // Tries the armed boost on the cell under the point; true when used.
    bool tryUse(toolSprite* slot, Vec2 world, bool& offBoard);
    bool useArrow(LevelCell cell);
    bool useForceRemove(LevelCell cell);
    void useRearrange(toolSprite* slot);
    void spend(toolSprite* slot);

    BackGround& _screen;
};

}  // namespace vex
