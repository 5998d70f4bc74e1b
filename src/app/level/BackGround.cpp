/*
 * Runs one play of a level and joins the board (LogicLayer) to the top display, the target
 * counter, the boosts and the effects. A config is set first; decodeLevelConfig() then builds the
 * display and the board and shows a guide or the banner, whose callback startPlay() sets the board
 * going. During play the board's moves, scores and targets pass through here to the helpers,
 * isGameOver() decides the end and showEndLayer() presents it. In a run of several boards
 * changeLogic() slides the next one in while score and targets stay. Bonus flights and delayed
 * calls come from static pools that outlive the screen.
 */
#include "app/level/BackGround.h"

#include <cmath>
#include <memory>
#include <vector>

#include "app/AppGlobals.h"
#include "app/GameManager/ArmatureManager.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ConstantsManager.h"
#include "app/GameManager/CustomManager.h"
#include "app/GameManager/ObjectManager.h"
#include "app/GameManager/ParticleManager.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/Struct/StructUserData.h"
#include "app/armatures/PieceViewPool.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/define/ToolType.h"
#include "app/level/LevelBoosts.h"
#include "app/level/LevelHud.h"
#include "app/level/LevelLoader.h"
#include "app/level/LevelSpriteHost.h"
#include "app/level/SlideToolBar.h"
#include "app/level/TargetCounter.h"
#include "app/level/layerTarget.h"
#include "app/level/layerEndVictory.h"
#include "app/GameManager/RandomFriendsManager.h"
#include "app/GameManager/ServerManager.h"
#include "app/layers/layerBackClip.h"
#include "app/layers/maskLayer.h"
#include "libs/analytics/EventTracker.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "app/sprites/bottleSprite.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/action/ActionEase.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/Log.h"
#include "engine/core/base/Random.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/Touch.h"
#include "engine/core/scene/Director.h"
#include "engine/media/LabelAtlas.h"
#include "engine/media/Sprite.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
using O = ObsCollection;
using C = ConstantsManager;

constexpr float BONUS_FLIGHT_SECONDS = 0.4f;

// A move whose end is set again before each flight.
class FlightMove : public MoveTo {
public:
    static RefPtr<FlightMove> create() { return RefPtr<FlightMove>(new FlightMove()); }
    void setEnd(const Vec2& end) { _end = end; }

private:
    FlightMove() : MoveTo(BONUS_FLIGHT_SECONDS, Vec2()) {}
};

// One flight from the move counter: its actions are made once, and the
// slot is flown again once its flyer has landed or its screen has gone.
struct BonusFlight {
    // Null marks the slot as free. The pointer does not own the screen, so the screen's destructor
    // has to clear it.
    BackGround* screen = nullptr;
    Vec2 target;
    std::function<void()> onArrive;
    RefPtr<ParticleSystem> spark;
    RefPtr<Armature> flyer;
    RefPtr<FlightMove> flyerMove = FlightMove::create();
    RefPtr<FlightMove> sparkMove = FlightMove::create();
    // The ease wraps the move made above it, so a new end set on the move also redirects the eased
    // action without building a new one.
    RefPtr<EaseIn> flyerEase = EaseIn::create(flyerMove.get(), 2.f);
    RefPtr<EaseIn> sparkEase = EaseIn::create(sparkMove.get(), 2.f);
};

// Kept for the whole run: level screens come and go every play.
std::vector<std::unique_ptr<BonusFlight>>& bonusFlights() {
    // Held by pointer because the animation callbacks keep the address of their slot, which must
    // not change when the vector grows.
    static std::vector<std::unique_ptr<BonusFlight>> flights;
    return flights;
}

// Takes the first free slot or adds one, so the pool grows to the largest number of flights in the
// air at once and stays at that size.
BonusFlight& freeFlight(BackGround* screen) {
    for (auto& f : bonusFlights())
        if (!f->screen) {
            f->screen = screen;
            return *f;
        }
    bonusFlights().push_back(std::make_unique<BonusFlight>());
    bonusFlights().back()->screen = screen;
    return *bonusFlights().back();
}

// Frees the slot and drops what it held. Call it last, when flyer and spark are already put away,
// as the slot can be handed out again from here on.
void landFlight(BonusFlight& f) {
    f.screen = nullptr;
    f.flyer = nullptr;
    f.onArrive = nullptr;
    f.spark = nullptr;
}

}  // namespace

RefPtr<BackGround> BackGround::create() { return RefPtr<BackGround>(new BackGround()); }

BackGround::BackGround()
    : _hud(std::make_unique<LevelHud>(*this)),
      _targets(std::make_unique<TargetCounter>(*this)),
      _boosts(std::make_unique<LevelBoosts>(*this)) {
    setTag(C::layerBackground);
    setContentSize(Director::getInstance()->getVisibleSize());
    // Score popups and effects come and go over the screen during turns.
    reserveChildren(EFFECT_ROOM);
}

BackGround::~BackGround() {
    // The board may be held elsewhere for longer than the screen lives, so its pointer back is
    // cut.
    if (LogicLayer) LogicLayer->setLevelScreen(nullptr);
    // Flights still in the air point to this screen, and their callbacks read that pointer. Their
    // slots are freed here, and their onArrive is dropped without being called.
    for (auto& f : bonusFlights()) {
        if (f->screen != this) continue;
        // Its actions go on with the next flight.
        if (f->flyer) f->flyer->stopAllActions();
        if (f->spark) f->spark->stopAllActions();
        landFlight(*f);
    }
}

// --- set-up ---

