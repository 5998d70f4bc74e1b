/*
 * Checks the lightning beam that joins a super piece to a lit piece. The fixture owns both piece
 * records and hands the beam their addresses, so moving a view or resetting it in a test is seen
 * by the beam on its next frame. The tests then step frames and read the beam's scale, position
 * and rotation, or the flags it sets when it ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ViewsFixture.h"
#include "app/GameModel/LightNing.h"
#include "app/Struct/StructObjInfo.h"

namespace vex::test {
namespace {

class Beam : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        if (IsSkipped()) return;
        lit.obj = std::make_shared<vex::PieceView>();
        super.obj = std::make_shared<vex::PieceView>();
        beam = LightNing::create();
        ASSERT_TRUE(beam);
        scene->addChild(beam.get(), 99);
        beam->setModelObj(&lit, &super);
        ring = Node::create();
        ring->setVisible(false);
        scene->addChild(ring.get());
        beam->setRing(ring.get());
        beam->setFinishFunc([this] { ++finished; });
    }
    void place(Vec2 litAt, Vec2 superAt) {
        lit.obj->setPosition(litAt);
        super.obj->setPosition(superAt);
    }
    float width() const { return beam->getContentSize().width; }

    StructObjInfo lit, super;
    RefPtr<LightNing> beam;
    RefPtr<Node> ring;
    int finished = 0;
};

TEST_F(Beam, GrowsOutOfTheSuperPieceThenCentresBetweenThem) {
    place(Vec2(300, 100), Vec2(100, 100));
    ASSERT_GT(width(), 0);
    // The scale at which the beam spans the 200 units between the pieces. Half of it is reached
    // after 0.25 s, all of it at 0.5 s and twice it at 1 s. The position starts at x 100 and moves
    // by a quarter of the distance to 150, then stays at the midpoint, 200, while the scale goes
    // on growing.
    const float full = 200 / width();
    frames(15);  // 0.25 s
    EXPECT_NEAR(beam->getScaleX(), full * 0.5f, 1e-3);
    EXPECT_NEAR(beam->getPosition().x, 150.f, 1e-2) << "a quarter of the way";
    EXPECT_FALSE(ring->isVisible());
    frames(15);
    EXPECT_TRUE(ring->isVisible()) << "the ring shows at full length";
    frames(30);  // 1 s
    EXPECT_NEAR(beam->getScaleX(), full * 2.f, 1e-3);
    EXPECT_NEAR(beam->getPosition().x, 200.f, 1e-2);
    EXPECT_NEAR(beam->getRotation(), 0.f, 1e-4);
}

// Positive rotation is clockwise, so a lit piece straight above gives -90. The piece up and to the
// left gives 45 and not -135: the two are half a turn apart and lie on the same line.
TEST_F(Beam, TurnsTowardsTheLitPiece) {
    struct Case {
        Vec2 lit, super;
        float rotation;
    } cases[] = {
        {{100, 300}, {100, 100}, -90.f}, {{100, 0}, {100, 100}, 90.f}, {{200, 200}, {100, 100}, -45.f},
        {{0, 200}, {100, 100}, 45.f},
    };
    for (const Case& c : cases) {
        place(c.lit, c.super);
        frames(1);
        EXPECT_NEAR(beam->getRotation(), c.rotation, 1e-3) << c.lit.x << "," << c.lit.y;
    }
}

TEST_F(Beam, EndsAtOnceWhenTheSuperPieceIsGone) {
    place(Vec2(300, 100), Vec2(100, 100));
    frames(3);
    super.obj.reset();
    frames(1);
    EXPECT_TRUE(beam->finish);
    EXPECT_TRUE(lit.finishLight);
    // The fixture's own RefPtr keeps the beam readable after it has left the scene.
    EXPECT_EQ(beam->getParent(), nullptr);
    EXPECT_EQ(finished, 0) << "no finish function on this path";
}

TEST_F(Beam, WaitsWhileTheLitPieceHasNoView) {
    place(Vec2(300, 100), Vec2(100, 100));
    frames(6);
    float scale = beam->getScaleX();
    float rate = beam->getAmpleRate();
    Vec2 at = beam->getPosition();
    // Holds the view while the record has none, so the same one can be put back afterwards. Losing
    // the lit view pauses the beam, whereas losing the super view ends it.
    auto view = lit.obj;
    lit.obj.reset();
    frames(10);
    EXPECT_FLOAT_EQ(beam->getScaleX(), scale);
    EXPECT_FLOAT_EQ(beam->getAmpleRate(), rate);
    EXPECT_EQ(beam->getPosition(), at);
    lit.obj = view;
}

// The normal end sets the same flags as the early one, but also runs the finish function, exactly
// once.
TEST_F(Beam, EndsWithItsMovementAndRunsTheFinishFunction) {
    place(Vec2(300, 100), Vec2(100, 100));
    beam->getAnimation()->play("play", 0);
    ASSERT_TRUE(runUntil([&] { return beam->finish; }, 120));
    EXPECT_TRUE(lit.finishLight);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(beam->getParent(), nullptr);
}

}  // namespace
}  // namespace vex::test
