#include "app/board/BoardCombos.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/board/LogicLayer.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"

namespace vex {

namespace {
using O = ObsCollection;
}  // namespace

void BoardCombos::start(int matchType, LevelCell first, LevelCell second) {
    switch (matchType) {
        case MatchType::lineAndLine:
            runLineAndLine(second, first);
            _b._turn.setEnableFill(0.4f);
            break;
        case MatchType::crossAndLine:
            _b.obj(first).toSetOff = false;
            _b.obj(second).toSetOff = false;
            runCrossAndLine(second, first);
            break;
        case MatchType::crossAndCross:
            _b.obj(first).toSetOff = true;
            _b.obj(second).toSetOff = true;
            runCrossAndCross(first, second);
            break;
        case MatchType::superAndNotSuper: _b.runSuperAndNotSuper(first, second); break;
        case MatchType::superAndSuper: runSuperAndSuper(first, second); break;
        default: break;
    }
}

void BoardCombos::spend(LevelCell c) {
    StructObjInfo& p = _b.obj(c);
    _b.BackGround->DecTarget(O::mix, _b.pos(c).getPosition(), p.obj.get(), 0.f, 1, true);
    const bool marked = p.toSetOff;
    p.arrowType = StructObjInfo::PLAIN;
    if (p.obj) p.obj->setNodeType(p.type, 0);
    p.toSetOff = marked;
}

void BoardCombos::runLineAndLine(LevelCell centre, LevelCell other) {
    spend(centre);
    spend(other);
    _b.runLine(centre.x, centre.y, 1, false, true, BoardSpecials::SCORE_LIT);
    _b.runLine(centre.x, centre.y, 2, false, true, BoardSpecials::SCORE_LIT);
}

void BoardCombos::crossLines(LevelCell c, bool columns) {
    for (int d = -1; d <= 1; ++d) {
        if (columns)
            _b.runLine(c.x + d, c.y, 2, true, false, BoardSpecials::SCORE_CROSS_LINE);
        else
            _b.runLine(c.x, c.y + d, 1, true, false, BoardSpecials::SCORE_CROSS_LINE);
        _b.BackGround->playAudio(AudioType::fourcross);
    }
}

void BoardCombos::runCrossAndLine(LevelCell centre, LevelCell other) {
    spend(centre);
    spend(other);
    LevelServices* host = _b.BackGround;
    const int kind = _b.obj(centre).type;
    BoardNodeViewPtr icon1 = host->makeIcon(kind);
    BoardNodeViewPtr icon2 = host->makeIcon(kind);
    for (int x = centre.x - 1; x <= centre.x + 1; ++x)
        for (int y = centre.y - 1; y <= centre.y + 1; ++y) {
            if (!_b.isValid(x, y)) continue;
            StructObjInfo& p = _b._grid.obj(x, y);
            if (p.obj && p.isDecable() && _b._grid.pos(x, y).lockCount == 0) p.obj->setVisible(false);
        }
    const Vec2 at = _b.pos(centre).getPosition();
    LogicLayer* board = &_b;
    BoardCombos* self = this;
    const BoardTimings& t = _b.timings();
    auto show = [board, at](const BoardNodeViewPtr& icon, bool turned) {
        BoardNodeViewPtr spine = board->BackGround->makeBoardSprite("SPINE_CROSS");
        spine->setPosition(at);
        if (turned) spine->setRotation(90.f);
        spine->addTo(board->boardView(), 100, -1);
        spine->play("sixiaojiaocha_play");
        icon->setPosition(at);
        icon->addTo(board->boardView(), 99, -1);
        return spine;
    };
    BoardNodeViewPtr first = show(icon1, false);
    _b.runLater(t.crossShowEvent, [self, centre, icon1] {
        self->crossLines(centre, false);
        icon1->removeFromParent();
    });
    _b.runLater(t.crossShowLength, [board, self, centre, icon2, first, show] {
        board->_turn.spineArray().push_back(first);
        BoardNodeViewPtr second = show(icon2, true);
        const BoardTimings& tt = board->timings();
        board->runLater(tt.crossShowEvent, [board, self, centre, icon2] {
            self->crossLines(centre, true);
            icon2->removeFromParent();
            board->_turn.setEnableFill(0.3f);
        });
        board->runLater(tt.crossShowLength, [board, second] { board->_turn.spineArray().push_back(second); });
    });
}

void BoardCombos::runCrossAndCross(LevelCell other, LevelCell centre) {
    _b.BackGround->playAudio(AudioType::doublecross);
    spend(centre);
    spend(other);
    _b.showScore(centre.x, centre.y, 1000, _b.obj(centre).type);
    LogicLayer* board = &_b;
    float at = 0.f;
    for (int i = 0; i <= 4; ++i) {
        at += 0.06f + 0.04f * static_cast<float>(i);
        _b.runLater(at, [board, centre, i] {
            board->runC(centre.x, centre.y, i, -1, BoardSpecials::SCORE_LIT);
            board->BackGround->runCircle(board->pos(centre).getPosition(), static_cast<float>(i));
        });
    }
    _b._turn.setEnableFill(1.32f);
}

void BoardCombos::runSuperAndSuper(LevelCell a, LevelCell b) {
    _b.BackGround->playAudio(AudioType::doublebirds);
    StructObjInfo& pa = _b.obj(a);
    StructObjInfo& pb = _b.obj(b);
    for (StructObjInfo* p : {&pa, &pb}) {
        p->superEffectRunned = true;
        p->scoreInc = 2500;
    }
    const float cx = (a.x + b.x) / 2.f, cy = (a.y + b.y) / 2.f;
    const float R = std::max({cx, _b._grid.width() - 1 - cx, cy, _b._grid.height() - 1 - cy});
    const Vec2 mid = (_b.pos(a).getPosition() + _b.pos(b).getPosition()) * 0.5f;
    if (pa.obj) pa.obj->moveFromTo(pa.getPosition(), mid, 0.2f);
    if (pb.obj) pb.obj->moveFromTo(pb.getPosition(), mid, 0.2f);
    LogicLayer* board = &_b;
    BoardCombos* self = this;
    const BoardTimings& t = _b.timings();
    _b.runLater(0.23f, [board, self, a, b, mid, R] {
        BoardNodeViewPtr spine = board->BackGround->makeBoardSprite("SPINE_QUANPING");
        spine->setPosition(mid);
        spine->addTo(board->boardView(), 100, -1);
        spine->play("01");
        const BoardTimings& tt = board->timings();
        board->runLater(tt.sweepVanish, [board, b] {
            if (board->obj(b).obj) board->obj(b).obj->setVisible(false);
        });
        board->runLater(tt.sweepStart, [board, self, a, b, R] {
            board->_turn.setEnableFill(1.f);
            const int last = static_cast<int>(std::floor(R + 1.f));
            for (int i = 0; i <= last; ++i)
                board->runLater(0.04f * static_cast<float>(i), [board, self, a, b, i, last] {
                    self->sweepStep(a, b, i);
                    if (i != last) return;
                    for (int x = 0; x < board->_grid.width(); ++x)
                        for (int y = 0; y < board->_grid.height(); ++y) board->_grid.obj(x, y).clearSuperMark();
                });
        });
        board->runLater(tt.sweepLength, [board, spine] { board->_turn.spineArray().push_back(spine); });
    });
    (void)t;
}

void BoardCombos::sweepStep(LevelCell a, LevelCell b, int i) {
    for (int x = 0; x < _b._grid.width(); ++x)
        for (int y = 0; y < _b._grid.height(); ++y) {
            const bool inA = std::abs(x - a.x) < i && std::abs(y - a.y) < i;
            const bool inB = std::abs(x - b.x) < i && std::abs(y - b.y) < i;
            if (!inA && !inB) continue;
            StructObjInfo& p = _b._grid.obj(x, y);
            if (p.isNULL() || !p.isRemovable() || p.isSuperMarked()) continue;
            p.toSetOff = true;
            p.setSuperMark(true);
            _b._turn.runBackArray().push_back(&p);
            if (i >= 2 && p.isAnimal()) _b.roundCheck(x, y, {false, true, false}, -1);
            p.scoreInc = std::max(p.scoreInc, 50);
            _b.showScore(x, y, p.scoreInc, p.type);
        }
}

}  // namespace vex
