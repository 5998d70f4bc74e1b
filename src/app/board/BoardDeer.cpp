/*
 * Turns pieces of the bottom gravity layer into deer, lifts them along the up links on each
 * obstacle move, and plays the ending once one gets past the top. A climb changes the grid at
 * once; the views follow by timed jumps, and finishClimb rematches only after they land. The turn
 * waits on its deer mode, so each path through checkDeer has to mark it done, either directly or
 * from a timer. The large deer is steered frame by frame until showDeerRunAway takes it over.
 */
#include "app/board/BoardDeer.h"

#include <algorithm>
#include <cmath>

#include "app/board/BoardView.h"
#include "app/board/LogicLayer.h"
#include "app/define/ObsCollection.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Director.h"

namespace vex {

namespace {
using O = ObsCollection;

bool isSuperPiece(const StructObjInfo& p) { return p.isSuper() || p.type == O::special; }
}  // namespace

bool BoardDeer::onHolidayBoard() const { return _host->getModeByLevel() == LevelServices::HOLIDAY; }

float BoardDeer::changeDeer(std::optional<LevelCell> cell) {
    LevelServices* host = _host;
    // The flag is used up here, so a forced removal cancels one placement and not those of later
    // turns.
    if (_turn.isForceRemove()) {
        _turn.setForceRemove(false);
        return 0.f;
    }
    _isDeerClear = false;
    // The end of the turn in which a stage ended, or a deer has escaped.
    if (_turn.isClearAll() || _isDeerDead) return 0.f;
    if (!onHolidayBoard()) return 0.f;

    // The single-cell form ignores the stage count. A cell in row 2 also starts a climb at once; a
    // deer made in another row stays put until the next checkDeer.
    if (cell) {
        if (!_grid.isValid(*cell)) return 0.f;
        _grid.obj(*cell).changeToDeer(false);
        if (cell->y == 2) checkDeer();
        return 0.f;
    }

    // Until the guide has been seen, a deer within one climb of the top uses this turn for the
    // guide, and no new deer are placed.
    if (!host->isDeerGuideSeen()) {
        if (std::optional<LevelCell> top = getTopDeerGrid()) {
            BoardNodeViewPtr guide = host->makeDeerGuide(_board.cellCenter(top->x, top->y), _board.cellSize());
            guide->addTo(_board.boardView(), GUIDE_Z, -1);
            host->finishDeerGuide();
            return 0.f;
        }
    }

    host->enableAddHat();
    const int stage = host->getDeerLevel();
    _eligible.clear();
    _rest.clear();
    // front() must not be called on an empty container, and a board without layers leaves both
    // lists empty.
    if (!_grid.baseArray().empty())
        for (LevelCell c : _grid.baseArray().front()) {
            const StructObjInfo& p = _grid.obj(c);
            if (p.isNULL()) continue;
            // Deer and super pieces are sorted out first, so they land in the reserve even if
            // isAnimal holds for them too. A piece that passes neither test is in neither list and
            // cannot be picked.
            if (p.isDeer() || isSuperPiece(p))
                _rest.push_back(c);
            else if (p.isAnimal())
                _eligible.push_back(c);
        }
    bool taken = false;
    for (int i = 0; i < stage; ++i) {
        // The list is chosen anew for each deer. With stage 3, two plain animals and one super
        // piece, the first two picks come from _eligible and the third falls back to _rest.
        std::vector<LevelCell>& from = _eligible.empty() ? _rest : _eligible;
        // The bottom row may hold fewer pieces than the stage places.
        if (from.empty()) break;
        const int n = static_cast<int>(from.size());
        const int k = n == 1 ? 0 : Random::getInstance().nextInt(0, n - 1);
        const LevelCell c = from[k];
        // Erasing the pick keeps one cell from being drawn twice in the same turn.
        from.erase(from.begin() + k);
        _grid.obj(c).changeToDeer(stage >= 3);
        taken = true;
    }
    return taken ? APPEAR_DELAY : 0.f;
}

void BoardDeer::collectDeer(std::vector<LevelCell>& out) const {
    out.clear();
    for (const auto& layer : _grid.baseArray())
        for (LevelCell c : layer)
            if (_grid.obj(c).isDeer()) out.push_back(c);
}

// Walks the list backwards because an exchange also moves the piece above. Take linked cells A, B,
// C going up with deer in A and B: upper first gives deer in B and C. Lower first would swap the
// two deer with each other and then lift one, leaving them in A and C.
void BoardDeer::climbOnce() {
    collectDeer(_deer);
    for (auto it = _deer.rbegin(); it != _deer.rend(); ++it) {
        const auto& up = _grid.pos(*it).up;
        if (up && _grid.isValid(*up)) _grid.exChange(*it, *up);
    }
}

void BoardDeer::checkDeer() {
    auto* self = this;
    LevelServices* host = _host;
    collectDeer(_deer);
    if (_deer.empty()) {
        // Nothing climbs: the move ends at once, as any move with nothing to do.
        _turn.modes().deer = ModeState::done;
        return;
    }
    bool escaped = false;
    for (auto it = _deer.rbegin(); it != _deer.rend(); ++it) {
        const auto& up = _grid.pos(*it).up;
        // Escapes are looked for before anything climbs, so a deer that reaches the top in this
        // move escapes in the next one at the earliest.
        if (up && _grid.isValid(*up)) continue;
        escaped = true;
        _isDeerDead = true;
        StructObjInfo& p = _grid.obj(*it);
        // A deer without a view still counts as escaped; it just has nothing to animate.
        if (!p.obj) continue;
        // A view already on its way out is not sent again, as a second moveFromTo would restart
        // its flight from wherever it is now.
        if (std::find(_running.begin(), _running.end(), p.obj) == _running.end()) {
            _running.push_back(p.obj);
            const Vec2 centre = _board.cellCenter(it->x, it->y);
            p.obj->moveFromTo(p.obj->getPosition(), centre + Vec2(0.f, ESCAPE_RISE * _board.cellSize()), JUMP_SECONDS);
        }
        p.playDeerJump();
    }
    if (escaped) {
        // A second climb moves nothing after an escape; the move ends with the jump.
        _board.runLater(JUMP_SECONDS, [self] {
            self->_running.clear();
            self->_turn.modes().deer = ModeState::done;
        });
    } else {
        climbOnce();
        // The second climb collects the deer again because the first changed their cells. A deer
        // one link below the top uses only one of the two steps and then stays there.
        if (host->getDeerLevel() >= 3) climbOnce();
    }
    if (host->isGuide()) {
        // No turn end runs on the tutorial board.
        if (!escaped) _turn.modes().deer = ModeState::done;
        return;
    }
    // An escape goes straight to the run-away: no other deer climbs and no rematch follows.
    if (escaped) {
        showDeerRunAway();
        return;
    }
    jumpViews();
    // The rematch comes at 0.7 s, after the 0.6 s jumps, so pieces are not matched while their
    // views are still in the air.
    _board.runLater(REMATCH_SECONDS, [self] { self->finishClimb(); });
}

// climbOnce swapped grid cells only, so here each view travels from where it stands to the centre
// of the cell that now holds its piece. This also brings down the pieces that the deer displaced.
void BoardDeer::jumpViews() {
    for (const auto& layer : _grid.baseArray())
        for (LevelCell c : layer) {
            StructObjInfo& p = _grid.obj(c);
            if (!p.obj) continue;
            p.obj->moveFromTo(p.obj->getPosition(), _board.cellCenter(c.x, c.y), JUMP_SECONDS);
            if (p.isDeer())
                p.playDeerJump();
            else
                p.obj->setLocalZOrder(StructObjInfo::PIECE_ZORDER + c.y);
        }
}

void BoardDeer::finishClimb() {
    // Starts a 0.3 s countdown; BoardFrame lets pieces fall once it drops below 0.
    _turn.setEnableFill(FALL_AFTER_CLIMB);
    for (const auto& layer : _grid.baseArray())
        for (LevelCell c : layer) _match.singleMatch(c);
    // Done only now: a turn end that came before this rematch would place deer twice.
    _turn.modes().deer = ModeState::done;
}

// Only the highest deer of a column is measured, by following up links until none is valid. The
// step limit, 81 on a 9 by 9 board, ends the walk even if links form a ring. Without deer, steps
// is set to 0, so callers must test the returned cell first.
std::optional<LevelCell> BoardDeer::topDeer(int* steps) const {
    std::optional<LevelCell> best;
    int fewest = 0;
    const int limit = _grid.width() * _grid.height();
    for (int x = 0; x < _grid.width(); ++x) {
        int top = -1;
        for (int y = 0; y < _grid.height(); ++y)
            if (_grid.obj(x, y).isDeer()) top = y;
        if (top < 0) continue;
        LevelCell c{x, top};
        int n = 0;
        for (auto up = _grid.pos(c).up; up && _grid.isValid(*up) && n < limit; up = _grid.pos(*up).up) ++n;
        if (!best || n < fewest) {
            best = LevelCell{x, top};
            fewest = n;
        }
    }
    if (steps) *steps = fewest;
    return best;
}

std::optional<LevelCell> BoardDeer::getTopDeerGrid() const {
    if (!onHolidayBoard() || _host->isGuide() || !_enableDeerMove) return std::nullopt;
    int steps = 0;
    std::optional<LevelCell> top = topDeer(&steps);
    if (top && steps <= 1) return top;
    return std::nullopt;
}

void BoardDeer::updateDeer(float dt) {
    LevelServices* host = _host;
    if (!onHolidayBoard() || host->isGuide() || !_enableDeerMove) return;
    if (_grid.width() <= 0 || _grid.height() <= 0) return;
    // The first call only creates the large deer and places it above the left column; following
    // starts with the next call.
    if (!_curDeer) {
        _curDeer = host->makeArmature(O::deer_end);
        _curDeer->addTo(_board.boardView(), LARGE_Z, -1);
        _curDeer->play("play");
        _curDeer->setScale(LARGE_SCALE);
        _curDeer->setScaleX(-LARGE_SCALE);
        _curDeer->setPosition(_board.cellCenter(0, _grid.height() - 1) + Vec2(0.f, LARGE_LIFT * host->screenScale()));
        return;
    }
    std::optional<LevelCell> top = topDeer(nullptr);
    if (!top) return;
    BoardNodeView& large = *_curDeer;
    const Vec2 at = large.getPosition();
    const float dx = _board.cellCenter(top->x, top->y).x - at.x;
    // Once above its target the large deer only turns. On a board 9 wide the middle is column 4:
    // columns 0 to 3 mirror it, 5 to 8 do not, and at 4 it keeps its last facing.
    if (std::fabs(dx) < 1.f) {
        const int middle = _grid.width() / 2;
        if (top->x < middle) large.setScaleX(-LARGE_SCALE);
        else if (top->x > middle) large.setScaleX(LARGE_SCALE);
        return;
    }
    large.setScaleX(dx > 0.f ? -LARGE_SCALE : LARGE_SCALE);
    // The longest way allowed in this frame. With cells of 60 and dt 0.05 that is 60 / 0.3 * 0.05
    // = 10, and the clamp keeps a slow frame from overshooting the target.
    const float most = _board.cellSize() / CELL_SECONDS * dt;
    large.setPosition(Vec2(at.x + std::clamp(dx, -most, most), at.y));
}

void BoardDeer::showDeerRunAway() {
    LevelServices* host = _host;
    host->pauseBgm();
    // Switched off before the run starts, otherwise updateDeer would keep pulling the large deer
    // back towards the highest deer.
    _enableDeerMove = false;
    float seconds = 0.f;
    if (BoardNodeView* large = _curDeer.get()) {
        large->setScaleX(-LARGE_SCALE);
        // For a visible width of 640 and the deer at 200 the way is 640 + 50 - 200 = 490; with
        // cells of 70 that is 7 cells, or 2.1 s. A deer already past the edge gets 0.
        const float d = std::max(0.f, Director::getInstance()->getVisibleSize().width + RUN_EXTRA - large->getPosition().x);
        // At the pace it follows the deer: one cell every CELL_SECONDS.
        seconds = d / _board.cellSize() * CELL_SECONDS;
        large->moveBy(Vec2(d, 0.f), seconds);
    }
    // Both callbacks may run after the board is gone, the popup's much later than the timer, so
    // each checks the weak reference before it touches a member.
    WeakRef<LogicLayer> weak(&_board);
    _board.runLater(seconds, [this, weak] {
        if (!weak.get() || !_host) return;
        // The turn left the app's input off: the popup must take its touch.
        // The board's own input stays off behind it.
        _host->setInputEnabled(true);
        _host->addLayerDeer([this, weak] {
            if (!weak.get() || !_host) return;
            _turn.setGameState(GameState::checkEndBuy);
            _host->resumeBgm();
        });
    });
}

void BoardDeer::DeerClear() {
    LevelServices* host = _host;
    // While this is set changeDeer places nothing, so no deer join a board that is about to be
    // emptied.
    _turn.setClearAll(true);
    _isDeerClear = true;
    host->disableAddHat();
    _board.setInput(false);
    BoardNodeViewPtr banner = host->makeBoardSprite("DEERCOMING");
    const Size visible = Director::getInstance()->getVisibleSize();
    banner->setPosition(Vec2(visible.width / 2.f, visible.height / 2.f + BANNER_LIFT));
    banner->setScale(0.f);
    banner->addTo(_board.boardView(), BANNER_Z, -1);
    if (host->drawsViews()) {
        // Board pictures are drawn at twice their size.
        const float k = BoardView::SPRITE_SCALE;
        // The steps add up to 2.2 s, which equals BANNER_SECONDS, so the banner is removed just as
        // it has shrunk to nothing. Change both together.
        banner->runAction(Sequence::create(ScaleTo::create(0.3f, 1.3f * k), ScaleTo::create(0.2f, 0.9f * k),
                                           ScaleTo::create(0.2f, 1.1f * k), ScaleTo::create(0.1f, k),
                                           DelayTime::create(1.f), ScaleTo::create(0.2f, 1.2f * k),
                                           ScaleTo::create(0.2f, 0.f))
                              .get());
    }
    auto* self = this;
    // At 2 s the banner begins its last shrink, so the pieces go while it is closing.
    _board.runLater(CLEAR_SECONDS, [self] { self->_boosts.clearAll(); });
    _board.runLater(BANNER_SECONDS, [banner] { banner->removeFromParent(); });
}

}  // namespace vex
