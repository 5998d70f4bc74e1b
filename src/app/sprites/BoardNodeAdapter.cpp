/*
 * Lets the board's records drive engine nodes through handles without knowing the node classes.
 * wrap() ties a handle to a node and notes whether it is a water or pool cell, while armatures and
 * tiles are found by a cast at each call. Movement, water and tile calls that don't fit the node
 * do nothing or give false or an empty string; playRemove() falls back to plain removal.
 */
#include "app/sprites/BoardNodeAdapter.h"

#include "app/Struct/PieceView.h"
#include "app/sprites/poolSprite.h"
#include "app/sprites/streakSprite.h"
#include "app/sprites/waterSprite.h"
#include "engine/anim/Armature.h"

namespace vex {

// Two casts are needed because the two NodeViewOps instances are unrelated types. A plain
// BoardNodeView, such as cloneView() may return, gives null.
Node* engineNodeOf(const BoardNodeView* view) {
    if (!view) return nullptr;
    if (auto* ops = dynamic_cast<const NodeViewOps<BoardNodeView>*>(view)) return ops->node();
    if (auto* ops = dynamic_cast<const NodeViewOps<PieceView>*>(view)) return ops->node();
    return nullptr;
}

std::shared_ptr<BoardNodeAdapter> BoardNodeAdapter::wrap(Node* node) {
    if (!node) return nullptr;
    return std::shared_ptr<BoardNodeAdapter>(new BoardNodeAdapter(node));
}

BoardNodeAdapter::BoardNodeAdapter(Node* node)
    : _node(node), _water(dynamic_cast<waterSprite*>(node)), _pool(dynamic_cast<poolSprite*>(node)) {}

BoardNodeAdapter::~BoardNodeAdapter() = default;

// The cached pointers must change together with _node, or they would point into a node this handle
// no longer holds. The old node is not taken out of its parent.
void BoardNodeAdapter::rebind(Node* node) {
    _node = node;
    _water = dynamic_cast<waterSprite*>(node);
    _pool = dynamic_cast<poolSprite*>(node);
    forgetParentView();
}

void BoardNodeAdapter::play(const std::string& movement, bool removeWhenDone) {
    auto* armature = dynamic_cast<Armature*>(_node.get());
    if (!armature) return;
    armature->getAnimation()->play(movement);
    if (removeWhenDone) {
        armature->getAnimation()->setMovementEventCallFunc(
            [](Armature* a, MovementEventType type, const std::string&) {
                // Works on the armature passed in, so it does not depend on the adapter still
                // being there.
                if (type == MovementEventType::Complete) a->removeFromParent();
            });
    }
}

std::string BoardNodeAdapter::currentMovement() const {
    auto* armature = dynamic_cast<Armature*>(_node.get());
    return armature ? armature->getAnimation()->getCurrentMovementID() : "";
}

// Does not return null: a blank view stands in when there is nothing to copy. X and Y scale are
// copied apart, so a flip made by a negative Y scale survives. The running movement is not carried
// over.
std::shared_ptr<BoardNodeView> BoardNodeAdapter::cloneView() {
    // Only armatures are copied on the board (conveyor copies).
    auto* armature = dynamic_cast<Armature*>(_node.get());
    if (!armature) return std::make_shared<BoardNodeView>();
    RefPtr<Armature> copy = Armature::create(armature->getName());
    if (!copy) return std::make_shared<BoardNodeView>();
    copy->setPosition(armature->getPosition());
    copy->setScaleX(armature->getScaleX());
    copy->setScaleY(armature->getScaleY());
    copy->setRotation(armature->getRotation());
    if (Node* parent = armature->getParent()) parent->addChild(copy.get(), armature->getLocalZOrder());
    return wrap(copy.get());
}

void BoardNodeAdapter::setWaterFull() {
    if (_water) _water->setWaterFull();
}

void BoardNodeAdapter::clearRock(Vec2 at) {
    if (_water) _water->clearRock(at);
}

bool BoardNodeAdapter::holdsWater() const {
    return _water && _water->isWater();
}

bool BoardNodeAdapter::isWaterAble() const {
    return _water && _water->isWaterAble();
}

void BoardNodeAdapter::playWater() {
    if (_water) _water->play();
}

bool BoardNodeAdapter::fillPool() {
    return _pool && _pool->play();
}

// A pool plays its own removal; other nodes leave their parent at once.
void BoardNodeAdapter::playRemove() {
    if (_pool) _pool->playRemove();
    else removeFromParent();
}

void BoardNodeAdapter::playTileMove() {
    if (auto* tile = dynamic_cast<streakSprite*>(_node.get())) tile->playMove();
}

}  // namespace vex
