#pragma once
// The board of one level: the grids of piece, cell and edge records, the
// gravity links and spawn cells, and every piece of turn state. Each concern
// lives in its own class beside it (set-up, frame loop, swaps, matching,
// gravity, hits, turn end, view); this class keeps the fields and the
// operations the rest of the game calls.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MyTool/LevelDefinition.h"
#include "app/Struct/BoardNodeView.h"
#include "app/Struct/StructLineInfo.h"
#include "app/Struct/StructObjInfo.h"
#include "app/Struct/StructPosInfo.h"
#include "app/board/BoardBoosts.h"
#include "app/board/BoardCatStones.h"
#include "app/board/BoardCombos.h"
#include "app/board/BoardConveyor.h"
#include "app/board/BoardDeadEnd.h"
#include "app/board/BoardDeer.h"
#include "app/board/BoardFrame.h"
#include "app/board/BoardGravity.h"
#include "app/board/BoardGrid.h"
#include "app/board/BoardHits.h"
#include "app/board/BoardMatch.h"
#include "app/board/BoardObstacles.h"
#include "app/board/BoardPool.h"
#include "app/board/BoardSetup.h"
#include "app/board/BoardSpecials.h"
#include "app/board/BoardStates.h"
#include "app/board/BoardSwap.h"
#include "app/board/BoardTimers.h"
#include "app/board/BoardTimings.h"
#include "app/board/BoardTurn.h"
#include "app/board/BoardView.h"
#include "app/board/BoardWater.h"
#include "app/board/LevelServices.h"
#include "engine/core/event/EventListener.h"
#include "engine/core/scene/Layer.h"

namespace vex {

class LevelConfig;

class LogicLayer : public Layer {
public:
    using Cell = LevelCell;

    static constexpr float CELL_POINTS = 64.f;
    static constexpr float GATE_SETTLED = BoardTurn::GATE_SETTLED;
    static constexpr float GATE_BANNER = BoardTurn::GATE_BANNER;
    static constexpr int MAX_COLUMNS = BoardTurn::MAX_COLUMNS;
    using LastConfigQueues = BoardTurn::LastConfigQueues;

    static RefPtr<LogicLayer> create(LevelServices* levelScreen);
    ~LogicLayer() override;
    const char* typeName() const override { return "LogicLayer"; }

    // The level screen's side: its services, the board mode of the level
    // data and the level being played (set before set-up).
    LevelServices* levelScreen() const { return BackGround; }
    void setLevelScreen(LevelServices* screen) { BackGround = screen; }
    void setMode(int boardMode) { mode = boardMode; }
    int boardMode() const { return mode; }
    const LevelConfig* getLevelConfig() const { return levelConfig; }
    void setLevelConfig(const LevelConfig* config) { levelConfig = config; }
    int getWidth() const { return _grid.width(); }
    // The grids as the board's readers (the scene dump) see them.
    const BoardGrid& grid() const { return _grid; }
    int getHeight() const { return _grid.height(); }
    // The turn-end state, the board's input switch and the hint timer.
    int gameState() const { return _turn.gameState(); }
    bool inputOn() const { return _turn.inputOn(); }
    float checkCounter() const { return _turn.checkCounter(); }
    void setCheckCounter(float seconds) { _turn.setCheckCounter(seconds); }
    // Made on entering the scene.
    EventListenerTouchOneByOne* touchListener() const { return listener.get(); }

    static constexpr int COMBO_SOUND = -1;

    // The board layer and the clipped piece layer as the records see them.
    BoardNodeView* boardView() const { return _boardView.get(); }
    BoardNodeView* white() const { return _white ? _white.get() : _boardView.get(); }

    // Set-up, in the level screen's order.
    void setWidthAndHeight(int w, int h);
    void setStone(int x, int y);
    void setObstruct(int type, int count, Cell cell, bool isInit);
    void setGround(int type, int count, Cell cell);
    void setConnect(Cell from, Cell to);
    void setFallDownPos(Cell cell);
    void initDir();
    void setBox(Cell cell);
    void initPositionInfo();
    void initConfig();
    void showTransDoor();
    int getCarrotCount() const;
    void initBack();
    // The board of a level, step by step in the order above, with the link
    // rule of the level's mode, the carrots on the board told to the level
    // screen and the start reshuffle; the first drop is left to beganFall.
    // False when the board has no move and cannot be reshuffled.
    bool setUpLevel(const LevelConfig& config);
    void beganFall();

    // Queries.
    bool isValid(int x, int y) const { return _grid.isValid(x, y); }
    bool isValid(Cell c) const { return _grid.isValid(c); }
    bool isMovableGrid(int x, int y) const { return _grid.isMovableGrid(x, y); }
    static int getDir(Cell a, Cell b) { return BoardGrid::getDir(a, b); }
    StructObjInfo& obj(Cell c) const { return _grid.obj(c); }
    StructPosInfo& pos(Cell c) const { return _grid.pos(c); }
    Vec2 cellCenter(int x, int y) const;
    float cellSize() const;
    Cell getChoosedObj(Vec2 point) const;
    void exChange(Cell a, Cell b);

