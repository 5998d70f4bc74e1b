#pragma once
// A piece view handle for the piece records: the PieceView operations over
// a BaseNode.
#include <memory>

#include "app/Struct/PieceView.h"
#include "app/armatures/BaseNode.h"
#include "app/sprites/BoardNodeAdapter.h"

namespace vex {

class BaseNodeView : public NodeViewOps<PieceView> {
public:
    static std::shared_ptr<BaseNodeView> wrap(BaseNode* node);
    static std::shared_ptr<BaseNodeView> make(int type);

    Node* node() const override { return _node.get(); }
    BaseNode* baseNode() const { return _node.get(); }

    void setNodeType(int type, int arrowType = 0, bool withSound = false, int look = 0) override;
    int getNodeType() const override { return _node->getNodeType(); }
    void setCount(int count) override { _node->setCount(count); }
    int getCount() const override { return _node->getCount(); }
    void playAnimation(const std::string& movement, Done done = {}) override;
    void clearAnimationHandler() override { _node->clearAnimationHandler(); }
    void playHide(Done burst) override { _node->playHide(std::move(burst)); }
    void playMove(int phase, int count, Done onMove) override;
    void playTishi() override { _node->playTishi(); }
    void playNormal() override { _node->playNormal(); }
    void play() override { _node->play(); }
    void shake() override { _node->shake(); }
    void changeToDeer(bool withMark) override { _node->changeToDeer(withMark); }
    void revertDeer() override { _node->revertDeer(); }
    void playDeerJump() override { _node->playDeerJump(); }
    void initScale() override { _node->initScale(); }
    void playScale(Done done) override { _node->playScale(std::move(done)); }
    void growFromZero(float seconds) override;
    void jumpInPlace(float height, float seconds, int tag, Done done) override;
    void stopActionByTag(int tag) override { _node->stopActionByTag(tag); }
    bool hasActionByTag(int tag) const override { return _node->getActionByTag(tag) != nullptr; }
    // The copy comes from the piece view pool.
    std::shared_ptr<PieceView> clone(int count) override;
    // The content goes back to its pools and the view leaves its parent.
    void recycle() override;
    // The view as new (see BaseNode::reset), for the piece view pool.
    void reset();
    float getHeight() const override { return _node->getPosition().y; }

    void play(const std::string& movement, bool removeWhenDone = false) override;
    std::string currentMovement() const override;

private:
    explicit BaseNodeView(BaseNode* node) : _node(node) {}
    RefPtr<BaseNode> _node;
};

}  // namespace vex
