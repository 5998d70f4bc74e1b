/*
 * Plays a looping demonstration of one swap on a small working board until a touch closes it. The
 * constructor loads the tutorial boards, builds the first and adds the hand, the dialog and the
 * curtain before it starts the cycle. Each cycle slides the hand, makes the swap through the
 * inherited board logic, fades out, builds the next board and starts the cycle again. A touch
 * leads through closeLayer and a short animation to CloseFunc, which calls back to the owner.
 * Delayed steps hold weak references, so one that comes after the guide is gone does nothing.
 */
#include "app/level/layerGuide.h"

#include <algorithm>

#include "app/CSVFileReader.h"
#include "app/GameManager/AudioManager.h"
#include "app/MyTool/MyLabel.h"
#include "app/board/BoardView.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/layers/layerGrey.h"
#include "app/level/BackGround.h"
#include "app/level/GuideHost.h"
#include "app/level/SlideToolBar.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/base/Log.h"
#include "engine/core/scene/Director.h"
#include "engine/core/scene/Scene.h"
#include "engine/media/Sprite.h"
#include "libs/layout/LayoutUtil.h"
#include "libs/resource/ResourceName.h"

namespace vex {

namespace {
using O = ObsCollection;

constexpr int HAND_Z = 100;
// Curtain and host are both added to the scene: at 9 and 2000 the curtain stays below the
// tutorial. HAND_Z orders children of this layer, and LIFT_Z a piece among its neighbours.
constexpr int CURTAIN_Z = 9;
constexpr int HOST_Z = 2000;
constexpr int LIFT_Z = 100;
// Each cycle is a new action under this same tag, which lets onExit stop whichever one is running.
constexpr int CYCLE_TAG = 7301;
const Vec2 HAND_OFFSET(22.f, -32.f);

bool isHoliday(int level) { return level >= 2001 && level <= 2005; }

// Returns the scene waiting to be shown, or null when no change is pending. With null the callers
// attach neither host nor curtain, and boostBarTop gives 0.
Scene* enteringScene() {
    Director* d = Director::getInstance();
    return d->getNextScene() ? d->getNextScene() : nullptr;
}

// The top of the level screen's boost slots in world points; 0 without a
// level screen.
float boostBarTop(Scene* scene) {
    if (!scene) return 0.f;
    for (Node* child : scene->getChildren()) {
        auto* screen = dynamic_cast<class BackGround*>(child);
        // A screen without a tool bar is passed over, and the search goes on among the other
        // children.
        if (!screen || !screen->toolBar) continue;
        float top = 0.f;
        for (Node* slot : screen->toolBar->getChildren()) {
            // The box is in the tool bar's coordinates, so its top edge is converted before the
            // comparison. Starting from 0, the result is never negative.
            const Rect box = slot->getBoundingBox();
            top = std::max(top, screen->toolBar->convertToWorldSpace(Vec2(box.getMidX(), box.getMaxY())).y);
        }
        return top;
    }
    return 0.f;
}
}  // namespace

// Gives the board names, the two cells to swap and the timing and layout values. The cells must be
// neighbours, or demoSwap does nothing. A level with two boards uses the same pair on both, so
// each board needs its move ready at that place.
layerGuide::Setting layerGuide::settingFor(int level) {
    const std::string n = std::to_string(level);
    // Level 3 gives the boards "3_1" and "3_2", shown in turn; one() gives the bare number, and
    // that board repeats.
    auto two = [&n] { return std::vector<std::string>{n + "_1", n + "_2"}; };
    auto one = [&n] { return std::vector<std::string>{n}; };
    switch (level) {
        case 1: return {one(), {4, 5}, {4, 4}, 0.f, 0.f, 26.f};
        case 2: return {two(), {5, 5}, {5, 4}, 0.f, 32.f, 0.f};
        case 3: return {two(), {3, 2}, {3, 3}, 0.f, 64.f, -32.f};
        case 4: return {two(), {4, 5}, {4, 4}, 1.5f, 64.f, -32.f};
        case 5: return {one(), {3, 4}, {4, 4}, 0.f, 64.f, -32.f};
        case 8: return {one(), {4, 5}, {4, 4}, 0.f, 32.f, 0.f};
        case 11: return {one(), {5, 4}, {5, 3}, 0.5f, 32.f, 0.f};
        case 16:
        case 26:
        case 56:
        case 65: return {one(), {5, 5}, {5, 4}, 0.f, 32.f, 0.f};
        case 31: return {one(), {5, 5}, {5, 4}, 0.5f, 32.f, 0.f};
        case 106: return {two(), {6, 6}, {5, 6}, 0.f, 0.f, 26.f};
        case 136: return {two(), {4, 6}, {4, 5}, 0.f, 64.f, 26.f};
        case 151: return {two(), {4, 6}, {4, 5}, 0.5f, 32.f, 26.f};
        case 1001:
        case 1008: return {two(), {4, 5}, {4, 4}, 0.f, 64.f, -32.f};
        default: break;
    }
    if (isHoliday(level)) return {one(), {4, 3}, {4, 4}, 0.f, 32.f, 0.f};
    // Any other level shows its own board with level 1's swap.
    return {one(), {4, 5}, {4, 4}, 0.f, 0.f, 26.f};
}

RefPtr<layerGuide> layerGuide::create(int level, Callback closeFunc) {
    RefPtr<GuideHost> host = GuideHost::create(level);
    return RefPtr<layerGuide>(new layerGuide(level, std::move(closeFunc), host));
}

// The base class is initialised before the members, so host.get() is read before host is moved
// into _host, whatever the order written here.
layerGuide::layerGuide(int level, Callback closeFunc, RefPtr<GuideHost> host)
    : LogicLayer(host.get()), level(level), _closeFunc(std::move(closeFunc)), _host(std::move(host)) {
    _curConfig = 1;
    // A demonstration plays no level: nothing to end when it runs long.
    setHangGuard(false);
    _setting = settingFor(level);
    // A plain pointer back to this guide; the destructor clears it, because the host can outlive
    // the guide if someone else holds it.
    _host->LogicLayer = this;
    _host->dropsCarrots = level == 11;
    initConfig();
    if (Scene* scene = enteringScene()) {
        scene->addChild(_host.get(), HOST_Z);
        LayoutUtil::layoutParentCenter(_host.get());
    }
    // If no board could be read, the hand, the dialog and the cycle are still set up, so the guide
    // can still be closed by a touch.
    if (!_totalConfig.empty()) {
        // Points into _totalConfig, so that vector must not grow once a board has been chosen.
        // initConfig has filled it by now.
        setLevelConfig(&_totalConfig.front());
        _host->level = _totalConfig.front().level;
        // _curConfig is the number, counted from 1, of the board to show next. The first is built
        // right here, so the next is 2; with a single board the cycle wraps that back to 1.
        _curConfig = 2;
        buildBoard(*getLevelConfig());
        initBack();
    }
    // Lets the fades in startCycle, which run on this layer, reach its children.
    setCascadeOpacityEnabled(true);
    hand = Sprite::create(ResourceName::HAND);
    if (hand) {
        hand->setScale(0.5f);
        hand->setPosition(handHome());
        addChild(hand.get(), HAND_Z);
    }
    _touchAble = true;
    showDialog();
    startCycle();
}

layerGuide::~layerGuide() {
    if (_host) _host->LogicLayer = nullptr;
}

// A board that cannot be read is logged and left out; the rest keep their order. If one of two
// fails, the other simply repeats.
void layerGuide::initConfig() {
    CSVFileReader reader;
    for (const std::string& name : _setting.boards) {
        if (auto config = reader.getGuideConfig(name, level))
            _totalConfig.push_back(std::move(*config));
        else
            Log::error("layerGuide: tutorial board " + name + ": " + reader.lastError());
    }
}

// Takes the pieces, covers, edge lines and exits of the current board off the screen. It runs
// twice in a cycle, after the fade-out and again from buildBoard, so it must cope with a board
// that is already empty; empty views are skipped.
void layerGuide::releaseViews() {
    auto release = [](const auto& view) {
        if (view) view->removeFromParent();
    };
    for (int x = 0; x < getWidth(); ++x)
        for (int y = 0; y < getHeight(); ++y) {
            const StructObjInfo& piece = obj({x, y});
            release(piece.obj);
            release(piece.clone);
            const StructPosInfo& cell = pos({x, y});
            for (const BoardNodeViewPtr* v : {&cell.bub, &cell.lock, &cell.spider, &cell.spiderUp, &cell._dirObj,
                                              &cell.cloneBub, &cell.cloneLock, &cell.cloneSpider, &cell.cloneSpiderUp})
                release(*v);
        }
    eachEdge([&](const StructLineInfo& edge) { release(edge._line); });
    // Carrot exits are kept by the board layer only, under their code as tag.
    if (Node* board = engineNodeOf(boardView()))
        while (board->getChildByTag(O::box)) board->removeChildByTag(O::box);
    // Last, because the loops above reach the views through the board's own records.
    clearObj();
}

// While _held is set the board logic stands still, so it does not work on a board whose views are
// gone. The cycle is made of actions and does not pass through here, which is why one of its steps
// can clear the flag.
void layerGuide::update(float dt) {
    if (!_held) LogicLayer::update(dt);
}

void layerGuide::buildBoard(const LevelConfig& config) {
    // Must come before the new size is set: it walks the old board by getWidth() and getHeight(),
    // and a smaller new board would leave old views behind.
    releaseViews();
    setMode(config.mode);
    setWidthAndHeight(config.width, config.height);
    for (const LevelCell& c : config.stone) setStone(c.x, c.y);
    for (const LevelPlaced& p : config.obstruct) setObstruct(p.type, p.count, p.cell, true);
    for (const LevelPlaced& p : config.ground) setGround(p.type, p.count, p.cell);
    for (const LevelCell& c : config.fall) setFallDownPos(c);
    initDir();
    for (const LevelCell& c : config.box) setBox(c);
    initPositionInfo();
}

float layerGuide::getDiff() const { return _setting.raise * levelScreen()->screenScale(); }

// The hand's place over the first cell of the swap, used at the start and again after each
// rebuild.
Vec2 layerGuide::handHome() const {
    const LevelCell a = _setting.a;
    return cellCenter(a.x, a.y) + HAND_OFFSET * levelScreen()->screenScale();
}

// Without extraWait one round takes 3.7 seconds: the swap starts at 1.4, the fade-out at 2.4, the
// board is cleared at 2.6, the next one is built at 3.2 and the new round begins at 3.7. extraWait
// delays everything after the swap, for boards that need longer to settle.
void layerGuide::startCycle() {
    ++_cycles;
    // One cell from a towards b: for {4, 5} and {4, 4} that is no step in x and minus one
    // cellSize() in y.
    const Vec2 step((_setting.b.x - _setting.a.x) * cellSize(), (_setting.b.y - _setting.a.y) * cellSize());
    if (hand) hand->runAction(MoveBy::create(1.f, step).get());
    WeakRef<layerGuide> weak(this);
    // Wraps a step so that the action holds only a weak reference. The layer runs the action, so a
    // strong one would make the two keep each other alive.
    auto with = [weak](std::function<void(layerGuide&)> f) {
        return CallFunc::create([weak, f] {
            if (RefPtr<layerGuide> self = weak.lock()) f(*self);
        });
    };
    RefPtr<Action> cycle = Sequence::create(
        {DelayTime::create(1.4f), with([](layerGuide& g) {
             if (g.hand) g.hand->runAction(FadeTo::create(0.2f, 0).get());
             g.demoSwap();
         }),
         DelayTime::create(1.f + _setting.extraWait), with([](layerGuide& g) {
             if (BoardNodeView* pieces = g.white()) pieces->runAction(FadeTo::create(0.5f, 0).get());
             g.runAction(FadeTo::create(0.6f, 0).get());
         }),
         DelayTime::create(0.2f), with([](layerGuide& g) {
             // Clearing and holding belong together, so that no logic update falls between the
             // empty board and the next one.
             g.releaseViews();
             g._held = true;
         }),
         DelayTime::create(0.6f),
         with([](layerGuide& g) {
             if (BoardNodeView* pieces = g.white()) pieces->runAction(FadeTo::create(0.5f, 255).get());
             g.runAction(FadeTo::create(0.5f, 255).get());
             if (g.hand) {
                 g.hand->setPosition(g.handHome());
                 g.hand->setOpacity(255);
             }
             g._held = false;
             // Leaves only this step; the last entry of the sequence still starts the next round.
             if (g._totalConfig.empty()) return;
             // Two boards alternate: after board 2 the number is 3, which is past the end and
             // becomes 1.
             if (g._curConfig > g._totalConfig.size()) g._curConfig = 1;
             g.setLevelConfig(&g._totalConfig[g._curConfig - 1]);
             ++g._curConfig;
             g.buildBoard(*g.getLevelConfig());
             g.view().moveFloorsIntoPieceLayer();
         }),
         DelayTime::create(0.5f), with([](layerGuide& g) { g.startCycle(); })});
    cycle->setTag(CYCLE_TAG);
    runAction(cycle.get());
}

// Only the view moves here. Callers swap the pieces in the logic first, so the piece now recorded
// in this cell slides from its own position to the cell's. A cell without a view is skipped.
void layerGuide::movePieceView(LevelCell cell, float seconds) {
    StructObjInfo& p = obj(cell);
    if (p.obj) p.obj->moveFromTo(p.getPosition(), pos(cell).getPosition(), seconds);
}

void layerGuide::demoSwap() {
    const LevelCell a = _setting.a, b = _setting.b;
    // If the two cells cannot be swapped on this board, the round goes on without a swap.
    if (getDir(a, b) == -1 || !isValid(a) || !isValid(b) || !isMovableGrid(a.x, a.y) || !isMovableGrid(b.x, b.y))
        return;
    levelScreen()->playAudio(AudioType::move);
    // Taken before exChange, because afterwards obj(a) is the other piece. Its old order is kept
    // and put back in resolve, so the lift over its neighbour lasts only for the swap.
    PieceViewPtr lifted = obj(a).obj;
    const int z = lifted ? lifted->getLocalZOrder() : 0;
    if (lifted) lifted->setLocalZOrder(LIFT_Z);
    setCheckCounter(10.f);
    exChange(a, b);
    movePieceView(a, 0.1f);
    movePieceView(b, 0.1f);
    WeakRef<layerGuide> weak(this);
    // A match keeps the swap and leaves the rest to the board logic. Without one the pieces are
    // exchanged again and slide back, in 0.2 seconds instead of 0.1.
    auto resolve = [weak, lifted, z, a, b] {
        RefPtr<layerGuide> g = weak.lock();
        if (!g) return;
        if (lifted) lifted->setLocalZOrder(z);
        if (g->twoPointMatch(a, b)) {
            g->stopRemind();
            return;
        }
        g->exChange(a, b);
        g->movePieceView(a, 0.2f);
        g->movePieceView(b, 0.2f);
        g->setCheckCounter(5.f);
        g->levelScreen()->playAudio(AudioType::move);
    };
    // The pulse of the lifted piece decides when the swap resolves.
    if (lifted && levelScreen()->drawsViews()) {
        // The pulse lasts 0.05 + 0.06 + 0.05 = 0.16 seconds, the same as the plain delay in the
        // other branch, so both resolve at the same moment and after the 0.1 second slide has
        // ended.
        lifted->runAction(Sequence::create({ScaleTo::create(0.05f, 1.5f), ScaleTo::create(0.06f, 1.f),
                                            DelayTime::create(0.05f), CallFunc::create(resolve)})
                              .get());
    } else {
        runAction(Sequence::create(DelayTime::create(0.16f), CallFunc::create(resolve)).get());
    }
}

void layerGuide::showDialog() {
    const float s = levelScreen()->screenScale();
    // Centred on the tutorial, so it rises with the board; the girl stands
    // at the foot of the screen on every board.
    auto panel = Layer::create();
    // Stops the layer's fade at the panel, so the dialog stays fully visible while the board
    // behind it changes.
    panel->setCascadeOpacityEnabled(false);
    addChild(panel.get(), -1);
    RefPtr<Sprite> back = Sprite::create(ResourceName::GUIDEBACK2);
    if (back) {
        panel->addChild(back.get(), -1);
        LayoutUtil::layoutParentCenter(back.get(), -12.f * s, _setting.panelOffsetY * s);
    }
    // The text hangs under the panel picture, beside the girl.
    _tip = back ? MyLabel::create("请点击继续", "", 32) : nullptr;
    // The text is placed from the panel picture, so without that picture there is none.
    if (_tip) {
        panel->addChild(_tip.get(), 1);
        _tip->setPosition(back->getPosition() + Vec2(10.f * s, -back->getContentSize().height / 2.f - 40.f * s));
        _tip->runAction(
            RepeatForever::create(Sequence::create(FadeTo::create(1.f, 76), FadeTo::create(1.f, 255))).get());
    }
    // The girl follows the level written in the loaded board, which may differ from the guide's
    // own; without a board the guide's level decides.
    const int boardLevel = _totalConfig.empty() ? level : _totalConfig.front().level;
    RefPtr<Sprite> girl = Sprite::create(isHoliday(boardLevel) ? ResourceName::CHRISTMASGIRL : ResourceName::GUIDEGIRL);
    if (girl && girl->getContentSize().height > 0.f) {
        // At the bottom-left corner, lowered by the raise, but on top of the
        // level screen's boost bar, and no bigger than the room left of the
        // text and under the panel picture: she covers neither.
        const float foot = boostBarTop(enteringScene()) - getDiff();
        const Size art = girl->getContentSize();
        // Takes the tighter of the two limits and never enlarges. For art of 200x400, a foot at
        // 80, a picture edge at 380 and 160 free beside the text, the limits are 0.75 and 0.8, so
        // the scale is 0.75.
        float scale = 1.f;
        if (back) scale = std::min(scale, (back->getBoundingBox().getMinY() - foot) / art.height);
        if (_tip) scale = std::min(scale, (_tip->getBoundingBox().getMinX() - 4.f * s) / art.width);
        // With no room at all the limit turns negative, which would mirror her; 0 hides her
        // instead.
        girl->setScale(std::max(scale, 0.f));
        girl->setAnchorPoint(Vec2(0.f, 0.f));
        girl->setPosition(Vec2(0.f, foot));
        panel->addChild(girl.get());
    }
    gray = layerGrey::create(true);
    // Not the shared curtain of the popups.
    gray->setTag(-1);
    // The curtain belongs to the scene and not to this layer, so it does not go when the guide is
    // removed; CloseFunc has to take it away.
    if (Scene* scene = enteringScene()) scene->addChild(gray.get(), CURTAIN_Z);
}

// Closing starts as the finger goes down. The touch is not claimed, since no move or lift is
// needed.
bool layerGuide::onTouchBegan(Vec2 point) {
    (void)point;
    if (_touchAble) closeLayer();
    return false;
}

// _enableClose is set in onEnter and cleared here at once, so touches before the guide is shown do
// nothing and a second one during the 0.4 second animation cannot close it twice.
void layerGuide::closeLayer() {
    if (!_enableClose) return;
    _enableClose = false;
    WeakRef<layerGuide> weak(this);
    runAction(Sequence::create({ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 0.f), CallFunc::create([weak] {
                                    RefPtr<layerGuide> self = weak.lock();
                                    if (!self) return;
                                    // The callback runs on the next frame.
                                    self->runAction(Sequence::create(DelayTime::create(0.f), CallFunc::create([weak] {
                                                                         if (RefPtr<layerGuide> g = weak.lock()) {
                                                                             // The callback comes before the removal; the locked
                                                                             // reference keeps the guide alive through both.
                                                                             g->CloseFunc();
                                                                             g->removeFromParent();
                                                                         }
                                                                     }))
                                                        .get());
                                })})
                  .get());
}

// The callback is moved out and the member set to null before the call, so it runs at most once
// even if it leads back here. The explicit null is needed because a moved-from callback has no
// guaranteed value.
void layerGuide::CloseFunc() {
    if (gray) gray->removeFromParent();
    gray = nullptr;
    Callback done = std::move(_closeFunc);
    _closeFunc = nullptr;
    if (done) done();
}

void layerGuide::onEnter() {
    LogicLayer::onEnter();
    _enableClose = true;
}

// The constructor put the host into the scene, so it is taken out here along with the guide. The
// cycle is stopped first, so no further round builds a board after the guide has left.
void layerGuide::onExit() {
    stopActionByTag(CYCLE_TAG);
    if (_host) _host->removeFromParent();
    LogicLayer::onExit();
}

}  // namespace vex
