/*
 * Clips by bracketing the children's drawing between a stencil push and pop on the renderer. The
 * stencil is a member and not a child, so enter, exit, cleanup and drawing are passed on to it by
 * hand here.
 */
#include "engine/media/ClippingNode.h"

namespace vex {

RefPtr<ClippingNode> ClippingNode::create() { return RefPtr<ClippingNode>(new ClippingNode()); }

RefPtr<ClippingNode> ClippingNode::create(Node* stencil) {
    RefPtr<ClippingNode> c = create();
    c->setStencil(stencil);
    return c;
}

ClippingNode::~ClippingNode() {
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil.get()) return;
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    _stencil = stencil;
    // A stencil set on a running node has missed onEnter, so it is entered at once.
    if (_stencil && isRunning()) _stencil->onEnter();
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil && !_stencil->isRunning()) _stencil->onEnter();
}

void ClippingNode::onExit() {
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    if (!_stencil) {
        Node::visit(renderer, parentTransform);
        return;
    }
    // The stencil has no parent to place it, so it gets this node's own transform already joined
    // in, while Node::visit takes the parent's.
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    renderer.pushStencil(_inverted, _alphaThreshold);
    _stencil->visit(renderer, world);
    renderer.applyStencil();
    Node::visit(renderer, parentTransform);
    renderer.popStencil();
}

}  // namespace vex
