/*
 * Ties the parts of a level's board together and gives the rest of the game one object to call.
 * Most methods hand over to a helper class; all helpers work on the same grid and turn state,
 * which this class owns. setUpLevel builds a board in a fixed order, after which a scheduled frame
 * callback runs the updates, then the delayed steps, then the hang guard. Touches enter through a
 * listener made in onEnter and end in the swap helper. The queries at the end tell whether the
 * board is at rest, and the queue methods carry pieces over to a following board.
 */
#include "app/board/LogicLayer.h"

#include <cmath>

#include "app/MyTool/LevelConfig.h"
#include "app/board/BoardBoosts.h"
#include "app/board/BoardCatStones.h"
#include "app/board/BoardCombos.h"
#include "app/board/BoardConveyor.h"
#include "app/board/BoardDeer.h"
#include "app/board/BoardDeadEnd.h"
#include "app/board/BoardDump.h"
#include "app/board/BoardFrame.h"
#include "app/board/BoardGravity.h"
#include "app/board/BoardHits.h"
#include "app/board/BoardMatch.h"
#include "app/board/BoardPool.h"
#include "app/board/BoardSetup.h"
#include "app/board/BoardStates.h"
#include "app/board/BoardSwap.h"
#include "app/board/BoardView.h"
#include "app/board/BoardWater.h"
#include "app/define/ObsCollection.h"
#include "engine/core/base/ErrorHandler.h"
#include "engine/core/base/Log.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"