void BackGround::setLevelConfig(const LevelConfig& config) { levelConfig = config; }

// Without a run only the first config is taken and nothing is queued. In a run the front config
// becomes current and leaves the queue, except when it is the last one: A, B, C gives A with B, C
// left, then B with C left, then C with C still left, so the last board repeats. The argument may
// be _configArray itself, as in changeLogic(); the front is copied out before the erase.
void BackGround::setLevelConfig(const std::vector<LevelConfig>& run, bool isRun) {
    if (!isRun || run.empty()) {
        if (!run.empty()) levelConfig = run.front();
        return;
    }
    _configArray = run;
    levelConfig = _configArray.front();
    if (_configArray.size() > 1) _configArray.erase(_configArray.begin());
}

// Builds the screen for the current config. With nextBoard set, only the level text, the spawn
// table and the board are renewed; targets, moves, star scores and the banner belong to the whole
// run and are left alone.
void BackGround::decodeLevelConfig(bool first, bool nextBoard) {
    (void)first;
    _deerLevel = 1;
    _enableClear = true;
    if (!nextBoard) _targets->initTarget();
    // Level and mode come before the move count: the kind is read from level, the display needs
    // its labels, and setMoveCount() looks at Mode.
    setLevel(levelConfig.level);
    setMode(levelConfig.mode);
    if (!nextBoard) {
        // Holiday levels ignore the configured moves and begin with the allowance of the first
        // deer stage.
        if (getModeByLevel() != HOLIDAY)
            setMoveCount(static_cast<float>(levelConfig.move));
        else
            setMoveCount(static_cast<float>(DEER_MOVES[0]));
    }
    // Spawn types are added one by one, so those of the board before must go first.
    FallDownSet.clear();
    for (const LevelSpawn& s : levelConfig.fallTypeAndProp) addFallDownType(s);
    if (!nextBoard) {
        if (!levelConfig.starScore.empty()) {
            std::vector<long long> scores;
            for (int s : levelConfig.starScore) scores.push_back(s);
            starLine(scores);
        }
        if (!levelConfig.target.empty()) _targets->setTarget(levelConfig.target);
    }
    // A board that cannot start is built again.
    if (!LogicLayer->setUpLevel(levelConfig)) {
        deadStart();
        return;
    }
    // The next board of a run is set going by changeLogic() once it has slid into place.
    if (nextBoard) return;
    if (isGuideLevel()) {
        // The board rests while the guide is open. Closing the guide brings up the banner, and
        // only startPlay() lets the board run again.
        pauseLayer();
        WeakRef<BackGround> weak(this);
        customManager().addLayerGuide(level, [weak] {
            if (RefPtr<BackGround> self = weak.lock()) self->showBanner();
        });
    } else {
        showBanner();
    }
}

void BackGround::deadStart() {
    // The restart waits for the next frame: a decode never rebuilds the
    // screen it is building.
    if (_restartPending) return;
    _restartPending = true;
    WeakRef<BackGround> weak(this);
    runAction(Sequence::create(DelayTime::create(0.f), CallFunc::create([weak] {
                                   RefPtr<BackGround> self = weak.lock();
                                   if (!self) return;
                                   // deadStarts counts the failed tries before this screen, and
                                   // restart() hands the next screen that number plus one. The try
                                   // that reaches MAX_DEAD_STARTS goes back to the map, so a level
                                   // that can never start does not loop for ever.
                                   if (self->deadStarts + 1 >= MAX_DEAD_STARTS) {
                                       Log::error("level " + std::to_string(self->level) + ": no start board with a move after " +
                                                  std::to_string(MAX_DEAD_STARTS) + " tries; back to the map");
                                       self->quit();
                                       return;
                                   }
                                   self->restart();
                               }))
                  .get());
}

void BackGround::showBanner() {
    auto banner = layerTarget::create(Mode, [this] { return startPlay(); });
    addChild(banner.get(), BANNER_Z);
    LayoutUtil::layoutParentCenter(banner.get());
    // A timed board shows its allowance on the banner, the others show what has to be collected.
    if (Mode == 1)
        banner->setTarget(levelConfig.move);
    else
        banner->setTarget(levelConfig.target);
}

// Starts the board, then uses up at most one of each boost chosen beforehand. The result tells the
// banner whether any boost was set off.
bool BackGround::startPlay() {
    startLayer();
    bool any = false;
    StructUserData& user = UserData();
    if (user.getTempToolNum(ToolType::rearrange) > 0) {
        user.addTempTool(ToolType::rearrange, -1);
        _boosts->initToolRearrange();
        any = true;
    }
    if (user.getTempToolNum(ToolType::moveadd5) > 0) {
        user.addTempTool(ToolType::moveadd5, -1);
        _boosts->initToolMoveAdd5();
        any = true;
    }
    if (user.getTempToolNum(ToolType::arrowsetting) > 0) {
        user.addTempTool(ToolType::arrowsetting, -1);
        _boosts->initToolArrowPair();
        any = true;
    }
    return any;
}

void BackGround::setLevel(int levelNumber) {
    level = levelNumber;
    // The text set below needs the label made by initTop(). On a later board of a run the label
    // exists and is only given new text.
    if (!_bottle && !_hud->labelLevel) _hud->initTop();
    char buf[64];
    // Ordinary levels show their own number; the other kinds show the current day from the
    // adventure info.
    if (getModeByLevel() == ORDINARY)
        std::snprintf(buf, sizeof buf, "第%d关", level);
    else
        std::snprintf(buf, sizeof buf, "第%d天", UserData().getAdvInfo().getCurDay());
    _hud->setLevelText(buf);
    // With the bottle in place the lower bar and the background are there already, and a next
    // board must not add them twice.
    if (_bottle) return;
    _boosts->initBottom();
    initBackPicture();
}

