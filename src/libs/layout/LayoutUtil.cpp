/*
 * Turns a pair of anchor points, one on the node and one on its target, into a position for the
 * node. The named helpers differ in the fractions they pass and end in layout(), the parent forms
 * by way of inParent(). The node's size is read during the call, so its scale has to be set first,
 * as CoverFit::fit does.
 */
#include "libs/layout/LayoutUtil.h"

namespace vex {

void LayoutUtil::layout(Node* node, float ax, float ay, Node* target, float tx, float ty, bool inParent,
                        float dx, float dy) {
    if (!node || !target) return;
    const Vec2& anchor = node->getAnchorPoint();
    // With the anchor ignored, the position places the bottom-left corner.
    float nx = node->isIgnoreAnchorPointForPosition() ? 0.f : anchor.x;
    float ny = node->isIgnoreAnchorPointForPosition() ? 0.f : anchor.y;
    // The offset from the node's own anchor to the point that must meet the target, as a fraction
    // of the node's size. With ax 1 and an anchor of 0.5 it is 0.5, so a node 100 wide laid left
    // of a box that starts at 200 gets x = 200 - 0.5 * 100 = 150 and spans 100 to 200.
    float kx = ax - nx;
    float ky = ay - ny;
    float px, py;
    if (inParent) {
        // A child's position counts from the parent's corner before the parent's own scale
        // applies, so no origin is added here.
        const Size& size = target->getContentSize();
        px = size.width * tx;
        py = size.height * ty;
    } else {
        Rect box = target->getBoundingBox();
        px = box.origin.x + box.size.width * tx;
        py = box.origin.y + box.size.height * ty;
    }
    Rect own = node->getBoundingBox();
    node->setPosition(px - kx * own.size.width + dx, py - ky * own.size.height + dy);
}

void LayoutUtil::layoutLeft(Node* n, Node* t, float dx, float dy) { layout(n, 1, 0.5f, t, 0, 0.5f, false, dx, dy); }
void LayoutUtil::layoutRight(Node* n, Node* t, float dx, float dy) { layout(n, 0, 0.5f, t, 1, 0.5f, false, dx, dy); }
void LayoutUtil::layoutTop(Node* n, Node* t, float dx, float dy) { layout(n, 0.5f, 0, t, 0.5f, 1, false, dx, dy); }
void LayoutUtil::layoutBottom(Node* n, Node* t, float dx, float dy) { layout(n, 0.5f, 1, t, 0.5f, 0, false, dx, dy); }
void LayoutUtil::layoutCenter(Node* n, Node* t, float dx, float dy) {
    layout(n, 0.5f, 0.5f, t, 0.5f, 0.5f, false, dx, dy);
}
void LayoutUtil::layoutTopLeft(Node* n, Node* t, float dx, float dy) { layout(n, 1, 1, t, 0, 1, false, dx, dy); }
void LayoutUtil::layoutTopRight(Node* n, Node* t, float dx, float dy) { layout(n, 0, 1, t, 1, 1, false, dx, dy); }
void LayoutUtil::layoutBottomLeft(Node* n, Node* t, float dx, float dy) { layout(n, 1, 0, t, 0, 0, false, dx, dy); }
void LayoutUtil::layoutBottomRight(Node* n, Node* t, float dx, float dy) { layout(n, 0, 0, t, 1, 0, false, dx, dy); }

namespace {
// One pair of fractions serves both boxes, so an edge of the node meets the same edge of the
// parent. The null test must come before getParent(); a missing parent is caught in layout().
void inParent(Node* n, float a, float b, float dx, float dy) {
    if (!n) return;
    LayoutUtil::layout(n, a, b, n->getParent(), a, b, true, dx, dy);
}
}  // namespace

void LayoutUtil::layoutParentLeft(Node* n, float dx, float dy) { inParent(n, 0, 0.5f, dx, dy); }
void LayoutUtil::layoutParentRight(Node* n, float dx, float dy) { inParent(n, 1, 0.5f, dx, dy); }
void LayoutUtil::layoutParentTop(Node* n, float dx, float dy) { inParent(n, 0.5f, 1, dx, dy); }
void LayoutUtil::layoutParentBottom(Node* n, float dx, float dy) { inParent(n, 0.5f, 0, dx, dy); }
void LayoutUtil::layoutParentCenter(Node* n, float dx, float dy) { inParent(n, 0.5f, 0.5f, dx, dy); }
void LayoutUtil::layoutParentTopLeft(Node* n, float dx, float dy) { inParent(n, 0, 1, dx, dy); }
void LayoutUtil::layoutParentTopRight(Node* n, float dx, float dy) { inParent(n, 1, 1, dx, dy); }
void LayoutUtil::layoutParentBottomLeft(Node* n, float dx, float dy) { inParent(n, 0, 0, dx, dy); }
void LayoutUtil::layoutParentBottomRight(Node* n, float dx, float dy) { inParent(n, 1, 0, dx, dy); }

}  // namespace vex