namespace vex {

namespace {
using O = ObsCollection;
}  // namespace

RefPtr<LogicLayer> LogicLayer::create(LevelServices* levelScreen) {
    return RefPtr<LogicLayer>(new LogicLayer(levelScreen));
}

// Helpers receive references to one another, several to members that are constructed later, so a
// helper's constructor may store them but must not use them yet. Members are built in the order
// the class declares them, not in the order of this list. BoardView and BoardWater bind to the
// BackGround pointer itself, so a later setLevelScreen reaches them too. levelScreen must not be
// null, as the body calls it at once.
LogicLayer::LogicLayer(LevelServices* levelScreen)
    : BackGround(levelScreen),
      _setup(*this, _grid, _turn, BackGround, _pool),
      _frame(*this, _grid, _turn, BackGround, _swap, _match, _gravity, _hits, _specials, _deadEnd, _deer, _water,
             _pool),
      _swap(*this, _grid, _turn, BackGround, _match, _deadEnd, _combos),
      _match(_grid, _turn, _hits),
      _gravity(*this, _grid, _turn, BackGround, _setup, _match, _obstacles),
      _hits(*this, _grid, _turn, BackGround, _match, _specials),
      _states(*this, _grid, _turn, BackGround, _swap, _hits, _deadEnd, _deer, _water, _pool, _obstacles),
      _view(*this, _grid, BackGround, _setup),
      _specials(*this, _grid, _turn, BackGround, _hits),
      _deadEnd(*this, _grid, _turn, BackGround, _match),
      _combos(*this, _grid, _turn, BackGround, _hits, _specials),
      _boosts(*this, _grid, _turn, BackGround, _swap, _hits, _deadEnd, _deer),
      _catStones(*this, _grid, _turn, BackGround, _match),
      _conveyor(*this, _grid, _turn, _match),
      _deer(*this, _grid, _turn, BackGround, _match, _boosts),
      _water(_grid, _turn, BackGround),
      _pool(*this, _grid, _turn, BackGround, _hits),
      _timings(BoardTimings::shared()),
      _obstacles(*this, _grid, _turn, BackGround, _match, _hits, _catStones, _conveyor, _deer) {
    _moveScratch.reserve(2 * MAX_COLUMNS * MAX_COLUMNS);
    _boardView = BackGround->makeBoardLayer(this);
    // The piece layer is made from the board layer, so the board layer has to exist first.
    _white = BackGround->makePieceLayer(_boardView.get());
    BoardDump::attach(this);
}

LogicLayer::~LogicLayer() { BoardDump::detach(this); }

// Set-up.
void LogicLayer::setWidthAndHeight(int w, int h) {
    // Queued work of an earlier set-up names records and cells of the old grids.
    _turn.clearQueues();
    // A board set up again after its end was shown must take touches again; onTouchBegan and
    // trySwap refuse while this flag is set.
    _turn.setEndShown(false);
    _timers.clear();
    _swap.reset();
    _boosts.reset();
    _setup.setWidthAndHeight(w, h);
    // The frame callback is scheduled once per object. Setting the size again must not add a
    // second one.
    if (!_handlerInstalled) {
        schedule([this](float dt) { frame(dt); }, "logicLayer.update");
        _handlerInstalled = true;
    }
}
void LogicLayer::setStone(int x, int y) { _setup.setStone(x, y); }
void LogicLayer::setObstruct(int type, int count, Cell cell, bool isInit) {
    _setup.setObstruct(type, count, cell, isInit);
}
void LogicLayer::setGround(int type, int count, Cell cell) { _setup.setGround(type, count, cell); }
void LogicLayer::setConnect(Cell from, Cell to) { _setup.setConnect(from, to); }
void LogicLayer::setFallDownPos(Cell cell) { _setup.setFallDownPos(cell); }
void LogicLayer::initDir() { _setup.initDir(); }
void LogicLayer::setBox(Cell cell) { _setup.setBox(cell); }
void LogicLayer::initPositionInfo() { _setup.initPositionInfo(); }
void LogicLayer::initConfig() { _setup.initConfig(); }
void LogicLayer::showTransDoor() { _setup.showTransDoor(); }
int LogicLayer::getCarrotCount() const { return _setup.getCarrotCount(); }
void LogicLayer::initBack() { _view.initBack(); }
void LogicLayer::beganFall() { _gravity.beganFall(); }

bool LogicLayer::setUpLevel(const LevelConfig& config) {
    setWidthAndHeight(config.width, config.height);
    for (const LevelCell& c : config.stone) setStone(c.x, c.y);
    for (const LevelPlaced& p : config.obstruct) setObstruct(p.type, p.count, p.cell, true);
    for (const LevelPlaced& p : config.ground) setGround(p.type, p.count, p.cell);
    // Mode 3 chains each link's start to the next one's; mode 1 has no links.
    const auto& links = config.connect.items();
    // The rule follows the mode in the config, not the member set by setMode. Links starting at A,
    // B and C give the connections A to B and B to C, and their own end cells are ignored. Writing
    // i + 1 < size() rather than i < size() - 1 keeps an empty list from wrapping around to a huge
    // bound.
    if (config.mode == 3) {
        for (size_t i = 0; i + 1 < links.size(); ++i) setConnect(links[i].from, links[i + 1].from);
    } else if (config.mode != 1) {
        for (const LevelLink& l : links) setConnect(l.from, l.to);
    }
    for (const LevelCell& c : config.fall) setFallDownPos(c);
    initDir();
    for (const LevelCell& c : config.box) setBox(c);
    // Only the address is kept, so the config must live as long as the board or its readers use
    // it.
    levelConfig = &config;
    initPositionInfo();
    initConfig();
    if (BackGround) BackGround->setCarrotsOnBoard(getCarrotCount());
    // Every board starts with one silent reshuffle; a board without a move
    // that cannot be reshuffled cannot start.
    const bool hasMove = !deathCheck(false);
    // deathCheck is asked before the reshuffle changes the board. reArrange stands on the left of
    // && so that it runs even when a move exists; its failure is fatal only without one. On false
    // the doors, squares and borders have not been built.
    if (reArrange(REARRANGE_START) == -1 && !hasMove) return false;
    showTransDoor();
    initBack();
    return true;
}

// Queries.
float LogicLayer::cellSize() const { return CELL_POINTS * BackGround->screenScale(); }

// Centres the whole grid in the visible area. With 9 columns and 64-unit cells, column 4 lies on
// the middle and column 0 lies 256 to its left; with 8 columns the middle falls between columns 3
// and 4.
Vec2 LogicLayer::cellCenter(int x, int y) const {
    Size visible = Director::getInstance()->getVisibleSize();
    const float c = cellSize();
    return Vec2((x - (_grid.width() - 1) / 2.f) * c + visible.width / 2.f,
                (y - (_grid.height() - 1) / 2.f) * c + visible.height / 2.f);
}

// The inverse of cellCenter: half a cell is added because the origin is the centre of cell (0, 0),
// not its corner. floor matters left of and below the board: 40 units left of the origin with
// 64-unit cells gives -0.125, which floors to -1, where a bare cast would give column 0. The
// result is not limited to the grid, so callers must check it.
LevelCell LogicLayer::getChoosedObj(Vec2 point) const {
    const float c = cellSize();
    Vec2 origin = cellCenter(0, 0);
    return {static_cast<int>(std::floor((point.x - origin.x + c / 2.f) / c)),
            static_cast<int>(std::floor((point.y - origin.y + c / 2.f) / c))};
}

void LogicLayer::exChange(Cell a, Cell b) {
    _grid.exChange(a, b);
}

// Swaps.
bool LogicLayer::onTouchBegan(Vec2 point) { return !_turn.endShown() && _swap.onTouchBegan(point); }
void LogicLayer::onTouchMoved(Vec2 startPoint, Vec2 point) { _swap.onTouchMoved(startPoint, point); }
// Presses on the centre of a, drags towards b and reports success when enableMove is off
// afterwards. It goes to the swap helper directly, so an override of onTouchBegan in a subclass is
// not consulted.
bool LogicLayer::trySwap(Cell a, Cell b) {
    if (!_turn.inputOn() || _turn.endShown()) return false;
    if (!_swap.onTouchBegan(cellCenter(a.x, a.y))) return false;
    _swap.drag(a, b);
    return !_turn.enableMove();
}
bool LogicLayer::twoPointMatch(Cell start, Cell target) { return _swap.twoPointMatch(start, target); }
void LogicLayer::initFallSetting() { _swap.initFallSetting(); }

// Matching and points.
bool LogicLayer::isPairBlocked(Cell a, Cell b) const { return _match.isPairBlocked(a, b); }
void LogicLayer::showScore(int x, int y, int points, int type) { _hits.showScore(x, y, points, type); }

// The spawn table.
int LogicLayer::createObjType() { return BackGround->createObjType(); }

// Frame loop and turn end.
void LogicLayer::frame(float dt) {
    try {
        // runLater passes this flag on, so the timers can tell a step queued during the updates
        // from one queued outside them. It has to be down again before the timers advance, and the
        // catch block lowers it too, or one exception would leave it set.
        _inFrame = true;
        update(dt);
        update3(dt);
        if (_turn.enablePreSave()) BackGround->preSaveArmature();
        _inFrame = false;
        // Delayed steps run after both updates. An exception from an update skips them, and the
        // guard, for this frame.
        _timers.advance(dt);
        if (_hangGuard) _frame.guard(dt);
    } catch (...) {
        _inFrame = false;
        ErrorHandler::reportCurrentException();
    }
}

void LogicLayer::update(float dt) { _frame.update(dt); }
void LogicLayer::update3(float dt) { _frame.update3(dt); }

bool LogicLayer::deathCheck(bool display) { return _deadEnd.deathCheck(display); }
void LogicLayer::stopRemind() { _deadEnd.stopRemind(); }
int LogicLayer::reArrange(int kind) { return _deadEnd.reArrange(kind); }

bool LogicLayer::forceRemove(int x, int y) { return _boosts.forceRemove(x, y); }
void LogicLayer::initTwo(Vec2 from) { _boosts.initTwo(from); }
void LogicLayer::clearAll() { _boosts.clearAll(); }
void LogicLayer::allSpecial() { _boosts.allSpecial(); }
std::vector<int> LogicLayer::getRandomInArea(int n, int k) { return BoardBoosts::getRandomInArea(n, k); }


float LogicLayer::changeDeer(std::optional<Cell> cell) { return _deer.changeDeer(cell); }
void LogicLayer::DeerClear() { _deer.DeerClear(); }
bool LogicLayer::isDeerDead() const { return _deer.isDeerDead(); }

void LogicLayer::showEndLayer() {
    if (_turn.endShown()) return;
    // Set before the host is called, so a call that comes back here while the end layer is being
    // shown returns at once.
    _turn.setEndShown(true);
    BackGround->showEndLayer();
}

// Tries each swap on the real grid, looks for a match around both cells, then swaps back, so the
// board is unchanged on return although it changes in between. Hence the const_cast, and hence
// nothing between the two exchanges may leave the loop early.
void LogicLayer::findMoves(std::vector<std::pair<Cell, Cell>>& out) const {
    out.clear();
    auto* self = const_cast<LogicLayer*>(this);
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) {
            const Cell a{x, y};
            // Looking only right and up visits each pair of neighbours once: (2, 3) with (3, 3) is
            // found from (2, 3) and not again from (3, 3).
            for (Cell b : {Cell{x + 1, y}, Cell{x, y + 1}}) {
                if (!isValid(b) || !isMovableGrid(a.x, a.y) || !isMovableGrid(b.x, b.y)) continue;
                if (isPairBlocked(a, b)) continue;
                // One animal is enough, since a piece of another kind can still change places with
                // an animal that then matches.
                if (!obj(a).isAnimal() && !obj(b).isAnimal()) continue;
                self->exChange(a, b);
                const bool match = _match.isAroundMatch(a) || _match.isAroundMatch(b);
                self->exChange(a, b);
                if (match) out.push_back({a, b});
            }
        }
}