// Replaces the board with a fresh, empty one. The old board leaves the tree while it still knows
// its screen, so its exit can use it; the link is cut only afterwards. changeLogic() clears
// LogicLayer beforehand to keep its old board out of this.
void BackGround::setMode(int mode) {
    Mode = mode;
    if (LogicLayer) {
        LogicLayer->removeFromParent();
        LogicLayer->setLevelScreen(nullptr);
    }
    LogicLayer = vex::LogicLayer::create(this);
    // The board is given 2 whatever the level's own mode is; that mode stays in Mode, which drives
    // the timing on this screen.
    LogicLayer->setMode(2);
    addChild(LogicLayer.get(), 3);
    LogicLayer->setPosition(Vec2::ZERO);
    LogicLayer->setLevelScreen(this);
}

void BackGround::initBackPicture() {
    // The tag keeps a second call from stacking another picture.
    if (getChildByTag(BACK_PICTURE_TAG)) return;
    RefPtr<Sprite> picture = Sprite::create(level > 1000 ? ResourceName::DUNGEONSBACKGROUND : ResourceName::BACKGROUND5);
    picture->setScale(LevelHud::ART_SCALE);
    addChild(picture.get(), -1, BACK_PICTURE_TAG);
    LayoutUtil::layoutParentCenter(picture.get());
    if (getModeByLevel() == HOLIDAY)
        if (RefPtr<ParticleSystem> snow = particleManager().getParticle("snow")) {
            addChild(snow.get(), 0);
            LayoutUtil::layoutParentTopLeft(snow.get(), 100.f, -100.f);
        }
}

bool BackGround::isGuideLevel() const {
    static constexpr int guides[] = {1, 2, 3, 4, 5, 8, 11, 16, 26, 31, 56, 65, 106, 136, 151, 1001, 1008};
    for (int g : guides)
        if (level == g) return true;
    // Beyond the list, the levels 2001 to 2004 have guides as well.
    return level >= 2001 && level < 2005;
}

// The thousands decide the kind: 999 is ordinary, 1000 to 1999 tournament, 2000 to 2999 holiday,
// and 3000 or more has none.
int BackGround::getModeByLevel(int levelNumber) {
    if (levelNumber < 1000) return ORDINARY;
    if (levelNumber < 2000) return TOURNAMENT;
    if (levelNumber < 3000) return HOLIDAY;
    return NO_KIND;
}

// --- states ---

void BackGround::startLayer() {
    state = start;
    if (LogicLayer) {
        LogicLayer->resume();
        LogicLayer->setCheckCounter(4.f);
    }
}

void BackGround::pauseLayer() {
    // Leaving the start state also halts the clock of a timed board, which update() counts down
    // only in that state.
    state = pause;
    if (LogicLayer) LogicLayer->pause();
}

void BackGround::resume() {
    // Goes further than startLayer(): both touch listeners, the screen's for the boosts and the
    // board's own, are switched on as well.
    if (listener) listener->setEnabled(true);
    if (LogicLayer && LogicLayer->touchListener()) LogicLayer->touchListener()->setEnabled(true);
    startLayer();
}

void BackGround::initStartDeer() {
    if (!LogicLayer) return;
    // The deer change has to be made before the first fall begins.
    if (getModeByLevel() == HOLIDAY) LogicLayer->changeDeer();
    LogicLayer->beganFall();
}

void BackGround::restart() {
    // The board leaves the tree here, so its exit runs once: the scene
    // change that follows no longer reaches it.
    if (LogicLayer && LogicLayer->getParent()) LogicLayer->removeFromParent();
    // Loading the level may replace the scene and drop the last reference to this screen, yet
    // quit() may still have to run on it afterwards.
    RefPtr<BackGround> hold(this);
    if (!LevelLoader::decodeLevelSetting(level, deadStarts + 1)) quit();
}

void BackGround::quit() {
    LevelLoader::quitToMap(levelConfig.level);
    // Must be set before the removal below, because onExit() reads it to decide whether the
    // armature level is reset.
    quitWithRelease = true;
    RefPtr<BackGround> hold(this);
    removeFromParent();
    objectManager().resetKey();
}

// --- forwarders ---

void BackGround::setWidthAndHeight(int w, int h) { LogicLayer->setWidthAndHeight(w, h); }
void BackGround::setStone(int x, int y) { LogicLayer->setStone(x, y); }
void BackGround::setObstruct(const LevelPlaced& p, bool isInit) { LogicLayer->setObstruct(p.type, p.count, p.cell, isInit); }
void BackGround::setGround(const LevelPlaced& p) { LogicLayer->setGround(p.type, p.count, p.cell); }
void BackGround::setConnect(LevelCell from, LevelCell to) { LogicLayer->setConnect(from, to); }
void BackGround::setFallDownPos(LevelCell cell) { LogicLayer->setFallDownPos(cell); }
void BackGround::setBox(LevelCell cell) { LogicLayer->setBox(cell); }
void BackGround::initBack() { LogicLayer->initBack(); }
void BackGround::setCarrotsOnBoard(int onBoard) {
    // An unset carrotCount means that the level has no carrots. Otherwise those already on the
    // board are taken off the number still to come, so 5 with 2 on the board leaves 3. With none
    // on the board, nextType asks createObjType() for one at the next draw.
    if (!carrotCount) return;
    if (onBoard == 0)
        nextType = O::carrot;
    else
        carrotCount = *carrotCount - onBoard;
}

