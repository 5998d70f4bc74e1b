/*
 * Sets off lines, rings and supers by marking pieces with toSetOff and gathering pointers to them
 * in lists held by the turn. A line fills one areaEffect wave per step of distance, while the
 * rings of a circle share the first wave. A super runs over many calls: runSuperAndNotSuper adds a
 * collector to superKey, then connect lights pieces, ends their beams and releases the group
 * through finish. The _step list is shared scratch, so runLine and runC merge it into a wave
 * before it is cleared again.
 */
#include "app/board/BoardSpecials.h"

#include <algorithm>
#include <cstdlib>

#include "app/board/LogicLayer.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/Random.h"

namespace vex {

namespace {
using O = ObsCollection;
constexpr int EFFECT_TAG = 10000;

// The start cell's animal earns startCell, further animals earn perAnimal, and base is added once.
// With the default values a line through its start animal and three more shows 150 + 3 * 15 + 150
// = 345.
struct LineScores {
    int perAnimal, startCell, base;
};
LineScores lineScores(int scoring) {
    switch (scoring) {
        case BoardSpecials::SCORE_LIT: return {30, 200, 200};
        case BoardSpecials::SCORE_CROSS_LINE: return {35, 0, 0};
        default: return {15, 150, 150};
    }
}
}  // namespace

void BoardSpecials::blastCheck(LevelCell c) { _hits.roundCheck(c.x, c.y, {false, true, false}, -1); }

// Grows the list until the index exists, then appends, so blasts merged before the waves are used
// up share them by distance.
void BoardSpecials::mergeWave(size_t index) {
    while (_turn.areaEffect().size() <= index) _turn.addWave();
    auto& wave = _turn.areaEffect()[index];
    wave.insert(wave.end(), _step.begin(), _step.end());
}

// Walks both ways from the start, k cells out per step; direction 1 runs along x, other values
// along y. On a coin-free row of nine valid cells started at x = 2, step 2 visits x = 0 and x = 4,
// the left side closes at step 3, and the right side reaches x = 8 at step 6.
void BoardSpecials::runLine(int x, int y, int direction, bool quiet, bool variant, int scoring) {
    if (!_grid.isValid(x, y)) return;
    if (!quiet) {
        _host->runLine(_grid.pos({x, y}).getPosition(), direction, variant);
        _host->playAudio(AudioType::boom_4xiao);
    }
    const LineScores values = lineScores(scoring);
    const int dx = direction == 1 ? 1 : 0;
    const int dy = direction == 1 ? 0 : 1;
    bool negOpen = true, posOpen = true, based = false;
    int total = 0;
    for (int k = 0;; ++k) {
        _step.clear();
        bool visited = false;
        auto visit = [&](int cx, int cy, bool& open) {
            if (!_grid.isValid(cx, cy)) {
                open = false;
                return;
            }
            visited = true;
            StructObjInfo& p = _grid.obj(cx, cy);
            if (p.notNULL()) {
                if (direction == 1 || p.isAnimal()) based = true;
                if (p.type == O::gamecoin) open = false;
                // A changeBall is passed over: its mark is cleared and it joins no wave, but the
                // walk goes on behind it.
                if (p.type == O::changeBall) {
                    p.toSetOff = false;
                } else {
                    p.toSetOff = true;
                    if (p.isAnimal()) {
                        blastCheck({cx, cy});
                        total += k == 0 ? values.startCell : values.perAnimal;
                        _grid.pos(cx, cy).setMarkBubble(true);
                    }
                    _step.push_back(&p);
                }
            }
            StructLineInfo* edge = direction == 1 ? &_grid.lineInfo(cx, cy) : &_grid.rowInfo(cx, cy);
            edge->cutLine();
        };
        if (negOpen) visit(x - k * dx, y - k * dy, negOpen);
        if (k >= 1 && posOpen) visit(x + k * dx, y + k * dy, posOpen);
        if (!visited) break;
        // Merged even when _step is empty, so a wave's index stays equal to the distance from the
        // start.
        mergeWave(static_cast<size_t>(k));
    }
    const int shown = total + (based ? values.base : 0);
    if (shown > 0) _hits.showScore(x, y, shown, -1);
}

// The centre cell itself is not marked by either ring. Four plain animals beside the centre show
// 200 + 4 * 20 = 280, and eight in the outer ring show 8 * 20 = 160.
void BoardSpecials::runCircle(int x, int y) {
    _host->playAudio(AudioType::boom_cross);
    if (_grid.isValid(x, y)) _host->runCircle(_grid.pos({x, y}).getPosition(), 2.f);
    runC(x, y, 1, -1, SCORE_PLAIN);
    runC(x, y, 2, -1, SCORE_CROSS_LINE);
}

void BoardSpecials::runC(int x, int y, int radius, int kind, int scoring) {
    int score = scoring == SCORE_CROSS_LINE ? 0 : 200;
    const int per = scoring == SCORE_LIT ? 40 : 20;
    _step.clear();
    for (int cx = x - radius; cx <= x + radius; ++cx)
        for (int cy = y - radius; cy <= y + radius; ++cy) {
            if (!_grid.isValid(cx, cy)) continue;
            const int d = std::abs(cx - x) + std::abs(cy - y);
            if (d == radius) {
                StructObjInfo& p = _grid.obj(cx, cy);
                if (p.isNULL()) continue;
                p.toSetOff = true;
                if (p.isAnimal()) {
                    blastCheck({cx, cy});
                    if (p.arrowType == StructObjInfo::PLAIN) score += per;
                }
                _step.push_back(&p);
            } else if (d == radius - 1) {
                // Cuts the edges towards the centre, each stored under the cell with the higher
                // coordinate. With centre (4, 4) and radius 2, cell (5, 4) cuts lineInfo(5, 4)
                // while (3, 4) cuts lineInfo(4, 4). Radius 1 cuts nothing.
                if (cx > x) _grid.lineInfo(cx, cy).cutLine();
                if (cx < x) _grid.lineInfo(cx + 1, cy).cutLine();
                if (cy > y) _grid.rowInfo(cx, cy).cutLine();
                if (cy < y) _grid.rowInfo(cx, cy + 1).cutLine();
            }
        }
    if (_turn.areaEffect().empty()) _turn.addWave();
    auto& first = _turn.areaEffect().front();
    first.insert(first.end(), _step.begin(), _step.end());
    _hits.showScore(x, y, score, kind);
}

void BoardSpecials::fireQueued() {
    // The count is fixed before firing and entries are copied, so effects queued meanwhile cannot
    // upset the pass; the erase leaves them for the next call.
    const size_t n = _turn.specialArray().size();
    for (size_t i = 0; i < n; ++i) {
        const SpecialEntry e = _turn.specialArray()[i];
        if (e.type == 1 || e.type == 2)
            runLine(e.x, e.y, e.type, false, false, e.mode);
        else if (e.type == 3)
            runCircle(e.x, e.y);
    }
    _turn.specialArray().erase(_turn.specialArray().begin(), _turn.specialArray().begin() + static_cast<long>(n));
}

void BoardSpecials::runSuperAndNotSuper(LevelCell super, std::optional<LevelCell> partner) {
    if (!_grid.isValid(super)) return;
    StructObjInfo& s = _grid.obj(super);
    if (s.superEffectRunned || !s.isRemovable()) return;
    s.superEffectRunned = true;
    SuperCollector c = _turn.takeCollector();
    if (partner && _grid.isValid(*partner)) {
        const StructObjInfo& p = _grid.obj(*partner);
        c.type = p.type;
        c.arrow = p.arrowType;
        _host->playAudio(AudioType::birdline);
    } else {
        std::vector<int>& kinds = _kinds;
        _host->getPossibleType(kinds);
        for (const SuperCollector& running : _turn.superKey())
            kinds.erase(std::remove(kinds.begin(), kinds.end(), running.type), kinds.end());
        // The search runs only while type is below 0, so takeCollector must hand over a collector
        // with a negative type. If no animal matches, type stays negative and connect lets the
        // super go off alone.
        for (int x = 0; x < _grid.width() && c.type < 0; ++x)
            for (int y = 0; y < _grid.height(); ++y) {
                const int t = _grid.obj(x, y).type;
                if (O::isAnimal(t) && std::find(kinds.begin(), kinds.end(), t) != kinds.end()) {
                    c.type = t;
                    break;
                }
            }
    }
    c.info = &s;
    if (s.obj && _host->drawsViews()) {
        BoardNodeViewPtr effect = _host->makeArmature(O::specialChoosedEffect);
        effect->addTo(s.obj.get(), 1000, EFFECT_TAG);
        effect->play("", false);
        c.effects.push_back(effect);
    }
    _turn.superKey().push_back(std::move(c));
    s.toSetOff = true;
    // Read from the list because c has been moved from. An arrowed partner makes the super worth
    // 2000, otherwise 300.
    s.scoreInc = _turn.superKey().back().arrow == 0 ? 300 : 2000;
    s.setRemovable(false);
}

// Keeps bindArray and beams in step: beams[k] times the piece bindArray[k]. The toSetOff mark also
// stops connect's search from finding the same piece again.
void BoardSpecials::light(SuperCollector& c, StructObjInfo& piece) {
    c.bindArray.push_back(&piece);
    piece.toSetOff = true;
    piece.setRemovable(false);
    if (_host->drawsViews() && piece.obj) {
        BoardNodeViewPtr beam = _host->makeArmature(O::specialLineEffect);
        beam->addTo(_board.boardView(), 99, -1);
        beam->play("", false);
        BoardNodeViewPtr ring = _host->makeArmature(O::specialChoosedOutEffect);
        ring->addTo(piece.obj.get(), 100, EFFECT_TAG);
        ring->setVisible(false);
        ring->play("", false);
        c.effects.push_back(ring);
        _board.runLater(RING_SHOWS, [ring] { ring->setVisible(true); });
        _board.runLater(_board.timings().beam, [beam] { beam->removeFromParent(); });
    }
    // Added without views too, so a board that draws nothing keeps the same timing.
    c.beams.push_back(_board.timings().beam);
}

void BoardSpecials::beamEnded(const SuperCollector& c, StructObjInfo& lit) {
    // Set before the check on the super, so connect's wait for landed pieces can end even if the
    // super has gone.
    lit.finishLight = true;
    if (c.info->isNULL()) return;
    if (c.arrow > 0 && lit.arrowType == StructObjInfo::PLAIN) {
        const int kind = c.arrow == StructObjInfo::CROSS ? StructObjInfo::CROSS : Random::getInstance().nextInt(1, 2);
        lit.setArrowType(kind);
        lit.toSetOff = true;
        const LevelCell at = lit.getId();
        if (_grid.isValid(at)) {
            StructPosInfo& cell = _grid.pos(at);
            // Noted before unLock changes the count: only a drop from 2 to 1 marks spidernet as
            // done.
            const bool web = cell.spiderCount == 2;
            cell.unLock();
            if (web && cell.spiderCount == 1 && _turn.modes().spidernet != ModeState::disable)
                _turn.modes().spidernet = ModeState::done;
        }
    }
}

// Without an arrow the lit pieces go to runBackArray at 25 points; with one they go to nextArray
// in mode 1, unscored here. A plain super with six lit pieces shows 6 * 25 + 300 = 450 in total.
void BoardSpecials::finish(SuperCollector& c) {
    StructObjInfo& s = *c.info;
    const LevelCell at = s.getId();
    _turn.runBackArray().push_back(&s);
    blastCheck(at);
    for (StructObjInfo* lit : c.bindArray) {
        const LevelCell where = lit->getId();
        if (c.arrow == 0) {
            _turn.runBackArray().push_back(lit);
            _hits.showScore(where.x, where.y, 25, lit->type);
            blastCheck(where);
        } else {
            lit->mode = 1;
            _turn.nextArray().push_back(lit);
        }
        lit->setRemovable(true);
    }
    for (BoardNodeViewPtr& view : c.effects) view->removeFromParent();
    c.effects.clear();
    _hits.showScore(at.x, at.y, s.scoreInc, -1);
    s.setRemovable(true);
    _turn.setEnableFill(0.05f);
    _host->playAudio(AudioType::boom_niao);
}

void BoardSpecials::connect(float dt) {
    auto& keys = _turn.superKey();
    size_t kept = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        SuperCollector& c = keys[i];
        bool done = false;
        for (size_t k = 0; k < c.beams.size(); ++k) {
            // At or below 0 the beam has already ended, so beamEnded runs once per piece.
            if (c.beams[k] <= 0.f) continue;
            c.beams[k] -= dt;
            if (c.beams[k] <= 0.f) beamEnded(c, *c.bindArray[k]);
        }
        if (!c.over) {
            if (c.next < 0.f) {
                // The next piece is lit once this drops below 0. With dt at 0.016 it goes 0.02,
                // 0.004, -0.012, so one piece is lit every third call.
                c.next = 0.02f;
                StructObjInfo* found = nullptr;
                for (int y = _grid.height() - 1; y >= 0 && !found && c.type > 0; --y)
                    for (int x = 0; x < _grid.width(); ++x) {
                        StructObjInfo& p = _grid.obj(x, y);
                        if (p.type == c.type && !p.toSetOff && p.notNULL()) {
                            found = &p;
                            break;
                        }
                    }
                // Once a search finds nothing the collector stays over, so matching pieces that
                // turn up later are left alone.
                if (found)
                    light(c, *found);
                else
                    c.over = true;
            } else {
                c.next -= dt;
            }
        }
        if (c.over) {
            if (!c.bindArray.empty()) {
                const bool landed = std::all_of(c.bindArray.begin(), c.bindArray.end(),
                                                [](const StructObjInfo* p) { return p->finishLight; });
                if (landed) {
                    finish(c);
                    done = true;
                }
            } else {
                if (c.info->notNULL()) finish(c);
                done = true;
            }
        }
        if (!done) {
            if (kept != i) keys[kept] = std::move(c);
            ++kept;
        } else {
            _turn.keepCollector(std::move(c));
        }
    }
    keys.resize(kept);
}

}  // namespace vex
