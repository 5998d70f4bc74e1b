#pragma once
// The level screen (tag 1003): it builds the board from a level definition
// in a fixed order, shows the heads-up display and the boost bar around it,
// answers the board's questions (new pieces, moves, points, effects, fish,
// the end decision) and leads back to the map.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MyTool/LevelConfig.h"
#include "app/level/BoardNodeServices.h"
#include "app/board/LogicLayer.h"
#include "app/layers/MainFrameHost.h"
#include "app/level/LevelEffects.h"
#include "app/level/LevelSpawnTable.h"
#include "engine/core/event/EventListener.h"
#include "libs/ui/BaseLayer.h"

namespace vex {

class LevelHud;
class TargetCounter;
class LevelBoosts;
class SlideToolBar;
class bottleSprite;

class BackGround : public BaseLayer, public BoardNodeServices, public LevelScreenHost {
public:
    // Screen states.
    static constexpr int start = 1;
    static constexpr int pause = 2;
    static constexpr int stop = 3;
    // Level kind of a number from 3000 up.
    static constexpr int NO_KIND = -1;
    static constexpr int DEER_MOVES[4] = {12, 23, 18, 9999999};
    // Dead start boards rebuilt before the level gives up and leaves for the map.
    static constexpr int MAX_DEAD_STARTS = 5;
    static constexpr int BACK_PICTURE_TAG = 1000;
    static constexpr int BANNER_Z = 10000;
    // Out of moves with fewer diamonds than this, the diamond pack is offered too.
    static constexpr int DIAMOND_PACK_BELOW = 100;

    static RefPtr<BackGround> create();
    ~BackGround() override;
    const char* typeName() const override { return "BackGround"; }

    // --- set-up ---
    void setLevelConfig(const LevelConfig& config);
    void setLevelConfig(const std::vector<LevelConfig>& run, bool isRun);
    // Builds the board from levelConfig; nextBoard only for a run's later boards.
    void decodeLevelConfig(bool first, bool nextBoard = false);
    void setLevel(int levelNumber);
    void setMode(int mode);
    void initBackPicture();
    bool isGuideLevel() const;
    static int getModeByLevel(int levelNumber);
    int getModeByLevel() const override { return getModeByLevel(level); }
    int getDeerLevel() const { return _deerLevel; }

    // --- states ---
    void startLayer();
    void pauseLayer();
    void resume();
    void initStartDeer();
    // A new screen for the same level, built on the next frame.
    void restart();
    void quit();
    // Dead start boards rebuilt so far for this start of the level.
    int deadStarts = 0;

    // --- board set-up forwarders ---
    void setWidthAndHeight(int w, int h);
    void setStone(int x, int y);
    void setObstruct(const LevelPlaced& entry, bool isInit);
    void setGround(const LevelPlaced& entry);
    void setConnect(LevelCell from, LevelCell to);
    void setFallDownPos(LevelCell cell);
    void setBox(LevelCell cell);
    void initBack();
    void setCarrotsOnBoard(int onBoard) override;

    // --- moves, score and targets (the heads-up display) ---
    void setMoveCount(float n);
    void setMoveCountDec(int n, bool withAnimation, bool withPlus5 = false);
    void setMoveCountDec(int n) override { setMoveCountDec(n, false); }
    void setMoveUsedCounter() override { ++moveUsed; }
    bool enableDecMove() const override { return Mode != 1; }
    int getMoveCount() const override;
    long long getScore() const override;
    void showMatchScore(Vec2 at, int points, int type) override;
    void showScore(LevelCell id, int score) override;
    void DecTarget(int type, Vec2 pos, PieceView* view, float delay, int direction, bool keepView,
                   Done onRemoved = {}) override;
    void incTarget(int type) override;
    bool achiveTarget();
    void starLine(const std::vector<long long>& scores);