// --- moves, score, targets ---

void BackGround::setMoveCount(float n) { _hud->setMoveCount(n, Mode == 1); }

void BackGround::setMoveCountDec(int n, bool withAnimation, bool withPlus5) {
    // A refused change leaves counter, display and animation alone. A negative n adds moves, as
    // isGameOver() does for a new deer stage.
    if (!_hud->decMoves(n)) return;
    // Counts the changes since the last carrot; createObjType() reads it.
    ++count;
    _hud->showMoves(false);
    // Stage 4 is the last deer stage, and its display no longer shows a number.
    if (_deerLevel == 4) _hud->showUnlimited();
    if (withAnimation) _hud->playMoveAnimation(withPlus5);
}

// The count is a float because timed boards run it down by fractions. Rounding up keeps 0.2 left
// showing as 1, so 0 appears only when nothing remains.
int BackGround::getMoveCount() const { return static_cast<int>(std::ceil(_hud->moveCount)); }
long long BackGround::getScore() const { return _hud->curScore; }

void BackGround::showMatchScore(Vec2 at, int points, int type) { _hud->showMatchScore(at, points, type); }

void BackGround::showScore(LevelCell id, int score) {
    if (!LogicLayer) return;
    _hud->showMatchScore(LogicLayer->cellCenter(id.x, id.y), score, -1);
}

void BackGround::DecTarget(int type, Vec2 pos, PieceView* view, float delay, int direction, bool keepView,
                           Done onRemoved) {
    // The position arrives in board coordinates and is passed on in world coordinates, since the
    // counter lies outside the board. Without a board it goes through as it is.
    _targets->DecTarget(type, LogicLayer ? LogicLayer->convertToWorldSpace(pos) : pos, view, delay, direction,
                        keepView, std::move(onRemoved));
}

void BackGround::incTarget(int type) { _targets->incTarget(type); }

bool BackGround::achiveTarget() {
    // These kinds do not end by their targets; they go on until moves or deer run out.
    if (getModeByLevel() == TOURNAMENT || getModeByLevel() == HOLIDAY) return false;
    if (!_targets->allMet()) return false;
    // More than a query: a true answer also acts on the display, so call this only when the end is
    // being decided.
    _hud->raiseToFirstStar();
    return true;
}

void BackGround::starLine(const std::vector<long long>& scores) { _hud->starLine(scores); }

// --- services to the board ---

int BackGround::createObjType() {
    // The draw is made even when a carrot replaces it, so the random sequence advances by the same
    // step either way.
    int type = FallDownSet.draw(Random::getInstance());
    // A carrot comes when one was asked for through nextType or when count stands at 7, provided
    // some are left and the level has boxes. Both triggers are cleared at once, so the next piece
    // of the same fall is an ordinary draw again.
    if (carrotCount && *carrotCount > 0 && (nextType > 0 || count == 7) && !levelConfig.box.empty()) {
        type = O::carrot;
        count = 0;
        nextType = 0;
        carrotCount = *carrotCount - 1;
    }
    return type;
}

// Gives each spawn code once, in the order of first appearance: 3, 5, 3 becomes 3, 5.
void BackGround::getPossibleType(std::vector<int>& out) const {
    out.clear();
    for (const LevelSpawn& s : levelConfig.fallTypeAndProp) {
        bool seen = false;
        for (int t : out) seen = seen || t == s.code;
        if (!seen) out.push_back(s.code);
    }
}

void BackGround::runSingle(Vec2 pos, int type, BoardNodeView* parent, std::function<void(const std::string&)> onFrameEvent) {
    _effects.runSingle(pos, type, parent, std::move(onFrameEvent));
}
void BackGround::runLine(Vec2 pos, int direction, bool variant) { _effects.runLine(pos, direction, variant); }
void BackGround::runCircle(Vec2 pos, float scale) { _effects.runCircle(pos, scale); }
void BackGround::runParticle(int code, Vec2 pos) { _effects.runParticle(code, pos); }

bool BackGround::bottleNotFull() const { return !_bottle || _bottle->notFull(); }
void BackGround::clearBottle() {
    if (_bottle) _bottle->clear();
}
void BackGround::addLayerPower() { customManager().addLayerPower(); }
void BackGround::addLayerDiamondPack() { customManager().addLayerDiamondPack(); }
long long BackGround::getDiamond() const { return UserData().getDiamond(); }

Vec2 BackGround::getMoveCountPosition() const {
    LabelAtlas* counter = _hud->MoveCount;
    // World coordinates, or zero when the counter is not on display.
    return counter && counter->getParent() ? counter->getParent()->convertToWorldSpace(counter->getPosition()) : Vec2::ZERO;
}

void BackGround::showBonusEffect(Vec2 target, std::function<void()> onArrive) {
    showBonusEffect(target, std::move(onArrive), getMoveCountPosition(), true);
}