void LogicLayer::checkGameState(float dt) { _states.checkGameState(dt); }
void LogicLayer::playWater() { _pool.playWater(); }
void LogicLayer::endGame() { _states.endGame(); }
void LogicLayer::continueLayer() { _states.continueLayer(); }
void LogicLayer::recheckGame() { _states.recheckGame(); }

void LogicLayer::initLastConfig() {
    // All columns are cleared, not just those of this board, so a narrower board keeps nothing
    // from a wider one.
    for (int x = 0; x < MAX_COLUMNS; ++x) _turn.lastConfigInfo()[x].clear();
    for (int x = 0; x < _grid.width(); ++x) {
        Cell c{x, 0};
        // Starts at the bottom row and follows the up links, which may lead into another column;
        // the pieces are still queued under the starting column, lowest first. A bottom cell that
        // is not movable leaves the queue empty. The step limit, one per cell of the board, ends
        // the walk if links form a ring.
        for (int guard = 0; guard < _grid.width() * _grid.height() && isMovableGrid(c.x, c.y); ++guard) {
            const StructObjInfo& p = obj(c);
            _turn.lastConfigInfo()[x].push_back({p.type, p.arrowType, c});
            const auto& up = pos(c).up;
            if (!up || !isValid(*up)) break;
            c = *up;
        }
    }
}

