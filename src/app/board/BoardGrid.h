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

    int width() const { return _width; }
    int height() const { return _height; }
    bool isValid(int x, int y) const { return x >= 0 && x < _width && y >= 0 && y < _height; }
    bool isValid(Cell c) const { return isValid(c.x, c.y); }
    StructObjInfo& obj(int x, int y) const { return *_objInfo[static_cast<size_t>(x * _height + y)]; }
    StructObjInfo& obj(Cell c) const { return obj(c.x, c.y); }
    StructPosInfo& pos(int x, int y) const { return *_posInfo[static_cast<size_t>(x * _height + y)]; }
    StructPosInfo& pos(Cell c) const { return pos(c.x, c.y); }
    // The records of column x from the bottom, the next column's after them,
    // for scans that read whole columns.
    const std::unique_ptr<StructObjInfo>* pieceColumn(int x) const { return _objInfo.data() + x * _height; }
    const std::unique_ptr<StructPosInfo>* cellColumn(int x) const { return _posInfo.data() + x * _height; }
    // The cells' movable flags in the same order, kept up by the cells.
    const bool* movableColumn(int x) const { return _cellMovable.get() + x * _height; }
    // The fence on the left of cell (x, y), x up to width.
    StructLineInfo& lineInfo(int x, int y) const { return *_lineInfo[x][y]; }
    // The fence under cell (x, y), y up to height.
    StructLineInfo& rowInfo(int x, int y) const { return *_rowInfo[x][y]; }
    // The cells of each layer of the gravity links, the bottom layer first.
    const std::vector<std::vector<Cell>>& baseArray() const { return _baseArray; }
    // On the board, holding a matchable piece of the given type.
    bool validPair(int x, int y, int type) const;
    // On the board, a cell pieces move through, holding a piece.
    bool isMovableGrid(int x, int y) const;
    // Some cell has no piece.
    bool checkNilObj() const;
    // 1 down, 2 up, 3 right, 4 left from a to b; -1 when not side neighbours.
    static int getDir(Cell a, Cell b);
    // Every fence record, vertical ones first.
    template <class F>
    void eachEdge(F f) const {
        for (auto* edges : {&_lineInfo, &_rowInfo})
            for (auto& column : *edges)
                for (auto& edge : column) f(*edge);
    }

    // Set-up: the new size with empty columns, then every cell of a column
    // from the bottom; the same for the vertical and horizontal fences.
    void resize(int w, int h);
    // A column's cells past the board's height are dropped.
    void addCell(int x, std::unique_ptr<StructObjInfo> piece, std::unique_ptr<StructPosInfo> cell);
    void clearLines();
    void addLine(int x, std::unique_ptr<StructLineInfo> fence);
    void clearRows();
    void addRow(int x, std::unique_ptr<StructLineInfo> fence);
    // The layers of the gravity links, built from the cells' down and up
    // links; false when the links form a loop.
    bool buildBaseArray();
    // Every fence between two board cells may be cut again.
    void clearLine();
    // The pieces of two cells change places.
    void exChange(Cell a, Cell b);

private:
    int _width = 0;
    int _height = 0;
    // Column after column, each from the bottom: [x * height + y].
    std::unique_ptr<bool[]> _cellMovable;  // outlives the cells that write it
    std::vector<std::unique_ptr<StructObjInfo>> _objInfo;
    std::vector<std::unique_ptr<StructPosInfo>> _posInfo;
    std::vector<int> _added;  // cells of each column set up so far
    std::vector<std::vector<std::unique_ptr<StructLineInfo>>> _lineInfo;  // [0..width][0..height-1]
    std::vector<std::vector<std::unique_ptr<StructLineInfo>>> _rowInfo;   // [0..width-1][0..height]
    std::vector<std::vector<Cell>> _baseArray;

    friend class BoardProbe;
};

}  // namespace vex