void BackGround::showBonusEffect(Vec2 target, std::function<void()> onArrive, Vec2 startAt, bool visible) {
    const Vec2 d = target - startAt;
    // Straight up or down when dx is 0.
    float angle = d.x == 0.f ? (d.y > 0.f ? -90.f : 90.f) : -std::atan(d.y / d.x) * 180.f / 3.14159265f;
    // Rotation runs clockwise and atan covers only the right half, so targets to the left need
    // half a turn more. For d = (-10, 10) the atan is -45, negated 45, and with 180 added 225,
    // which points up and to the left.
    if (d.x < 0.f) angle += 180.f;
    RefPtr<ParticleSystem> spark = particleManager().lendParticle("lizifei");
    RefPtr<Armature> flyer = armatureManager().getArmature(O::feixing);
    playAudio(AudioType::bonustime);
    // Without the flyer the spark travels alone, and a delay of the same length stands in for the
    // animation that would report the arrival.
    if (!flyer) {
        if (spark) {
            spark->setPosition(startAt);
            spark->setRotation(angle);
            addChild(spark.get(), 100);
            spark->runAction(EaseIn::create(MoveTo::create(BONUS_FLIGHT_SECONDS, target).get(), 2.f).get());
        }
        if (onArrive) runLater(BONUS_FLIGHT_SECONDS, std::move(onArrive));
        if (spark) spark->runAction(Sequence::create(DelayTime::create(BONUS_FLIGHT_SECONDS), RemoveSelf::create()).get());
        return;
    }
    BonusFlight* flight = &freeFlight(this);
    flight->target = target;
    flight->onArrive = std::move(onArrive);
    flight->spark = spark;
    flight->flyer = flyer;
    if (spark) {
        spark->setPosition(startAt);
        spark->setRotation(angle);
        addChild(spark.get(), 100);
        // The end must be set before the action starts, as the pooled move still holds the target
        // of its last flight.
        flight->sparkMove->setEnd(target);
        spark->runAction(flight->sparkEase.get());
    }
    flyer->setPosition(startAt);
    flyer->setRotation(angle);
    flyer->setVisible(visible);
    addChild(flyer.get(), 100);
    // The callbacks keep only the slot, which lives for the whole run, and ask it for the screen.
    // A null screen means that the flight was called off.
    flyer->getAnimation()->setFrameEventCallFunc([flight](Armature*, const std::string& name, int) {
        BackGround* self = flight->screen;
        if (!self || name != "kaishishan") return;
        if (RefPtr<Armature> shine = armatureManager().getArmature(O::leftShine)) {
            shine->setPosition(flight->target);
            self->addChild(shine.get(), 1000);
            shine->getAnimation()->setMovementEventCallFunc([](Armature* a, MovementEventType t, const std::string&) {
                // The shine belongs to no slot, so it hands itself back when its animation is
                // over.
                if (t == MovementEventType::Complete) armatureManager().recycleArmature(a);
            });
            shine->getAnimation()->play("play", 0);
        }
    });
    // The end of the animation, not of the move, counts as the arrival.
    flyer->getAnimation()->setMovementEventCallFunc([flight](Armature* a, MovementEventType t, const std::string&) {
        if (t != MovementEventType::Complete) return;
        // The callback is taken out of the slot first, so it cannot run twice. The slot stays busy
        // while it runs, so a flight started from inside it gets a slot of its own.
        std::function<void()> arrive = std::move(flight->onArrive);
        flight->onArrive = nullptr;
        if (arrive) arrive();
        if (flight->spark) flight->spark->removeFromParent();
        armatureManager().recycleArmature(a);
        landFlight(*flight);
    });
    flyer->getAnimation()->play("play", 0);
    flight->flyerMove->setEnd(target);
    flyer->runAction(flight->flyerEase.get());
}

namespace {
// The picture grows from nothing, swings around its size for 0.6 seconds, then swells and fades
// for one more second. It removes itself after 1.6 seconds, so callers need not keep it.
void bannerPicture(Node* screen, const char* file) {
    RefPtr<Sprite> picture = Sprite::create(file);
    const Size visible = Director::getInstance()->getVisibleSize();
    picture->setPosition(Vec2(visible.width / 2, visible.height / 2));
    picture->setScale(0.f);
    screen->addChild(picture.get(), 10);
    picture->runAction(Sequence::create(ScaleTo::create(0.2f, 1.4f), ScaleTo::create(0.15f, 0.9f),
                                        ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.1f, 1.f),
                                        Spawn::create(ScaleTo::create(1.f, 1.5f), FadeOut::create(1.f),
                                                      MoveBy::create(1.f, Vec2(0, 10.f))),
                                        RemoveSelf::create())
                           .get());
}
}  // namespace

void BackGround::showNoMove() {
    playAudio(AudioType::reset);
    bannerPicture(this, ResourceName::YELLOWNOMOVE);
}

void BackGround::showRequeue() { bannerPicture(this, ResourceName::PETS_REQUEUE); }

Color3B BackGround::getColorByType(int type) {
    switch (type) {
        case O::cat: return Color3B(255, 152, 6);
        case O::dog: return Color3B(49, 243, 255);
        case O::pig: return Color3B(255, 73, 228);
        case O::ox: return Color3B(255, 36, 0);
        case O::duck: return Color3B(255, 222, 0);
        case O::rabbit: return Color3B(255, 255, 255);
        default: return Color3B(3, 255, 157);
    }
}

void BackGround::collectFish(Vec2 pos) {
    // Only noted here; dropFish() lets the drops go one at a time from update().
    if (_enableClear) _fishArray.push_back(pos);
}

