#pragma once
// Draws its children only where its stencil node draws (or, inverted, only
// where it does not). With an alpha threshold below 1 the stencil counts
// only where its pixels' alpha is above the threshold; at 1 every pixel of
// its quads counts. The stencil is drawn in this node's space, not shown.
#include "engine/core/scene/Node.h"

namespace vex {

class ClippingNode : public Node {
public:
    static RefPtr<ClippingNode> create();
    static RefPtr<ClippingNode> create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil.get(); }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform) override;
    // Stencil work cannot be kept as quads.
    bool canKeepDrawing() const override { return false; }
    const char* typeName() const override { return "ClippingNode"; }

protected:
    ClippingNode() = default;
    ~ClippingNode() override;

private:
    RefPtr<Node> _stencil;
    float _alphaThreshold = 1.f;
    bool _inverted = false;
};

}  // namespace vex
