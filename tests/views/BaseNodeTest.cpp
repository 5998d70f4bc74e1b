/*
 * Checks how a BaseNode turns its type, arrow and count into an armature or an icon, and which
 * movement and sound follow. Each test puts pieces into the fixture's scene, calls one of their
 * methods, lets frames pass and reads the result from the current movement, the content node or
 * the recorded audio. Armatures are lent from a shared pool and go back to it, so several tests
 * compare pointers and pool sizes. The audio list also gathers across pieces, so it is cleared
 * just before the step under test.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ViewsFixture.h"
#include "app/armatures/BaseNode.h"
#include "app/define/AudioType.h"
#include "app/define/ObsCollection.h"
#include "app/sprites/fishSprite.h"
#include "engine/media/Sprite.h"
#include "libs/resource/ResourceName.h"

namespace vex::test {
namespace {

using O = ObsCollection;

class PieceView : public ViewsTest {
protected:
    // Both the scene and the returned RefPtr hold the piece. Dropping the RefPtr leaves it on
    // screen; to let it go fully, it must also be removed from its parent.
    RefPtr<BaseNode> piece(int type, std::optional<int> arrow = {}, bool withSound = false) {
        RefPtr<BaseNode> node = BaseNode::create(type, arrow, withSound);
        scene->addChild(node.get());
        return node;
    }
    // A piece without an armature gives an empty string, so icons and ice blocks can go through
    // the same comparisons.
    static std::string movementOf(BaseNode* node) {
        Armature* a = node->getContentArmature();
        return a ? a->getAnimation()->getCurrentMovementID() : "";
    }
};

// One row of the look table. An empty armature name selects the image check, and arrow may be left
// empty to create the piece without one.
struct Look {
    int type;
    std::optional<int> arrow;
    const char* armature;  // "" for an icon or an ice block
    const char* movement;  // after the look is set up
    const char* image;     // icon image, or nullptr
};

TEST_F(PieceView, EachKindAndSpecialKindHasItsLook) {
    // For the animals the armature's ending follows the arrow: none or 0 gives _1, 1 and 2 share
    // _2 and differ in movement (4xiao_RL or 4xiao_UD), and 3 gives _3.
    const Look looks[] = {
        {O::cat, {}, "mao_1", "daiji", nullptr},
        {O::cat, 1, "mao_2", "4xiao_RL", nullptr},
        {O::cat, 2, "mao_2", "4xiao_UD", nullptr},
        {O::cat, 3, "mao_3", "zhijiao_xiao", nullptr},
        {O::dog, 0, "dog_1", "daiji", nullptr},
        {O::ox, 1, "niu_2", "4xiao_RL", nullptr},
        {O::rabbit, 2, "tuzi_2", "4xiao_UD", nullptr},
        {O::duck, 3, "ya_3", "zhijiao_xiao", nullptr},
        {O::pig, {}, "pig_1", "daiji", nullptr},
        {O::special, {}, "huoji_1", "daiji", nullptr},
        {O::cabbage, {}, "shu", "daiji_1", nullptr},
        {O::bubble, {}, "caodi", "stay1", nullptr},
        {O::grass, {}, "shuimu", "daiji", nullptr},
        {O::rat, {}, "rat", "rat1_daiji", nullptr},
        {O::catstone, {}, "box_lv1", "daiji1", nullptr},
        {O::stone, {}, "", "", ResourceName::S},
        {O::randomtype, {}, "", "", ResourceName::S},
        {O::carrot, {}, "", "", ResourceName::ICONCARROT},
        {O::gamecoin, {}, "", "", ResourceName::GAMECOIN},
        {O::changeBall, {}, "", "", ResourceName::CLOUDOBJ},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(std::to_string(look.type) + "/" + std::to_string(look.arrow.value_or(-1)));
        RefPtr<BaseNode> node = piece(look.type, look.arrow);
        ASSERT_TRUE(node->getContentNode());
        EXPECT_EQ(node->getChildren().size(), 1u);
        EXPECT_FLOAT_EQ(node->getContentNode()->getScale(), 0.5f);
        // The stored arrow type is one higher than the arrow passed in: none and 0 both give 1,
        // and 3 gives 4.
        EXPECT_EQ(node->getArrowType(), look.arrow.value_or(0) + 1);
        if (*look.armature) {
            ASSERT_TRUE(node->getContentArmature());
            EXPECT_EQ(node->getContentArmature()->getName(), look.armature);
            EXPECT_EQ(movementOf(node.get()), look.movement);
        } else {
            EXPECT_FALSE(node->getContentArmature());
            const std::string* image = node->getContentNode()->dumpImage();
            ASSERT_TRUE(image);
            EXPECT_EQ(*image, look.image);
        }
    }
    // Fish and ice use the same block sprite, which tells them apart through withFish().
    for (int type : {O::fish, O::ice}) {
        RefPtr<BaseNode> node = piece(type);
        auto* block = dynamic_cast<fishSprite*>(node->getContentNode());
        ASSERT_TRUE(block);
        EXPECT_EQ(block->withFish(), type == O::fish);
    }
}

// The idle movement is set but not running: the piece holds its pose until something plays it.
TEST_F(PieceView, PlainAnimalStandsStillOnItsFirstFrame) {
    RefPtr<BaseNode> node = piece(O::dog);
    frames(5);
    EXPECT_FALSE(node->getContentArmature()->getAnimation()->isPlaying());
}

TEST_F(PieceView, SoundsOfTheLooks) {
    // Arrows 1 and 2 share one sound and 3 has another, each only when sound is asked for. A
    // special piece sounds even with withSound false, and a plain animal stays silent even with it
    // true.
    struct Case {
        int type;
        int arrow;
        bool withSound;
        int sound;  // 0: none
    } cases[] = {
        {O::cat, 1, true, AudioType::fourMatch}, {O::cat, 2, true, AudioType::fourMatch},
        {O::cat, 3, true, AudioType::crossMatch}, {O::cat, 1, false, 0},
        {O::cat, 0, true, 0},                      {O::special, 0, false, AudioType::fiveMatch},
    };
    for (const Case& c : cases) {
        host->audio.clear();
        piece(c.type, c.arrow, c.withSound);
        if (c.sound) { EXPECT_EQ(host->audio, std::vector<int>{c.sound}) << c.type << "/" << c.arrow; }
        else EXPECT_TRUE(host->audio.empty()) << c.type << "/" << c.arrow;
    }
}

TEST_F(PieceView, SameTypeAndLookAgainRedrawsNothing) {
    RefPtr<BaseNode> node = piece(O::special);
    Node* content = node->getContentNode();
    host->audio.clear();
    // Type and arrow match what the piece already shows, so the call leaves the content alone and,
    // despite withSound, plays nothing.
    node->setNodeType(O::special, 0, true);
    EXPECT_EQ(node->getContentNode(), content);
    EXPECT_TRUE(host->audio.empty());

    RefPtr<BaseNode> row = piece(O::pig, 1);
    Armature* rowArmature = row->getContentArmature();
    // Arrows 1 and 2 both use pig_2. The old armature returns to the pool first and is lent
    // straight out again, so the pointer stays the same and the pool ends empty.
    row->setNodeType(O::pig, 2, true);
    EXPECT_EQ(row->getContentArmature()->getName(), "pig_2");
    EXPECT_EQ(movementOf(row.get()), "4xiao_UD");
    EXPECT_EQ(armatureManager().poolSize("pig_2"), 0u) << "the old content went back and was lent again";
    EXPECT_EQ(row->getContentArmature(), rowArmature);
}

TEST_F(PieceView, RetypingGivesTheOldArmatureBack) {
    RefPtr<BaseNode> node = piece(O::cat, 3);
    Armature* cross = node->getContentArmature();
    // An icon needs no armature, so the old one goes back to the pool without a parent and can be
    // reused.
    node->setNodeType(O::stone);
    EXPECT_EQ(armatureManager().poolSize("mao_3"), 1u);
    EXPECT_EQ(cross->getParent(), nullptr);
    EXPECT_FALSE(node->getContentArmature());
    node->recycle();
    EXPECT_FALSE(node->getContentNode());
    EXPECT_TRUE(node->getChildren().empty());
    node->recycle();  // nothing left to give back
    // The size is still 1: a second recycle must not return the same armature twice, or two pieces
    // could later be lent the same one.
    EXPECT_EQ(armatureManager().poolSize("mao_3"), 1u);
}

// A view that is done (removed and let go) gives its armature back, so the
// next piece of that look takes the same one; an icon piece gives nothing.
TEST_F(PieceView, ViewThatIsDoneGivesItsArmatureBack) {
    // Taken as a baseline, so the counts below hold whatever is already lent out.
    const size_t out = armatureManager().lentOut();
    Armature* first = nullptr;
    {
        // The scope ends the RefPtr after the scene has let go, and with that last hold the
        // armature returns. Either hold alone would keep it lent.
        RefPtr<BaseNode> node = piece(O::dog, 1);
        first = node->getContentArmature();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(armatureManager().lentOut(), out + 1);
        node->removeFromParent();
    }
    EXPECT_EQ(armatureManager().lentOut(), out);
    EXPECT_EQ(armatureManager().poolSize("dog_2"), 1u);
    EXPECT_EQ(first->getParent(), nullptr);
    RefPtr<BaseNode> next = piece(O::dog, 1);
    EXPECT_EQ(next->getContentArmature(), first) << "the pooled armature is lent again";
    EXPECT_EQ(movementOf(next.get()), "4xiao_RL");
    { RefPtr<BaseNode> icon = piece(O::stone); icon->removeFromParent(); }
    // The one armature still out belongs to next; the stone piece took none and gave none back.
    EXPECT_EQ(armatureManager().lentOut(), out + 1);
}

// Pieces share a pool of jumps: jumps that overlap each call their own
// callback once, and a jump that ended is run again by the next piece.
TEST_F(PieceView, JumpsOverlapAndEachEndsInItsOwnCallback) {
    RefPtr<BaseNode> a = piece(O::cat), b = piece(O::duck);
    a->setPosition(Vec2(10, 20));
    b->setPosition(Vec2(30, 40));
    int doneA = 0, doneB = 0;
    a->jumpInPlace(4.f, 0.2f, 7, [&] { ++doneA; });
    // The second jump starts while the first is still running, so the two need separate actions. A
    // shared one would let b's jump take over a's callback.
    frames(3);
    b->jumpInPlace(4.f, 0.2f, 7, [&] { ++doneB; });
    EXPECT_NE(a->getActionByTag(7), b->getActionByTag(7));
    frames(30);
    EXPECT_EQ(doneA, 1);
    EXPECT_EQ(doneB, 1);
    // A jump returns the piece to exactly where it began.
    EXPECT_EQ(a->getPosition(), Vec2(10, 20));
    EXPECT_EQ(b->getPosition(), Vec2(30, 40));
    // Stopped midway: no callback, and the next jump runs in full.
    a->jumpInPlace(4.f, 0.2f, 7, [&] { doneA += 10; });
    frames(2);
    a->stopActionByTag(7);
    frames(30);
    // The stopped jump would have added 10, so a callback that fired after all would show as 11.
    EXPECT_EQ(doneA, 1);
    b->jumpInPlace(4.f, 0.2f, 7, [&] { ++doneB; });
    frames(30);
    EXPECT_EQ(doneB, 2);
}

TEST_F(PieceView, CloneOfASpecialPieceSetsItsLookUpTwice) {
    RefPtr<BaseNode> node = piece(O::special);
    node->setPosition(40, 50);
    node->setLocalZOrder(7);
    host->audio.clear();
    RefPtr<BaseNode> copy = node->clone(2);
    // One sound is heard for each time the look is set up, so the count of 2 shows the double
    // set-up.
    EXPECT_EQ(host->audioCount(AudioType::fiveMatch), 2);
    EXPECT_EQ(copy->getParent(), scene.get());
    EXPECT_EQ(copy->getLocalZOrder(), 7);
    EXPECT_EQ(copy->getPosition(), Vec2(40, 50));
    EXPECT_EQ(copy->getNodeType(), O::special);
    EXPECT_EQ(movementOf(copy.get()), "daiji");
    // The copy has its own content. Sharing the node would take it away from the original, as a
    // node has one parent.
    EXPECT_NE(copy->getContentNode(), node->getContentNode());
}

// A count can change the movement and be stored, be stored without changing it, or be ignored.
// Cabbage counts down in its movement name, so 1 gives daiji_5 and 5 gives daiji_1; rat does
// likewise, so 1 gives rat3 and 3 gives rat1. Rat and catstone ignore the counts just outside
// their ranges of 1 to 3 and 1 to 4, while the other types store even values that have no
// movement.
TEST_F(PieceView, CountTable) {
    struct Case {
        int type;
        int count;
        const char* movement;  // nullptr: unchanged
        bool stored;
    } cases[] = {
        {O::cabbage, 1, "daiji_5", true}, {O::cabbage, 3, "daiji_3", true}, {O::cabbage, 5, "daiji_1", true},
        {O::cabbage, 6, nullptr, true},   {O::cabbage, 0, nullptr, true},   {O::rat, 1, "rat3_daiji", true},
        {O::rat, 2, "rat2_daiji", true},  {O::rat, 3, "rat1_daiji", true},  {O::rat, 0, nullptr, false},
        {O::rat, 4, nullptr, false},      {O::catstone, 1, "xuli", true},   {O::catstone, 2, "shengji2", true},
        {O::catstone, 3, "shengji1", true}, {O::catstone, 4, "daiji1", true}, {O::catstone, 0, nullptr, false},
        {O::catstone, 5, nullptr, false}, {O::cat, 9, nullptr, true},       {O::stone, 2, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " count " + std::to_string(c.count));
        RefPtr<BaseNode> node = piece(c.type);
        node->setCount(-7);  // a stored marker for the rows that store nothing
        // Read back instead of assumed to be -7, so the check holds whether or not the type
        // accepted the marker.
        int before = node->getCount();
        std::string movement = movementOf(node.get());
        node->setCount(c.count);
        EXPECT_EQ(movementOf(node.get()), c.movement ? c.movement : movement);
        EXPECT_EQ(node->getCount(), c.stored ? c.count : before);
    }
}

TEST_F(PieceView, CatStoneFollowOnMovementsRestart) {
    RefPtr<BaseNode> node = piece(O::catstone);
    // Count 2 first plays shengji2 and then moves on to daiji3 by itself, with no further call.
    node->setCount(2);
    ASSERT_TRUE(runUntil([&] { return movementOf(node.get()) == "daiji3"; }));
    Armature* a = node->getContentArmature();
    ASSERT_TRUE(runUntil([&] { return a->getAnimation()->isComplete(); }, 60) ||
                movementOf(node.get()) == "daiji3");
    frames(30);
    EXPECT_EQ(movementOf(node.get()), "daiji3");
    // A finished movement that had not restarted would still report complete here.
    EXPECT_FALSE(a->getAnimation()->isComplete()) << "daiji3 started again";
}

TEST_F(PieceView, CatStoneAtFourRestsUntilABurst) {
    RefPtr<BaseNode> node = piece(O::catstone);
    node->setCount(4);
    Armature* a = node->getContentArmature();
    // Long enough for daiji1 to run out, so the checks see the resting state and not the first
    // pass.
    frames(70);
    EXPECT_EQ(movementOf(node.get()), "daiji1");
    EXPECT_TRUE(a->getAnimation()->isComplete()) << "daiji1 plays once and stays";

    int bursts = 0;
    // The burst runs pengfa3, then shengji3, then daiji1. The callback has fired by the time
    // shengji3 shows, and it fires once, not again for the later movements.
    node->playHide([&] { ++bursts; });
    EXPECT_EQ(movementOf(node.get()), "pengfa3");
    ASSERT_TRUE(runUntil([&] { return movementOf(node.get()) == "shengji3"; }));
    EXPECT_EQ(bursts, 1);
    ASSERT_TRUE(runUntil([&] { return movementOf(node.get()) == "daiji1"; }));
    // The burst leaves the count alone; whoever plays it sets a new count.
    EXPECT_EQ(node->getCount(), 4);
    frames(70);
    EXPECT_EQ(movementOf(node.get()), "daiji1");
    EXPECT_FALSE(a->getAnimation()->isComplete()) << "after a burst daiji1 repeats";
    EXPECT_EQ(bursts, 1);

    RefPtr<BaseNode> other = piece(O::rat);
    // A rat has no burst, so its callback is never called and the tally stays at 1. Code that
    // waits for this callback must not use it on other types blindly.
    other->playHide([&] { ++bursts; });
    frames(30);
    EXPECT_EQ(bursts, 1);
}

TEST_F(PieceView, HintStartsOnceAndEndsOnTheIdleOfTheLook) {
    RefPtr<BaseNode> node = piece(O::duck, 1);
    node->playNormal();
    EXPECT_EQ(movementOf(node.get()), "4xiao_RL") << "no hint, nothing to end";
    node->playTishi();
    EXPECT_TRUE(node->isTishi());
    EXPECT_EQ(movementOf(node.get()), "4xiao_RL_tishi");
    frames(10);
    // A restart would set the elapsed time back, which the movement name alone could not show.
    double elapsed = node->getContentArmature()->getAnimation()->getElapsed();
    node->playTishi();
    EXPECT_DOUBLE_EQ(node->getContentArmature()->getAnimation()->getElapsed(), elapsed) << "not restarted";
    node->playNormal();
    EXPECT_FALSE(node->isTishi());
    EXPECT_EQ(movementOf(node.get()), "4xiao_RL");

    struct Case {
        int type;
        int arrow;
        const char* hint;
    } hints[] = {{O::cat, 0, "tishi"}, {O::cat, 2, "4xiao_UD_tishi"}, {O::cat, 3, "zhijiao_xiao_tishi"},
                 {O::special, 0, "tishi"}};
    // A look with an arrow adds _tishi to its own idle name and returns to that idle, while arrow
    // 0 uses plain tishi and returns to daiji.
    for (const Case& c : hints) {
        RefPtr<BaseNode> n = piece(c.type, c.arrow);
        n->playTishi();
        EXPECT_EQ(movementOf(n.get()), c.hint);
        n->playNormal();
        EXPECT_EQ(movementOf(n.get()), c.arrow == 0 ? "daiji" : c.arrow == 2 ? "4xiao_UD" : "zhijiao_xiao");
    }
    // These types have no hint: the call leaves both the flag and the movement as they were. The
    // carrot is an icon, so its movement is empty before and after.
    for (int type : {O::cabbage, O::rat, O::carrot}) {
        RefPtr<BaseNode> n = piece(type);
        std::string before = movementOf(n.get());
        n->playTishi();
        EXPECT_FALSE(n->isTishi()) << type;
        EXPECT_EQ(movementOf(n.get()), before);
    }
}

TEST_F(PieceView, RatJumpReportsItsMovementEvents) {
    // The number in the name is 4 minus the count, so count 3 plays rat1 and count 1 plays rat3.
    // Phase 1 is the start of the jump and phase 2 its end.
    struct Case {
        int count, phase;
        const char* movement;
    } cases[] = {{3, 1, "rat1_jump_start"}, {3, 2, "rat1_jump_end"}, {2, 1, "rat2_jump_start"},
                 {1, 2, "rat3_jump_end"}};
    for (const Case& c : cases) {
        RefPtr<BaseNode> rat = piece(O::rat);
        int completed = 0;
        rat->playMove(c.phase, c.count, [&](Armature*, MovementEventType type, const std::string&) {
            completed += type == MovementEventType::Complete;
        });
        EXPECT_EQ(movementOf(rat.get()), c.movement);
        ASSERT_TRUE(runUntil([&] { return completed > 0; }, 60));
        // The extra frames give a movement that looped by mistake time to complete again.
        frames(20);
        EXPECT_EQ(completed, 1) << "played once";
    }
    RefPtr<BaseNode> cat = piece(O::cat);
    bool called = false;
    // On anything but a rat the request is dropped without an event, as here on a cat, so no code
    // may wait for one.
    cat->playMove(1, 3, [&](Armature*, MovementEventType, const std::string&) { called = true; });
    frames(20);
    EXPECT_FALSE(called);
}

TEST_F(PieceView, IceBlockPieceShowsItsLayers) {
    RefPtr<BaseNode> node = piece(O::fish);
    node->setCount(3);
    auto* block = dynamic_cast<fishSprite*>(node->getContentNode());
    ASSERT_TRUE(block);
    EXPECT_EQ(block->getState(), 3);
    node->play();
    // play() takes one layer off the block, from 3 to 2, but leaves the piece's count at 3. The
    // two differ until the count is set again.
    EXPECT_EQ(block->getState(), 2);
    EXPECT_EQ(node->getCount(), 3) << "the record sets the count";
}

TEST_F(PieceView, DeerMarkShowsOnceTheDeerStands) {
    RefPtr<BaseNode> special = piece(O::special);
    // A special piece refuses the change and gets no mark at all.
    special->changeToDeer(true);
    EXPECT_FALSE(special->isDeer());
    EXPECT_FALSE(special->getDoubleMark());

    RefPtr<BaseNode> node = piece(O::dog);
    node->changeToDeer(true);
    EXPECT_TRUE(node->isDeer());
    ASSERT_TRUE(node->getDoubleMark());
    // The mark is created at once but stays hidden, so having a mark does not mean that it shows.
    EXPECT_FALSE(node->getDoubleMark()->isVisible());
    EXPECT_EQ(node->getDoubleMark()->getPosition(), Vec2(-22, -18));
    node->revertDeer();
    EXPECT_FALSE(node->isDeer());
    node->recycle();
    // The mark outlives recycle() and must be hidden, or the next use of the piece could show it.
    EXPECT_FALSE(node->getDoubleMark()->isVisible());
}

TEST_F(PieceView, ChangeBallPopEndsAtTheBaseScale) {
    RefPtr<BaseNode> node = piece(O::cat);
    node->initScale();
    // The start scale is 0.45 of the base scale: 0.5 times 0.45 is 0.225.
    EXPECT_FLOAT_EQ(node->getContentNode()->getScale(), 0.225f);
    int done = 0;
    node->playScale([&] { ++done; });
    float highest = 0;
    for (int i = 0; i < 12; ++i) {
        frames(1);
        highest = std::max(highest, node->getContentNode()->getScaleY());
    }
    // The pop is still running after 12 frames and has ended by frame 14, with one call of the
    // callback.
    EXPECT_EQ(done, 0);
    frames(2);
    EXPECT_EQ(done, 1);
    // The peak is sampled once a frame, so it can miss the true top slightly; 0.695 is 1.39 times
    // the base scale of 0.5.
    EXPECT_NEAR(highest, 0.695f, 0.02f);
    EXPECT_FLOAT_EQ(node->getContentNode()->getScaleX(), 0.5f);
    EXPECT_NEAR(node->getContentNode()->getPosition().y, 0.f, 1e-3);
}

}  // namespace
}  // namespace vex::test
