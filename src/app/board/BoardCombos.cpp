/*
 * Sets off the joint blast of two swapped specials. start picks the blast from the match type; the
 * line and cross pairs are first made plain by spend and then fire through BoardSpecials, while
 * two supers keep their kind and sweep the board through sweepStep. Later stages are queued with
 * runLater, so their callbacks hold cells and look the pieces up again when they run. The blasts
 * run here also set the turn's fill gate, and finished sweep sprites go to its spineArray.
 */
#include "app/board/BoardCombos.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/board/LogicLayer.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;
}  // namespace

// The line and cross blasts are centred on second, the cell where the swap ended. runCrossAndCross
// takes the other cell first, which is why its arguments stand the opposite way round.
void BoardCombos::start(int matchType, LevelCell first, LevelCell second) {
    switch (matchType) {
        case MatchType::lineAndLine:
            runLineAndLine(second, first);
            _turn.setEnableFill(0.4f);
            break;
        case MatchType::crossAndLine:
            _grid.obj(first).toSetOff = false;
            _grid.obj(second).toSetOff = false;
            runCrossAndLine(second, first);
            break;
        case MatchType::crossAndCross:
            _grid.obj(first).toSetOff = true;
            _grid.obj(second).toSetOff = true;
            runCrossAndCross(first, second);
            break;
        case MatchType::superAndNotSuper: _specials.runSuperAndNotSuper(first, second); break;
        case MatchType::superAndSuper: runSuperAndSuper(first, second); break;
        default: break;
    }
}

// Called before the blast starts, so its lines or rings meet a plain piece here and not a special.
// The toSetOff mark is saved and put back around the change, which keeps what start chose: false
// for a cross with a line, true for two crosses.
void BoardCombos::spend(LevelCell c) {
    StructObjInfo& p = _grid.obj(c);
    _host->DecTarget(O::mix, _grid.pos(c).getPosition(), p.obj.get(), 0.f, 1, true);
    const bool marked = p.toSetOff;
    p.arrowType = StructObjInfo::PLAIN;
    if (p.obj) p.obj->setNodeType(p.type, 0);
    p.toSetOff = marked;
}

void BoardCombos::runLineAndLine(LevelCell centre, LevelCell other) {
    spend(centre);
    spend(other);
    _specials.runLine(centre.x, centre.y, 1, false, true, BoardSpecials::SCORE_LIT);
    _specials.runLine(centre.x, centre.y, 2, false, true, BoardSpecials::SCORE_LIT);
}

// Three neighbouring lines through the centre and the cells on either side of it. For centre (4,
// 4) the rows are those of y = 3, 4 and 5, and the columns those of x = 3, 4 and 5.
void BoardCombos::crossLines(LevelCell c, bool columns) {
    for (int d = -1; d <= 1; ++d) {
        if (columns)
            _specials.runLine(c.x + d, c.y, 2, true, false, BoardSpecials::SCORE_CROSS_LINE);
        else
            _specials.runLine(c.x, c.y + d, 1, true, false, BoardSpecials::SCORE_CROSS_LINE);
        _host->playAudio(AudioType::fourcross);
    }
}

BoardNodeViewPtr BoardCombos::showCross(const BoardNodeViewPtr& icon, LevelCell centre, bool turned) {
    const Vec2 at = _grid.pos(centre).getPosition();
    BoardNodeViewPtr spine = _host->makeBoardSprite("SPINE_CROSS");
    spine->setPosition(at);
    if (turned) spine->setRotation(90.f);
    spine->addTo(_board.boardView(), 100, -1);
    static const std::string sweep = "sixiaojiaocha_play";
    spine->play(sweep);
    icon->setPosition(at);
    icon->addTo(_board.boardView(), 99, -1);
    return spine;
}

// Two stages: the rows fire at crossShowEvent, and the second sweep starts at crossShowLength, so
// the columns fire at crossShowLength + crossShowEvent. Each stage has its own icon, removed when
// its lines fire.
void BoardCombos::runCrossAndLine(LevelCell centre, LevelCell other) {
    spend(centre);
    spend(other);
    LevelServices* host = _host;
    const int kind = _grid.obj(centre).type;
    BoardNodeViewPtr icon1 = host->makeIcon(kind);
    BoardNodeViewPtr icon2 = host->makeIcon(kind);
    // Hides the pieces under the large icon, leaving locked ones in view. At a corner such as (0,
    // 0) the loop starts at -1, and the isValid test leaves four of the nine cells.
    for (int x = centre.x - 1; x <= centre.x + 1; ++x)
        for (int y = centre.y - 1; y <= centre.y + 1; ++y) {
            if (!_grid.isValid(x, y)) continue;
            StructObjInfo& p = _grid.obj(x, y);
            if (p.obj && p.isDecable() && _grid.pos(x, y).lockCount == 0) p.obj->setVisible(false);
        }
    BoardCombos* self = this;
    const BoardTimings& t = _board.timings();
    BoardNodeViewPtr first = showCross(icon1, centre, false);
    _board.runLater(t.crossShowEvent, [self, centre, icon1] {
        self->crossLines(centre, false);
        icon1->removeFromParent();
    });
    _board.runLater(t.crossShowLength, [self, centre, icon2, first] {
        self->_turn.spineArray().push_back(first);
        BoardNodeViewPtr second = self->showCross(icon2, centre, true);
        const BoardTimings& tt = self->_board.timings();
        self->_board.runLater(tt.crossShowEvent, [self, centre, icon2] {
            self->crossLines(centre, true);
            icon2->removeFromParent();
            // The gate is set only once the columns have fired; set with the rows, it could let
            // pieces fall before the second stage.
            self->_turn.setEnableFill(0.3f);
        });
        self->_board.runLater(tt.crossShowLength, [self, second] { self->_turn.spineArray().push_back(second); });
    });
}