void BackGround::dropFish(float dt) {
    // One drop leaves at a time, then _time holds the next one back for about a tenth of a second.
    // The wait also runs down while the queue is empty, so a drop after a quiet spell starts at
    // once.
    if (!_fishArray.empty() && _time < 0.f) {
        Vec2 at = _fishArray.front();
        _fishArray.erase(_fishArray.begin());
        Random& random = Random::getInstance();
        // A random shift to the left and down keeps drops from the same place from covering each
        // other.
        at += Vec2(static_cast<float>(random.nextInt(-23, -12)), static_cast<float>(random.nextInt(-23, -12)));
        RefPtr<Sprite> drop = Sprite::create(ResourceName::DROP);
        drop->setPosition(at);
        drop->setScale(0.f);
        addChild(drop.get(), 100);
        // The bottle sits under another node, so its place is converted first. Without a bottle
        // the drop returns to where it began.
        Vec2 bottleAt = _bottle ? _bottle->getParent()->convertToWorldSpace(_bottle->getPosition()) : at;
        WeakRef<BackGround> weak(this);
        drop->runAction(Sequence::create(Spawn::create(ScaleTo::create(0.2f, 1.f), DelayTime::create(0.2f)),
                                         MoveBy::create(0.3f, Vec2(pts(5), pts(15))), MoveTo::create(0.75f, bottleAt),
                                         CallFunc::create([weak] {
                                             // Screen and bottle are looked up again, as either
                                             // may have gone during the flight of more than a
                                             // second.
                                             RefPtr<BackGround> self = weak.lock();
                                             if (self && self->_bottle) self->_bottle->inc(3);
                                         }),
                                         Spawn::create(FadeOut::create(0.3f), ScaleTo::create(0.3f, 10.f)),
                                         RemoveSelf::create())
                            .get());
        _time = 0.1f;
        return;
    }
    _time -= dt;
}

bool BackGround::hasChoosedTool() const { return _boosts->hasChoosedTool(); }
void BackGround::noUseTool() { _boosts->noUseTool(); }
void BackGround::playAudio(int audioCode) { audioManager().playAudioByKey(audioCode); }
void BackGround::pauseBgm() { audioManager().pauseBgm(); }
void BackGround::resumeBgm() { audioManager().resumeBgm(); }

bool BackGround::isDeerGuideSeen() const { return UserData().getChristmasInfo().isGuided(); }
void BackGround::finishDeerGuide() { UserData().getChristmasInfo().guideFinish(); }

BoardNodeViewPtr BackGround::makeDeerGuide(Vec2 at, float size) {
    return BoardNodeAdapter::wrap(maskLayer::create(at, size).get());
}

void BackGround::addLayerDeer(std::function<void()> onClose) {
    // The caller's onClose runs before the curtain is lowered, and the curtain is lowered even
    // when no onClose was given.
    customManager().addLayerDeer([onClose] {
        if (onClose) onClose();
        customManager().decLayerGray();
    });
}

namespace {

// Delayed calls of the level screen, made once and run again: a call is free
// when nothing but the pool holds its action.
struct LaterSlot {
    // Fixed when the action is built, so a slot serves only calls with exactly this delay.
    float seconds = 0.f;
    RefPtr<Action> action;
    BackGround::Done done;
};

std::vector<std::unique_ptr<LaterSlot>>& laterSlots() {
    static std::vector<std::unique_ptr<LaterSlot>> slots;
    return slots;
}

// A slot is free when the pool's reference is the only one left and the action has no target. The
// lookup compares delays exactly, so every distinct delay builds up slots of its own.
LaterSlot& freeLater(float seconds) {
    for (auto& slot : laterSlots())
        if (slot->seconds == seconds && slot->action->getReferenceCount() == 1 && !slot->action->getTarget())
            return *slot;
    auto slot = std::make_unique<LaterSlot>();
    LaterSlot* raw = slot.get();
    raw->seconds = seconds;
    // The action may keep this raw pointer because the pool never deletes a slot and the slot does
    // not move when the vector grows.
    raw->action = Sequence::create(DelayTime::create(seconds), CallFunc::create([raw] {
                                       // Moving the callback out lets what it captured go as soon
                                       // as the call is over, instead of holding it until the slot
                                       // is used again.
                                       BackGround::Done done = std::move(raw->done);
                                       raw->done = nullptr;
                                       if (done) done();
                                   }));
    laterSlots().push_back(std::move(slot));
    return *raw;
}

}  // namespace

void BackGround::runLater(float seconds, Done action) {
    if (!action) return;
    // Zero or a negative delay calls the action before this method returns, so callers must be
    // ready for it to run in the middle of their own code.
    if (seconds <= 0.f) {
        action();
        return;
    }
    LaterSlot& later = freeLater(seconds);
    later.done = std::move(action);
    runAction(later.action.get());
}

// This switches the dispatcher of the whole game, not just this screen, so every call with false
// needs a matching one with true.
void BackGround::setInputEnabled(bool on) { Director::getInstance()->getEventDispatcher()->setEnabled(on); }
void BackGround::preSaveArmature() { armatureManager().preSaveArmature(); }
// The board's machine opens the diamond pack itself when diamonds are short.
void BackGround::addLayerEndBuy() { customManager().addLayerEndBuy(); }

// --- end decision ---

BackGround::EndFigures BackGround::getEndFigures(long long score, const std::vector<long long>& starScores) {
    // Indexed by the number of stars. The thresholds are tried from the highest down, at most
    // three of them: with 1000, 2000, 3000 and a score of 2500 the second is the first to fit,
    // giving 2 stars and 150 coins. A score below the first threshold, or an empty list, gives 0
    // and 0.
    static constexpr int COINS[4] = {0, 50, 150, 300};
    int stars = 0;
    for (int i = static_cast<int>(std::min<size_t>(starScores.size(), 3)); i >= 1; --i)
        if (starScores[static_cast<size_t>(i - 1)] <= score) {
            stars = i;
            break;
        }
    return {stars, COINS[stars]};
}

