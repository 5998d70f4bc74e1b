/*
 * Plays the obstacles' moves after a turn as a small state machine over the keys in _turn.modes().
 * modeCheck is polled; it turns a key from doing to wait and starts the move, and the move later
 * writes done itself, at once or from a runLater callback. The web and the grass share one
 * pattern: gather candidate cells, prefer ordinary pieces to specials, draw one at random, change
 * it. Rats instead move side by side and share _ratsInFlight, so the last one to land closes their
 * mode. Carrot delivery stands apart from the keys and works on the exit cells alone.
 */
#include "app/board/BoardObstacles.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/GameManager/ConstantsManager.h"
#include "app/MyTool/LevelConfig.h"
#include "app/board/BoardCatStones.h"
#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/Random.h"

namespace vex {

namespace {
using O = ObsCollection;
// Sides in the order the moves try them: left, right, below, above.
constexpr int SIDE_DX[] = {-1, 1, 0, 0};
constexpr int SIDE_DY[] = {0, 0, -1, 1};
}  // namespace

void BoardObstacles::finishAtOnce(int& key) { key = ModeState::done; }

// Works through three stages: the side-by-side group, the conveyors, the cat stones. A later stage
// is not looked at while an earlier one is busy. A move that ends inside its own start still makes
// this call return false, so the next stage waits for the next call.
bool BoardObstacles::modeCheck() {
    BoardModes& m = _turn.modes();
    bool busy = false;
    // Group one: started in this order within one frame, run side by side.
    auto start = [&busy](int& key, auto move) {
        if (key == ModeState::doing) {
            // The key must read wait before move() runs. SpiderConquer, Conquer and RatMove write
            // done straight away when they find nothing to do, and setting wait afterwards would
            // overwrite that and hold the turn for good.
            key = ModeState::wait;
            busy = true;
            move();
        } else if (key == ModeState::wait) {
            busy = true;
        }
    };
    start(m.rat, [this] { RatMove(); });
    start(m.grass, [this] { Conquer(); });
    start(m.spidernet, [this] { SpiderConquer(); });
    start(m.deer, [this] { _deer.checkDeer(); });
    if (busy) return false;

    if (m.streak == ModeState::doing) {
        // Wait comes first here too, so that a done written during the call is kept.
        m.streak = ModeState::wait;
        _conveyor.moveStreak();
        return false;
    }
    if (m.streak == ModeState::wait) return false;

    if (m.checkcat != ModeState::disable) {
        // The gate is tested before the key, so even a finished stone check holds the turn back
        // until the fill gate reads settled.
        if (_turn.enableFill() != LogicLayer::GATE_SETTLED) return false;
        if (m.checkcat == ModeState::doing) {
            m.checkcat = ModeState::wait;
            _catStones.checkCatStone();
            return false;
        }
        if (m.checkcat == ModeState::wait) return false;
    }
    return true;
}

// The list must not be empty; both callers return before this when it is. A single candidate is
// taken without drawing a random number. The result refers into the list, so callers copy it
// before the list is used again.
const BoardObstacles::Candidate& BoardObstacles::draw(const std::vector<Candidate>& list) const {
    const int n = static_cast<int>(list.size());
    return list[n == 1 ? 0 : Random::getInstance().nextInt(0, n - 1)];
}

// Lists the cells the web may take, each with the web cell it grows from. The ordinary pass takes
// normal pieces, the specials pass those with an arrow type above PLAIN.
void BoardObstacles::spiderCandidates(bool specials, std::vector<Candidate>& out) const {
    out.clear();
    // The cell itself is tried first, so a cell that already has one layer is its own source and
    // can thicken without a web beside it.
    static constexpr int DX[] = {0, -1, 1, 0, 0};
    static constexpr int DY[] = {0, 0, 0, -1, 1};
    for (int x = 0; x < _grid.width(); ++x) {
        for (int y = 0; y < _grid.height(); ++y) {
            const StructPosInfo& cell = _grid.pos(x, y);
            const StructObjInfo& piece = _grid.obj(x, y);
            // Two layers are the most a cell can carry.
            if (cell.spiderCount >= 2) continue;
            if (specials ? !(piece.arrowType > StructObjInfo::PLAIN) : !piece.isNormal()) continue;
            for (int i = 0; i < 5; ++i) {
                const int sx = x + DX[i], sy = y + DY[i];
                if (!_grid.isValid(sx, sy)) continue;
                if (!_grid.pos(sx, sy).spider) continue;
                const StructObjInfo& src = _grid.obj(sx, sy);
                if (!src.isMatchAble()) continue;
                if (specials && src.isNULL()) continue;
                out.push_back({{x, y}, {sx, sy}});
                // One source is enough: a cell beside three webs is listed once and is no likelier
                // to be drawn than the others.
                break;
            }
        }
    }
}

void BoardObstacles::SpiderConquer() {
    auto* self = this;
    spiderCandidates(false, _candidates);
    if (_candidates.empty()) spiderCandidates(true, _candidates);
    if (_candidates.empty()) {
        _turn.modes().spidernet = ModeState::done;
        return;
    }
    const Candidate pick = draw(_candidates);
    // The side the new layer comes from: 2 above, 1 below or the cell itself, 3 right, 4 left. For
    // cell (3,4), source (3,5) gives 2 and source (2,4) gives 4.
    int from;
    if (pick.source.x == pick.cell.x)
        from = pick.source.y > pick.cell.y ? 2 : 1;
    else
        from = pick.source.x > pick.cell.x ? 3 : 4;
    StructPosInfo& cell = _grid.pos(pick.cell);
    cell.incSpider(_board.white(), from);
    // The second layer pins the piece; with one layer it can still move.
    if (cell.spiderCount == 2) cell.setMovable(false);
    // Only a newly covered cell raises the target. Thickening from one layer to two covers no new
    // cell.
    if (cell.spiderCount == 1) _host->incTarget(O::spidernetwhite);
    _board.runLater(SPIDER_SECONDS, [self] { self->_turn.modes().spidernet = ModeState::done; });
}

// Lists the pieces with grass on one of their four sides, each once, with the first grass found as
// its source.
void BoardObstacles::grassCandidates(bool specials, std::vector<Candidate>& out) const {
    out.clear();
    for (int x = 0; x < _grid.width(); ++x) {
        for (int y = 0; y < _grid.height(); ++y) {
            const StructObjInfo& piece = _grid.obj(x, y);
            // The conditional binds more loosely than ||, so the lock test belongs to the ordinary
            // pass alone.
            if (specials ? !piece.isSpecial() : !piece.isNormal() || _grid.pos(x, y).isLocked()) continue;
            for (int i = 0; i < 4; ++i) {
                const int sx = x + SIDE_DX[i], sy = y + SIDE_DY[i];
                if (!_grid.isValid(sx, sy)) continue;
                const StructObjInfo& src = _grid.obj(sx, sy);
                if (src.type != O::grass || !src.isMatchAble() || src.isNULL()) continue;
                out.push_back({{x, y}, {sx, sy}});
                break;
            }
        }
    }
}

// Sends a bubble from the grass to the chosen cell in three timed steps: fly, hide the piece, turn
// it into grass. The steps keep the target cell, not the piece, and look up whatever stands there
// when they run.
void BoardObstacles::Conquer() {
    grassCandidates(false, _candidates);
    if (_candidates.empty()) grassCandidates(true, _candidates);
    if (_candidates.empty()) {
        _turn.modes().grass = ModeState::done;
        return;
    }
    const Candidate pick = draw(_candidates);
    auto* self = this;
    LevelServices* host = _host;
    const LevelCell target = pick.cell;
    BoardNodeViewPtr bubble = host->makeArmature(O::paopao);
    bubble->setScale(0.5f);
    bubble->setPosition(_board.cellCenter(pick.source.x, pick.source.y));
    bubble->addTo(_board.boardView(), 100, -1);
    bubble->play("start");
    if (PieceView* grass = _grid.obj(pick.source).obj.get()) grass->playAnimation("start");
    const BoardTimings& t = _board.timings();
    _board.runLater(t.grassMove, [self, host, bubble, target] {
        const Vec2 to = self->_board.cellCenter(target.x, target.y);
        if (host->drawsViews())
            bubble->runAction(JumpTo::create(GRASS_JUMP_SECONDS, to, GRASS_JUMP_HEIGHT, 1).get());
        else
            bubble->setPosition(to);
    });
    // The piece hidden under the bubble; shown again should another stand there at the end.
    auto hidden = std::make_shared<std::pair<StructObjInfo*, PieceViewPtr>>();
    // Must run before the closing step, which reads what is stored in hidden.
    _board.runLater(t.grassHide, [self, target, hidden] {
        StructObjInfo& p = self->_grid.obj(target);
        if (!p.obj) return;
        p.obj->setVisible(false);
        *hidden = {&p, p.obj};
    });
    _board.runLater(t.grassLength, [self, bubble, target, hidden] {
        bubble->removeFromParent();
        StructObjInfo& p = self->_grid.obj(target);
        auto [record, view] = *hidden;
        // If the hidden piece has left the cell but still owns the same view, it would stay
        // invisible elsewhere on the board, so it is shown again.
        if (record && record != &p && record->obj == view && view) view->setVisible(true);
        if (p.notNULL()) {
            p.changeTo(O::grass);
            self->_grid.pos(target).setMovable(false);
        }
        // Written even when the cell turned out empty and no grass grew, or modeCheck would wait
        // for ever.
        self->_turn.modes().grass = ModeState::done;
    });
}

// Starts all the jumps in one scan of the grid. A jump changes the grid at once, so the scan can
// meet the same rat again: one that jumps from (2,2) to (3,2) is found there later, and its mark
// keeps it from jumping twice.
void BoardObstacles::RatMove() {
    for (int x = 0; x < _grid.width(); ++x) {
        for (int y = 0; y < _grid.height(); ++y) {
            const StructObjInfo& rat = _grid.obj(x, y);
            if (rat.type != O::rat || rat.marked) continue;
            _sides.clear();
            for (int i = 0; i < 4; ++i) {
                const LevelCell s{x + SIDE_DX[i], y + SIDE_DY[i]};
                if (!_grid.isValid(s)) continue;
                const StructObjInfo& n = _grid.obj(s);
                // A marked animal has already changed places with another rat in this scan.
                if (!n.isAnimal() || n.marked || !_grid.pos(s).isMovable()) continue;
                _sides.push_back(s);
            }
            if (_sides.empty()) continue;
            const int k = static_cast<int>(_sides.size());
            ratJump({x, y}, _sides[k == 1 ? 0 : Random::getInstance().nextInt(0, k - 1)]);
        }
    }
    // With no jump started there is no landing to close the mode, so it is closed here.
    if (_ratsInFlight == 0) _turn.modes().rat = ModeState::done;
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) _grid.obj(x, y).marked = false;
}

