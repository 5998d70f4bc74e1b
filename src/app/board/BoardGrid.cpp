/*
 * Owns the records of pieces, cells and fences and answers the queries the other board classes
 * build on. Set-up has an order: resize, then the cells of each column from the bottom, the
 * fences, and buildBaseArray last, since it reads the links and piece types. Until addCell has
 * filled a place its record is null, and obj and pos don't check for that.
 */
#include "app/board/BoardGrid.h"

#include <utility>

#include "app/define/ObsCollection.h"

namespace vex {

bool BoardGrid::isMovableGrid(int x, int y) const {
    if (!isValid(x, y)) return false;
    return pos(x, y).isMovable() && obj(x, y).notNULL();
}

bool BoardGrid::validPair(int x, int y, int type) const {
    if (!isValid(x, y)) return false;
    const StructObjInfo& p = obj(x, y);
    return p.type == type && p.isMatchAble();
}

bool BoardGrid::checkNilObj() const {
    for (const auto& p : _objInfo)
        if (p->isNULL()) return true;
    return false;
}

int BoardGrid::getDir(Cell a, Cell b) {
    if (b.x == a.x && b.y == a.y - 1) return 1;
    if (b.x == a.x && b.y == a.y + 1) return 2;
    if (b.y == a.y && b.x == a.x + 1) return 3;
    if (b.y == a.y && b.x == a.x - 1) return 4;
    return -1;
}

void BoardGrid::resize(int w, int h) {
    _width = w;
    _height = h;
    _objInfo.clear();
    // The cells write into the movable flags, so they go before that array is replaced below.
    _posInfo.clear();
    _baseArray.clear();
    _objInfo.resize(static_cast<size_t>(w * h));
    _posInfo.resize(static_cast<size_t>(w * h));
    _cellMovable = std::make_unique<bool[]>(static_cast<size_t>(w * h));
    _added.assign(static_cast<size_t>(w), 0);
}

void BoardGrid::addCell(int x, std::unique_ptr<StructObjInfo> piece, std::unique_ptr<StructPosInfo> cell) {
    int& y = _added[static_cast<size_t>(x)];
    if (y >= _height) return;
    // In a board 9 high, the third cell of column 2 lands at 2 * 9 + 2 = 20.
    const size_t i = static_cast<size_t>(x * _height + y++);
    cell->keepMovableIn(&_cellMovable[i]);
    _objInfo[i] = std::move(piece);
    _posInfo[i] = std::move(cell);
}

void BoardGrid::clearLines() {
    _lineInfo.clear();
    // One column more than the board has, for the fences on the right border.
    _lineInfo.resize(_width + 1);
}

void BoardGrid::addLine(int x, std::unique_ptr<StructLineInfo> fence) { _lineInfo[x].push_back(std::move(fence)); }

void BoardGrid::clearRows() {
    _rowInfo.clear();
    _rowInfo.resize(_width);
}

void BoardGrid::addRow(int x, std::unique_ptr<StructLineInfo> fence) { _rowInfo[x].push_back(std::move(fence)); }

bool BoardGrid::buildBaseArray() {
    // Built anew on every set-up, so a board set up again keeps no cells of the last one.
    _baseArray.clear();
    std::vector<Cell> layer;
    for (int x = 0; x < _width; ++x)
        for (int y = 0; y < _height; ++y)
            if (!pos(x, y).down && obj(x, y).type != ObsCollection::stone) layer.push_back({x, y});
    // A level whose links loop would walk for ever; no chain is longer than the board.
    const int maxLayers = _width * _height;
    while (!layer.empty() && static_cast<int>(_baseArray.size()) < maxLayers) {
        // Each layer holds the up neighbours of the last, so a cell comes after the one it feeds
        // and a single pass of fill can shift a whole column by one.
        _baseArray.push_back(layer);
        std::vector<Cell> next;
        for (Cell c : layer) {
            const auto& up = pos(c).up;
            if (up && isValid(*up)) next.push_back(*up);
        }
        layer.swap(next);
    }
    return layer.empty();
}

void BoardGrid::clearLine() {
    for (int x = 0; x < _width; ++x)
        for (int y = 0; y < _height; ++y) {
            _lineInfo[x][y]->enableCut();
            _rowInfo[x][y]->enableCut();
        }
}

void BoardGrid::exChange(Cell a, Cell b) {
    if (!isValid(a) || !isValid(b)) return;
    auto& pa = _objInfo[static_cast<size_t>(a.x * _height + a.y)];
    auto& pb = _objInfo[static_cast<size_t>(b.x * _height + b.y)];
    // Only the owning pointers trade places: a reference to a record follows its piece, while the
    // cell records stay. The ids must be set afterwards to match.
    std::swap(pa, pb);
    pa->setId(a);
    pb->setId(b);
}

}  // namespace vex
