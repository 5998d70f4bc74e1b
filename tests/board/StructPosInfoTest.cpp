/*
 * Exercises one board cell, StructPosInfo, and one board edge, StructLineInfo, with a FakeHost
 * that records what they report. Layers such as bubbles, nets and webs are set on a cell, then
 * hit, unlocked or carried by a conveyor step, and the tests read counts, views and the blocks on
 * the edge below. Cell and edge work together: a cell that cannot move blocks matches on the edge
 * its rowInfo points to. Work put off to the end of a step lands in host.later, and a test runs it
 * by hand to see the state before and after.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "FakeBoard.h"
#include "app/MyTool/LevelGeometry.h"
#include "app/Struct/StructLineInfo.h"
#include "app/Struct/StructPosInfo.h"
#include "app/define/define.h"

namespace vex {
namespace {

using O = ObsCollection;
using test::fake;
using test::FakeHost;

// A cell with its edge below, as the engine wires them.
struct Cell {
    // The cell points at its sibling member, so a Cell must not be copied or moved: the pointer
    // would still lead to the old one.
    explicit Cell(FakeHost& host, int x = 4, int y = 4) : cell(&host), below(x, y, {0, -32}, false, &host) {
        cell.initPosDef(x, y, 9, 9);
        cell.init(0, false, {0, 0});
        cell.rowInfo = &below;
    }
    StructPosInfo cell;
    StructLineInfo below;
};

TEST(StructPosInfo, NeighboursOnTheBoardOnly) {
    StructPosInfo corner, loose;
    // The top left corner of a 9 by 9 board: y grows upwards, so row 8 is the top and down leads
    // to (0, 7).
    corner.initPosDef(0, 8, 9, 9);
    EXPECT_FALSE(corner.up);
    EXPECT_FALSE(corner.left);
    EXPECT_FALSE(corner.upRight);
    EXPECT_EQ(*corner.down, (LevelCell{0, 7}));
    EXPECT_EQ(*corner.right, (LevelCell{1, 8}));
    EXPECT_EQ(*corner.downRight, (LevelCell{1, 7}));
    EXPECT_EQ(corner.getPreference().first, corner.upRight);
    // Without a board size there is nothing to test neighbours against, and even an inner position
    // gets none.
    loose.initPosDef(3, 3);
    EXPECT_FALSE(loose.down);
}

TEST(StructPosInfo, BubbleLayersAreHitOneAtATime) {
    FakeHost host;
    Cell c(host);
    c.cell.setCount(2);
    // This copy of the pointer keeps the view at hand after the cell has dropped its own.
    auto view = c.cell.bub;
    ASSERT_TRUE(view);
    EXPECT_EQ(fake(view)->played.back(), "stay2");
    EXPECT_TRUE(c.cell.decBubble());
    EXPECT_EQ(fake(view)->played.back(), "stay1");
    // Losing one of two layers is no removal yet: the target is reported only when the last one
    // goes, while sound and particles come with both hits.
    EXPECT_TRUE(host.targets.empty());
    EXPECT_TRUE(c.cell.decBubble());
    EXPECT_TRUE(fake(view)->removed);
    EXPECT_FALSE(c.cell.bub);
    EXPECT_EQ(host.countTargets(O::bubble), 1);
    EXPECT_EQ(host.particles, (std::vector<int>{O::bubble, O::bubble}));
    EXPECT_EQ(host.sounds, (std::vector<int>{AudioType::ice, AudioType::ice}));
    EXPECT_FALSE(c.cell.decBubble());  // nothing left: nothing reported
    EXPECT_EQ(host.countTargets(O::bubble), 1);
}

TEST(StructPosInfo, WaterAndPoolFloors) {
    FakeHost host;
    Cell full(host), rock(host), pool(host);
    // On water the count decides what the cell is: 2 leaves open water, 1 puts a rock there.
    full.cell.setWater(true);
    full.cell.setCount(2);
    EXPECT_TRUE(full.cell.isWaterGrid());
    rock.cell.setWater(true);
    rock.cell.setCount(1);
    EXPECT_FALSE(rock.cell.isWaterGrid());
    // Hitting the rock clears it on its view, but the answer is false and no target is counted.
    EXPECT_FALSE(rock.cell.decBubble());
    EXPECT_TRUE(fake(rock.cell.bub)->rockCleared);
    EXPECT_TRUE(host.targets.empty());

    pool.cell.setPool(true);
    EXPECT_FALSE(pool.cell.isMovable());
    pool.cell.setCount(1);
    EXPECT_FALSE(pool.cell.decBubble());
    // Held here because recycle may drop the cell's own pointer before the view is checked.
    auto shared = pool.cell.bub;
    pool.cell.recycle();  // the engine removes the pool's shared view once
    EXPECT_FALSE(fake(shared)->removed);
    full.cell.recycle();
    EXPECT_FALSE(full.cell._isWater);
}

TEST(StructPosInfo, NetAndTwoWebLayersGoInOneUnlock) {
    FakeHost host;
    Cell c(host);
    c.cell.setLock(1);
    c.cell.setSpider(2);
    EXPECT_TRUE(c.cell.isLocked());
    EXPECT_FALSE(c.cell.isMovable());
    EXPECT_TRUE(c.below.isBlocked());  // the match block under an immovable cell
    auto net = c.cell.lock;
    auto upper = c.cell.spiderUp;
    // One call takes the net and the upper web together but returns a single kind. The lower web
    // stays, and as one layer does not lock, both the cell and the edge below are free again.
    EXPECT_EQ(c.cell.unLock(), O::spidernetwhite);
    EXPECT_TRUE(fake(net)->removed);
    EXPECT_FALSE(c.cell.lock);
    EXPECT_EQ(c.cell.spiderCount, 1);
    EXPECT_EQ(fake(upper)->played.back(), "xiaochu");
    EXPECT_FALSE(c.cell.spiderUp);
    EXPECT_FALSE(c.cell.isLocked());
    EXPECT_TRUE(c.cell.isMovable());
    EXPECT_FALSE(c.below.isBlocked());
    EXPECT_EQ(host.sounds, std::vector<int>{AudioType::cirrus});
    // With one web layer left there is still nothing to unlock.
    EXPECT_EQ(c.cell.unLock(), std::nullopt);
}

TEST(StructPosInfo, WebsSpreadFromTheirSide) {
    FakeHost host;
    Cell c(host);
    test::FakeView board;
    // The second argument is the side a web comes from, and side 3 plays right. The next call adds
    // the upper layer, and the one after it changes nothing.
    c.cell.incSpider(&board, 3);
    ASSERT_TRUE(c.cell.spider);
    EXPECT_EQ(c.cell.spider->getParent(), &board);
    EXPECT_EQ(fake(c.cell.spider)->played.back(), "right");
    c.cell.incSpider(&board, 1);
    c.cell.incSpider(&board, 1);
    EXPECT_EQ(c.cell.spiderCount, 2);  // never more than two layers
    EXPECT_EQ(c.cell.spiderUp->getParent(), &board);
}

TEST(StructPosInfo, ConveyorTilesFollowTheStep) {
    struct Case {
        const char* name;
        LevelCell pre, here, next;
        int moveDir, connectDir;
        float rotation;
    };
    // Directions come from the cell positions: 0 is down, 1 right, 2 up. connectDir is 0 on a
    // straight run and 1 or 2 at the two turns tested. From (4, 5) to (4, 4) to (5, 4) the belt
    // comes down and leaves right, hence 1 and 1, and the tile is flipped.
    const Case cases[] = {
        {"straight right", {3, 4}, {4, 4}, {5, 4}, 1, 0, 0.f},
        {"straight down", {4, 5}, {4, 4}, {4, 3}, 0, 0, 90.f},
        {"right after coming down", {4, 5}, {4, 4}, {5, 4}, 1, 1, 90.f},
        {"up after going left", {5, 4}, {4, 4}, {4, 5}, 2, 2, -180.f},
        {"diagonal takes the previous step", {3, 4}, {4, 4}, {5, 5}, 1, 0, 0.f},
    };
    for (const auto& k : cases) {
        FakeHost host;
        StructPosInfo pre(&host), here(&host), next(&host);
        pre.initPosDef(k.pre.x, k.pre.y, 9, 9);
        here.initPosDef(k.here.x, k.here.y, 9, 9);
        next.initPosDef(k.next.x, k.next.y, 9, 9);
        // Only the diagonal case shows this value, as (4, 4) to (5, 5) is no single direction.
        // Straight down still gives 0 in spite of it.
        pre._moveDir = 1;
        here._pre = &pre;
        here.setNextPos(&next);
        test::FakeView board;
        here.initStreak(&board);
        EXPECT_EQ(here._moveDir, k.moveDir) << k.name;
        EXPECT_EQ(here._connectDir, k.connectDir) << k.name;
        ASSERT_TRUE(here._dirObj) << k.name;
        EXPECT_FLOAT_EQ(here._dirObj->getRotation(), k.rotation) << k.name;
        EXPECT_EQ(fake(here._dirObj)->flippedY, k.connectDir == 1) << k.name;
        EXPECT_EQ(here._dirObj->getParent(), &board) << k.name;
    }
    // Without a next cell no tile is made, so a null parent does no harm here.
    StructPosInfo lone;
    lone.initStreak(nullptr);
    EXPECT_FALSE(lone._dirObj);
}

TEST(StructPosInfo, ConveyorStepMovesOnlyMovedCells) {
    FakeHost host;
    Cell a(host, 1, 1), b(host, 2, 1);
    a.cell.setCount(1);
    a.cell.setSpider(2);
    auto bubble = a.cell.bub;
    a.cell.resetPosInfo(false, {64, 0}, {}, {}, false);  // not moved this step
    EXPECT_EQ(bubble->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(host.later.empty());

    // The exchange has to carry this along with the bubble and the webs, and the block on the
    // edges must follow: b's edge gets it and a's loses it.
    a.cell.setMovable(false);
    a.cell.exchangeInfo(b.cell);
    EXPECT_EQ(b.cell.bub, bubble);
    EXPECT_EQ(b.cell.spiderCount, 2);
    EXPECT_FALSE(b.cell.isMovable());
    EXPECT_TRUE(b.below.isMatchableBlocked());
    EXPECT_FALSE(a.below.isMatchableBlocked());

    b.cell._nextMoved = true;
    b.cell.resetPosInfo(false, {64, 0}, {}, {}, false);
    EXPECT_EQ(bubble->getPosition(), Vec2(64, 0));
    // The layers are drawn 30 lower while the step runs, the bubble at 2 - 30 = -28, and the
    // deferred call puts them back.
    EXPECT_EQ(bubble->getLocalZOrder(), 2 - 30);
    EXPECT_EQ(b.cell.spiderUp->getLocalZOrder(), 20 - 30);
    ASSERT_EQ(host.later.size(), 1u);
    host.later[0]();
    EXPECT_EQ(bubble->getLocalZOrder(), 2);
    EXPECT_EQ(b.cell.spiderUp->getLocalZOrder(), 20);
}

// A jump link from (8, 4) round to (0, 4) on a conveyor going right.
TEST(StructPosInfo, ConveyorStepAcrossAJumpLinkSlidesTheFloorsIn) {
    FakeHost host;
    Cell c(host, 0, 4);
    test::FakeView board;
    c.cell.setCount(2);
    c.cell.setLock(1);
    c.cell.bub->addTo(&board, 2, 1000);
    c.cell.lock->addTo(&board, 20, 1000);
    auto bubble = c.cell.bub, net = c.cell.lock;
    // The far cell is eight cells of 64 to the right, 8 * 64 = 512. The real view comes in from
    // -64 to 0, while a copy slides out from 512 to 576.
    const Vec2 far(512, 0), step(64, 0);
    bubble->setPosition(far);  // still drawn on the far cell after the exchange
    net->setPosition(far);
    c.cell.resetPosInfo(true, step, c.cell.pos - step, step, false);

    for (const auto& [view, copy, z] : {std::tuple{bubble, c.cell.cloneBub, 2}, {net, c.cell.cloneLock, 20}}) {
        EXPECT_EQ(view->getPosition(), c.cell.pos);  // entered its own cell
        EXPECT_EQ(view->getLocalZOrder(), z - 30);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getPosition(), far + step);  // slid out past the far cell
        EXPECT_EQ(copy->getParent(), &board);
    }
    EXPECT_EQ(fake(c.cell.cloneBub)->played.back(), "stay2");
    // Kept because the deferred call clears cloneBub, and the removed copy must still be looked
    // at.
    auto bubbleCopy = c.cell.cloneBub;
    // One deferred call serves both layers.
    ASSERT_EQ(host.later.size(), 1u);
    host.later[0]();
    EXPECT_TRUE(fake(bubbleCopy)->removed);
    EXPECT_FALSE(c.cell.cloneBub);
    EXPECT_EQ(bubble->getLocalZOrder(), 2);
    EXPECT_EQ(net->getLocalZOrder(), 20);
}

TEST(StructLineInfo, TwoFencesOnOneEdgeLeaveNone) {
    // The right edge of (3, 2) and the left edge of (4, 2) are one record.
    auto right = LevelGeometry::fenceEdge({3, 2}, LevelGeometry::SIDE_RIGHT);
    auto left = LevelGeometry::fenceEdge({4, 2}, LevelGeometry::SIDE_LEFT);
    // Both neighbours must name the same edge, or a fence given from each side would make two
    // records that never cancel out.
    ASSERT_EQ(*right, *left);
    FakeHost host;
    StructLineInfo edge(right->x, right->y, {0, 0}, right->vertical, &host);
    test::FakeView board;
    edge.createLine(&board);
    EXPECT_TRUE(edge.isLineBlocked());
    EXPECT_EQ(edge._lineState, 3);
    auto first = edge._line;
    // A second fence on the same edge takes the first away, its view included.
    edge.createLine(&board);
    EXPECT_FALSE(edge.isLineBlocked());
    EXPECT_FALSE(edge.isBlocked());
    EXPECT_EQ(edge._lineState, 0);
    EXPECT_TRUE(fake(first)->removed);
}

TEST(StructLineInfo, OneHitPerFrameAndTheLastFreesTheEdge) {
    FakeHost host;
    StructLineInfo edge(4, 3, {0, 0}, false, &host);
    test::FakeView board;
    edge.createLine(&board);
    EXPECT_FLOAT_EQ(edge._line->getRotation(), 90.f);
    edge.cutLine();
    // The first cut shuts the edge to more hits until enableCut, so the state goes from 3 to 2 and
    // not to 1.
    edge.cutLine();  // same frame
    EXPECT_EQ(edge._lineState, 2);
    EXPECT_EQ(fake(edge._line)->code, O::line1);
    // The worn fence is a new view and must hang on the same parent as the old one.
    EXPECT_EQ(edge._line->getParent(), &board);
    edge.enableCut();
    edge.cutLine();
    EXPECT_EQ(fake(edge._line)->code, O::line2);
    EXPECT_TRUE(edge.isLineBlocked());
    edge.enableCut();
    edge.cutLine();
    EXPECT_EQ(edge._lineState, 0);
    EXPECT_FALSE(edge._line);
    EXPECT_FALSE(edge.isBlocked());
    edge.enableCut();
    // At 0 the state must stay put and not count below zero.
    edge.cutLine();  // nothing left to hit
    EXPECT_EQ(edge._lineState, 0);
}

}  // namespace
}  // namespace vex
