/*
 * Drives single StructObjInfo pieces against a FakeHost, which stands in for the screen and
 * records the scores, targets, sounds and effects a piece reports. A test makes a piece, hits or
 * changes it, then reads both the piece's own state and the host's lists. Removal takes two steps:
 * decCount empties the record at once, but the cell can be filled again only after the callback
 * given to DecTarget has run. Animations end when a test calls complete() on the fake view, and
 * falls advance by the seconds passed to toFall, so no real clock is involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "FakeBoard.h"
#include "app/Struct/StructObjInfo.h"
#include "app/define/define.h"

namespace vex {
namespace {

using O = ObsCollection;
using test::FakeHost;

// The piece goes on reporting to this host, so callers declare the host first and it is destroyed
// last.
std::unique_ptr<StructObjInfo> makePiece(FakeHost& host, int type, int count) {
    auto p = std::make_unique<StructObjInfo>(&host);
    p->setObject(type);
    p->setCount(count);
    return p;
}

TEST(StructObjInfo, HitRulesByKind) {
    struct Case {
        const char* name;
        int type;
        int count;
        int hits;
        int removedAtHit;  // 0: never
        int scorePerHit;   // 0: scores nothing
        int countAfter;
    };
    // Kinds differ in how a hit and the count relate. A cabbage of 3 goes at the third hit with
    // count 0, while a coin of 2 goes at the first with count 1 left over. The cat stone scores
    // 400 on each of six hits, is not removed, and ends at 1 though it began with 4.
    const Case cases[] = {
        {"cabbage of 3", O::cabbage, 3, 3, 3, 100, 0},
        {"grass goes at once", O::grass, 3, 1, 1, 100, 2},
        {"coin goes at once", O::gamecoin, 2, 1, 1, 100, 1},
        {"cat stone never goes", O::catstone, 4, 6, 0, 400, 1},
        {"rat of 3", O::rat, 3, 3, 3, 100, 0},
        {"ice of 2", O::ice, 2, 2, 2, 0, 0},
        {"fish of 3", O::fish, 3, 3, 3, 0, 0},
        {"plain animal", O::dog, 1, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        FakeHost host;
        auto pOwner = makePiece(host, c.type, c.count);
        StructObjInfo& p = *pOwner;
        int removedAt = 0;
        for (int hit = 1; hit <= c.hits; ++hit) {
            bool removed = p.decCount();
            if (removed && removedAt == 0) removedAt = hit;
            // Stopping at the removing hit keeps the count and the score list as that hit left
            // them.
            if (removed) break;
        }
        EXPECT_EQ(removedAt, c.removedAtHit) << c.name;
        EXPECT_EQ(p.count, c.countAfter) << c.name;
        if (c.scorePerHit == 0) {
            EXPECT_TRUE(host.scores.empty()) << c.name;
        } else {
            // The expected list borrows the actual length, so this line checks only the values and
            // would pass for an empty list; the next line checks how many there are.
            EXPECT_EQ(host.scores, std::vector<int>(host.scores.size(), c.scorePerHit)) << c.name;
            EXPECT_EQ(static_cast<int>(host.scores.size()), removedAt ? removedAt : c.hits) << c.name;
        }
        // A removed piece must report its kind exactly once, and one that stays must report
        // nothing.
        if (removedAt) {
            EXPECT_TRUE(p.isNULL()) << c.name;
            EXPECT_EQ(host.countTargets(c.type), 1) << c.name;
            EXPECT_TRUE(p.isFillAble()) << c.name;  // the screen's callback ran
        } else {
            EXPECT_TRUE(p.notNULL()) << c.name;
            EXPECT_TRUE(host.targets.empty()) << c.name;
        }
    }
}

TEST(StructObjInfo, CabbageAndRatLooksFollowTheirCount) {
    FakeHost host;
    auto cabbageOwner = makePiece(host, O::cabbage, 3);
    StructObjInfo& cabbage = *cabbageOwner;
    // The views of these pieces are the host's fakes, which is what makes the static_cast valid.
    auto* view = static_cast<test::FakeView*>(cabbage.obj.get());
    cabbage.decCount();
    // Ending the hit animation is what starts the standing look for the new count: 2 left gives
    // daiji_4, and 1 left gives daiji_5 below.
    view->complete();
    EXPECT_EQ(view->played, (std::vector<std::string>{"shengji_3", "daiji_4"}));
    cabbage.decCount();
    view->complete();
    EXPECT_EQ(view->played.back(), "daiji_5");
    EXPECT_EQ(host.sounds.front(), AudioType::flower);

    auto ratOwner = makePiece(host, O::rat, 3);
    StructObjInfo& rat = *ratOwner;
    auto* ratView = static_cast<test::FakeView*>(rat.obj.get());
    rat.decCount();
    ratView->complete();
    EXPECT_EQ(ratView->played, (std::vector<std::string>{"rat1_bian", "rat2_daiji"}));
    ratView->complete();  // the handler was dropped
    EXPECT_EQ(ratView->played.size(), 2u);
    rat.decCount();
    ratView->complete();
    EXPECT_EQ(ratView->played.back(), "rat3_daiji");
}

TEST(StructObjInfo, SetArrowTypeByKind) {
    struct Case {
        const char* name;
        int type;
        int kind;
        bool answer;
        int scoreInc;
        int typeAfter;
        int arrowAfter;
    };
    // A refusal still leaves a score value behind: the cabbage keeps its type and arrow 0 but gets
    // 100, the carrot 150, and an unknown kind 10. Kind 4 is the one that also changes the type,
    // from duck to special.
    const Case cases[] = {
        {"plain stays plain", O::dog, 0, true, 0, O::dog, 0},
        {"row line", O::cat, 1, true, 150, O::cat, 1},
        {"cross", O::pig, 3, true, 200, O::pig, 3},
        {"super from an animal", O::duck, 4, true, 500, O::special, 4},
        {"cabbage refuses a super", O::cabbage, 4, false, 100, O::cabbage, 0},
        {"carrot: no line, but its value", O::carrot, 1, false, 150, O::carrot, 0},
        {"unknown kind", O::dog, 9, false, 10, O::dog, 0},
    };
    for (const auto& c : cases) {
        FakeHost host;
        auto pOwner = makePiece(host, c.type, 1);
        StructObjInfo& p = *pOwner;
        EXPECT_EQ(p.setArrowType(c.kind, true, false), c.answer) << c.name;
        EXPECT_EQ(p.scoreInc, c.scoreInc) << c.name;
        EXPECT_EQ(p.type, c.typeAfter) << c.name;
        EXPECT_EQ(p.arrowType, c.arrowAfter) << c.name;
    }
    // A record without a host or view refuses a line as well.
    StructObjInfo empty;
    EXPECT_FALSE(empty.setArrowType(1));
}

TEST(StructObjInfo, RemovingALinePieceCountsMixAndItsAnimal) {
    FakeHost host;
    auto pOwner = makePiece(host, O::rabbit, 1);
    StructObjInfo& p = *pOwner;
    ASSERT_TRUE(p.setArrowType(StructObjInfo::ROW_LINE));
    EXPECT_TRUE(p.decCount());
    // One hit gives two reports about one view. The first, for mix, must keep the view because the
    // second still needs it; the second, for the animal, lets it go and carries the callback.
    ASSERT_EQ(host.targets.size(), 2u);
    EXPECT_EQ(host.targets[0].type, O::mix);
    EXPECT_TRUE(host.targets[0].keepView);
    EXPECT_EQ(host.targets[1].type, O::rabbit);
    EXPECT_FALSE(host.targets[1].keepView);
    EXPECT_TRUE(host.targets[1].withCallback);
    EXPECT_EQ(host.removalEffects, std::vector<int>{O::rabbit});
}

// A screen that shrinks the view first and calls back later.
TEST(StructObjInfo, RemovedViewLivesUntilTheScreenLetsGoOfItsCallback) {
    struct LaterScreen : FakeHost {
        std::vector<std::pair<PieceView*, BoardHost::Done>> pending;
        void DecTarget(int type, Vec2 pos, PieceView* view, float delay, int direction, bool keepView,
                       BoardHost::Done onRemoved) override {
            // The base class gets an empty callback, as it would otherwise run the real one at
            // once and the delay under test would be lost.
            FakeHost::DecTarget(type, pos, view, delay, direction, keepView, {});
            if (onRemoved) pending.emplace_back(view, std::move(onRemoved));
        }
    } host;
    auto pOwner = makePiece(host, O::cabbage, 1);
    StructObjInfo& p = *pOwner;
    // A weak pointer watches the view without keeping it alive.
    std::weak_ptr<PieceView> view = p.obj;
    host.made.clear();  // only the record holds the view now
    ASSERT_TRUE(p.decCount());
    EXPECT_TRUE(p.isNULL());
    // The record is already empty, yet the cell must not be refilled while the old view is still
    // on its way out.
    EXPECT_FALSE(p.isFillAble());
    ASSERT_EQ(host.pending.size(), 1u);
    ASSERT_FALSE(view.expired());
    EXPECT_EQ(host.pending[0].first, view.lock().get());
    host.pending[0].second();
    EXPECT_TRUE(p.isFillAble());
    // Running the callback frees the cell, but the view lives on until the callback itself is
    // destroyed, since that holds the last reference.
    host.pending.clear();
    EXPECT_TRUE(view.expired());
}

TEST(StructObjInfo, FishIsCollectedAndDeerLeaveAsHats) {
    FakeHost host;
    auto fishOwner = makePiece(host, O::fish, 1);
    StructObjInfo& fish = *fishOwner;
    fish.decCount();
    EXPECT_EQ(host.fish.size(), 1u);

    FakeHost deerHost;
    auto deerOwner = makePiece(deerHost, O::dog, 0);
    StructObjInfo& deer = *deerOwner;
    deer.changeToDeer(true);
    EXPECT_TRUE(deer.isDeer());
    // A deer reports a hat in place of its animal, so the dog target must stay at 0.
    deer.decCount();
    EXPECT_EQ(deerHost.countTargets(O::hat), 1);
    EXPECT_EQ(deerHost.countTargets(O::dog), 0);

    FakeHost specialHost;
    auto specialOwner = makePiece(specialHost, O::ox, 0);
    StructObjInfo& special = *specialOwner;
    special.changeToDeer(false);
    EXPECT_TRUE(special.setArrowType(StructObjInfo::COLUMN_LINE));
    EXPECT_FALSE(special.isDeer());
    // Turning a deer into a line piece reports the hat at once, without a hit. The view is kept
    // because the piece stays on the board.
    ASSERT_EQ(specialHost.targets.size(), 1u);
    EXPECT_EQ(specialHost.targets[0].type, O::hat);
    EXPECT_TRUE(specialHost.targets[0].keepView);
}

TEST(StructObjInfo, KindsAndMovability) {
    FakeHost host;
    auto iceOwner = makePiece(host, O::ice, 2);
    StructObjInfo& ice = *iceOwner;
    EXPECT_TRUE(ice.unMovable());
    auto changedOwner = makePiece(host, O::dog, 0);
    StructObjInfo& changed = *changedOwner;
    changed.changeTo(O::ice);
    EXPECT_TRUE(changed.unMovable());

    auto stoneOwner = makePiece(host, O::dog, 0);
    StructObjInfo& stone = *stoneOwner;
    // Stone keeps its view but hides it, scores nothing and cannot be removed.
    stone.changeTo(O::stone);
    EXPECT_EQ(stone.type, O::stone);
    EXPECT_EQ(stone.scoreInc, 0);
    EXPECT_FALSE(static_cast<test::FakeView*>(stone.obj.get())->visible);
    EXPECT_FALSE(stone.isRemovable());

    auto emptyOwner = makePiece(host, O::dog, 0);
    StructObjInfo& empty = *emptyOwner;
    // Fetched before the change, which empties the record; the host's own list of made views keeps
    // the pointer valid for the checks after it.
    auto* view = static_cast<test::FakeView*>(empty.obj.get());
    empty.changeTo(O::empty);
    EXPECT_EQ(empty.type, O::empty);
    EXPECT_TRUE(empty.isNULL());
    EXPECT_TRUE(view->removed);
    EXPECT_TRUE(view->recycled) << "its armature goes back to the pool";

    auto specialOwner = makePiece(host, O::cat, 0);
    StructObjInfo& special = *specialOwner;
    EXPECT_TRUE(special.changeTo(O::special));
    EXPECT_TRUE(special.isSuper());

    // A refused change must leave the type as it was, here the randomtype of a new record.
    StructObjInfo noView(&host);
    EXPECT_FALSE(noView.changeTo(O::dog));  // nothing to show it with
    EXPECT_EQ(noView.type, O::randomtype);
}

TEST(StructObjInfo, HoldsRunOutInTheirLastFrame) {
    StructObjInfo p;
    EXPECT_FALSE(p.decJustMatch(0.1f));
    // A hold of 0.05 s is shorter than the 0.1 s frame. The call that uses it up answers true
    // once; with nothing left to count down, the next one answers false.
    p.justMatch = 0.05f;
    EXPECT_FALSE(p.isMatchAble());
    EXPECT_TRUE(p.decJustMatch(0.1f));
    EXPECT_FALSE(p.decJustMatch(0.1f));
    EXPECT_TRUE(p.isMatchAble());
}

TEST(StructObjInfo, CloudBallChangesOnceAndGrowsBackOnItsFrameEvent) {
    FakeHost host;
    auto ballOwner = makePiece(host, O::changeBall, 1);
    StructObjInfo& ball = *ballOwner;
    int done = 0;
    ball.changeToNormal(O::duck, [&] { ++done; });
    // The second change comes while the first is under way and must be ignored: the type stays
    // duck and its callback does not run.
    ball.changeToNormal(O::pig, [&] { ++done; });
    EXPECT_EQ(ball.type, O::duck);
    EXPECT_FLOAT_EQ(ball.justMatch, 1.f);
    ASSERT_TRUE(host.frameEvents);
    // The callback waits for the one named event; another name must not set it off.
    host.frameEvents("other");
    EXPECT_EQ(done, 0);
    host.frameEvents("dongwu");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(host.sounds.back(), AudioType::cloudEli);
}

TEST(StructObjInfo, FallsAccelerateAndStopAtTheirDestination) {
    FakeHost host;
    auto pOwner = makePiece(host, O::dog, 0);
    StructObjInfo& p = *pOwner;
    p.setPosition({0, 128});
    p.setNext({0, 0}, 0, Vec2(0, 128));
    EXPECT_TRUE(p.isFall());
    EXPECT_FALSE(p.fillDone);
    // The position is the plain sum of the steps: 128 - 64 - 192 = -128. The second step counts in
    // full, and the third adds nothing.
    p.toFall(0.25f);  // 1024 * 0.0625 = 64
    EXPECT_FLOAT_EQ(p.getPositionY(), 64.f);
    EXPECT_FALSE(p.fillDone);
    p.toFall(0.25f);  // 1024 * (0.25 - 0.0625) = 192: arrives
    EXPECT_TRUE(p.fillDone);
    p.toFall(0.25f);  // a piece that stands does not move
    EXPECT_FLOAT_EQ(p.getPositionY(), -128.f);

    auto slideOwner = makePiece(host, O::cat, 0);
    StructObjInfo& slide = *slideOwner;
    slide.setPosition({0, 64});
    slide.setNext({64, 0}, 1, Vec2(0, 64));
    // A slide keeps its own timing: 0.125 s covers 32 on both axes, where a straight fall from
    // rest would cover 1024 * 0.015625 = 16.
    slide.toFall(0.125f);  // half of the first diagonal cell
    EXPECT_FLOAT_EQ(slide.getPositionX(), 32.f);
    EXPECT_FLOAT_EQ(slide.getPositionY(), 32.f);

    // Past seven cells the slide's span would reach 0 and turn negative;
    // it stays finite and keeps going down instead.
    auto longOwner = makePiece(host, O::pig, 0);
    StructObjInfo& longSlide = *longOwner;
    longSlide.setPosition({0, 0});
    // The goal is set far beyond the ten cells (640) watched here, so the piece is still sliding
    // when the loop ends.
    longSlide.setNext({-2000, -2000}, 2, Vec2(0, 0));
    float y = 0.f;
    while (longSlide._dy < 10 * 64.f) {
        longSlide.toFall(1.f / 60);
        ASSERT_TRUE(std::isfinite(longSlide.getPositionY()));
        // Each frame must go strictly lower, which also guarantees that the loop makes progress.
        ASSERT_LT(longSlide.getPositionY(), y);
        y = longSlide.getPositionY();
    }
    EXPECT_FLOAT_EQ(longSlide.getPositionX(), longSlide.getPositionY());
}

}  // namespace
}  // namespace vex
