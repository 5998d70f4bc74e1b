#include "app/board/BoardGrid.h"

namespace vex {

bool BoardGrid::isMovableGrid(int x, int y) const {
    if (!isValid(x, y)) return false;
    return _posInfo[x][y]->isMovable() && _objInfo[x][y]->notNULL();
}

bool BoardGrid::checkNilObj() const {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (_objInfo[x][y]->isNULL()) return true;
    return false;
}

int BoardGrid::getDir(Cell a, Cell b) {
    if (b.x == a.x && b.y == a.y - 1) return 1;
    if (b.x == a.x && b.y == a.y + 1) return 2;
    if (b.y == a.y && b.x == a.x + 1) return 3;
    if (b.y == a.y && b.x == a.x - 1) return 4;
    return -1;
}

}  // namespace vex
