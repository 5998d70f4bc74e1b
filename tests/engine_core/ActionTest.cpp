/*
 * Runs actions on nodes and checks on which frame they end, which values they leave and who may
 * stop them. Most tests add a node to the fixture's scene, start an action and draw a set number
 * of frames, so a duration becomes a frame count at 60 a second: 0.5 s is 30 frames. The node must
 * be in the running scene and not paused, or its actions stand still. The last test instead steps
 * an ActionManager of its own with chosen time steps, apart from the Director's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DirectorFixture.h"
#include "engine/core/action/ActionEase.h"
#include "engine/core/action/ActionInstant.h"
#include "engine/core/action/ActionInterval.h"
#include "engine/core/action/ActionManager.h"
#include "engine/core/action/ActionProgress.h"
#include "engine/core/action/ProgressTarget.h"

namespace vex {
namespace {

using ActionTest = DirectorFixture;

// Runs frames until the node has no actions; returns the frame the last one ended in.
int framesUntilIdle(const Node* node, int limit = 1000) {
    Director* d = Director::getInstance();
    for (int i = 1; i <= limit; ++i) {
        d->drawFrame(1.f / 60.f);
        // Checked after the frame is drawn, so even an action of no length gives 1, not 0.
        if (node->getNumberOfRunningActions() == 0) return i;
    }
    // An action that outlasts the limit gives -1, which matches no expected frame, so the test
    // fails instead of hanging.
    return -1;
}

RefPtr<FiniteTimeAction> delay(float s) { return DelayTime::create(s); }

TEST_F(ActionTest, ActionsEndOnTheFrameTheirTimeIsReached) {
    struct Case {
        std::string name;
        // A factory, so that each action is created fresh when its case runs.
        std::function<RefPtr<Action>()> make;
        int endFrame;
    };
    // At 60 frames a second 0.15 s is 9 frames and 0.1 s is 6, so the four-part sequence ends at 9
    // + 9 + 9 + 6 = 33. Speed 2 halves 60 frames to 30. A zero-length or instant action still
    // needs one frame to be stepped, but an instant one after a delay shares the frame in which
    // the delay ends, hence 30 and not 31.
    const std::vector<Case> cases = {
        {"delay 0.5", [] { return delay(0.5f); }, 30},
        {"move 1", [] { return MoveBy::create(1.f, Vec2(10, 0)); }, 60},
        {"sequence 0.15+0.15+0.15+0.1",
         [] { return Sequence::create(delay(0.15f), delay(0.15f), delay(0.15f), delay(0.1f)); }, 33},
        {"nested sequences",
         [] { return Sequence::create(Sequence::create(delay(0.1f), delay(0.2f)), delay(0.2f)); }, 30},
        {"spawn takes the longest", [] { return Spawn::create(delay(0.2f), delay(0.5f)); }, 30},
        {"repeat 3 x 0.1", [] { return Repeat::create(DelayTime::create(0.1f), 3); }, 18},
        {"speed 2 on 1 s", [] { return Speed::create(DelayTime::create(1.f), 2.f); }, 30},
        {"eased 0.25", [] { return EaseBounceOut::create(MoveBy::create(0.25f, Vec2(1, 1))); }, 15},
        {"zero length", [] { return DelayTime::create(0.f); }, 1},
        {"instant", [] { return Show::create(); }, 1},
        {"instant after delay", [] { return Sequence::create(delay(0.5f), Hide::create()); }, 30},
    };
    for (const auto& c : cases) {
        auto node = Node::create();
        scene->addChild(node);
        node->runAction(c.make());
        EXPECT_EQ(framesUntilIdle(node), c.endFrame) << c.name;
        node->removeFromParent();
    }
}

TEST_F(ActionTest, SequenceHandsLeftoverTimeToTheNextStep) {
    auto node = Node::create();
    scene->addChild(node);
    std::vector<int> calls;
    // The frame counter goes up only after the actions have been stepped, so during the ninth
    // frame it still reads 8; the 1 makes it the number of the current frame.
    auto mark = [&] { calls.push_back(static_cast<int>(Director::getInstance()->getTotalFrames()) + 1); };
    node->runAction(Sequence::create(delay(0.15f), CallFunc::create(mark), delay(0.15f), CallFunc::create(mark),
                                     delay(0.15f), CallFunc::create(mark), delay(0.1f), CallFunc::create(mark)));
    // Runs past frame 33, so a callback that fired twice or late would show up in the list.
    frames(40);
    // Each callback falls in the frame that ends the delay before it. Were leftover time dropped
    // or a frame spent on each callback, the later numbers would drift upwards.
    EXPECT_EQ(calls, (std::vector<int>{9, 18, 27, 33}));
}

TEST_F(ActionTest, EndValuesAreExact) {
    struct Case {
        std::string name;
        std::function<RefPtr<ActionInterval>()> make;
    };
    // Each call makes a new move, so no two eases share an inner action.
    auto move = [] { return MoveTo::create(0.3f, Vec2(123.4f, -56.7f)); };
    const std::vector<Case> cases = {
        {"plain", move},
        {"in", [&] { return EaseIn::create(move(), 2.5f); }},
        {"out", [&] { return EaseOut::create(move(), 3.f); }},
        {"inout", [&] { return EaseInOut::create(move(), 2.f); }},
        {"sine in", [&] { return EaseSineIn::create(move()); }},
        {"sine out", [&] { return EaseSineOut::create(move()); }},
        {"sine inout", [&] { return EaseSineInOut::create(move()); }},
        {"back in", [&] { return EaseBackIn::create(move()); }},
        {"back out", [&] { return EaseBackOut::create(move()); }},
        {"back inout", [&] { return EaseBackInOut::create(move()); }},
        {"elastic in", [&] { return EaseElasticIn::create(move()); }},
        {"elastic out", [&] { return EaseElasticOut::create(move(), 0.4f); }},
        {"elastic inout", [&] { return EaseElasticInOut::create(move()); }},
        {"bounce in", [&] { return EaseBounceIn::create(move()); }},
        {"bounce out", [&] { return EaseBounceOut::create(move()); }},
        {"bounce inout", [&] { return EaseBounceInOut::create(move()); }},
        {"exponential in", [&] { return EaseExponentialIn::create(move()); }},
        {"exponential out", [&] { return EaseExponentialOut::create(move()); }},
        {"exponential inout", [&] { return EaseExponentialInOut::create(move()); }},
    };
    for (const auto& c : cases) {
        auto node = Node::create();
        // Starting away from the origin matters: start plus difference can round to a neighbouring
        // float, and the position below is compared exactly.
        node->setPosition(7, 8);
        scene->addChild(node);
        node->runAction(c.make());
        // 0.3 s is 18 frames, so the action has to be both finished and at its target on this very
        // frame.
        frames(18);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0) << c.name;
        EXPECT_EQ(node->getPosition(), Vec2(123.4f, -56.7f)) << c.name;
        node->removeFromParent();
    }
}

TEST_F(ActionTest, PropertyActionsReachTheirTargets) {
    auto node = Node::create();
    scene->addChild(node);
    node->setOpacity(200);
    // All six run side by side for 0.5 s. The jump and the bezier both write the position, so
    // neither may overwrite what the other has added.
    node->runAction(Spawn::create(ScaleTo::create(0.5f, 2.f, 3.f), RotateTo::create(0.5f, 270.f), FadeOut::create(0.5f),
                                  TintTo::create(0.5f, 10, 20, 30),
                                  JumpTo::create(0.5f, Vec2(50, 60), 40.f, 3),
                                  BezierBy::create(0.5f, BezierConfig{{5, 5}, {0, 10}, {5, 10}})));
    frames(30);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.f);
    EXPECT_FLOAT_EQ(node->getRotation(), -90.f);  // 270 reached the short way
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getColor(), Color3B(10, 20, 30));
    // Jump and bezier stack: the jump's end plus the curve's offset.
    EXPECT_NEAR(node->getPositionX(), 55.f, 1e-4);
    // 60 from the jump plus 5 from the curve, whose end point is the first entry of BezierConfig.
    // The tolerance covers rounding in the summed steps.
    EXPECT_NEAR(node->getPositionY(), 65.f, 1e-4);
}

TEST_F(ActionTest, BlinkRestoresVisibilityAndRepeatForeverKeepsRhythm) {
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(Blink::create(0.5f, 3));
    frames(10);
    frames(20);
    // The 10 and 20 frames make up the whole 0.5 s, and the node must end visible as it began.
    EXPECT_TRUE(node->isVisible());

    auto mover = Node::create();
    scene->addChild(mover);
    // Each loop moves on from where the last one ended: 0.1 s is 6 frames, so 60 frames give 10
    // loops of 1 unit.
    mover->runAction(RepeatForever::create(MoveBy::create(0.1f, Vec2(1, 0))));
    frames(60);  // ten whole loops, no frame lost between them
    EXPECT_NEAR(mover->getPositionX(), 10.f, 1e-3);
}

TEST_F(ActionTest, TagsStopAndCount) {
    auto node = Node::create();
    scene->addChild(node);
    // runAction hands back the action, so a tag can be set after the start as well as before it,
    // as with b.
    auto a = node->runAction(DelayTime::create(1.f));
    a->setTag(5);
    auto b = DelayTime::create(1.f);
    b->setTag(5);
    node->runAction(b);
    node->runAction(DelayTime::create(1.f))->setTag(6);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3);
    EXPECT_EQ(node->getActionByTag(6)->getTag(), 6);
    // Two actions carry tag 5 and this stops just one of them, taking the count from 3 to 2. The
    // call for all of that tag then takes the other, and the action with tag 6 stays.
    node->stopActionByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    node->stopAllActionsByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    node->stopAllActions();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    // The manager's total covers all nodes, so zero here also shows that no stopped action is
    // still being counted.
    EXPECT_EQ(Director::getInstance()->getActionManager()->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, RemoveSelfInsideASequenceStopsItSafely) {
    auto parent = Node::create();
    scene->addChild(parent);
    WeakRef<Node> weak;
    int after = 0;
    {
        // The block drops the local reference at its end, leaving the parent as the owner. Without
        // it the child would outlive its removal and the weak reference would never turn null.
        auto child = Node::create();
        weak = WeakRef<Node>(child.get());
        parent->addChild(child);
        child->runAction(Sequence::create(delay(0.1f), RemoveSelf::create(), CallFunc::create([&] { ++after; })));
        // This action still has most of its second to run when RemoveSelf fires on frame 6, so the
        // node is removed with a live action in its list.
        child->runAction(MoveBy::create(1.f, Vec2(1, 1)));
    }
    frames(10);
    EXPECT_EQ(weak.get(), nullptr);
    // The step after RemoveSelf must not run, although it is instant and would be due in the same
    // frame.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsNotRunningOrPaused) {
    auto node = Node::create();
    // The node is not in the scene yet: the action is accepted but gets no time.
    node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.f);
    scene->addChild(node);
    node->pause();
    frames(10);
    EXPECT_EQ(node->getPositionX(), 0.f);
    node->resume();
    frames(30);
    // 30 frames after resume are exactly the full 0.5 s. The 20 frames spent outside the scene and
    // paused must count for nothing, nor may their time be made up in a jump.
    EXPECT_EQ(node->getPositionX(), 10.f);
}

TEST_F(ActionTest, ActionRunDuringAFrameStartsInTheNextFrame) {
    auto a = Node::create();
    auto b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    // a's CallFunc starts an action on b (stepped later in the same frame).
    a->runAction(CallFunc::create([&] { b->runAction(MoveBy::create(2.f / 60.f, Vec2(2, 0))); }));
    frames(1);
    // b comes after a in the stepping order, so without a guard its new action would already move
    // in this frame.
    EXPECT_EQ(b->getPositionX(), 0.f);
    frames(1);
    // The move takes two frames for 2 units, so one frame gives 1.
    EXPECT_NEAR(b->getPositionX(), 1.f, 1e-4);
    frames(1);
    EXPECT_EQ(b->getPositionX(), 2.f);
}

// A node that takes progress values. It stores them as given, without limiting them to 0 to 100,
// which the overshoot test needs in order to see values past the end.
class Bar : public Node, public ProgressTarget {
public:
    static RefPtr<Bar> create() { return RefPtr<Bar>(new Bar()); }
    void setPercentage(float p) override { percentage = p; }
    float getPercentage() const override { return percentage; }
    float percentage = 0.f;
};

TEST_F(ActionTest, ProgressActionsDriveAProgressTarget) {
    auto bar = Bar::create();
    scene->addChild(bar);
    // ProgressTo starts from the value found on the target, here 20, while ProgressFromTo brings
    // its own start.
    bar->percentage = 20.f;
    bar->runAction(Sequence::create(ProgressTo::create(0.5f, 60.f), ProgressFromTo::create(0.5f, 100.f, 0.f)));
    frames(15);
    // 15 of 30 frames is half of the way from 20 to 60, so 40.
    EXPECT_NEAR(bar->percentage, 40.f, 1e-3);
    frames(14);
    // After 29 of 30 frames the value is about 58.67, just short of the end.
    EXPECT_NEAR(bar->percentage, 20.f + 40.f * 29.f / 30.f, 1e-3);
    frames(1);  // the first part ends and the second starts from 100 in the same frame
    EXPECT_NEAR(bar->percentage, 100.f, 1e-3);
    frames(30);
    EXPECT_EQ(bar->percentage, 0.f);
    // On a plain node they do nothing.
    auto plain = Node::create();
    scene->addChild(plain);
    // The action finds no ProgressTarget here, yet it still takes its 0.1 s and then ends, so a
    // sequence holding it would go on.
    plain->runAction(ProgressTo::create(0.1f, 50.f));
    frames(10);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0);
}

// An overshooting ease passes the end value on the way and lands on it
// exactly when the action's own time ends.
TEST_F(ActionTest, EasedActionsKeepTheirOvershoot) {
    struct Kind {
        std::string name;
        std::function<RefPtr<ActionInterval>()> make;  // from 0 (1 for scale) towards the end
        std::function<float(Bar*)> read;
        // The value before the action and the one it must land on; the overshoot is measured
        // against the distance between them.
        float start, end;
    };
    // Every entry lasts 0.5 s in all, since the loop below counts on 30 frames: the sequence is
    // 0.1 + 0.4 and the repeat 2 x 0.25. The composed ones check that Spawn, Sequence and Repeat
    // pass a progress above 1 on to their parts.
    const std::vector<Kind> kinds = {
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 2.f); }, [](Bar* b) { return b->getScaleX(); }, 1.f, 2.f},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 2.f, 2.f); }, [](Bar* b) { return b->getScaleY(); }, 1.f, 2.f},
        {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(100, 0)); }, [](Bar* b) { return b->getPositionX(); }, 0.f,
         100.f},
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(100, 0)); }, [](Bar* b) { return b->getPositionX(); }, 0.f,
         100.f},
        {"JumpTo", [] { return JumpTo::create(0.5f, Vec2(100, 0), 10.f, 1); },
         [](Bar* b) { return b->getPositionX(); }, 0.f, 100.f},
        {"BezierTo", [] { return BezierTo::create(0.5f, BezierConfig{{100, 0}, {100.f / 3, 0}, {200.f / 3, 0}}); },
         [](Bar* b) { return b->getPositionX(); }, 0.f, 100.f},
        {"FadeTo", [] { return FadeTo::create(0.5f, 150); }, [](Bar* b) { return float(b->getOpacity()); }, 50.f,
         150.f},
        {"TintTo", [] { return TintTo::create(0.5f, 150, 150, 150); }, [](Bar* b) { return float(b->getColor().r); },
         50.f, 150.f},
        {"ProgressTo", [] { return ProgressTo::create(0.5f, 100.f); }, [](Bar* b) { return b->percentage; }, 0.f,
         100.f},
        {"ProgressFromTo", [] { return ProgressFromTo::create(0.5f, 0.f, 100.f); },
         [](Bar* b) { return b->percentage; }, 0.f, 100.f},
        {"Spawn", [] { return Spawn::create(ScaleTo::create(0.5f, 2.f), delay(0.2f)); },
         [](Bar* b) { return b->getScaleX(); }, 1.f, 2.f},
        {"Sequence", [] { return Sequence::create(delay(0.1f), ScaleTo::create(0.4f, 2.f)); },
         [](Bar* b) { return b->getScaleX(); }, 1.f, 2.f},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.25f, Vec2(50, 0)).get(), 2); },
         [](Bar* b) { return b->getPositionX(); }, 0.f, 100.f},
    };
    struct Ease {
        std::string name;
        std::function<RefPtr<ActionInterval>(ActionInterval*)> wrap;
    };
    const std::vector<Ease> eases = {
        {"back out", [](ActionInterval* a) { return RefPtr<ActionInterval>(EaseBackOut::create(a)); }},
        {"back inout", [](ActionInterval* a) { return RefPtr<ActionInterval>(EaseBackInOut::create(a)); }},
        {"elastic out", [](ActionInterval* a) { return RefPtr<ActionInterval>(EaseElasticOut::create(a)); }},
    };
    for (const Kind& k : kinds) {
        for (const Ease& e : eases) {
            SCOPED_TRACE(k.name + " " + e.name);
            auto bar = Bar::create();
            scene->addChild(bar);
            // Sets the starts that the table assumes: scale 1, opacity and colour 50. Position and
            // percentage are 0 on a new bar. Opacity and colour begin at 50 and end at 150,
            // leaving room below 255 for the overshoot.
            bar->setScale(1.f);
            bar->setOpacity(50);
            bar->setColor(Color3B(50, 50, 50));
            ASSERT_FLOAT_EQ(k.read(bar), k.start);
            // Holds a reference to the inner action while only its raw pointer is handed to the
            // ease.
            RefPtr<ActionInterval> inner = k.make();
            bar->runAction(e.wrap(inner.get()));
            float highest = k.start;
            // Watches 29 of the 30 frames; the last is kept apart because it has to land on the
            // end value.
            for (int i = 0; i < 29; ++i) {
                frames(1);
                highest = std::max(highest, k.read(bar));
            }
            // The peak must pass the end by more than 3 % of the distance: above 103 for 0 to 100,
            // above 2.03 for a scale from 1 to 2. Plain rounding could not reach that.
            EXPECT_GT(highest, k.end + (k.end - k.start) * 0.03f) << "the ease passes the end";
            frames(1);
            EXPECT_EQ(bar->getNumberOfRunningActions(), 0);
            EXPECT_FLOAT_EQ(k.read(bar), k.end);
            bar->removeFromParent();
        }
    }
}

TEST_F(ActionTest, CloneRunsIndependently) {
    auto move = MoveBy::create(0.5f, Vec2(10, 0));
    auto seq = Sequence::create(move, DelayTime::create(0.1f));
    auto a = Node::create();
    auto b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->runAction(seq);
    // Cloned while the original is already running on a, so the copy must bring its own inner move
    // and its own elapsed time.
    b->runAction(seq->clone());
    // Were it accepted, the shared action would either leave a or move b a second time, and one of
    // the positions below would not be 10.
    b->runAction(seq);  // already running: refused
    // 0.5 s + 0.1 s is 36 frames, the whole sequence.
    frames(36);
    EXPECT_EQ(a->getPositionX(), 10.f);
    EXPECT_EQ(b->getPositionX(), 10.f);
}

// A target that runs more actions than its list holds takes over a roomier
// list that an ended target left behind: it holds this target's actions only,
// each steps and ends, and the ended ones of the other target stay stopped.
TEST_F(ActionTest, ATargetThatOutgrowsItsListRunsOnlyItsOwnActions) {
    // Not the Director's manager, so time passes only through the update calls below and the nodes
    // need no scene.
    ActionManager manager;
    RefPtr<Node> wide = Node::create(), small = Node::create(), narrow = Node::create();
    // These references keep the actions alive after the manager lets go of them, so that their
    // state can be read at the end.
    std::vector<RefPtr<FiniteTimeAction>> ended, running;
    // Twelve actions make this target's list grow, so it leaves more room behind than the small
    // target's single action does.
    for (int i = 0; i < 12; ++i) {
        ended.push_back(delay(0.01f));
        manager.addAction(ended.back().get(), wide.get(), false);
    }
    // The small target's list is given back last: the narrow one starts with it.
    ended.push_back(delay(0.01f));
    manager.addAction(ended.back().get(), small.get(), false);
    // 0.02 s is more than the 0.01 s of each delay, so all of them are over by now.
    manager.update(0.02f);
    manager.update(0.02f);
    ASSERT_EQ(manager.getNumberOfRunningActionsInTarget(wide.get()), 0);
    // Nine delays of 0.1 to 0.9 s, so that one ends in each step. They outnumber what the small
    // target's list had to hold, but fit where twelve have been.
    for (int i = 0; i < 9; ++i) {
        running.push_back(delay(0.1f * static_cast<float>(i + 1)));
        manager.addAction(running.back().get(), narrow.get(), false);
    }
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(narrow.get()), 9);
    EXPECT_EQ(manager.getNumberOfRunningActions(), 9);
    for (int frame = 0; frame < 10; ++frame) {
        // A little over 0.1 s, so rounding cannot push an end into the next step. The first step
        // ends the 0.1 s delay and leaves 8, the ninth leaves 0, and the tenth checks that the
        // count stays there.
        manager.update(0.1001f);
        EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(narrow.get()), std::max(0, 8 - frame))
            << "after frame " << frame;
    }
    for (const auto& a : running) {
        EXPECT_TRUE(a->isDone());
        // An ended action no longer points to its node, so one that kept a target would still be
        // attached.
        EXPECT_EQ(a->getTarget(), nullptr);
    }
    // Reusing the list must not bring back the earlier actions: they stay without a target, and
    // the wide node's count stays at 0.
    for (const auto& a : ended) EXPECT_EQ(a->getTarget(), nullptr);
    EXPECT_EQ(manager.getNumberOfRunningActionsInTarget(wide.get()), 0);
}

}  // namespace
}  // namespace vex
