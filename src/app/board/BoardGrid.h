#pragma once
// The grids of one board, [x][y] from the lower left: the piece and cell
// records, the fences between cells and the base cells of the gravity
// links, with the queries on a single cell.
#include <memory>
#include <vector>

#include "app/MyTool/LevelDefinition.h"
#include "app/Struct/StructLineInfo.h"
#include "app/Struct/StructObjInfo.h"
#include "app/Struct/StructPosInfo.h"

namespace vex {

class BoardGrid {
public:
    using Cell = LevelCell;

    bool isValid(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
    bool isValid(Cell c) const { return isValid(c.x, c.y); }
    StructObjInfo& obj(Cell c) const { return *_objInfo[c.x][c.y]; }
    StructPosInfo& pos(Cell c) const { return *_posInfo[c.x][c.y]; }
    // On the board, a cell pieces move through, holding a piece.
    bool isMovableGrid(int x, int y) const;
    // Some cell has no piece.
    bool checkNilObj() const;
    // 1 down, 2 up, 3 right, 4 left from a to b; -1 when not side neighbours.
    static int getDir(Cell a, Cell b);

    int width = 0;
    int height = 0;
    std::vector<std::vector<std::unique_ptr<StructObjInfo>>> _objInfo;
    std::vector<std::vector<std::unique_ptr<StructPosInfo>>> _posInfo;
    std::vector<std::vector<std::unique_ptr<StructLineInfo>>> _lineInfo;  // [0..width][0..height-1]
    std::vector<std::vector<std::unique_ptr<StructLineInfo>>> _rowInfo;   // [0..width-1][0..height]
    std::vector<std::vector<Cell>> _baseArray;
};

}  // namespace vex
