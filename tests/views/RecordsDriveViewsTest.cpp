/*
 * Drives board views through the records that own them and reads the result from the engine nodes
 * behind the views. Each record gets its views from the Screen it is given, and a cast or
 * engineNodeOf leads from a view to the node whose parent, tag, look or state is checked. The last
 * test asks the same host directly for each kind of view.
 */
#include <gtest/gtest.h>

#include "ViewsFixture.h"
#include "app/Struct/StructObjInfo.h"
#include "app/Struct/StructPosInfo.h"
#include "app/armatures/BaseNodeView.h"
#include "app/define/ObsCollection.h"
#include "app/sprites/BoardArtHost.h"
#include "app/sprites/BoardNodeAdapter.h"
#include "app/sprites/waterSprite.h"

namespace vex::test {
namespace {

using O = ObsCollection;

// The board's art host with the level screen's removal done at once.
class Screen : public BoardArtHost {
public:
    void runParticle(int code, Vec2) override { particles.push_back(code); }
    std::vector<int> particles;
};

class RecordsDriveViews : public ViewsTest {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        // A skip in the base set-up returns only from that function, so it is checked here before
        // the scene is used.
        if (IsSkipped()) return;
        boardNode = Node::create();
        scene->addChild(boardNode.get());
        // Records take a view as their parent and not an engine node, hence the wrapper.
        board = BoardNodeAdapter::wrap(boardNode.get());
    }
    RefPtr<Node> boardNode;
    BoardNodeViewPtr board;
    // Records keep using this host after they are made, so it must outlive them; as a member of
    // the fixture it does, since the records are locals of the tests.
    Screen screen;
};

TEST_F(RecordsDriveViews, PieceRecordShowsItsKindOnTheBoard) {
    StructObjInfo record(&screen);
    record.setObject(O::cat);
    ASSERT_TRUE(record.obj);
    record.addTo(board.get());
    auto* view = dynamic_cast<BaseNodeView*>(record.obj.get());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->baseNode()->getParent(), boardNode.get());
    EXPECT_EQ(view->baseNode()->getTag(), StructObjInfo::BOARD_VIEW_TAG);
    EXPECT_EQ(record.obj->getParent(), board.get());
    EXPECT_EQ(view->baseNode()->getContentArmature()->getName(), "mao_1");

    record.setArrowType(StructObjInfo::CROSS);
    // The arrow type changes the armature, from "mao_1" to "mao_3", and starts the matching
    // movement as well.
    EXPECT_EQ(view->baseNode()->getContentArmature()->getName(), "mao_3");
    EXPECT_EQ(record.obj->currentMovement(), "zhijiao_xiao");

    record.setPosition(Vec2(12, 34));
    EXPECT_EQ(view->baseNode()->getPosition(), Vec2(12, 34));
}

TEST_F(RecordsDriveViews, WaterCellAnswersThroughItsView) {
    StructPosInfo full(&screen);
    full.setWater(true);
    // The count decides the state: 2 gives water at once, 1 gives a rock that does not yet count
    // as water.
    full.setCount(2);
    EXPECT_TRUE(full.isWaterGrid());

    StructPosInfo rock(&screen);
    rock.setWater(true);
    rock.setCount(1);
    EXPECT_FALSE(rock.isWaterGrid());
    auto* water = dynamic_cast<waterSprite*>(engineNodeOf(rock.bub.get()));
    ASSERT_TRUE(water);
    EXPECT_EQ(water->getState(), waterSprite::ROCK);
    // The hit reports false but makes the rock ready to turn and sets off a particle. The cell
    // counts as water only after play has run.
    EXPECT_FALSE(rock.decBubble());
    EXPECT_TRUE(water->isWaterAble());
    EXPECT_EQ(host->count("particle 25"), 1);
    water->play();
    EXPECT_TRUE(rock.isWaterGrid());
}

TEST_F(RecordsDriveViews, ArtHostMakesEveryKindOfBoardView) {
    EXPECT_TRUE(dynamic_cast<Armature*>(engineNodeOf(screen.makeArmature(O::bubble).get())));
    // The same call gives a sprite for a code without an armature, so callers must not assume the
    // type.
    EXPECT_TRUE(dynamic_cast<Sprite*>(engineNodeOf(screen.makeArmature(O::spidernet).get())));
    EXPECT_TRUE(dynamic_cast<Sprite*>(engineNodeOf(screen.makeIcon(O::line).get())));
    EXPECT_TRUE(dynamic_cast<ParticleSystem*>(engineNodeOf(screen.makeParticle("lizi").get())));
    // An unknown key still gives a view with a node, so the board can place it without a null
    // check.
    EXPECT_TRUE(engineNodeOf(screen.makeParticle("snow").get())) << "a missing particle draws nothing";
    EXPECT_TRUE(engineNodeOf(screen.makeStreakTile(1).get()));
    EXPECT_TRUE(engineNodeOf(screen.makePoolView().get()));
    EXPECT_FLOAT_EQ(screen.screenScale(), 0.5f);
}

}  // namespace
}  // namespace vex::test
