/*
 * Draws one fixed board and compares the picture with a stored reference. Nodes go through add(),
 * directly or by way of piece(), which sets position, scale and z order under one scaled root;
 * after two frames that root is drawn to an image. Since a single picture covers everything, a
 * change to one sprite's art, placement or z order can fail the test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "GlViewsFixture.h"
#include "app/armatures/BaseNode.h"
#include "app/define/ObsCollection.h"
#include "app/sprites/poolSprite.h"
#include "app/sprites/streakSprite.h"
#include "app/sprites/waterSprite.h"
#include "render/RenderTestSupport.h"

namespace vex::test {
namespace {

using O = ObsCollection;

// A small board with one of each piece, obstacle and floor, drawn offscreen
// and compared with tests/fixtures/views/board.png. VEX_UPDATE_VIEW_REFS=1
// writes the reference instead.
class BoardRender : public GlViewsTest {
protected:

    // Centre of a 32-unit cell, with y growing with the row: cell(3, 1) is (112, 48).
    static Vec2 cell(int c, int r) { return Vec2(16.f + 32 * c, 16.f + 32 * r); }
    // A null node is skipped, so missing art leaves a gap in the picture instead of ending the
    // test with a crash.
    void add(Node* node, int c, int r, int z, float scale = 1.f) {
        if (!node) return;
        node->setPosition(cell(c, r));
        node->setScale(scale);
        root->addChild(node, z);
    }
    // A negative count leaves the count the piece was created with. The z order grows with the
    // row, so row 5 gets 10 and row 3 gets 8.
    void piece(int type, int c, int r, int arrow = 0, int count = -1) {
        RefPtr<BaseNode> node = BaseNode::create(type, arrow);
        if (count >= 0) node->setCount(count);
        add(node.get(), c, r, 5 + r);
    }

    RefPtr<Node> root;
};

TEST_F(BoardRender, SmallBoardMatchesItsReference) {
    root = Node::create();
    // Six columns of 32 units are 192 wide, and this scale brings them to 128.
    root->setScale(128.f / 192.f);
    scene->addChild(root.get());

    const int animals[] = {O::cat, O::dog, O::ox, O::rabbit, O::duck, O::pig};
    const int kinds[] = {0, 1, 2, 3, 0, 0};
    for (int i = 0; i < 6; ++i) piece(animals[i], i, 5, kinds[i]);
    piece(O::special, 0, 4);
    piece(O::cabbage, 1, 4, 0, 3);
    piece(O::grass, 2, 4);
    piece(O::rat, 3, 4, 0, 2);
    piece(O::catstone, 4, 4, 0, 1);
    piece(O::stone, 5, 4);
    piece(O::carrot, 0, 3);
    piece(O::gamecoin, 1, 3);
    piece(O::changeBall, 2, 3);
    piece(O::fish, 3, 3, 0, 3);
    piece(O::ice, 4, 3, 0, 2);
    piece(O::bubble, 5, 3);

    add(waterSprite::create().get(), 0, 2, 2, 0.5f);
    RefPtr<waterSprite> full = waterSprite::create();
    full->setWaterFull();
    add(full.get(), 1, 2, 2, 0.5f);
    add(objectManager().getObject(O::spidernet).get(), 2, 2, 20, 0.5f);
    RefPtr<Armature> web = armatureManager().getArmatureWithNoRecycle(O::spidernetwhite);
    add(web.get(), 3, 2, 3, 0.5f);
    add(streakSprite::create(0).get(), 4, 2, 1);
    add(streakSprite::create(1).get(), 5, 2, 1);
    add(poolSprite::create().get(), 0, 0, 2, 0.5f);
    RefPtr<Armature> bubble = armatureManager().getArmatureWithNoRecycle(O::bubble);
    add(bubble.get(), 2, 1, 2, 0.5f);
    if (bubble) bubble->getAnimation()->play("stay2");
    RefPtr<Node> fence = objectManager().getIconObject(O::line);
    add(fence.get(), 3, 1, 25);
    // Replaces the position add() gave: the fence moves from the cell centre (112, 48) to (112,
    // 64), the border between rows 1 and 2.
    if (fence) fence->setPosition(cell(3, 1) + Vec2(0, 16));
    piece(O::pig, 2, 1);

    frames(2);
    Image actual = rendertest::drawScene(root.get(), Color4B(40, 40, 60, 255));
    ASSERT_FALSE(actual.empty());

    rendertest::Comparison c = rendertest::compareWithViewReference(actual, "board");
    EXPECT_TRUE(c.same) << c.report;
}

}  // namespace
}  // namespace vex::test