void BoardCombos::runCrossAndCross(LevelCell other, LevelCell centre) {
    _host->playAudio(AudioType::doublecross);
    spend(centre);
    spend(other);
    _hits.showScore(centre.x, centre.y, 1000, _grid.obj(centre).type);
    auto* self = this;
    float at = 0.f;
    for (int i = 0; i <= 4; ++i) {
        // The gaps grow by 0.04 each time, so rings 0 to 4 go off at 0.06, 0.16, 0.30, 0.48 and
        // 0.70 seconds. The gate of 1.32 set below lies past the last ring.
        at += 0.06f + 0.04f * static_cast<float>(i);
        _board.runLater(at, [self, centre, i] {
            self->_specials.runC(centre.x, centre.y, i, -1, BoardSpecials::SCORE_LIT);
            self->_host->runCircle(self->_grid.pos(centre).getPosition(), static_cast<float>(i));
        });
    }
    _turn.setEnableFill(1.32f);
}

void BoardCombos::runSuperAndSuper(LevelCell a, LevelCell b) {
    _host->playAudio(AudioType::doublebirds);
    StructObjInfo& pa = _grid.obj(a);
    StructObjInfo& pb = _grid.obj(b);
    for (StructObjInfo* p : {&pa, &pb}) {
        p->superEffectRunned = true;
        // sweepStep raises scoreInc to at least 50 and never lowers it, so the two supers still
        // show 2500 when the sweep reaches them.
        p->scoreInc = 2500;
    }
    const float cx = (a.x + b.x) / 2.f, cy = (a.y + b.y) / 2.f;
    // The distance from the midpoint of the pair to the farthest edge of the board. On a 9 by 9
    // board with supers at (4, 4) and (5, 4), cx is 4.5 and cy is 4, so R is 4.5.
    const float R = std::max({cx, _grid.width() - 1 - cx, cy, _grid.height() - 1 - cy});
    const Vec2 mid = (_grid.pos(a).getPosition() + _grid.pos(b).getPosition()) * 0.5f;
    if (pa.obj) pa.obj->moveFromTo(pa.getPosition(), mid, 0.2f);
    if (pb.obj) pb.obj->moveFromTo(pb.getPosition(), mid, 0.2f);
    BoardCombos* self = this;
    const BoardTimings& t = _board.timings();
    // Starts just after the two views have met at the midpoint, a move of 0.2 seconds.
    _board.runLater(0.23f, [self, a, b, mid, R] {
        BoardNodeViewPtr spine = self->_host->makeBoardSprite("SPINE_QUANPING");
        spine->setPosition(mid);
        spine->addTo(self->_board.boardView(), 100, -1);
        spine->play("01");
        const BoardTimings& tt = self->_board.timings();
        self->_board.runLater(tt.sweepVanish, [self, b] {
            if (self->_grid.obj(b).obj) self->_grid.obj(b).obj->setVisible(false);
        });
        self->_board.runLater(tt.sweepStart, [self, a, b, R] {
            self->_turn.setEnableFill(1.f);
            // Going one past R lets the strict comparison in sweepStep reach the farthest cells.
            // With R = 4.5 last is 5, and the steps run from 0 to 0.20 seconds.
            const int last = static_cast<int>(std::floor(R + 1.f));
            for (int i = 0; i <= last; ++i)
                self->_board.runLater(0.04f * static_cast<float>(i), [self, a, b, i, last] {
                    self->sweepStep(a, b, i);
                    if (i != last) return;
                    // The marks must stay until the last step, because they stop a later step from
                    // taking the same piece twice. They are cleared over the whole board so the
                    // next sweep can take every cell again.
                    for (int x = 0; x < self->_grid.width(); ++x)
                        for (int y = 0; y < self->_grid.height(); ++y) self->_grid.obj(x, y).clearSuperMark();
                });
        });
        self->_board.runLater(tt.sweepLength, [self, spine] { self->_turn.spineArray().push_back(spine); });
    });
    (void)t;
}

// Covers a filled square around each super, not just its rim. Step 0 reaches nothing, step 1 only
// the two supers' own cells, and step 2 the 3 by 3 block around each. Pieces taken at an earlier
// step are skipped by their super mark.
void BoardCombos::sweepStep(LevelCell a, LevelCell b, int i) {
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            const bool inA = std::abs(x - a.x) < i && std::abs(y - a.y) < i;
            const bool inB = std::abs(x - b.x) < i && std::abs(y - b.y) < i;
            if (!inA && !inB) continue;
            StructObjInfo& p = _grid.obj(x, y);
            if (p.isNULL() || !p.isRemovable() || p.isSuperMarked()) continue;
            p.toSetOff = true;
            p.setSuperMark(true);
            _turn.runBackArray().push_back(&p);
            // From step 2 on, so the supers' own cells, taken at step 1, do not hit their
            // neighbours.
            if (i >= 2 && p.isAnimal()) _hits.roundCheck(x, y, {false, true, false}, -1);
            p.scoreInc = std::max(p.scoreInc, 50);
            _hits.showScore(x, y, p.scoreInc, p.type);
        }
}

}  // namespace vex
