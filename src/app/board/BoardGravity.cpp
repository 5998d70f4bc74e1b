/*
 * Moves pieces down the board one frame at a time: step advances the falls, fill pulls pieces
 * along the up links or spawns new ones, and fillTilt slides pieces diagonally into gaps under
 * closed cells. fillEmpty works out which gaps nothing can reach and records that as temporary
 * blocks on the row fences. fillTilt reads those blocks, so it has to run after fill, and step
 * lifts them at the end. A landed piece goes to singleMatch, which is how a fall leads to new
 * matches.
 */
#include "app/board/BoardGravity.h"

#include "app/GameManager/ConstantsManager.h"
#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;
}  // namespace

void BoardGravity::step(float dt) {
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) _grid.obj(x, y).toFall(dt);
    fill();
    while (fillTilt()) {
    }
    // The landing test comes after the fills, so a piece with room to fall on has already been
    // given its next cell before it could be matched here.
    for (int y = 0; y < _grid.height(); ++y) {
        for (int x = 0; x < _grid.width(); ++x) {
            StructObjInfo& p = _grid.obj(x, y);
            if (p.obj && p.fillDone && !p.fallFinish && !p.isBouncing()) {
                p.setPosition(_board.cellCenter(x, y));
                p.fallFinish = true;
                _match.singleMatch({x, y});
                p.playJump();
                p.initFall();
            }
            _grid.rowInfo(x, y).setTempBlock(false);
        }
    }
    _obstacles.checkCarrot();
}

void BoardGravity::fill() {
    const float c = _board.cellSize();
    for (const auto& layer : _grid.baseArray()) {
        for (LevelCell t : layer) {
            StructObjInfo* target = &_grid.obj(t);
            StructPosInfo& tp = _grid.pos(t);
            if (target->isNULL() && target->isFillAble() && tp.up && _grid.isValid(*tp.up)) {
                LevelCell u = *tp.up;
                StructPosInfo& up = _grid.pos(u);
                StructObjInfo& src = _grid.obj(u);
                if (!up.rowInfo->isBlocked() && src.notNULL() && src.fillDone && up.isMovable()) {
                    // This swaps whole records, so src now stands in t while target points at the
                    // empty record left in u.
                    _grid.exChange(u, t);
                    StructObjInfo& moving = _grid.obj(t);
                    moving.setNext(tp.getPosition(), 0, up.getPosition());
                    if (u.y != t.y + 1) {
                        // Through a portal: a copy falls into the entry, the piece
                        // comes out above the exit at the same height.
                        moving.getClone();
                        // The copy takes the old position, so this must come before the piece
                        // itself is moved to the exit.
                        if (moving.clone) moving.clone->setPosition(moving.getPosition());
                        if (moving.obj) {
                            Vec2 at = moving.getPosition();
                            at.x = tp.getPosition().x;
                            // With cells 80 high, an entry at 100, an exit at 400 and the piece at
                            // 120, this gives 120 - 100 + 400 + 80 = 500: still 20 off, now from
                            // the cell above the exit.
                            at.y = at.y - up.getPosition().y + tp.getPosition().y + c;
                            moving.setPosition(at);
                        }
                        moving.start = tp.getPosition() + Vec2(0, c);
                    }
                    // Without this new lookup a top cell would still see the empty record and
                    // spawn over the piece that just arrived.
                    target = &_grid.obj(t);
                }
            }
            if (tp.isTop && target->isNULL() && target->isFillAble()) spawn(t);
        }
    }
    fillEmpty();
    // The first pass runs from the top row down; a portal can link a cell to one scanned later,
    // and the second pass picks up blocks set after the cell was looked at.
    fillEmpty();
}

