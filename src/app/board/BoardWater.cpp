/*
 * Drives the water of a board from three separate calls: changeWater turns elapsed time into two
 * picture phases, checkWater spreads water from wet cells to their side neighbours and into the
 * pool, and shakeFish shakes the fish pieces. The clocks belong to the host, while the flow reads
 * and changes the shared grid and tells the turn when a pool fill succeeds.
 */
#include "app/board/BoardWater.h"

#include <cmath>

#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;

// Keeps the overshoot instead of restarting at zero, so the motion does not jump: with period 4, a
// clock at 4.03 becomes 0.03. A value equal to the period stays, which gives a phase of exactly 1.
float wrap(float t, float period) { return t > period ? std::fmod(t, period) : t; }
}  // namespace

void BoardWater::changeWater(float dt) {
    LevelServices* host = _host;
    if (!host) return;
    // This points at the host's own two floats, so writing through it updates the clocks that
    // carry on to the next board.
    float* t = host->waterClocks();
    // Wrapped whether or not the program is there, so the values stay small.
    t[0] = wrap(t[0] + dt, PERIOD_X);
    t[1] = wrap(t[1] + dt, PERIOD_Y);
    host->setWaterPhases(t[0] / PERIOD_X, t[1] / PERIOD_Y);
}

void BoardWater::checkWater() {
    static constexpr int DX[] = {-1, 1, 0, 0};
    static constexpr int DY[] = {0, 0, 1, -1};
    // Columns run left to right and rows upward, so a neighbour to the right or above is still to
    // be visited in this scan, while one to the left or below has already been passed.
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            if (!_grid.pos(x, y).isWaterGrid()) continue;
            for (int i = 0; i < 4; ++i) {
                const int nx = x + DX[i], ny = y + DY[i];
                if (!_grid.isValid(nx, ny)) continue;
                const int t = _grid.obj(nx, ny).type;
                // Fish and ice close a cell to the flow, whatever its cell record holds.
                if (t == O::fish || t == O::ice) continue;
                StructPosInfo& n = _grid.pos(nx, ny);
                if (!n.bub) continue;
                // A cell marked as water is never tried as a pool, even when isWaterAble refuses
                // it; the pool branch is reached only by cells without the water mark.
                if (n._isWater) {
                    if (n.bub->isWaterAble()) n.bub->playWater();
                } else if (n._isPool && n.bub->fillPool()) {
                    _turn.setToolFinish(true);
                }
            }
        }
}

void BoardWater::shakeFish() {
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            StructObjInfo& p = _grid.obj(x, y);
            if (p.type == O::fish) p.shake();
        }
}

}  // namespace vex
