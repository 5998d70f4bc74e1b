#pragma once
// Engine nodes seen as board views: the records hold BoardNodeView handles,
// the scene holds the nodes. A handle keeps one reference on its node.
#include <cmath>
#include <memory>

#include "app/Struct/BoardNodeView.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/scene/Node.h"

namespace vex {

class poolSprite;
class waterSprite;

// The engine node behind a board view handle, or null.
Node* engineNodeOf(const BoardNodeView* view);

// The node operations of BoardNodeView over an engine node.
template <class Base>
class NodeViewOps : public Base {
public:
    virtual Node* node() const = 0;

    void addTo(BoardNodeView* parent, int z, int tag) override {
        Node* p = engineNodeOf(parent);
        Node* n = node();
        if (!p || !n) return;
        if (n->getParent()) n->removeFromParent(false);
        p->addChild(n, z, tag);
        _parentView = parent;
    }
    void removeFromParent() override {
        if (Node* n = node()) n->removeFromParent();
        _parentView = nullptr;
    }
    BoardNodeView* getParent() const override {
        Node* n = node();
        return n && n->getParent() ? _parentView : nullptr;
    }
    void setPosition(Vec2 p) override {
        if (Node* n = node()) n->setPosition(p);
    }
    Vec2 getPosition() const override { return node() ? node()->getPosition() : Vec2(); }
    void setLocalZOrder(int z) override {
        if (Node* n = node()) n->setLocalZOrder(z);
    }
    int getLocalZOrder() const override { return node() ? node()->getLocalZOrder() : 0; }
    void setScale(float s) override {
        if (Node* n = node()) n->setScale(s);
    }
    float getScale() const override { return node() ? node()->getScale() : 1.f; }
    void setScaleX(float s) override {
        if (Node* n = node()) n->setScaleX(s);
    }
    float getScaleX() const override { return node() ? node()->getScaleX() : 1.f; }
    void setRotation(float degrees) override {
        if (Node* n = node()) n->setRotation(degrees);
    }
    float getRotation() const override { return node() ? node()->getRotation() : 0.f; }
    void setFlippedY(bool flipped) override {
        if (Node* n = node()) n->setScaleY(flipped ? -std::abs(n->getScaleY()) : std::abs(n->getScaleY()));
    }
    void setVisible(bool visible) override {
        if (Node* n = node()) n->setVisible(visible);
    }
    void setOpacity(int opacity) override {
        if (Node* n = node()) n->setOpacity(static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
    }
    void runAction(Action* action) override {
        if (Node* n = node(); n && action) n->runAction(action);
    }
    void moveFromTo(Vec2 from, Vec2 to, float seconds) override {
        Node* n = node();
        if (!n) return;
        n->setPosition(from);
        n->runAction(MoveTo::create(seconds, to).get());
    }
    void moveBy(Vec2 offset, float seconds) override {
        if (Node* n = node()) n->runAction(MoveBy::create(seconds, offset).get());
    }
    void fadeAndRemove(int opacity, float scaleBy, float seconds, BoardNodeView::Done done) override {
        Node* n = node();
        if (!n) {
            if (done) done();
            return;
        }
        uint8_t o = static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
        n->runAction(Sequence::create(Spawn::create(FadeTo::create(seconds, o), ScaleBy::create(seconds, scaleBy)),
                                      RemoveSelf::create(), CallFunc::create([done] {
                                          if (done) done();
                                      }))
                         .get());
    }

protected:
    // For views made as new: no parent view known.
    void forgetParentView() { _parentView = nullptr; }

private:
    BoardNodeView* _parentView = nullptr;
};

// Any engine node (armature, sprite, particle system, sprite class) as a
// board view. Armatures play movements; water views and conveyor tiles
// answer their own operations.
class BoardNodeAdapter : public NodeViewOps<BoardNodeView> {
public:
    static std::shared_ptr<BoardNodeAdapter> wrap(Node* node);
    ~BoardNodeAdapter() override;
    // The adapter as if wrapped around node now (none: it holds nothing).
    void rebind(Node* node);

    Node* node() const override { return _node.get(); }

    void play(const std::string& movement, bool removeWhenDone = false) override;
    std::string currentMovement() const override;
    std::shared_ptr<BoardNodeView> cloneView() override;
    void setWaterFull() override;
    void clearRock(Vec2 at) override;
    bool holdsWater() const override;
    bool isWaterAble() const override;
    void playWater() override;
    bool fillPool() override;
    void playRemove() override;
    void playTileMove() override;

private:
    explicit BoardNodeAdapter(Node* node);
    RefPtr<Node> _node;
    // The node as a water or pool cell, found once (the board asks every frame).
    waterSprite* _water = nullptr;
    poolSprite* _pool = nullptr;
};

}  // namespace vex