// Swaps the two pieces in the grid first and lets the views follow in timed steps. The callbacks
// hold the two records by pointer, because after the swap each stands in the other's cell.
void BoardObstacles::ratJump(LevelCell from, LevelCell to) {
    ++_ratsInFlight;
    StructObjInfo& rat = _grid.obj(from);
    StructObjInfo& animal = _grid.obj(to);
    const int count = rat.count;
    // The fuller the count, the lower the number in the name: count 3 gives rat1, count 1 gives
    // rat3. Counts outside 1 to 3 are clamped, so 5 also gives rat1.
    const std::string look = "rat" + std::to_string(4 - std::clamp(count, 1, 3));
    if (rat.obj) rat.obj->playAnimation(look + "_jump_start");
    rat.marked = true;
    animal.marked = true;
    _grid.exChange(from, to);
    BoardObstacles* self = this;
    StructObjInfo* ratRecord = &rat;
    StructObjInfo* animalRecord = &animal;
    const BoardTimings& t = _board.timings();
    _board.runLater(t.ratJumpStart, [self, ratRecord, animalRecord, from, to, look] {
        if (animalRecord->obj) animalRecord->obj->moveFromTo(animalRecord->obj->getPosition(),
                                                             self->_board.cellCenter(from.x, from.y),
                                                             RAT_JUMP_SECONDS);
        if (PieceView* view = ratRecord->obj.get()) {
            const Vec2 at = self->_board.cellCenter(to.x, to.y);
            if (self->_host->drawsViews())
                view->runAction(JumpTo::create(RAT_JUMP_SECONDS, at, RAT_JUMP_HEIGHT, 1).get());
            else
                view->setPosition(at);
            view->clearAnimationHandler();
            view->playAnimation(look + "_jump_end");
        }
    });
    _board.runLater(t.ratJumpStart + t.ratJumpEnd, [self, ratRecord, from, count] {
        if (ratRecord->obj) ratRecord->obj->clearAnimationHandler();
        // Puts back the count read before the jump, unless the record has become something else in
        // the meantime.
        if (ratRecord->type == O::rat) ratRecord->setCount(count);
        self->ratLanded(from);
    });
}

