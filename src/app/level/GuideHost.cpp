/*
 * Stands in for the level screen while a board plays a demonstration. Most effect positions are
 * turned from board to world space through LogicLayer and passed on to LevelEffects. DecTarget
 * takes a removed view away, with a shrink if the board waits for it, and reports back through
 * onRemoved so that the cell can be filled. With dropsCarrots set, a removal that has a view to
 * take away also sends one fixed cell's piece falling out of the board.
 */
#include "app/level/GuideHost.h"

#include "app/AppGlobals.h"
#include "app/GameManager/AudioManager.h"
#include "app/GameManager/ObjectManager.h"
#include "app/define/ObsCollection.h"
#include "app/level/layerGuide.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Director.h"
#include "engine/media/Sprite.h"
#include "libs/resource/ResourceName.h"

namespace vex {

namespace {
using O = ObsCollection;
const LevelCell DROP_CELL{4, 4};

void letViewGo(PieceView* view) {
    view->recycle();
    view->removeFromParent();
}
}  // namespace

RefPtr<GuideHost> GuideHost::create(int level) { return RefPtr<GuideHost>(new GuideHost(level)); }

GuideHost::GuideHost(int level) : level(level) {
    setContentSize(Director::getInstance()->getVisibleSize());
}

int GuideHost::createObjType() { return O::cat; }

// The upper bounds are exclusive: 999 is ORDINARY, 1000 is TOURNAMENT, 2999 is HOLIDAY, and from
// 3000 on there is no mode and the result is -1.
int GuideHost::getModeByLevel() const {
    if (level < 1000) return ORDINARY;
    if (level < 2000) return TOURNAMENT;
    if (level < 3000) return HOLIDAY;
    return -1;
}

// Without a board layer the position comes back unchanged.
Vec2 GuideHost::toWorld(Vec2 boardPos) const {
    return LogicLayer ? static_cast<Node*>(LogicLayer)->convertToWorldSpace(boardPos) : boardPos;
}

void GuideHost::runSingle(Vec2 pos, int type, BoardNodeView* parent,
                          std::function<void(const std::string&)> onFrameEvent) {
    _effects.runSingle(toWorld(pos), type, parent, std::move(onFrameEvent));
}
void GuideHost::runLine(Vec2 pos, int direction, bool variant) { _effects.runLine(toWorld(pos), direction, variant); }
void GuideHost::runCircle(Vec2 pos, float scale) { _effects.runCircle(pos, scale); }
void GuideHost::runParticle(int code, Vec2 pos) { _effects.runParticle(code, toWorld(pos)); }
void GuideHost::playAudio(int audioCode) { audioManager().playAudioByKey(audioCode); }

void GuideHost::runLater(float seconds, Done action) {
    if (!action) return;
    // A delay of zero or less runs the action inside this call, so a caller must be ready for its
    // effects before runLater returns.
    if (seconds <= 0.f) {
        action();
        return;
    }
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(action))).get());
}

bool GuideHost::onKeyBackClicked() {
    if (!LogicLayer) return false;
    LogicLayer->closeLayer();
    return true;
}

// With keepView nothing is removed and onRemoved is not called. Otherwise onRemoved runs once, if
// given: at once without a view or an animation, else at the end of the shrink.
void GuideHost::DecTarget(int type, Vec2 pos, PieceView* view, float delay, int direction, bool keepView,
                          Done onRemoved) {
    (void)pos, (void)delay, (void)direction;
    if (keepView || !view) {
        // A cell freed without a view to shrink is fill-able at once.
        if (!keepView && onRemoved) onRemoved();
        return;
    }
    float wait = 0.f;
    const float s = screenScale();
    if (type == O::hat) {
        // The shrink waits for the first move of the hat, so a hat's cell is reported free after
        // 0.2 + 0.2 = 0.4 seconds, another type's after 0.2.
        wait = 0.2f;
        Node* node = engineNodeOf(view);
        Node* parent = node ? node->getParent() : nullptr;
        // The hat is a sibling of the view rather than its child, so it keeps its size while the
        // view shrinks to nothing.
        if (RefPtr<Sprite> hat = parent ? Sprite::create(ResourceName::HAT) : nullptr) {
            hat->setScale(0.5f);
            hat->setPosition(node->getPosition());
            parent->addChild(hat.get(), node->getLocalZOrder());
            // The sideways moves cancel out: at a scale of 2 the hat goes by (20, -30) and then by
            // (-20, 200), ending 170 straight above its start.
            hat->runAction(Sequence::create({MoveBy::create(0.2f, Vec2(10.f * s, -15.f * s)),
                                             MoveBy::create(0.2f, Vec2(-10.f * s, 100.f * s)), RemoveSelf::create()})
                               .get());
        }
    }
    // The view shrinks away, gives its content back and leaves the piece
    // layer; only then may its cell take a falling piece (the record's
    // callback holds the view).
    if (onRemoved && drawsViews()) {
        view->runAction(Sequence::create({DelayTime::create(wait), ScaleTo::create(0.2f, 0.f),
                                          CallFunc::create([view, onRemoved] {
                                              letViewGo(view);
                                              onRemoved();
                                          })})
                            .get());
    } else {
        letViewGo(view);
        if (onRemoved) onRemoved();
    }
    if (dropsCarrots) dropCellPiece();
}

void GuideHost::dropCellPiece() {
    if (!LogicLayer || !LogicLayer->isValid(DROP_CELL)) return;
    StructObjInfo& piece = LogicLayer->obj(DROP_CELL);
    PieceViewPtr view = piece.obj;
    Node* node = engineNodeOf(view.get());
    if (!view || !node) return;
    // The cell gives up its view before the animation, so a further removal finds no view here and
    // does not start the fall twice.
    piece.obj = nullptr;
    // Detaching could release the last reference to the node; keep holds it until the final
    // callback has recycled it.
    RefPtr<Node> keep(node);
    // The world position has to be taken before the node loses its parent; it is turned into the
    // guide's space below, so the piece does not jump.
    const Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    node->removeFromParent();
    Node* guide = LogicLayer;
    guide->addChild(node);
    node->setPosition(guide->convertToNodeSpace(world));
    const float s = screenScale();
    // The piece waits 0.3 seconds, falls for 0.5 and fades for 0.2, so it is recycled after one
    // second.
    node->runAction(Sequence::create({DelayTime::create(0.3f), MoveBy::create(0.5f, Vec2(0.f, -128.f * s)),
                                      FadeTo::create(0.2f, 0), CallFunc::create([keep, view] {
                                          view->recycle();
                                          objectManager().recycleObject(keep.get(), O::carrot);
                                      })})
                        .get());
}

}  // namespace vex
