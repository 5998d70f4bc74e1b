/*
 * Keeps the count of a level's targets and shows it in the top bar. setTarget builds an entry for
 * each target; DecTarget then changes num at once, while for most types shown follows when the
 * icon launched by fly lands in arrive. tick marks a target as met, and endView retires a piece's
 * view and calls the caller back later. Shrinks, end calls and ticks come from static pools that
 * outlive a counter, so the destructor clears the end calls it still owns.
 */
#include "app/level/TargetCounter.h"

#include <memory>

#include "app/AppGlobals.h"
#include "app/GameManager/ObjectManager.h"
#include "app/MyTool/NodeButton.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/level/BackGround.h"
#include "app/level/LevelHud.h"
#include "app/sprites/targetSprite.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/media/LabelAtlas.h"
#include "engine/media/Sprite.h"
#include "libs/resource/ResourceName.h"
#include "libs/screen/Screen.h"

namespace vex {

namespace {
using O = ObsCollection;
// These types start at 0 and grow; the others start at their count and fall towards 0.
bool countsUp(int type) { return type == O::fish || type == O::hat; }
}  // namespace

TargetCounter::Entry* TargetCounter::find(int type) {
    for (Entry& e : _entries)
        if (e.type == type) return &e;
    return nullptr;
}

void TargetCounter::initTarget() {
    for (Entry& e : _entries) {
        // The bar still holds the icons and labels, so clearing the entries alone would leave them
        // on screen.
        if (e.sprite) e.sprite->removeFromParent();
        if (e.numCount) e.numCount->removeFromParent();
    }
    _entries.clear();
}

void TargetCounter::setTarget(const LevelList<LevelTarget>& list) {
    initTarget();
    LevelHud& hud = _screen.hud();
    Node* bar = hud.topBar;
    const int n = list.getObjCounts();
    if (n == 0) return;
    const float visible = Director::getInstance()->getVisibleSize().width;
    const float pauseWidth = hud.pauseButton ? hud.pauseButton->getContentSize().width : 0.f;
    float start = visible > pts(614) ? (visible - pts(614)) / 2 : 0.f;
    // Shares the room between the 164 mark and the pause button among n targets. If pts left its
    // argument unchanged and the button were 100 wide, three targets would get (614 - 164 - 50 -
    // 14) / 3, about 128.7 each.
    float step = (pts(614) - pts(164) - pauseWidth / 2 - pts(14)) / static_cast<float>(n);
    start = start + step / 2 - pts(16);
    if (n == 2) {
        step -= pts(65);
        start += pts(30);
    }
    const float y = (hud.pauseButton ? hud.pauseButton->getPositionY() : 0.f) + pts(5);
    int i = 0;
    for (const LevelTarget& t : list) {
        Entry e;
        e.type = t.code;
        if (t.code == O::carrot) _screen.carrotCount = t.count;
        const int startValue = countsUp(t.code) ? 0 : t.count;
        e.num = e.totalCount = e.shown = startValue;
        e.pos = Vec2(pts(164) + static_cast<float>(i) * step + start, y);
        // Without a bar the entry still counts; it just has no icon or label.
        if (bar) {
            RefPtr<targetSprite> icon = targetSprite::create(t.code, startValue);
            icon->setAnchorPoint(Vec2(0.5f, 0.5f));
            icon->setPosition(e.pos);
            bar->addChild(icon.get(), 3);
            e.sprite = icon.get();
            if (RefPtr<LabelAtlas> label =
                    LabelAtlas::create(std::to_string(startValue), ResourceName::TARGETNUMBER, 22, 24, '0')) {
                label->setAnchorPoint(Vec2(0.f, 0.5f));
                label->setMargin(-3.f);
                label->setScale(0.45f);
                label->setPosition(e.pos + Vec2(pts(n == 4 ? 25 : 30), -pts(8)));
                bar->addChild(label.get(), 4);
                e.numCount = label.get();
            }
        }
        _entries.push_back(e);
        ++i;
    }
}

int TargetCounter::countStep(int type) const {
    if (!countsUp(type)) return -1;
    return _screen.getDeerLevel() >= 3 ? 2 : 1;
}

// num is the true count and changes at once. onDone goes to one taker on each path: it is called
// here, handed to endView, or, for a carrot whose view is not ended, handed to fly.
void TargetCounter::DecTarget(int type, Vec2 worldPos, PieceView* view, float delay, int direction, bool keepView,
                              Done onDone) {
    Entry* e = find(type);
    if (!e || !_screen.isHatAddable()) {
        if (view && type != O::mix && !keepView) endView(type, view, std::move(onDone));
        else if (onDone) onDone();
        return;
    }
    const int step = countStep(type);
    e->num += step;
    if (e->sprite) e->sprite->decNumber();
    // Only the call that lands exactly on 0 is done. A target of 2 goes to 1, then 0 (done), then
    // -1 (past).
    const bool done = e->num == 0;
    const bool past = e->num < 0;
    if (type == O::carrot && e->num > 0) {
        _screen.nextType = O::carrot;
        _screen.count = 0;
    }
    if (type == O::bubble || type == O::cabbage || type == O::spidernetwhite) {
        // No icon flies for these three types, so the number is written here instead of in arrive.
        // Only cabbage goes on to end its view; the other two leave the view alone.
        if (e->num > 0) {
            e->shown = e->num;
            if (e->numCount) e->numCount->setString(std::to_string(e->num));
        } else if (done) {
            tick(*e);
        }
        if (type != O::cabbage) {
            if (onDone) onDone();
            return;
        }
        if (!past) {
            if (view && !keepView) endView(type, view, std::move(onDone));
            else if (onDone) onDone();
            return;
        }
    }
    if (past) {
        if (view && !keepView) endView(type, view, std::move(onDone));
        else if (onDone) onDone();
        return;
    }
    Done after;
    if (!keepView && view) {
        endView(type, view, std::move(onDone));
    } else if (type == O::carrot) {
        // The carrot's callback waits for the first hop of its flying icon.
        after = std::move(onDone);
    } else if (onDone) {
        onDone();
    }
    fly(*e, type, worldPos, delay, direction, done, step, std::move(after));
}

namespace {

// The shrinks of ended views, made once and run again: one is free when
// nothing but the pool holds it.
Action* freeShrink() {
    static std::vector<RefPtr<Action>> shrinks;
    for (RefPtr<Action>& shrink : shrinks)
        if (shrink->getReferenceCount() == 1 && !shrink->getTarget()) return shrink.get();
    shrinks.push_back(ScaleTo::create(0.1f, 0.f));
    return shrinks.back().get();
}

// The calls that follow ended views, kept for the next ones.
struct EndCall {
    TargetCounter::Done onDone;
    PieceView* view = nullptr;
    const TargetCounter* owner = nullptr;  // null when free
};

// Held by unique_ptr so that an EndCall keeps its address when the vector grows; endView's delayed
// callback holds a raw pointer to it.
std::vector<std::unique_ptr<EndCall>>& endCalls() {
    static std::vector<std::unique_ptr<EndCall>> calls;
    return calls;
}

EndCall& freeEndCall() {
    for (auto& call : endCalls())
        if (!call->owner) return *call;
    endCalls().push_back(std::make_unique<EndCall>());
    return *endCalls().back();
}

// The ticks of met targets with their pop, kept for the level screens of
// the run: one is free once its bar and its pop have let go of it.
struct Tick {
    RefPtr<Sprite> sprite;
    RefPtr<Action> pop;
};

// Null when the tick's art is missing.
Tick* freeTick() {
    // The returned pointer lies inside the vector, so use it before the next call, which may grow
    // the vector and move its contents.
    static std::vector<Tick> ticks;
    for (Tick& tick : ticks)
        if (tick.sprite->getReferenceCount() == 1 && tick.pop->getReferenceCount() == 1 && !tick.pop->getTarget())
            return &tick;
    RefPtr<Sprite> sprite = Sprite::create(ResourceName::TICK);
    if (!sprite) return nullptr;
    ticks.push_back({sprite, Sequence::create(ScaleTo::create(0.15f, 1.2f), ScaleTo::create(0.1f, 0.9f),
                                              ScaleTo::create(0.05f, 1.1f), ScaleTo::create(0.05f, 1.f))});
    return &ticks.back();
}

}  // namespace

void TargetCounter::endView(int type, PieceView* view, Done onDone) {
    const bool slow = type == O::fish || type == O::ice || type == O::hat;
    // Fish, ice and hat get no shrink here, and without a board they wait 0.3 s instead of 0.25 s.
    if (!slow) view->runAction(freeShrink());
    const float seconds = _screen.LogicLayer ? _screen.LogicLayer->timings().removalFor(type) : (slow ? 0.3f : 0.25f);
    // The callback holds the view; once it has run, the view is done with.
    if (!onDone) return;
    EndCall& call = freeEndCall();
    call.onDone = std::move(onDone);
    call.view = view;
    call.owner = this;
    EndCall* raw = &call;
    _screen.runLater(seconds, [raw] {
        // The record is emptied before finished() runs, because that call may end another view and
        // take this same record.
        Done finished = std::move(raw->onDone);
        PieceView* ended = raw->view;
        raw->onDone = nullptr;
        raw->view = nullptr;
        raw->owner = nullptr;
        finished();
        ended->recycle();
    });
}

TargetCounter::~TargetCounter() {
    // Waiting records are emptied so that their callbacks and captures are released and the
    // records become free; those of other counters are left alone.
    for (auto& call : endCalls()) {
        if (call->owner != this) continue;
        call->onDone = nullptr;
        call->view = nullptr;
        call->owner = nullptr;
    }
}

void TargetCounter::fly(Entry& e, int type, Vec2 worldPos, float delay, int direction, bool done, int step,
                        Done onDone) {
    Node* bar = _screen.hud().topBar;
    RefPtr<Sprite> copy = objectManager().getIconObject(type);
    // With no bar or icon the arrival is counted at once, so the number still changes.
    if (!bar || !copy) {
        if (onDone) onDone();
        arrive(type, done, step);
        return;
    }
    copy->setPosition(bar->convertToNodeSpace(worldPos));
    copy->setRotation(0.f);
    copy->setScale(0.5f);
    bar->addChild(copy.get(), 10);
    std::vector<RefPtr<FiniteTimeAction>> steps;
    if (type == O::carrot) {
        const float d = pts(80);
        // Direction 2 hops along +y, 3 along +x, 4 along -x and any other value along -y.
        Vec2 by = direction == 2 ? Vec2(0, d) : direction == 3 ? Vec2(d, 0) : direction == 4 ? Vec2(-d, 0) : Vec2(0, -d);
        _screen.playAudio(AudioType::carrot);
        steps.push_back(MoveBy::create(0.3f, by));
        if (onDone) steps.push_back(CallFunc::create(onDone));
    } else {
        // Flips each time so that successive icons hop to opposite sides.
        left = !left;
        const float h = left ? -30.f : 30.f;
        steps.push_back(Spawn::create(JumpBy::create(0.3f, Vec2(h, -20.f), 20.f, 1), ScaleTo::create(0.3f, 0.45f)));
    }
    if (delay > 0.f) steps.push_back(DelayTime::create(delay));
    steps.push_back(Spawn::create(MoveTo::create(0.6f, e.pos),
                                  Sequence::create(ScaleTo::create(0.2f, 0.65f), ScaleTo::create(0.4f, 0.5f))));
    // The flight takes at least 0.9 s, in which the screen may go or the targets be rebuilt. So
    // the callback holds the screen weakly and arrive finds the entry again by type.
    WeakRef<BackGround> weak(&_screen);
    steps.push_back(CallFunc::create([weak, type, done, step] {
        if (RefPtr<BackGround> screen = weak.lock()) screen->targets().arrive(type, done, step);
    }));
    steps.push_back(RemoveSelf::create());
    copy->runAction(Sequence::create(steps).get());
}

void TargetCounter::arrive(int type, bool done, int step) {
    Entry* e = find(type);
    if (!e) return;
    if (e->sprite) e->sprite->play();
    if (done) {
        tick(*e);
        return;
    }
    // An icon sent earlier with a longer delay can land after the one that met the target; it must
    // not change the count of a ticked entry.
    if (e->ticked) return;
    e->shown += step;
    if (e->numCount) e->numCount->setString(std::to_string(e->shown < 0 ? 0 : e->shown));
}

void TargetCounter::tick(Entry& e) {
    if (e.ticked) return;
    e.ticked = true;
    e.shown = 0;
    if (e.numCount) {
        e.numCount->removeFromParent();
        e.numCount = nullptr;
    }
    Node* bar = _screen.hud().topBar;
    if (Tick* tick = bar ? freeTick() : nullptr) {
        Sprite* tickSprite = tick->sprite.get();
        tickSprite->setPosition(e.pos + Vec2(pts(28), -pts(20)));
        tickSprite->setScale(0.f);
        bar->addChild(tickSprite, 1000);
        tickSprite->runAction(tick->pop.get());
    }
    _screen.playAudio(AudioType::finishTarget);
}

void TargetCounter::incTarget(int type) {
    Entry* e = find(type);
    if (!e) return;
    ++e->num;
    e->shown = e->num;
    if (e->numCount) e->numCount->setString(std::to_string(e->num));
}

bool TargetCounter::allMet() const {
    // An empty list counts as met, and so does a target overshot to -1.
    for (const Entry& e : _entries)
        if (e.num > 0) return false;
    return true;
}

void TargetCounter::scoreInc(long long n) {
    // Capped at 2^30 before the cast, so a gain of 5000000000 subtracts 1073741824 instead of
    // wrapping. The label is not touched.
    if (Entry* e = find(O::fen)) e->num -= static_cast<int>(std::min<long long>(n, 1 << 30));
}

nlohmann::json TargetCounter::dump() const {
    nlohmann::json out = nlohmann::json::array();
    // left can be ahead of shown while icons are still flying.
    for (const Entry& e : _entries)
        out.push_back({{"type", e.type}, {"left", e.num}, {"total", e.totalCount}, {"shown", e.shown}});
    return out;
}

}  // namespace vex
