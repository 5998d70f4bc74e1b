/*
 * Carries out boosts that act on the board at once: digging out one piece, giving special looks to
 * plain pieces, and hitting the whole board. Cells are picked from the grid and their records
 * changed or marked, while hits and refilling are left to the shared hit and turn objects. Delayed
 * steps go through the board's runLater and capture raw pointers, so this object and the piece
 * records must outlive them. Where pieces are removed, input is switched off and the fill delay
 * set only after the marking or hitting.
 */
#include "app/board/BoardBoosts.h"

#include <algorithm>
#include <cstdlib>

#include "app/board/BoardDeer.h"
#include "app/board/LogicLayer.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Random.h"

namespace vex {

namespace {
using O = ObsCollection;

bool shovelTakes(int type) {
    // The range takes in both ends and rests on the order of the ObsCollection values: a type
    // added between cat and special can be dug out without being named here.
    if (type >= O::cat && type <= O::special) return true;
    switch (type) {
        case O::cabbage:
        case O::rat:
        case O::grass:
        case O::fish:
        case O::ice:
        case O::gamecoin: return true;
        default: return false;
    }
}
}  // namespace

// False means a cell outside the grid, an empty one or a type the shovel refuses. True says only
// that the dig has started: the piece is marked when the shovelEvent time has passed, and the
// refill is asked for 0.5 seconds later.
bool BoardBoosts::forceRemove(int x, int y) {
    _deadEnd.stopRemind();
    _turn.setForceRemove(true);
    if (!_grid.isValid(x, y)) return false;
    StructObjInfo* piece = &_grid.obj(x, y);
    if (piece->isNULL() || !shovelTakes(piece->type)) return false;
    _shovelling = true;
    _turn.modes().checkcat = ModeState::doing;
    _turn.setEnablePreSave(false);
    _swap.setChangeBallMovable(true);
    LevelServices* host = _host;
    const float s = host->screenScale();
    StructPosInfo& cell = _grid.pos(x, y);
    BoardNodeViewPtr shovel = host->makeArmature(O::chanzi);
    shovel->setPosition(cell.getPosition() + Vec2(25.f * s, 20.f * s));
    shovel->addTo(_board.boardView(), 100, -1);
    shovel->play("play");
    // Raised to 101, with lock and spider at 102, the piece keeps its covers on top of it while
    // the shovel is at 100.
    if (piece->obj) piece->obj->setLocalZOrder(101);
    if (cell.lock) cell.lock->setLocalZOrder(102);
    if (cell.spiderUp) cell.spiderUp->setLocalZOrder(102);
    auto* self = this;
    _board.runLater(_board.timings().shovelEvent, [self, piece, x, y] {
        if (piece->obj) piece->obj->setLocalZOrder(0);
        self->_host->playAudio(AudioType::chanzi);
        piece->toSetOff = true;
        if (piece->isAnimal() || piece->isSuper()) self->_hits.roundCheck(x, y, {false, true, false}, -1);
        self->_turn.runBackArray().push_back(piece);
        self->_board.runLater(0.5f, [self] {
            self->_board.setInput(false);
            self->_turn.setCheckCounter(0.f);
            self->_turn.setEnableFill(0.15f);
            self->reset();
        });
    });
    return true;
}

void BoardBoosts::initTwo(Vec2 from) {
    std::vector<StructObjInfo*> plain;
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y)
            if (_grid.obj(x, y).isNormal()) plain.push_back(&_grid.obj(x, y));
    const int n = static_cast<int>(plain.size());
    if (n < 2) {
        ErrorHandler::report("init Two error, too little animals");
        return;
    }
    Random& random = Random::getInstance();
    const int p1 = random.nextInt(1, n);
    int p2 = random.nextInt(1, n);
    // On a clash the second pick moves two places on, wrapping within 1 to n: with n = 5 and p1 =
    // 4 it becomes 5 % 5 + 1 = 1. For n = 2 two places on is the same piece, so 3 - p1 takes the
    // other one.
    if (p2 == p1) p2 = n == 2 ? 3 - p1 : (p1 + 1) % n + 1;
    StructObjInfo* line = plain[static_cast<size_t>(p1 - 1)];
    StructObjInfo* cross = plain[static_cast<size_t>(p2 - 1)];
    LevelServices* host = _host;
    host->showBonusEffect(
        line->getPosition(), [line] { line->setArrowType(Random::getInstance().nextInt(1, 2), true); }, from, false);
    host->showBonusEffect(cross->getPosition(), [cross] { cross->setArrowType(StructObjInfo::CROSS, true); }, from,
                          false);
}

void BoardBoosts::clearAll() {
    _deer.resetDeerDead();
    _deadEnd.stopRemind();
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            StructObjInfo& p = _grid.obj(x, y);
            StructPosInfo& cell = _grid.pos(x, y);
            const int t = p.type;
            const bool hittable = p.notNULL() && t != O::stone && t != O::pool && t != O::carrot &&
                                  t != O::changeBall && t != O::catstone && p.isRemovable() && p.justMatch <= 0.f;
            if (hittable) {
                // Every hit takes a layer of the piece or of its locks: no more hits than that.
                int hits = std::max(p.count, 1) + cell.lockCount + (cell.spiderCount == 2 ? 1 : 0);
                // A piece with count 2, one lock and spiderCount 2 gets at most 2 + 1 + 1 = 4
                // hits. The bound ends the loop even if a hit changes nothing.
                while (hits-- > 0) {
                    // Read before the hit, which may change the record; a super piece is hit once
                    // only.
                    const bool super = p.isSuper();
                    p.toSetOff = true;
                    if (p.scoreInc > 0) _hits.showScore(x, y, p.scoreInc, p.type);
                    _hits.runBack(&p);
                    if (super || p.count <= 0 || p.isNULL()) break;
                }
            }
            // Uses the type read before the hits, since the record may hold another by now.
            if (t != O::stone) cell.decBubble(_host);
        }
    _board.setInput(false);
    _turn.setEnableFill(0.5f);
}

void BoardBoosts::allSpecial() {
    _deadEnd.stopRemind();
    auto* self = this;
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            if (!_grid.obj(x, y).isNormal()) continue;
            // Square rings around cell (4, 4): cell (6, 3) has max(2, 1) = 2 and turns after 0.2
            // seconds, so the change spreads outwards from the centre.
            const int ring = std::max(std::abs(x - 4), std::abs(y - 4));
            auto turn = [self, x, y] {
                self->_grid.obj(x, y).setArrowType(Random::getInstance().nextInt(1, 3));
            };
            if (ring == 0)
                turn();
            else
                _board.runLater(0.1f * static_cast<float>(ring), turn);
        }
}

// Picks k different numbers from 1 to n, in the order drawn; n or k of zero or less gives an empty
// list.
std::vector<int> BoardBoosts::getRandomInArea(int n, int k) {
    std::vector<int> out;
    if (n <= 0) return out;
    // Without this cap the search below would never end once all n numbers were taken.
    k = std::min(k, n);
    Random& random = Random::getInstance();
    while (static_cast<int>(out.size()) < k) {
        // A number already taken steps to the next free one, wrapping after n: with n = 5 and 5
        // and 1 taken, a drawn 5 goes to 1 and then to 2.
        int v = random.nextInt(1, n);
        while (std::find(out.begin(), out.end(), v) != out.end()) v = v % n + 1;
        out.push_back(v);
    }
    return out;
}

}  // namespace vex