    // Swaps and touches.
    virtual bool onTouchBegan(Vec2 point);
    void onTouchMoved(Vec2 startPoint, Vec2 point);
    // A drag from a to its side neighbour b, as a touch would make it.
    bool trySwap(Cell a, Cell b);
    bool twoPointMatch(Cell start, Cell target);
    virtual void initFallSetting();

    // Matching and points.
    bool isPairBlocked(Cell a, Cell b) const;
    void showScore(int x, int y, int points, int type);

    // Special pieces.
    void runLine(int x, int y, int direction, bool quiet = false, bool variant = false, int scoring = 0) {
        _specials.runLine(x, y, direction, quiet, variant, scoring);
    }
    void runCircle(int x, int y) { _specials.runCircle(x, y); }

    // Boosts and powers.
    bool forceRemove(int x, int y);
    void initTwo(Vec2 from);
    void clearAll();
    void allSpecial();
    static std::vector<int> getRandomInArea(int n, int k);

    // The type of a new piece, drawn from the level's spawn percentages.
    int createObjType();

    // Frame loop and turn end.
    void update(float dt) override;
    void update3(float dt);
    void stopRemind();
    // True when no move exists (false while the board can still fill a cell).
    bool deathCheck(bool display);
    // Reshuffle kinds: no move left, level start, the rearrange boost.
    static constexpr int REARRANGE_NONE = 0;
    static constexpr int REARRANGE_START = 1;
    static constexpr int REARRANGE_BOOST = 2;
    // -1 when the board cannot be reshuffled.
    int reArrange(int kind = REARRANGE_NONE);
    BoardDeadEnd& deadEnd() { return _deadEnd; }
    // The result, once; from then on the level is over for the board.
    void showEndLayer();
    bool isEndShown() const { return _turn.endShown(); }
    virtual void checkGameState(float dt);
    BoardObstacles& obstacles() { return _obstacles; }
    BoardCatStones& catStones() { return _catStones; }
    // The tournament bottle has drained: the water power show.
    void playWater();
    void endGame();
    void continueLayer();
    void recheckGame();
    void initLastConfig();
    // The queues of the board as it stands (filled afresh), for the run's next board.
    const LastConfigQueues& getLastConfig();
    void setLastConfig(const LastConfigQueues& queues);
    // The run's next board takes the finished board's queues and opens its
    // entry portals: next->takeRunQueues(finished->getLastConfig()).
    void takeRunQueues(const LastConfigQueues& queues);

    // Holiday deer.
    float changeDeer(std::optional<Cell> cell = std::nullopt);
    bool isDeerDead() const;
    void DeerClear();
    BoardDeer& deer() { return _deer; }

    // Input on or off for the whole app.
    void setInput(bool on);
    void runLater(float seconds, BoardTimers::Step step) { _timers.runLater(seconds, std::move(step), _inFrame); }
    const BoardTimings& timings() const { return _timings; }
    // Every swap that makes a match: (a, b) pairs of side neighbours.
    void findMoves(std::vector<std::pair<Cell, Cell>>& out) const;
    // Simulated seconds the current turn has been unsettled (hang guard).
    float unsettledTime() const { return _frame.unsettled(); }
    // Nothing falls, waits or is queued (a swap or a shovel at work counts as queued).
    bool isSettled() const;
    // Settled with its turn over and input on: the board takes the player's next swap.
    bool waitsForSwap() const;
    // Touches reach the board: its listener and the app's dispatch are on.
    bool takesTouches() const;
    // The board as text, one row a line from the top (for logs and tests).
    std::string toText() const;

    void onEnter() override;
    void onExit() override;
    void clearObj();

    BoardSwap& swaps() { return _swap; }
    BoardView& view() { return _view; }

protected:
    explicit LogicLayer(LevelServices* levelScreen);
    // A turn that never settles ends the level (off for a board without one).
    void setHangGuard(bool on) { _hangGuard = on; }
    // Every fence record, vertical ones first.
    template <class F>
    void eachEdge(F f) const {
        _grid.eachEdge(f);
    }

private:
    void frame(float dt);

    // Set by the level screen before set-up.
    LevelServices* BackGround = nullptr;
    int mode = 2;
    const LevelConfig* levelConfig = nullptr;

    // The grids and the size of the board.
    BoardGrid _grid;

    // The turn in play.
    BoardTurn _turn;
    RefPtr<EventListenerTouchOneByOne> listener;  // made on entering the scene
    bool _hangGuard = true;

    // Tests reach the board's state through it (tests/support/BoardProbe.h).
    friend class BoardProbe;

    BoardSetup _setup;
    BoardFrame _frame;
    BoardSwap _swap;
    BoardMatch _match;
    BoardGravity _gravity;
    BoardHits _hits;
    BoardStates _states;
    BoardView _view;
    BoardSpecials _specials;
    BoardDeadEnd _deadEnd;
    BoardCombos _combos;
    BoardBoosts _boosts;
    BoardCatStones _catStones;
    BoardConveyor _conveyor;
    BoardDeer _deer;
    BoardWater _water;
    BoardPool _pool;
    BoardTimers _timers;
    BoardTimings _timings;
    BoardNodeViewPtr _boardView;
    BoardNodeViewPtr _white;
    std::vector<std::pair<Cell, Cell>> _moveScratch;
    bool _handlerInstalled = false;
    bool _inFrame = false;
    BoardObstacles _obstacles;
};

}  // namespace vex