    // --- services to the board ---
    int createObjType() override;
    void addFallDownType(const LevelSpawn& entry) { FallDownSet.addFallDownType(entry); }
    void getPossibleType(std::vector<int>& out) const override;
    void runSingle(Vec2 pos, int type, BoardNodeView* parent = nullptr,
                   std::function<void(const std::string&)> onFrameEvent = {}) override;
    void runLine(Vec2 pos, int direction, bool variant = false) override;
    void runCircle(Vec2 pos, float scale = 0.f) override;
    void runParticle(int code, Vec2 pos) override;
    void showBonusEffect(Vec2 target, std::function<void()> onArrive, Vec2 from, bool visible = true) override;
    // From the move counter.
    void showBonusEffect(Vec2 target, std::function<void()> onArrive);
    Vec2 getMoveCountPosition() const override;
    void showNoMove() override;
    void showRequeue() override;
    static Color3B getColorByType(int type);
    void collectFish(Vec2 pos) override;
    void setEnableCollect(bool on) override { _enableClear = on; }
    bool isEnableCollect() const override { return _enableClear; }
    // The tournament board's bottle, the water power show and the diamond-pack offer.
    bool bottleNotFull() const override;
    void clearBottle() override;
    void addLayerPower() override;
    void addLayerDiamondPack() override;
    long long getDiamond() const override;
    void enableAddHat() { _hatEnable = true; }
    void disableAddHat() { _hatEnable = false; }
    bool isHatAddable() const { return _hatEnable; }
    bool hasChoosedTool() const override;
    void noUseTool() override;
    void playAudio(int audioCode) override;
    void pauseBgm() override;
    void resumeBgm() override;
    // The one-time deer guide (the player's stored flag) and the popup after an escape.
    bool isDeerGuideSeen() const override;
    void finishDeerGuide() override;
    BoardNodeViewPtr makeDeerGuide(Vec2 at, float size) override;
    void addLayerDeer(std::function<void()> onClose) override;
    void runLater(float seconds, Done action) override;
    void setInputEnabled(bool on) override;
    void preSaveArmature() override;
    void addLayerEndBuy() override;

    // --- end decision ---
    // Stars and the coin figure of a final score against the three star
    // scores (a passed star score reads 0 and counts as reached).
    struct EndFigures {
        int stars = 0;
        int coins = 0;
    };
    static EndFigures getEndFigures(long long score, const std::vector<long long>& starScores);
    bool isGameOver() override;
    bool isVictory() const override { return _isVictory; }
    void showEndLayer() override;
    // The statistics of a level left through the quit confirmation.
    void upLoadLevelInfo();
    // Bonus fish for a finished board of a run.
    int getFishBonusNum() const;
    // Slides the run's next board in (or only rechecks the board when
    // nothing is queued).
    void changeLogic();
    // Stars of the score on show.
    int getStarNum() const;

    // --- node events ---
    void onEnter() override;
    void onExit() override;
    bool onKeyBackClicked() override;
    void update(float dt) override;
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);

    // The dump's view of the screen: moves or time, score, stars, targets, slots.
    nlohmann::json dumpLevel() const;
    void addDumpFields(nlohmann::json& board) const override;
    void dumpExtra(nlohmann::json& entry) const override;

    // Fields other modules read.
    int level = 0;
    LevelConfig levelConfig;
    std::vector<LevelConfig> _configArray;
    int Mode = 2;
    RefPtr<vex::LogicLayer> LogicLayer;
    int state = stop;
    int _deerLevel = 1;
    bool _hatEnable = true;
    bool _enableClear = true;
    bool quitWithRelease = false;
    int nextType = 0;
    int count = 0;
    std::optional<int> carrotCount;
    int moveUsed = 0;
    LevelSpawnTable FallDownSet;
    LevelEffects _effects{*this};
    std::vector<Vec2> _fishArray;
    float _time = 0.f;
    RefPtr<EventListenerTouchOneByOne> listener;

    LevelHud& hud() const { return *_hud; }
    TargetCounter& targets() const { return *_targets; }
    LevelBoosts& boosts() const { return *_boosts; }
    SlideToolBar* toolBar = nullptr;
    bottleSprite* _bottle = nullptr;

protected:
    BackGround();

private:
    void showBanner();
    bool startPlay();
    void dropFish(float dt);
    void deadStart();
    void sendStatistics(bool won);
    // A new deer stage clears the board.
    void clearDeerBoard();

    std::unique_ptr<LevelHud> _hud;
    std::unique_ptr<TargetCounter> _targets;
    std::unique_ptr<LevelBoosts> _boosts;
    bool _isVictory = false;
    bool _restartPending = false;
};

}  // namespace vex