// The returned reference is to the board's own queues, so the next call overwrites what the caller
// sees; setLastConfig on another board takes a copy.
const LogicLayer::LastConfigQueues& LogicLayer::getLastConfig() {
    initLastConfig();
    return _turn.lastConfigInfo();
}

void LogicLayer::setLastConfig(const LastConfigQueues& queues) {
    // Passing in the result of this board's own getLastConfig would copy the queues onto
    // themselves.
    if (&queues == &_turn.lastConfigInfo()) return;
    for (int x = 0; x < MAX_COLUMNS; ++x) _turn.lastConfigInfo()[x] = queues[x];
}

void LogicLayer::takeRunQueues(const LastConfigQueues& queues) {
    // The queues go in first, so they are in place when the entry portals are added.
    setLastConfig(queues);
    _pool.addChangeLogicTrans(BoardPool::ENTRY_PORTALS);
}

void LogicLayer::setInput(bool on) {
    // Two switches change together: the turn's flag, which trySwap and waitsForSwap read, and the
    // host's input for the app.
    _turn.setInputOn(on);
    BackGround->setInputEnabled(on);
}

// The gate is compared exactly, so any other value counts as unsettled. Steps waiting in the
// runLater timers are not looked at, so a settled board may still have one to come.
bool LogicLayer::isSettled() const {
    return _turn.enableFill() == GATE_SETTLED && !_swap.pending() && !_boosts.shovelling() &&
           _turn.runBackArray().empty() && _turn.nextArray().empty() && _turn.superKey().empty();
}