// Decides the end and changes state on the way: it sets _isVictory and may move a holiday level to
// its next deer stage.
bool BackGround::isGameOver() {
    // A timed board with time left goes on, even with every target met.
    if (Mode == 1 && _hud->moveCount > 0.f) return false;
    // Targets are looked at before the moves, so meeting them with the very last move is still a
    // win.
    if (achiveTarget()) {
        _isVictory = true;
        return true;
    }
    const int kind = getModeByLevel();
    const bool deerOut = LogicLayer && LogicLayer->isDeerDead();
    if (_hud->moveCount <= 0.f) {
        if (kind != HOLIDAY) {
            _isVictory = false;
            return true;
        }
        // Running out of moves with the deer alive opens the next stage: from stage 1 the level
        // goes to 2 and DEER_MOVES[1] is added. At stage 4 nothing more is added, and only the
        // deer can end the level.
        if (!deerOut && _deerLevel < 4) {
            ++_deerLevel;
            setMoveCountDec(-DEER_MOVES[_deerLevel - 1], true);
            clearDeerBoard();
        }
        return deerOut;
    }
    if (kind == HOLIDAY) return deerOut;
    return false;
}

// A new deer stage clears the board.
void BackGround::clearDeerBoard() {
    if (LogicLayer) LogicLayer->DeerClear();
}

void BackGround::showEndLayer() {
    const EndFigures figures = getEndFigures(_hud->curScore, _hud->starScore);
    const int kind = getModeByLevel();
    if (kind == TOURNAMENT || kind == HOLIDAY) {
        if (LogicLayer) LogicLayer->setVisible(false);
        const TargetCounter::Entry* collected = _targets->find(kind == TOURNAMENT ? O::fish : O::hat);
        // A target that is not in the counter gives no entry and counts as 0.
        const int count = collected ? collected->num : 0;
        WeakRef<BackGround> weak(this);
        // Copied now, because the callback runs later, when the popup closes.
        const int used = moveUsed;
        customManager().addLayerAdventureEnd(figures.stars, _hud->curScore, count, figures.coins, [weak, kind, used, count] {
            RefPtr<BackGround> self = weak.lock();
            if (!self) return;
            // Held weakly again, since the server may answer after the screen has gone.
            auto leave = [weak, kind] {
                RefPtr<BackGround> screen = weak.lock();
                if (!screen) return;
                customManager().decLayerGray();
                if (kind == TOURNAMENT) {
                    screen->removeFromParent();
                    customManager().addLayerDungeons();
                } else {
                    // No holiday screen exists to go back to: the map.
                    screen->quit();
                }
            };
            if (kind == TOURNAMENT) {
                eventTracker().logMoveAndFishInDun(used, count);
                eventTracker().logFinishLevel(1001);
                // The same function serves both callbacks, so the tournament is left whichever of
                // them is called.
                serverManager().getAdventureTime(leave, leave);
            } else {
                leave();
            }
        });
        return;
    }
    // A lost level gets no stars, however high its score.
    const int stars = _isVictory ? figures.stars : 0;
    if (_isVictory) {
        eventTracker().logFinishLevel(level);
        eventTracker().logMoveAndStarInLevel(level, moveUsed, stars);
    } else {
        eventTracker().logFailedLevel(level);
    }
    customManager().addLayerEndVictory(_isVictory, stars, level);
    // The popup was just added through the manager, which hands back nothing here, so it is
    // fetched by its tag. If it is not there, only the filling is skipped.
    if (auto* result = dynamic_cast<layerEndVictory*>(customManager().getLayerByTag(C::layerEndVictory))) {
        result->setScore(_hud->curScore);
        for (const TargetCounter::Entry& e : _targets->entries()) result->setTarget(e.type, e.num, e.totalCount);
        // Comes after the loop, because the targets can be placed only once all of them are known.
        result->initTargetPos();
    }
    sendStatistics(_isVictory);
    pauseLayer();
    if (LogicLayer) LogicLayer->setVisible(false);
}

void BackGround::sendStatistics(bool won) {
    nlohmann::json collected = nlohmann::json::array();
    // Sends what was collected rather than what is left: a target of 20 with num at 5 goes out as
    // 15.
    for (const TargetCounter::Entry& e : _targets->entries())
        collected.push_back({{"id", e.type}, {"count", e.totalCount - e.num}});
    randomFriendsManager().sendStaticsInfo(level, won ? 1 : 0, moveUsed, _hud->curScore, collected, nullptr,
                                           levelConfig.move);
}

// Reports the play as not won, whatever _isVictory says.
void BackGround::upLoadLevelInfo() { sendStatistics(false); }

int BackGround::getFishBonusNum() const {
    // The fewer boards are queued, the higher the range: 7 queued gives k = 0 and bounds of 6 and
    // 8, 3 queued gives k = 4 and bounds of 10 and 16.
    const int k = 7 - static_cast<int>(_configArray.size());
    return Random::getInstance().nextInt(6 + k, 8 + 2 * k);
}

