/*
 * Turns the piece view calls into calls on one BaseNode, which the handle keeps alive through its
 * RefPtr. Callbacks given to the movement calls are wrapped so that they hear only of the Complete
 * event. Copies come from the piece view pool, which lends a view again once nothing else holds
 * its handle or node, so a stray strong reference keeps a view out of use.
 */
#include "app/armatures/BaseNodeView.h"

#include "app/armatures/PieceViewPool.h"

#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"

#include <utility>
#include <vector>

namespace vex {

namespace {

// The grows of new pieces, made once and run again: one is free when
// nothing but the list holds it.
Action* freeGrow(float seconds) {
    static std::vector<std::pair<float, RefPtr<Action>>> grows;
    // A grow still at work has a target or another holder, so two pieces growing at once for 0.2
    // seconds need two entries; a later one of 0.2 reuses whichever is free.
    for (auto& [time, grow] : grows)
        if (time == seconds && grow->getReferenceCount() == 1 && !grow->getTarget()) return grow.get();
    grows.emplace_back(seconds, ScaleTo::create(seconds, 1.f));
    // Entries are never dropped, so the raw pointer stays good even when the vector moves its
    // pairs.
    return grows.back().second.get();
}

}  // namespace

std::shared_ptr<BaseNodeView> BaseNodeView::wrap(BaseNode* node) {
    if (!node) return nullptr;
    return std::shared_ptr<BaseNodeView>(new BaseNodeView(node));
}

std::shared_ptr<BaseNodeView> BaseNodeView::make(int type) { return wrap(BaseNode::create(type).get()); }

void BaseNodeView::setNodeType(int type, int arrowType, bool withSound, int look) {
    _node->setNodeType(type, arrowType, withSound, look);
}

void BaseNodeView::playAnimation(const std::string& movement, Done done) {
    BaseNode::MovementHandler handler;
    if (done)
        handler = [done](Armature*, MovementEventType type, const std::string&) {
            if (type == MovementEventType::Complete) done();
        };
    _node->playAnimation(movement, std::move(handler));
}

void BaseNodeView::playMove(int phase, int count, Done onMove) {
    _node->playMove(phase, count, [onMove](Armature*, MovementEventType type, const std::string&) {
        if (type == MovementEventType::Complete && onMove) onMove();
    });
}

void BaseNodeView::growFromZero(float seconds) {
    // ScaleTo starts from the scale the node has when it is run, so the zero must come first.
    _node->setScale(0.f);
    _node->runAction(freeGrow(seconds));
}

void BaseNodeView::jumpInPlace(float height, float seconds, int tag, Done done) {
    _node->jumpInPlace(height, seconds, tag, std::move(done));
}

std::shared_ptr<PieceView> BaseNodeView::clone(int count) { return pieceViewPool().clone(*_node, count); }

void BaseNodeView::recycle() {
    _node->recycle();
    _node->removeFromParent();
}

void BaseNodeView::reset() {
    _node->reset();
    forgetParentView();
}

void BaseNodeView::play(const std::string& movement, bool removeWhenDone) {
    if (removeWhenDone) {
        // The handler lives with the node's own content; a strong reference here would let the
        // node keep itself alive.
        WeakRef<BaseNode> node(_node.get());
        _node->playAnimation(movement, [node](Armature*, MovementEventType type, const std::string&) {
            if (type == MovementEventType::Complete)
                if (BaseNode* n = node.get()) n->removeFromParent();
        });
    } else {
        _node->playAnimation(movement);
    }
}

std::string BaseNodeView::currentMovement() const {
    Armature* armature = _node->getContentArmature();
    return armature ? armature->getAnimation()->getCurrentMovementID() : "";
}

}  // namespace vex