bool LogicLayer::waitsForSwap() const {
    return isSettled() && _turn.gameState() == GameState::start && _turn.inputOn();
}

bool LogicLayer::takesTouches() const {
    // Before the board first enters a scene there is no listener, and this then depends on the
    // dispatcher alone.
    return (!listener || listener->isEnabled()) && Director::getInstance()->getEventDispatcher()->isEnabled();
}

// Writes two characters per cell, the piece and then its arrow, so columns line up. An animal of
// type 3 with arrow type 2 reads "3b", and one without an arrow is "3" and a space. Rows go from
// the highest y down because y grows upward on the board.
std::string LogicLayer::toText() const {
    std::string out;
    for (int y = _grid.height() - 1; y >= 0; --y) {
        for (int x = 0; x < _grid.width(); ++x) {
            const StructObjInfo& p = _grid.obj(x, y);
            char ch = '.';
            // The order of the tests decides: stone is named before the empty test, and "?" is
            // left for pieces that none of the others claim.
            if (p.type == O::stone) ch = '#';
            else if (p.isNULL()) ch = ' ';
            else if (p.isAnimal()) ch = static_cast<char>('0' + p.type);
            else if (p.type == O::special) ch = '*';
            else ch = '?';
            out += ch;
            if (p.arrowType > 0 && p.arrowType < 4) out += static_cast<char>('a' + p.arrowType - 1);
            else out += ' ';
        }
        out += '\n';
    }
    return out;
}

void LogicLayer::onEnter() {
    Layer::onEnter();
    // The listener is created on the first entry and reused later, but it is registered on each
    // entry because onExit removes it.
    if (!listener) {
        listener = EventListenerTouchOneByOne::create();
        // Touches taken by the board still reach other listeners.
        listener->setSwallowTouches(false);
        listener->onTouchBegan = [this](Touch* touch, Event*) {
            return onTouchBegan(convertToNodeSpace(touch->getLocation()));
        };
        listener->onTouchMoved = [this](Touch* touch, Event*) {
            // Both points are converted to the board's own coordinates, the space getChoosedObj
            // and cellCenter work in.
            onTouchMoved(convertToNodeSpace(touch->getStartLocation()), convertToNodeSpace(touch->getLocation()));
        };
        listener->onTouchEnded = [](Touch*, Event*) {};
    }
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
}

void LogicLayer::onExit() {
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    // The views are released before the base class runs its own exit work.
    clearObj();
    Layer::onExit();
}

// Takes the pool's view off first, then recycles all piece records, and only then the cell
// records.
void LogicLayer::clearObj() {
    if (_pool.hasPool()) {
        for (int x = 0; x < _grid.width(); ++x)
            for (int y = 0; y < _grid.height(); ++y)
                if (_grid.pos(x, y)._isPool && _grid.pos(x, y).bub) {
                    _grid.pos(x, y).bub->removeFromParent();
                    // Moving x to the end stops the outer loop as well, since break leaves only
                    // the inner one; just the first pool cell with a view is handled.
                    x = _grid.width();
                    break;
                }
    }
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) _grid.obj(x, y).recycle();
    for (int x = 0; x < _grid.width(); ++x)
        for (int y = 0; y < _grid.height(); ++y) _grid.pos(x, y).recycle();
}

}  // namespace vex