// Replaces the finished board with the next of the run, both moving up together like one strip. A
// level without a run just has its board checked again.
void BackGround::changeLogic() {
    if (!LogicLayer) return;
    if (_configArray.empty()) {
        LogicLayer->recheckGame();
        return;
    }
    static constexpr float RISE = 656.f;
    static constexpr float WAIT = 2.2f;
    static constexpr float SLIDE = 1.2f;
    static constexpr float EASE_RATE = 1.1f;
    RefPtr<layerBackClip> clip = layerBackClip::create();
    addChild(clip.get(), LogicLayer->getLocalZOrder() + 1);
    LayoutUtil::layoutParentCenter(clip.get());
    // The column queues of the old board, filled afresh, feed the new one.
    vex::LogicLayer::LastConfigQueues queues;
    const vex::LogicLayer::LastConfigQueues& held = LogicLayer->getLastConfig();
    // Copied while the old board is still at hand; the new board takes them over below.
    for (int x = 0; x < vex::LogicLayer::MAX_COLUMNS; ++x) queues[x] = held[x];
    RefPtr<vex::LogicLayer> old = LogicLayer;
    const Vec2 at = old->getPosition();
    old->runAction(Sequence::create({DelayTime::create(WAIT),
                                     EaseIn::create(MoveBy::create(SLIDE, Vec2(0.f, RISE)).get(), EASE_RATE),
                                     RemoveSelf::create()})
                       .get());
    // Forgotten here, so that building the next board leaves it sliding away.
    LogicLayer = nullptr;
    // Moves the run on by one config. The decode then makes a new LogicLayer but keeps score,
    // moves and targets.
    setLevelConfig(_configArray, true);
    decodeLevelConfig(false, true);
    if (!LogicLayer) return;
    // Only after the decode, because the board that takes the queues does not exist before it.
    LogicLayer->takeRunQueues(queues);
    // Starts one RISE below its place and climbs the same distance with the same wait and easing
    // as the old board, so the gap between the two stays constant.
    LogicLayer->setPosition(at - Vec2(0.f, RISE));
    WeakRef<vex::LogicLayer> board(LogicLayer.get());
    WeakRef<layerBackClip> overlay(clip.get());
    LogicLayer->runAction(Sequence::create({DelayTime::create(WAIT),
                                            EaseIn::create(MoveBy::create(SLIDE, Vec2(0.f, RISE)).get(), EASE_RATE),
                                            CallFunc::create([board, overlay] {
                                                // The new board begins to play only when it has
                                                // arrived. Removing the overlay also gives the back
                                                // key its pause again.
                                                if (RefPtr<vex::LogicLayer> b = board.lock()) b->recheckGame();
                                                if (RefPtr<layerBackClip> o = overlay.lock()) o->removeFromParent();
                                            })})
                              .get());
}


int BackGround::getStarNum() const {
    int n = 0;
    for (bool lit : _hud->litStars) n += lit;
    return n;
}

// --- node events ---

void BackGround::onEnter() {
    setKeyBackClickEnabled(true);
    BaseLayer::onEnter();
    // Sprites use the level's host while this screen is in the tree; onExit() puts the general one
    // back.
    SpriteHost::install(std::make_shared<LevelSpriteHost>());
    audioManager().playAudioByKey(AudioType::GameBack);
    // Made anew on each entry, as onExit() takes the old one off the dispatcher.
    listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(), this);
    scheduleUpdate();
}

void BackGround::onExit() {
    if (listener) Director::getInstance()->getEventDispatcher()->removeEventListener(listener.get());
    _targets->initTarget();
    unscheduleUpdate();
    // Only a way out through quit() resets the armature level; a restart leaves it as it is.
    if (quitWithRelease) armatureManager().setLevel(-1);
    SpriteHost::install(std::make_shared<GameSpriteHost>());
    BaseLayer::onExit();
}

bool BackGround::onKeyBackClicked() {
    // No pause while the boards change places.
    if (getChildByTag(layerBackClip::TAG)) return true;
    customManager().addLayerPause();
    pauseLayer();
    return true;
}

void BackGround::update(float dt) {
    // Piece views the board let go of give their armatures back.
    pieceViewPool().sweep();
    dropFish(dt);
    // Only a timed board in play runs its clock. The stop state keeps the countdown from running
    // on once it has ended.
    if (Mode == 1 && state == start && _hud->countDown(dt)) state = stop;
    _hud->flushScores();
}

bool BackGround::onTouchBegan(Touch* touch, Event*) { return _boosts->onTouchBegan(touch->getLocation()); }
void BackGround::onTouchEnded(Touch* touch, Event*) { _boosts->onTouchEnded(touch->getLocation()); }

void BackGround::addDumpFields(nlohmann::json& board) const {
    // Kept in a named value because items() only refers to the object and must not outlive it.
    // Fields already in board under the same name are overwritten.
    const nlohmann::json level = dumpLevel();
    for (auto& [key, value] : level.items()) board[key] = value;
}

nlohmann::json BackGround::dumpLevel() const {
    nlohmann::json out;
    out["levelKind"] = getModeByLevel();
    out["timed"] = Mode == 1;
    if (Mode == 1) out["time"] = LevelHud::convertToTime(_hud->moveCount);
    out["moves"] = getMoveCount();
    out["score"] = _hud->curScore;
    out["screenState"] = state == start ? "start" : state == pause ? "pause" : "stop";
    nlohmann::json stars = nlohmann::json::array();
    for (int s : levelConfig.starScore) stars.push_back(s);
    out["starScores"] = stars;
    out["stars"] = getStarNum();
    out["litStars"] = _hud->litStars;
    out["targets"] = _targets->dump();
    out["boostBar"] = _boosts->dumpSlots();
    return out;
}

void BackGround::dumpExtra(nlohmann::json& entry) const {
    BaseLayer::dumpExtra(entry);
    entry["level"] = level;
}

}  // namespace vex
