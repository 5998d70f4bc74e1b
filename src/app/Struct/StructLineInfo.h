#pragma once
// The record of one cell edge: whether pieces may cross it, and the fence
// that level data may stand on it (three hits).
#include <vector>

#include "app/Struct/BoardHost.h"
#include "engine/core/math/Vec2.h"

namespace vex {

class StructLineInfo {
public:
    static constexpr int FENCE_ZORDER = 25;
    static constexpr int FENCE_HITS = 3;
    static constexpr int BOARD_VIEW_TAG = 1000;

    Vec2 _pos;                 // the edge's centre on the board layer
    bool _isLine = false;      // vertical edge
    bool _isBlock = false;     // bottom edge of a hole
    bool _lineBlock = false;   // a fence stands
    bool _matchBlock = false;  // the cell above is immovable
    bool _tempBlock = false;   // for the rest of one refill pass
    int _lineState = 0;        // hits the fence can still take
    bool _hasCut = false;      // hit in this frame
    BoardNodeViewPtr _line;    // the fence view
    std::vector<StructLineInfo*> _connectLine;

    // x and y are not kept.
    StructLineInfo(int x, int y, Vec2 pos, bool isVertical, BoardHost* host = nullptr);

    // Puts a fence on the edge, or takes an existing one away.
    void createLine(BoardNodeView* parent);
    // One hit; at most one per frame.
    void cutLine();
    void enableCut() { _hasCut = false; }

    bool isBlocked() const { return _isBlock || _lineBlock || _matchBlock; }
    bool isTempBlocked() const { return _tempBlock || isBlocked(); }
    void setTempBlock(bool flag) { _tempBlock = flag; }
    bool isLineBlocked() const { return _lineBlock; }
    bool isMatchableBlocked() const { return _matchBlock; }
    bool isLineExist() const { return _line != nullptr; }
    void setBlock(bool flag) { _isBlock = flag; }
    void setMatchableBlock(bool flag) { _matchBlock = flag; }
    void setLineBlock(bool flag) { _lineBlock = flag; }
    void bindLine(StructLineInfo* edge) { _connectLine.push_back(edge); }
    // Fades the fence out in 0.2 s and clears it.
    void removeLine();
    void clearLine() {}

private:
    BoardHost& _host;
};

}  // namespace vex
