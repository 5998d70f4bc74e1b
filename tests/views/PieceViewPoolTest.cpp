// Piece views lent again by the pool: a view that is done is reused only
// once nothing holds it, gives its armature back, and shows nothing of its
// former life.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ViewsFixture.h"
#include "app/armatures/PieceViewPool.h"
#include "app/define/ObsCollection.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/event/EventDispatcher.h"
#include "engine/core/event/EventListener.h"
#include "engine/media/Sprite.h"

namespace vex::test {
namespace {

using O = ObsCollection;

// What a look at a piece view can tell.
struct Seen {
    // Seen::of fills these fields by position, so their order must match the order of the values
    // there. Two neighbours of one type, such as scaleX and scaleY, could be swapped without a
    // compile error, and a failure would then be reported under the wrong name.
    int type, arrow, count;
    bool deer, tishi, doubleMark;
    Vec2 position, anchor;
    Size size;
    float scaleX, scaleY, rotation;
    bool visible, cascadeOpacity, cascadeColor;
    int opacity, shownOpacity;
    Color3B color, shownColor;
    int tag, z;
    std::string name;
    bool shader, uniforms;
    int actions, children;
    bool scheduled;
    std::string armature, movement;
    float contentScale;

    // A view may have no armature or content node; these give an empty name and a scale of 0.
    // Armatures are noted by name and movement and not by address, so a reused and a new view can
    // match though each has its own armature. The schedule is looked up under the key "stale", the
    // one the schedule row of the table leaves behind.
    static Seen of(BaseNode& n) {
        Armature* a = n.getContentArmature();
        Node* c = n.getContentNode();
        return {n.getNodeType(), n.getArrowType(), n.getCount(), n.isDeer(), n.isTishi(),
                n.getDoubleMark() != nullptr, n.getPosition(), n.getAnchorPoint(), n.getContentSize(),
                n.getScaleX(), n.getScaleY(), n.getRotation(), n.isVisible(), n.isCascadeOpacityEnabled(),
                n.isCascadeColorEnabled(), n.getOpacity(), n.getDisplayedOpacity(), n.getColor(),
                n.getDisplayedColor(), n.getTag(), n.getLocalZOrder(), n.getName(), n.getShaderProgram() != nullptr,
                !n.getUniforms().empty(), n.getNumberOfRunningActions(), static_cast<int>(n.getChildrenCount()),
                n.isScheduled("stale"), a ? a->getName() : "", a ? a->getAnimation()->getCurrentMovementID() : "",
                c ? c->getScale() : 0.f};
    }
};

// EXPECT is used throughout, so one run reports every field that differs. The floats are compared
// exactly: a reset has to restore the starting values themselves, not come close to them.
void expectSame(const Seen& a, const Seen& b, const std::string& why) {
    EXPECT_EQ(a.type, b.type) << why;
    EXPECT_EQ(a.arrow, b.arrow) << why;
    EXPECT_EQ(a.count, b.count) << why;
    EXPECT_EQ(a.deer, b.deer) << why;
    EXPECT_EQ(a.tishi, b.tishi) << why;
    EXPECT_EQ(a.doubleMark, b.doubleMark) << why;
    EXPECT_EQ(a.position, b.position) << why;
    EXPECT_EQ(a.anchor, b.anchor) << why;
    EXPECT_EQ(a.size.width, b.size.width) << why;
    EXPECT_EQ(a.size.height, b.size.height) << why;
    EXPECT_EQ(a.scaleX, b.scaleX) << why;
    EXPECT_EQ(a.scaleY, b.scaleY) << why;
    EXPECT_EQ(a.rotation, b.rotation) << why;
    EXPECT_EQ(a.visible, b.visible) << why;
    EXPECT_EQ(a.cascadeOpacity, b.cascadeOpacity) << why;
    EXPECT_EQ(a.cascadeColor, b.cascadeColor) << why;
    EXPECT_EQ(a.opacity, b.opacity) << why;
    EXPECT_EQ(a.shownOpacity, b.shownOpacity) << why;
    EXPECT_EQ(a.color, b.color) << why;
    EXPECT_EQ(a.shownColor, b.shownColor) << why;
    EXPECT_EQ(a.tag, b.tag) << why;
    EXPECT_EQ(a.z, b.z) << why;
    EXPECT_EQ(a.name, b.name) << why;
    EXPECT_EQ(a.shader, b.shader) << why;
    EXPECT_EQ(a.uniforms, b.uniforms) << why;
    EXPECT_EQ(a.actions, b.actions) << why;
    EXPECT_EQ(a.children, b.children) << why;
    EXPECT_EQ(a.scheduled, b.scheduled) << why;
    EXPECT_EQ(a.armature, b.armature) << why;
    EXPECT_EQ(a.movement, b.movement) << why;
    EXPECT_EQ(a.contentScale, b.contentScale) << why;
}

class PieceViewPoolTest : public ViewsTest {
protected:
    // A view of the pool in the scene, as the board adds its pieces.
    std::shared_ptr<BaseNodeView> lend(int type) {
        // From here the view has two holders, the returned handle and the scene. Both must let go
        // before the pool may lend it again. The z order 3 and tag 1000 are repeated for the new
        // view that the reuse test compares with.
        std::shared_ptr<BaseNodeView> view = pieceViewPool().make(type);
        scene->addChild(view->node(), 3, 1000);
        return view;
    }
    // Done: out of the scene (without the engine's clean-up, the harder
    // case) and let go of, then the pool's frame sweep.
    static void giveBack(std::shared_ptr<BaseNodeView>& view) {
        // The node is reached through the handle, so it must leave the scene before the reset. The
        // sweep comes last because it passes over a view that is still held; if the caller kept a
        // second handle, the view stays out of the pool even after this call.
        view->node()->removeFromParent(false);
        view.reset();
        pieceViewPool().sweep();
    }
};

// Each row leaves something on a view before it is done; the view lent next
// is the same one and looks in every way like a view made new.
TEST_F(PieceViewPoolTest, ReusedViewShowsNothingOfItsFormerLife) {
    // The row's type is used for the first lend, for the second lend and for the new view, so the
    // comparison is between views of one type even where the row changes the type in between. Each
    // row gets both the handle and the engine node, as some state is set through the one and some
    // through the other.
    struct Case {
        const char* what;
        int type;
        std::function<void(BaseNodeView&, BaseNode&)> leave;
    };
    // Declared outside the loop, so a handler that outlives its own row is still counted when it
    // fires during a later one.
    int handlerCalls = 0;
    const Case cases[] = {
        {"place, size and turn", O::cat,
         [](BaseNodeView&, BaseNode& n) {
             n.setPosition(40, -12);
             n.setAnchorPoint(Vec2(0.5f, 0.5f));
             n.setContentSize(Size(30, 20));
             // The two scales differ and one is negative, so a reset of a single axis would be
             // noticed.
             n.setScaleX(0.3f);
             n.setScaleY(-1.f);
             n.setRotation(90.f);
         }},
        {"hidden, faded, tinted, cascading", O::cat,
         [](BaseNodeView& v, BaseNode& n) {
             v.setVisible(false);
             n.setCascadeOpacityEnabled(true);
             n.setCascadeColorEnabled(true);
             v.setOpacity(40);
             n.setColor(Color3B(10, 20, 30));
         }},
        {"tag, z order and name", O::cat,
         [](BaseNodeView&, BaseNode& n) {
             n.setTag(77);
             n.setLocalZOrder(120);
             n.setName("stale");
         }},
        {"shader and uniforms", O::cat,
         [](BaseNodeView&, BaseNode& n) { n.setUniform("dx", UniformValue::ofFloat(2.f)); }},
        {"a running action and a schedule", O::cat,
         [](BaseNodeView& v, BaseNode& n) {
             // The action repeats without end, so it is sure to be running when the view is given
             // back; giveBack removes the node without clean-up, which leaves stopping it to the
             // pool.
             v.runAction(RepeatForever::create(MoveBy::create(1.f, Vec2(10, 0))).get());
             n.schedule([](float) {}, "stale");
         }},
        {"a child added from outside", O::cat,
         [](BaseNodeView&, BaseNode& n) { n.addChild(Sprite::create().get(), 4); }},
        {"a special look", O::cat, [](BaseNodeView& v, BaseNode&) { v.setNodeType(O::cat, 3); }},
        {"another type", O::cat, [](BaseNodeView& v, BaseNode&) { v.setNodeType(O::dog, 1); }},
        {"a hint playing", O::cat, [](BaseNodeView& v, BaseNode&) { v.playTishi(); }},
        {"a deer with its mark", O::dog,
         [this](BaseNodeView& v, BaseNode&) {
             // The change to a deer gets 120 frames to play on, beyond the two that follow each
             // row, before the view is given back.
             v.changeToDeer(true);
             frames(120);
         }},
        {"a scale made small", O::changeBall, [](BaseNodeView& v, BaseNode&) { v.initScale(); }},
        {"a cabbage count", O::cabbage, [](BaseNodeView& v, BaseNode&) { v.setCount(2); }},
        {"a movement handler", O::cat,
         [&handlerCalls](BaseNodeView& v, BaseNode&) { v.playAnimation("tishi", [&handlerCalls] { ++handlerCalls; }); }},
        {"a jump under way", O::cat,
         [](BaseNodeView& v, BaseNode&) { v.jumpInPlace(4.f, 0.2f, 9, [] {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<BaseNodeView> view = lend(c.type);
        // A raw pointer adds no holder, so it does not keep the view from being lent again. It
        // serves below to tell whether the same node came back.
        BaseNode* node = view->baseNode();
        frames(2);
        c.leave(*view, *node);
        // The frames on both sides of the change let the view live a little first, and then let
        // what was left on it take effect before it is done.
        frames(2);
        giveBack(view);
        std::shared_ptr<BaseNodeView> reused = lend(c.type);
        // This has to stop the test: with another node, the comparisons below would look at a view
        // that has no former life.
        ASSERT_EQ(reused->baseNode(), node) << "the done view is lent again";
        // Made without the pool, then added to the same parent with the z order and tag that lend
        // uses. Otherwise those two fields would differ for a reason that has nothing to do with
        // reuse.
        RefPtr<BaseNode> fresh = BaseNode::create(c.type);
        scene->addChild(fresh.get(), 3, 1000);
        expectSame(Seen::of(*node), Seen::of(*fresh), c.what);
        // What runs on from here runs as on a new view.
        frames(90);
        // The second look finds leftovers that need time to show. A MoveBy still running, for
        // example, may not have moved the node at the first look but would have shifted its
        // position after 90 frames.
        expectSame(Seen::of(*node), Seen::of(*fresh), std::string(c.what) + ", later");
        // The view goes back to the pool for the next row, so a later row may get one that has
        // been through several lives.
        giveBack(reused);
        fresh->removeFromParent();
    }
    EXPECT_EQ(handlerCalls, 0) << "no handler of a former life runs";
}

TEST_F(PieceViewPoolTest, ReusedViewHasNoListenerOfItsFormerLife) {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // Counted before the view is lent and compared as a difference, so listeners that were there
    // already do not matter.
    const size_t before = events->getListenerCount();
    std::shared_ptr<BaseNodeView> view = lend(O::cat);
    RefPtr<EventListenerTouchOneByOne> touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [](Touch*, Event*) { return true; };
    // The listener is bound to the node, and giveBack takes the node out of the scene without
    // clean-up, so the count falls back only if the listener is dropped on the way to the next
    // lend.
    events->addEventListenerWithSceneGraphPriority(touch.get(), view->node());
    frames(1);
    EXPECT_EQ(events->getListenerCount(), before + 1);
    BaseNode* node = view->baseNode();
    giveBack(view);
    std::shared_ptr<BaseNodeView> reused = lend(O::cat);
    ASSERT_EQ(reused->baseNode(), node);
    frames(1);
    EXPECT_EQ(events->getListenerCount(), before);
}

// A view still held by the scene (a removal playing) or by a second handle
// is not lent; once done it gives its armature back at the sweep.
TEST_F(PieceViewPoolTest, OnlyAViewNothingHoldsIsLentAgain) {
    // The end of the test compares with this number: each armature lent below must have gone back
    // by then.
    const size_t out = armatureManager().lentOut();
    std::shared_ptr<BaseNodeView> view = lend(O::duck);
    BaseNode* node = view->baseNode();
    Armature* armature = node->getContentArmature();
    ASSERT_NE(armature, nullptr);
    view.reset();  // the record let go; the scene still shows it
    pieceViewPool().sweep();
    std::shared_ptr<BaseNodeView> other = lend(O::duck);
    EXPECT_NE(other->baseNode(), node);
    EXPECT_EQ(node->getContentArmature(), armature) << "a view in the scene keeps its look";
    // A second handle to the same view. giveBack empties only the first, so its sweep must leave
    // this view alone.
    std::shared_ptr<BaseNodeView> held = other;
    giveBack(other);
    std::shared_ptr<BaseNodeView> third = lend(O::duck);
    EXPECT_NE(third->baseNode(), held->baseNode()) << "a second handle holds it";
    giveBack(third);

    node->removeFromParent();  // the removal ended
    // Leaving the scene does not strip the view by itself; the armature stays its child until the
    // next sweep.
    EXPECT_EQ(armature->getParent(), node);
    pieceViewPool().sweep();
    EXPECT_EQ(armature->getParent(), nullptr) << "the armature went back to its pool";
    EXPECT_EQ(node->getContentNode(), nullptr);
    held->removeFromParent();
    // With the last handle gone, this sweep returns the third and last armature of the test, after
    // those of "third" and of "node".
    held.reset();
    pieceViewPool().sweep();
    EXPECT_EQ(armatureManager().lentOut(), out);
}

// Copies come from the pool too, and show the piece they copy.
TEST_F(PieceViewPoolTest, CopyOfAPieceIsAViewOfThePool) {
    std::shared_ptr<BaseNodeView> view = lend(O::pig);
    view->setNodeType(O::pig, 2);
    view->setPosition(Vec2(30, 40));
    std::shared_ptr<BaseNodeView> copy = std::static_pointer_cast<BaseNodeView>(view->clone(1));
    BaseNode* copied = copy->baseNode();
    // clone has put the copy into the scene of its original, at the same position; the test adds
    // nothing itself.
    EXPECT_EQ(copied->getParent(), scene.get());
    EXPECT_EQ(copied->getPosition(), Vec2(30, 40));
    EXPECT_EQ(copied->getContentArmature()->getName(), "pig_2");
    giveBack(copy);
    std::shared_ptr<BaseNodeView> next = lend(O::cat);
    // The original is still held, so the copy is the view that is free. It comes back for a cat
    // though it was a pig: the pool is not divided by type, and the armature changes from "pig_2"
    // to "mao_1".
    EXPECT_EQ(next->baseNode(), copied);
    EXPECT_EQ(next->baseNode()->getContentArmature()->getName(), "mao_1");
}

}  // namespace
}  // namespace vex::test
