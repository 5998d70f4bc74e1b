/*
 * Runs a popup's entrance and exit as tagged action sequences. _enableClose is the gate between
 * them: onEnter raises it and closeLayer clears it, so repeated close requests during the exit do
 * nothing. The exit ends in finishClose, which runs one follow-up and removes the node.
 */
#include "app/layers/layerPop.h"

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/define/AudioType.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"

namespace vex {

namespace {
constexpr const char* kCloseEntry = "layerPop.close";
}

RefPtr<layerPop> layerPop::create() { return RefPtr<layerPop>(new layerPop()); }

layerPop::layerPop() = default;

void layerPop::onEnter() {
    BaseLayer::onEnter();
    setKeyBackClickEnabled(true);
    audioManager().playAudioByKey(AudioType::bump);
    setScale(0.f);
    WeakRef<layerPop> weak(this);
    RefPtr<Action> seq = Sequence::create({ScaleTo::create(0.15f, 1.1f), ScaleTo::create(0.15f, 0.95f),
                                           ScaleTo::create(0.15f, 1.05f), ScaleTo::create(0.1f, 1.f),
                                           CallFunc::create([weak] {
                                               if (RefPtr<layerPop> self = weak.lock()) self->StartFunc();
                                           })});
    seq->setTag(ENTER_ACTION_TAG);
    runAction(seq.get());
    // Raised while the bounce is still running, so a popup can be closed early; StartFunc then
    // does not run.
    _enableClose = true;
}

void layerPop::closeLayer() {
    if (!_enableClose) return;
    _enableClose = false;
    // Otherwise both sequences would drive the scale at once, and StartFunc could run during the
    // exit.
    stopActionByTag(ENTER_ACTION_TAG);
    WeakRef<layerPop> weak(this);
    RefPtr<Action> seq = Sequence::create({ScaleTo::create(0.2f, 1.2f), ScaleTo::create(0.2f, 0.f),
                                           CallFunc::create([weak] {
                                               RefPtr<layerPop> self = weak.lock();
                                               if (!self) return;
                                               // A schedule made now first runs on the next frame.
                                               self->schedule([weak](float) {
                                                   if (RefPtr<layerPop> me = weak.lock()) me->finishClose();
                                               }, kCloseEntry, 0.f);
                                           })});
    seq->setTag(CLOSE_ACTION_TAG);
    runAction(seq.get());
}

void layerPop::finishClose() {
    // The follow-up or the removal may drop the last other reference while this method is still
    // running.
    RefPtr<layerPop> hold(this);
    // An interval of 0 repeats on each frame, so the entry is taken out before the follow-up.
    unschedule(kCloseEntry);
    if (_closeFunc) {
        // The copy stays valid if the follow-up itself calls setCloseFunc.
        auto fn = _closeFunc;
        fn();
    } else {
        CloseFunc();
    }
    removeFromParent(true);
}

bool layerPop::onKeyBackClicked() {
    closeLayer();
    return true;
}

}  // namespace vex
