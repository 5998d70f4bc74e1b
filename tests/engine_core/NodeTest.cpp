/*
 * Covers the scene graph node: child order, parent links, life-cycle calls, geometry, inherited
 * look and reference counting. Plain tests build loose node trees, while those on DirectorFixture
 * attach them to its scene, because entering, exiting and ticking need a running scene. Child
 * order is read back as a string of names, and life-cycle order as a log that Probe nodes share.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "engine/core/scene/Layer.h"
#include "engine/core/scene/Node.h"

namespace vex {
namespace {

// Joins the names in child order without a separator, so one-letter names give a readable result
// such as "bca".
std::string order(const Node* parent) {
    std::string out;
    for (const Node* c : parent->getChildren()) out += c->getName();
    return out;
}

// A node that records its life-cycle calls into a shared log.
class Probe : public Node {
public:
    // The log is borrowed and must outlive the node. It has to be set before the node enters a
    // scene, as the overrides use it without a null check.
    static RefPtr<Probe> create(const std::string& name, std::vector<std::string>* log) {
        auto p = RefPtr<Probe>(new Probe());
        p->setName(name);
        p->_log = log;
        return p;
    }
    // The entry is written before the base call, which passes the event on to the children;
    // logging after it would put the children ahead of their parent.
    void onEnter() override {
        _log->push_back("enter " + getName());
        Node::onEnter();
    }
    void onExit() override {
        _log->push_back("exit " + getName());
        Node::onExit();
    }
    void cleanup() override {
        _log->push_back("cleanup " + getName());
        Node::cleanup();
    }

private:
    std::vector<std::string>* _log = nullptr;
};

TEST(NodeOrder, ChildrenSortByZThenArrival) {
    struct Case {
        std::vector<std::pair<std::string, int>> adds;  // name, z
        std::string expected;
    };
    // Third row: b has z -1 and d has 0, then a and c share z 1 and keep the order they were added
    // in, giving "bdac".
    const std::vector<Case> cases = {
        {{{"a", 0}, {"b", 0}, {"c", 0}}, "abc"},
        {{{"a", 2}, {"b", 1}, {"c", 0}}, "cba"},
        {{{"a", 1}, {"b", -1}, {"c", 1}, {"d", 0}}, "bdac"},
        {{{"a", 5}, {"b", 5}, {"c", -5}, {"d", 5}}, "cabd"},
    };
    for (const auto& c : cases) {
        auto parent = Node::create();
        for (const auto& [name, z] : c.adds) {
            auto child = Node::create();
            parent->addChild(child, z, name);
        }
        EXPECT_EQ(order(parent), c.expected);
    }
}

TEST(NodeOrder, ChangingZAtRunTimeMovesBehindEqualSiblings) {
    auto parent = Node::create();
    for (const char* name : {"a", "b", "c"}) parent->addChild(Node::create(), 0, std::string(name));
    // A changed z counts as a new arrival, so a goes behind siblings of equal z even when it
    // returns to its first value.
    parent->getChildByName("a")->setLocalZOrder(1);
    EXPECT_EQ(order(parent), "bca");
    parent->getChildByName("a")->setLocalZOrder(0);  // back to 0, but after b and c
    EXPECT_EQ(order(parent), "bca");
    parent->getChildByName("c")->setLocalZOrder(-1);
    EXPECT_EQ(order(parent), "cba");
    // b already has z 0. Were this treated as a new arrival, b would move behind a and the order
    // would be "cab".
    parent->getChildByName("b")->setLocalZOrder(0);  // unchanged z keeps its place
    EXPECT_EQ(order(parent), "cba");
}

TEST(NodeOrder, AddChildKeepsOwnTagAndZUnlessGiven) {
    auto parent = Node::create();
    auto child = Node::create();
    child->setTag(7);
    child->setLocalZOrder(3);
    parent->addChild(child);
    EXPECT_EQ(child->getTag(), 7);
    EXPECT_EQ(child->getLocalZOrder(), 3);
    EXPECT_EQ(parent->getChildByTag(7), child.get());

    auto other = Node::create();
    // The explicit z and tag replace the child's own values, unlike the one-argument form above.
    parent->addChild(other, 1, 9);
    EXPECT_EQ(other->getTag(), 9);
    EXPECT_EQ(parent->getChildByTag(42), nullptr);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);

    // A child with a parent, the node itself and its ancestors are refused.
    auto second = Node::create();
    second->addChild(child);
    // The refused call must leave the existing link alone: child stays with parent, and second
    // gains nothing.
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(second->getChildrenCount(), 0u);
    auto grandchild = Node::create();
    child->addChild(grandchild);
    // Accepting this would close a loop, as parent is already an ancestor of grandchild.
    grandchild->addChild(parent);
    grandchild->addChild(grandchild);
    child->addChild(nullptr);
    EXPECT_EQ(grandchild->getChildrenCount(), 0u);
    EXPECT_EQ(parent->getParent(), nullptr);
}

TEST_F(DirectorFixture, EnterExitCleanupRunParentFirstThenChildren) {
    std::vector<std::string> log;
    auto parent = Probe::create("p", &log);
    auto child = Probe::create("c", &log);
    auto grandchild = Probe::create("g", &log);
    child->addChild(grandchild);
    parent->addChild(child);
    // Linking nodes outside a running scene triggers no life-cycle call.
    EXPECT_TRUE(log.empty());

    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter p", "enter c", "enter g"}));
    EXPECT_TRUE(grandchild->isRunning());

    log.clear();
    // The local RefPtr keeps the subtree alive after removal, so it can be inspected and added
    // again below. The whole tree exits before the first cleanup runs.
    parent->removeFromParent(true);
    EXPECT_EQ(log, (std::vector<std::string>{"exit p", "exit c", "exit g", "cleanup p", "cleanup c", "cleanup g"}));
    EXPECT_FALSE(grandchild->isRunning());

    log.clear();
    scene->addChild(parent);
    // Drops the entries of the second enter, leaving just what the removal writes.
    log.clear();
    parent->removeFromParent(false);  // kept: exit only
    EXPECT_EQ(log, (std::vector<std::string>{"exit p", "exit c", "exit g"}));
}

TEST_F(DirectorFixture, CleanupStopsActionsAndSchedulesOfTheSubtree) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    child->scheduleUpdate();
    frames(1);
    EXPECT_EQ(ticks, 1);
    // child is still held by the local RefPtr here, so the ticks stop because of the cleanup and
    // not because the node died.
    parent->removeFromParent(true);
    frames(2);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(child->isScheduled("tick"));
}

TEST(NodeGeometry, BoundingBoxesAndTransforms) {
    struct Case {
        Vec2 position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Rect box;
    };
    // The box starts at position minus anchor times scaled size. Third row: the width is 100 * 2 =
    // 200, so x = 100 - 0.5 * 200 = 0. A quarter turn swaps the sides around the anchor, giving 50
    // by 100 at (75, 50). In the last row y runs from -10 to 0 before scaleY -1 mirrors it to 0 to
    // 10, and the size stays positive.
    const std::vector<Case> cases = {
        {{10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {10, 20, 100, 50}},
        {{100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {50, 75, 100, 50}},
        {{100, 100}, {0.5f, 0.5f}, {100, 50}, 2, 1, 0, false, {0, 75, 200, 50}},
        {{100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, false, {75, 50, 50, 100}},
        {{100, 100}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, true, {100, 100, 100, 50}},
        {{0, 0}, {1, 1}, {10, 10}, 1, -1, 0, false, {-10, 0, 10, 10}},
    };
    for (const auto& c : cases) {
        auto n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.origin.x, c.box.origin.x, 1e-3);
        EXPECT_NEAR(b.origin.y, c.box.origin.y, 1e-3);
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-3);
    }
}

TEST(NodeGeometry, ClockwiseRotationAndWorldRoundTrip) {
    auto parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto child = Node::create();
    child->setPosition(10, 0);
    child->setRotation(90);  // clockwise: the child's x axis points down
    parent->addChild(child);
    // Turning (5, 0) clockwise by 90 degrees gives (0, -5), and the child's position makes that
    // (10, -5). The parent then doubles it to (20, -10) and adds (100, 200), which ends at (120,
    // 190).
    Vec2 world = child->convertToWorldSpace(Vec2(5, 0));
    EXPECT_NEAR(world.x, 120, 1e-3);
    EXPECT_NEAR(world.y, 190, 1e-3);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 5, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(NodeLook, OpacityAndColourCascadeOnlyWhenSwitchedOn) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    // Switching the cascade on applies the parent's present values at once, without another
    // setOpacity or setColor.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
    child->setOpacity(128);
    // Displayed opacity is the product scaled to 255: 128 * 128 / 255 is about 64. The child's own
    // 128 is kept apart, so it shows again once the cascade is off.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);

    parent->setCascadeOpacityEnabled(false);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST(NodeLook, EffectiveVisibilityFollowsAncestors) {
    auto a = Node::create();
    auto b = Node::create();
    a->addChild(b);
    EXPECT_TRUE(b->isEffectivelyVisible());
    a->setVisible(false);
    // isVisible() reports the node's own flag, which hiding an ancestor doesn't touch.
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(b->isEffectivelyVisible());
}

TEST_F(DirectorFixture, LayersFillTheDesignAreaAndIgnoreTheAnchor) {
    auto layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(540, 960));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setPosition(10, 0);
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 0, 540, 960));
    layer->setIgnoreAnchorPointForPosition(false);
    // With the anchor in use, the centre sits on the position: half of 540 and half of 960 come
    // off x and y.
    EXPECT_EQ(layer->getBoundingBox(), Rect(10 - 270, -480, 540, 960));
}

TEST(RefCounting, WeakRefTurnsNullWhenTheObjectGoes) {
    WeakRef<Node> weak;
    {
        auto n = Node::create();
        weak = WeakRef<Node>(n.get());
        EXPECT_EQ(weak.get(), n.get());
        n->retain();
        // One count for n and one for the manual retain; the weak reference adds none. Without the
        // matching release the node would outlive the block and weak would stay set.
        EXPECT_EQ(n->getReferenceCount(), 2u);
        n->release();
    }
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_FALSE(weak.lock());
}

TEST(RefCounting, ChildDiesWithItsParentUnlessRetained) {
    WeakRef<Node> child;
    auto kept = Node::create();
    {
        auto parent = Node::create();
        auto c = Node::create();
        child = WeakRef<Node>(c.get());
        parent->addChild(c);
        parent->addChild(kept);
    }
    EXPECT_EQ(child.get(), nullptr);
    // The survivor's parent link must be cleared, or it would point at a destroyed node.
    EXPECT_EQ(kept->getParent(), nullptr);
}

}  // namespace
}  // namespace vex