void BoardGravity::spawn(LevelCell t) {
    const float c = _board.cellSize();
    StructObjInfo& piece = _grid.obj(t);
    StructPosInfo& tp = _grid.pos(t);
    int type;
    int arrow = -1;
    auto& queue = _turn.lastConfigInfo()[t.x];
    // Only a spawn cell in the top row uses up the column's queued pieces; a lower one takes its
    // type from the host.
    if (t.y == _grid.height() - 1 && !queue.empty()) {
        type = queue.front().type;
        arrow = queue.front().arrowType;
        queue.erase(queue.begin());
    } else {
        type = _host->createObjType();
    }
    piece.resetInfo();
    piece.setObject(type);
    if (arrow >= 0) piece.setArrowType(arrow);
    piece.addTo(_board.white(), ConstantsManager::objZorder);
    piece.setId(t);
    Vec2 from = tp.getPosition() + Vec2(0, c);
    Vec2 placeAt = from;
    float dt = 0.f, dy = 0.f;
    if (tp.down && _grid.isValid(*tp.down)) {
        StructObjInfo& below = _grid.obj(*tp.down);
        if (below.notNULL()) {
            dt = below.dt;
            dy = below._dy;
            // If the piece below is falling, the new one is stacked one cell above it and shares
            // its fall values, so the two move as a column. After a portal the clone is the part
            // still on this side, so it is the reference.
            if (below.start) {
                from = *below.start + Vec2(0, c);
                Vec2 ref = below.clone ? below.clone->getPosition() : below.getPosition();
                placeAt = ref + Vec2(0, c);
            }
        }
    }
    piece.setPosition(placeAt);
    piece.start = from;
    piece.setNext(tp.getPosition(), 0);
    piece.dt = dt;
    piece._dy = dy;
}

void BoardGravity::fillEmpty() {
    for (int y = _grid.height() - 1; y >= 0; --y) {
        for (int x = 0; x < _grid.width(); ++x) {
            StructObjInfo& p = _grid.obj(x, y);
            StructPosInfo& cell = _grid.pos(x, y);
            if (p.notNULL() || cell.isTop) continue;
            auto closedBelow = [&](const StructPosInfo::Cell& other) {
                return !other || !_grid.isValid(*other) || _grid.pos(*other).rowInfo->isTempBlocked();
            };
            const bool above = closedBelow(cell.up);
            const bool upLeft = closedBelow(cell.upLeft) || _grid.lineInfo(x, y).isTempBlocked();
            const bool upRight = closedBelow(cell.upRight) || _grid.lineInfo(x + 1, y).isTempBlocked();
            // A gap closed on all three sides blocks the fence under it, so the cells below count
            // it as closed in turn.
            if (above && upLeft && upRight) {
                p.fillDone = true;
                cell.rowInfo->setTempBlock(true);
            }
        }
    }
}

bool BoardGravity::fillTilt() {
    bool moved = false;
    for (const auto& layer : _grid.baseArray()) {
        for (LevelCell t : layer) {
            StructObjInfo& target = _grid.obj(t);
            if (!target.isNULL() || !target.isFillAble()) continue;
            if (!_grid.rowInfo(t.x, t.y + 1).isTempBlocked()) continue;
            auto [first, second] = _grid.pos(t).getPreference();
            // The second source is tried only when the first refuses, so a gap takes at most one
            // piece per pass; step repeats the passes until none moves.
            if ((first && tiltFall(*first, t)) || (second && tiltFall(*second, t))) moved = true;
        }
    }
    return moved;
}

bool BoardGravity::tiltFall(LevelCell s, LevelCell t) {
    if (!_grid.isValid(s) || !_grid.isValid(t)) return false;
    StructObjInfo& src = _grid.obj(s);
    StructPosInfo& sp = _grid.pos(s);
    if (src.isNULL() || !src.fillDone || src.toSetOff || !sp.isMovable()) return false;
    if (sp.rowInfo->isTempBlocked()) return false;
    const bool fromLeft = s.x < t.x;
    // A fence is stored with the cell on its right: sliding from (2,5) to (3,4) checks fence
    // (3,4), from (4,5) it checks (4,4).
    StructLineInfo* side = fromLeft ? &_grid.lineInfo(t.x, t.y) : &_grid.lineInfo(t.x + 1, t.y);
    if (side->isTempBlocked()) return false;
    _grid.exChange(s, t);
    _grid.obj(t).setNext(_grid.pos(t).getPosition(), fromLeft ? 1 : 2, sp.getPosition());
    _grid.pos(t).revertPreference();
    return true;
}

void BoardGravity::beganFall() {
    _turn.setEnableFill(_grid.checkNilObj() ? 0.3f : 0.1f);
    _setup.initMode(true);
}

}  // namespace vex
