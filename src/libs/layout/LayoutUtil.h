#pragma once
// Places a node by anchor points against a sibling or inside its parent.
// Anchor pairs are fractions of a box (0 = left or bottom, 1 = right or top);
// dx and dy are added at the end. Siblings are measured by their bounding
// boxes (scale included), the parent by its own content size.
#include "engine/core/scene/Node.h"

namespace vex {

class LayoutUtil {
public:
    // The general form. With inParent the target is the node's parent.
    // A null node, or a null target, changes nothing.
    static void layout(Node* node, float ax, float ay, Node* target, float tx, float ty, bool inParent,
                       float dx = 0, float dy = 0);

    static void layoutLeft(Node* node, Node* target, float dx = 0, float dy = 0);
    static void layoutRight(Node* node, Node* target, float dx = 0, float dy = 0);
    static void layoutTop(Node* node, Node* target, float dx = 0, float dy = 0);
    static void layoutBottom(Node* node, Node* target, float dx = 0, float dy = 0);
    static void layoutCenter(Node* node, Node* target, float dx = 0, float dy = 0);
    static void layoutTopLeft(Node* node, Node* target, float dx = 0, float dy = 0);
    static void layoutTopRight(Node* node, Node* target, float dx = 0, float dy = 0);
    static void layoutBottomLeft(Node* node, Node* target, float dx = 0, float dy = 0);
    static void layoutBottomRight(Node* node, Node* target, float dx = 0, float dy = 0);

    // Inside the node's parent; nothing without a parent.
    static void layoutParentLeft(Node* node, float dx = 0, float dy = 0);
    static void layoutParentRight(Node* node, float dx = 0, float dy = 0);
    static void layoutParentTop(Node* node, float dx = 0, float dy = 0);
    static void layoutParentBottom(Node* node, float dx = 0, float dy = 0);
    static void layoutParentCenter(Node* node, float dx = 0, float dy = 0);
    static void layoutParentTopLeft(Node* node, float dx = 0, float dy = 0);
    static void layoutParentTopRight(Node* node, float dx = 0, float dy = 0);
    static void layoutParentBottomLeft(Node* node, float dx = 0, float dy = 0);
    static void layoutParentBottomRight(Node* node, float dx = 0, float dy = 0);
};

}  // namespace vex