// Here `from` is the cell the rat left, which now holds the animal; that is the piece tested for a
// match.
void BoardObstacles::ratLanded(LevelCell from) {
    if (_ratsInFlight > 0) --_ratsInFlight;
    auto* self = this;
    // Only the last rat closes the mode. The change is queued, so the match test below runs while
    // the mode still reads wait.
    if (_ratsInFlight == 0)
        _turn.nextUpdatFuncArray().push_back([self] {
            // Only wait becomes done; a key set to another state in the meantime is left alone.
            if (self->_turn.modes().rat == ModeState::wait) self->_turn.modes().rat = ModeState::done;
        });
    if (_match.singleMatch(from)) _turn.setEnableFill(RAT_REMATCH_GATE);
}

// Takes the exits from the level config when there is one, counted from 1, and otherwise from the
// cells marked as boxes.
void BoardObstacles::checkCarrot() {
    _exits.clear();
    if (_board.getLevelConfig()) {
        for (int i = 1; i <= _board.getLevelConfig()->box.getObjCounts(); ++i)
            if (auto c = _board.getLevelConfig()->box.getAtFromFront(i)) _exits.push_back(*c);
    } else {
        for (int x = 0; x < _grid.width(); ++x)
            for (int y = 0; y < _grid.height(); ++y)
                if (_grid.pos(x, y).isBox()) _exits.push_back({x, y});
    }
    for (LevelCell c : _exits) {
        // The config may name a cell outside the grid, for instance when the board's width was
        // cut.
        if (!_grid.isValid(c)) continue;
        StructPosInfo& cell = _grid.pos(c);
        StructObjInfo& p = _grid.obj(c);
        // A carrot still filling or falling is left for a later call.
        if (!cell.isBox() || p.type != O::carrot || !p.fillDone || !p.fallFinish || p.isNULL()) continue;
        _hits.showScore(c.x, c.y, p.scoreInc, O::carrot);
        // This copy keeps the view alive for the flight once the record has let go of it. The
        // score is shown earlier because it reads the record before the reset.
        PieceViewPtr view = p.obj;
        p.letGo();
        p.resetInfo();
        // Keeps the cell empty while the carrot flies; the callback lifts this.
        p.setFillAble(false);
        StructObjInfo* record = &p;
        // The record is a bare pointer, so the callback touches it only while the board still
        // exists.
        WeakRef<LogicLayer> board(&_board);
        // The screen holds the view until the flight ends; then the cell may refill.
        _host->DecTarget(O::carrot, cell.getPosition(), view.get(), 0.f, cell.dir, false,
                                 [board, record, view] {
                                     if (board) record->setFillAble(true);
                                 });
        cell.setTimeCount(0.f);
    }
}

}  // namespace vex
