/*
 * Checks where the layout helpers put a node, inside its parent or beside a sibling. The tables
 * pair a helper's function pointer with the expected position, so the same steps run for each one.
 * Positions depend on the drawn size, which is content size times scale, and on the node's anchor
 * point.
 */
#include "libs/layout/LayoutUtil.h"

#include <gtest/gtest.h>

#include "engine/core/scene/Director.h"

namespace vex {
namespace {

RefPtr<Node> box(float w, float h, float ax, float ay, float scale = 1) {
    auto node = Node::create();
    node->setContentSize(Size(w, h));
    node->setAnchorPoint(Vec2(ax, ay));
    node->setScale(scale);
    return node;
}

TEST(LayoutUtilTest, ParentForms) {
    struct Case {
        void (*place)(Node*, float, float);
        float x, y;
    };
    // A 40 x 40 node at scale 0.5 (20 x 20 drawn), anchor (0, 0), in a 100 x 100 parent.
    const Case cases[] = {
        {LayoutUtil::layoutParentCenter, 40, 40},      {LayoutUtil::layoutParentLeft, 0, 40},
        {LayoutUtil::layoutParentRight, 80, 40},       {LayoutUtil::layoutParentTop, 40, 80},
        {LayoutUtil::layoutParentBottom, 40, 0},       {LayoutUtil::layoutParentTopLeft, 0, 80},
        {LayoutUtil::layoutParentTopRight, 80, 80},    {LayoutUtil::layoutParentBottomLeft, 0, 0},
        {LayoutUtil::layoutParentBottomRight, 80, 0},
    };
    for (const auto& c : cases) {
        auto parent = box(100, 100, 0.5f, 0.5f);
        auto node = box(40, 40, 0, 0, 0.5f);
        parent->addChild(node.get());
        // Both offsets are passed because default arguments do not apply through a function
        // pointer. The drawn width is 20, so the centre forms give (100 - 20) / 2 = 40 and the
        // right forms 100 - 20 = 80.
        c.place(node.get(), 0, 0);
        EXPECT_FLOAT_EQ(node->getPosition().x, c.x);
        EXPECT_FLOAT_EQ(node->getPosition().y, c.y);
    }
    // Offsets come last.
    auto parent = box(100, 100, 0, 0);
    auto node = box(40, 40, 0.5f, 0.5f);
    parent->addChild(node.get());
    LayoutUtil::layoutParentCenter(node.get(), 3, -4);
    // The centred anchor lands on (50, 50), and the offsets then give 50 + 3 and 50 - 4.
    EXPECT_FLOAT_EQ(node->getPosition().x, 53);
    EXPECT_FLOAT_EQ(node->getPosition().y, 46);
}

TEST(LayoutUtilTest, SiblingForms) {
    // An icon at (100, 50), anchor (0.5, 0.5), 20 x 10; a label 30 x 6.
    struct Case {
        void (*place)(Node*, Node*, float, float);
        Vec2 labelAnchor;
        float dx;
        float x, y;
    };
    // The icon covers 90..110 by 45..55. Right with dx 5 puts the label's left edge at 115. Left
    // with anchor (0, 0) gives 90 - 30 = 60 and 50 - 3 = 47, and top gives 55 + 3 = 58. The corner
    // forms place the label beside the icon and line up their top or bottom edges.
    const Case cases[] = {
        {LayoutUtil::layoutRight, Vec2(0, 0.5f), 5, 115, 50},
        {LayoutUtil::layoutLeft, Vec2(1, 0.5f), 0, 90, 50},
        {LayoutUtil::layoutLeft, Vec2(0, 0), 0, 60, 47},
        {LayoutUtil::layoutTop, Vec2(0.5f, 0.5f), 0, 100, 58},
        {LayoutUtil::layoutBottom, Vec2(0.5f, 0.5f), 0, 100, 42},
        {LayoutUtil::layoutCenter, Vec2(0, 0), 0, 85, 47},
        {LayoutUtil::layoutTopRight, Vec2(0, 1), 0, 110, 55},
        {LayoutUtil::layoutBottomLeft, Vec2(1, 0), 0, 90, 45},
    };
    for (const auto& c : cases) {
        auto parent = box(200, 200, 0, 0);
        auto icon = box(20, 10, 0.5f, 0.5f);
        icon->setPosition(100, 50);
        auto label = box(30, 6, c.labelAnchor.x, c.labelAnchor.y);
        parent->addChild(icon.get());
        parent->addChild(label.get());
        c.place(label.get(), icon.get(), c.dx, 0);
        EXPECT_FLOAT_EQ(label->getPosition().x, c.x);
        EXPECT_FLOAT_EQ(label->getPosition().y, c.y);
    }
}

TEST(LayoutUtilTest, ScaledTargetAndMissingNodes) {
    auto parent = box(200, 200, 0, 0);
    auto icon = box(20, 10, 0.5f, 0.5f, 2);  // drawn 40 x 20
    icon->setPosition(100, 50);
    auto label = box(30, 6, 0, 0.5f);
    parent->addChild(icon.get());
    parent->addChild(label.get());
    LayoutUtil::layoutRight(label.get(), icon.get());
    // The icon's scale counts: its right edge is at 100 + 40 / 2 = 120, not at 110.
    EXPECT_FLOAT_EQ(label->getPosition().x, 120);
    // No parent, no target: nothing moves, nothing breaks.
    auto lone = box(10, 10, 0, 0);
    lone->setPosition(7, 7);
    // The three calls lack a parent, a target and a node, in that order.
    LayoutUtil::layoutParentCenter(lone.get());
    LayoutUtil::layoutRight(lone.get(), nullptr);
    LayoutUtil::layoutRight(nullptr, icon.get());
    EXPECT_FLOAT_EQ(lone->getPosition().x, 7);
}

}  // namespace
}  // namespace vex
