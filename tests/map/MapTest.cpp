// The isle map: node looks, pan and pinch, taps, friends' avatars, the
// locate glide and the gate decision.
#include "map/MapFixture.h"

#include "app/layers/layerUnlock.h"
#include "app/sprites/avatorSprite.h"
#include "engine/core/event/EventDispatcher.h"
#include "libs/screen/Screen.h"

namespace vex::test {
namespace {

using Look = levelSprite::Look;
using Phase = Director::TouchPhase;

// Drives the isle map inside the test process: a test sets the player's progress, opens the main
// frame on an isle, sends finger phases or lets time pass, and reads back nodes, position, scale
// and dialogs. The rules for looks, margins and bounds are static functions, checked without a
// frame. The player record, the map change model and the custom manager are reached through global
// accessors and outlast a case, so loops remove the frame and dialogs they opened. Gliding turns
// touch dispatching off, and the tests check that it comes back.
const float s = static_cast<float>(Screen::getScaleRatio());

// The lock outranks everything: a locked level is grey even when it is the current one. Among open
// levels the current one has its own look, except while its gate waits, when it looks like a
// passed level.
TEST(LevelSpriteLook, ByLockCurrentLevelAndGate) {
    LevelEntry open;
    open.lock = false;
    // Left at its defaults, which have to count as locked.
    LevelEntry locked;
    const struct {
        const char* what;
        LevelEntry entry;
        int level, curLevel;
        bool gate;
        Look look;
    } cases[] = {
        {"passed level", open, 3, 7, false, Look::Blue},
        {"current level", open, 7, 7, false, Look::Current},
        {"current level with the gate waiting", open, 15, 15, true, Look::Blue},
        {"locked level", locked, 8, 7, false, Look::Grey},
        {"locked even when named current", locked, 7, 7, false, Look::Grey},
    };
    for (const auto& c : cases) EXPECT_EQ(levelSprite::lookFor(c.entry, c.level, c.curLevel, c.gate), c.look) << c.what;
}

// Isle 2 holds levels 16 to 30, so current level 18 is node 3. Nodes 1 and 2 are passed with 2
// stars each, and nodes 4 to 15 are locked.
TEST_F(MapTest, NodesOfAnIsleShowTheRecord) {
    progress(18, 2);
    layerMap* map = openFrame(2)->map;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->type, 1);
    for (int i = 1; i <= 15; ++i) {
        levelSprite* n = map->node(i);
        ASSERT_NE(n, nullptr) << i;
        EXPECT_EQ(n->getLevel(), 15 + i);
        Look want = i < 3 ? Look::Blue : i == 3 ? Look::Current : Look::Grey;
        EXPECT_EQ(n->getLook(), want) << "node " << i;
        EXPECT_EQ(n->shownStars(), i < 3 ? 2 : 0) << "node " << i;
        // Grey nodes carry no number child at all, rather than a hidden one.
        EXPECT_EQ(n->getChildByTag(levelSprite::NUMBER_TAG) != nullptr, want != Look::Grey) << "node " << i;
    }
    EXPECT_NE(map->door(layerMap::TAG_FRONT), nullptr);
    EXPECT_NE(map->door(layerMap::TAG_BACK), nullptr);
}

// Level 20 makes isle 2 the current one, so isles 3 and 13 are not reached yet.
TEST_F(MapTest, IsleTypesAndDoors) {
    progress(20);
    const struct {
        int isle, type;
        bool front, back;
    } cases[] = {{1, 2, false, true}, {2, 1, true, true}, {3, 3, false, false}, {13, 3, false, false}};
    for (const auto& c : cases) {
        layerMainFrame* frame = openFrame(c.isle);
        // The type is the kind of isle, not its number: isle 1 has type 2 and isle 2 has type 1.
        // The isle's number comes from getMapType().
        EXPECT_EQ(frame->map->type, c.type) << "isle " << c.isle;
        // Doors of an isle not yet reached carry no tag: they take no taps.
        EXPECT_EQ(frame->map->door(layerMap::TAG_FRONT) != nullptr, c.front) << "isle " << c.isle;
        EXPECT_EQ(frame->map->door(layerMap::TAG_BACK) != nullptr, c.back) << "isle " << c.isle;
        frame->removeFromParent(true);
    }
}

// Between the limits the margins are 500 and 800 times the scale, times the screen ratio: scale
// 0.6 gives 300 and 480. Above scale 1 they stop growing, and at 0.4 the vertical one stays at 400
// where the product would be 320.
TEST(MapPan, MarginsByScale) {
    const struct {
        float scale, mx, my;
    } cases[] = {{0.6f, 300.f * s, 480.f * s}, {1.f, 500.f * s, 800.f * s}, {4.f / 3.f, 500.f * s, 800.f * s},
                 {0.4f, 200.f * s, 400.f * s}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(layerMap::marginX(c.scale, s), c.mx) << c.scale;
        EXPECT_FLOAT_EQ(layerMap::marginY(c.scale, s), c.my) << c.scale;
    }
}

// The position is the map's centre, and at least a margin's width of map must stay in view. Too
// far left, the right edge x + hw is held at 250, so x = 250 - hw. Too far right, the left edge x
// - hw is held at 540 - 250 = 290. The vertical bounds work alike with 400 and the height of 960.
TEST(MapPan, PositionKeepsTheMarginsOnScreen) {
    const Size visible(540.f, 960.f);
    const float hw = layerMap::WIDTH / 2, hh = layerMap::HEIGHT / 2;  // at scale 1
    const struct {
        const char* what;
        Vec2 in, out;
    } cases[] = {
        {"inside", Vec2(270.f, 480.f), Vec2(270.f, 480.f)},
        {"too far left", Vec2(-2000.f, 480.f), Vec2(250.f - hw, 480.f)},
        {"too far right", Vec2(3000.f, 480.f), Vec2(540.f - 250.f + hw, 480.f)},
        {"too low", Vec2(270.f, -3000.f), Vec2(270.f, 400.f - hh)},
        {"too high", Vec2(270.f, 4000.f), Vec2(270.f, 960.f - 400.f + hh)},
    };
    for (const auto& c : cases) {
        Vec2 p = layerMap::boundPosition(c.in, 1.f, visible, 250.f, 400.f);
        EXPECT_FLOAT_EQ(p.x, c.out.x) << c.what;
        EXPECT_FLOAT_EQ(p.y, c.out.y) << c.what;
    }
}

// A point of the map over no node, door or control.
Vec2 emptySpot() { return Vec2(250.f, 100.f); }

TEST_F(MapTest, OneFingerPansTheMapWithinItsBounds) {
    progress(1);
    layerMap* map = openFrame(1)->map;
    const Vec2 start = map->getPosition();
    finger(Phase::Began, 0, emptySpot());
    finger(Phase::Moved, 0, emptySpot() + Vec2(0.f, 40.f));
    EXPECT_NEAR(map->getPositionY(), start.y + 40.f, 1e-3);
    EXPECT_TRUE(map->moved);
    // Each offset counts from the first touch, so the finger ends 40 + 2400 = 2440 above it, far
    // enough to run into the upper bound.
    for (int i = 1; i <= 40; ++i) finger(Phase::Moved, 0, emptySpot() + Vec2(0.f, 40.f + 60.f * i));
    // The half height has to use the current scale, since the bound holds the edge of the map as
    // drawn.
    const float hh = layerMap::HEIGHT * map->getScale() / 2;
    const float height = Director::getInstance()->getVisibleSize().height;
    EXPECT_NEAR(map->getPositionY(), height - layerMap::marginY(map->getScale(), s) + hh, 1e-3) << "held at the bound";
    finger(Phase::Ended, 0, emptySpot());
    EXPECT_EQ(startDialog(), nullptr) << "a drag is no tap";
    // The flag is cleared when the last finger lifts; left set, it would spoil the next tap.
    EXPECT_FALSE(map->moved);
}

// The finger starts on node 2 and moves less than the steps a tap survives. The position is
// compared exactly, because no movement at all is expected.
TEST_F(MapTest, DragOverANodeLeavesTheMapWhereItIs) {
    progress(1);
    layerMap* map = openFrame(1)->map;
    const Vec2 start = map->getPosition();
    const Vec2 node = worldOf(map->node(2));
    finger(Phase::Began, 0, node);
    finger(Phase::Moved, 0, node + Vec2(2.f, 3.f));
    EXPECT_EQ(map->getPosition().x, start.x);
    EXPECT_EQ(map->getPosition().y, start.y);
    finger(Phase::Ended, 0, node + Vec2(2.f, 3.f));
}

// The scale follows the finger distance from 0.6 at 100 apart: 150 gives 0.6 * 1.5 = 0.9. A result
// out of range is dropped, not clamped: 300 would give 1.8, so 0.9 stays, and 50 would give 0.3,
// so 1.2 stays. The dropped distance does not become the new base, as 200 then gives 1.2.
TEST_F(MapTest, PinchScaleIsTakenOnlyInsideItsRange) {
    progress(1);
    layerMap* map = openFrame(1)->map;
    const Vec2 a(100.f, 150.f), b(200.f, 150.f);  // 100 apart
    finger(Phase::Began, 0, a);
    finger(Phase::Began, 1, b);
    const struct {
        float distance, scale;
    } steps[] = {{150.f, 0.9f}, {300.f, 0.9f}, {200.f, 1.2f}, {50.f, 1.2f}, {100.f, 0.6f}};
    for (const auto& step : steps) {
        finger(Phase::Moved, 1, a + Vec2(step.distance, 0.f));
        EXPECT_NEAR(map->getScale(), step.scale, 1e-4) << "fingers " << step.distance << " apart";
    }
    // With one finger still down the gesture goes on, so the flag must hold; otherwise lifting the
    // second finger could count as a tap.
    finger(Phase::Ended, 1, a + Vec2(100.f, 0.f));
    EXPECT_TRUE(map->moved) << "a finger still down";
    finger(Phase::Ended, 0, a);
    EXPECT_EQ(map->touchNum, 0);
    EXPECT_EQ(startDialog(), nullptr);
}

// A move is measured from the finger's previous place, not from where it went down. Two steps of
// (5, 4) keep the tap although they add up to (10, 8), while a single step of (8, 6) voids it even
// though the finger returns to the node.
TEST_F(MapTest, TapsOnNodes) {
    progress(1);
    const struct {
        const char* what;
        int node;
        std::vector<Vec2> steps;  // moves of the finger, relative to the node
        bool opens;
    } cases[] = {
        {"a still tap on the current node", 1, {}, true},
        {"small steps keep a tap", 1, {Vec2(5.f, 4.f), Vec2(10.f, 8.f)}, true},
        {"a step of more than 10 voids it", 1, {Vec2(8.f, 6.f), Vec2(0.f, 0.f)}, false},
        {"a locked node", 2, {}, false},
    };
    for (const auto& c : cases) {
        layerMainFrame* frame = openFrame(1);
        const Vec2 at = worldOf(frame->map->node(c.node));
        finger(Phase::Began, 0, at);
        for (const Vec2& d : c.steps) finger(Phase::Moved, 0, at + d);
        // Lifts the finger where the last move left it, so the release adds no step of its own.
        finger(Phase::Ended, 0, c.steps.empty() ? at : at + c.steps.back());
        layerStart* start = startDialog();
        EXPECT_EQ(start != nullptr, c.opens) << c.what;
        if (start) {
            EXPECT_EQ(start->getLevel(), 1) << c.what;
            // The dialog and its grey layer belong to the scene, not to the frame, so they are
            // removed here; a leftover dialog would be found by the next case.
            start->removeFromParent(true);
            customManager().decLayerGray();
        }
        frame->removeFromParent(true);
    }
}

// Isle 1 counts only Ana on level 3 and Di on level 15: a friend without a name or without a level
// is left out. The own avatar is not part of the count, so isle 2 has one friend beside it,
// although both stand on level 20.
TEST_F(MapTest, FriendsStandOnTheirLevelsOfTheIsle) {
    progress(20);
    addFriend("f1", "Ana", 3);
    addFriend("f2", "", 4);       // no name
    addFriend("f3", "Bo", 0);     // no level recorded
    addFriend("f4", "Cy", 20);    // isle 2
    addFriend("f5", "Di", 15);
    layerMap* isle1 = openFrame(1)->map;
    EXPECT_EQ(isle1->friendAvatarCount(), 2);
    EXPECT_EQ(isle1->ownAvatar(), nullptr) << "the own avatar is on the current level's isle";
    layerMap* isle2 = openFrame(2)->map;
    EXPECT_EQ(isle2->friendAvatarCount(), 1);
    ASSERT_NE(isle2->ownAvatar(), nullptr);
}

// Locating level 2 with the move to the next leads to node 3. The glide has centred that node at
// full scale by 1.1 s, but touches and the start dialog come only at its end, which lies between
// 1.1 and 1.3 s.
TEST_F(MapTest, LocateGlidesToTheNextNodeAndOpensItsStartDialog) {
    progress(3);
    MapChangeModel& nav = mapChangeModel();
    nav.setLocateLevel(2);
    nav.setMoveToNextEnabled(true);
    nav.setNeedShowStart(true);
    layerMap* map = openFrame(1)->map;
    map->locate();
    EXPECT_FALSE(dispatching());
    seconds(1.1);
    EXPECT_FALSE(dispatching());
    EXPECT_EQ(startDialog(), nullptr);
    EXPECT_NEAR(map->getScale(), 1.f, 1e-4);
    Size visible = Director::getInstance()->getVisibleSize();
    Vec2 node = worldOf(map->node(3));

    EXPECT_NEAR(node.x, visible.width / 2, 1.f);
    EXPECT_NEAR(node.y, visible.height / 2, 1.f);
    seconds(0.2);
    EXPECT_TRUE(dispatching());
    ASSERT_NE(startDialog(), nullptr);
    EXPECT_EQ(startDialog()->getLevel(), 3);
}

// The record already has level 3 open, so locate() first paints its node grey and gives it back
// the current look when the longer glide ends, between 1.9 and 2.1 s.
TEST_F(MapTest, LocateWithTheUnlockLocksTheNodeThenUnlocksIt) {
    progress(3);
    MapChangeModel& nav = mapChangeModel();
    nav.setLocateLevel(2);
    nav.setMoveToNextEnabled(true);
    nav.setUnlockAnimationEnabled(true);
    layerMap* map = openFrame(1)->map;
    map->locate();
    EXPECT_EQ(map->node(3)->getLook(), Look::Grey);
    seconds(1.9);
    EXPECT_FALSE(dispatching()) << "2 s with the unlock";
    seconds(0.2);
    EXPECT_TRUE(dispatching());
    EXPECT_EQ(map->node(3)->getLook(), Look::Current);
    EXPECT_EQ(startDialog(), nullptr) << "no Next chosen";
}

// The glide is cut off 0.3 s in and never reaches its end, so leaving the scene itself has to turn
// dispatching back on; otherwise the game would take no more touches.
TEST_F(MapTest, TouchesComeBackWhenTheMapLeavesDuringItsGlide) {
    progress(3);
    mapChangeModel().setLocateLevel(3);
    layerMainFrame* frame = openFrame(1);
    frame->map->locate();
    seconds(0.3);
    ASSERT_FALSE(dispatching());
    frame->removeFromParent(true);
    EXPECT_TRUE(dispatching());
}

// Level 195 is the fifteenth of isle 13. With its gate waiting, the level tag is 16, one past the
// level nodes, and here there is nothing to glide to.
TEST_F(MapTest, OnTheLastIsleTheGateTagLeavesTheMapWhereItIs) {
    progress(195, 3, true);
    mapChangeModel().setLocateLevel(195);
    layerMap* map = openFrame(13)->map;
    const Vec2 before = map->getPosition();
    map->locate();
    // Checked before any time passes: touches must not be left off for a glide that does not
    // start.
    EXPECT_TRUE(dispatching());
    seconds(1.5);
    EXPECT_EQ(map->getPosition().x, before.x);
    EXPECT_EQ(customManager().getLayerGray(), nullptr);
}

// Stars over levels 1 to the current level, made up of threes.
void giveStars(int total) {
    Array<LevelEntry>& records = UserData().getLevelInfo();
    for (int level = 1; level <= UserData().getCurLevel(); ++level) {
        LevelEntry e = records.getAtFromFront(level).value_or(LevelEntry());
        // Each level takes up to three from what is left: 35 gives eleven levels 3 stars, the
        // twelfth 2 and the rest 0. A total above three per level is cut off there.
        e.starNum = std::min(3, std::max(0, total));
        total -= e.starNum;
        // The entry is a copy, so it has to be stored back.
        records.setAtFromFront(level, e);
    }
}

// The cases sit on both sides of the thresholds, 36 stars for isle 1 and 75 for isle 2. Enough
// stars move the player on: the next level is unlocked, becomes current and is the one to locate,
// and the gate stops waiting. One star less changes none of this and brings up the unlock dialog.
TEST_F(MapTest, GateOpensByStarsAtTheThresholdAndAsksBelowIt) {
    const struct {
        int curLevel, stars;
        bool opens;
    } cases[] = {{15, 35, false}, {15, 36, true}, {30, 74, false}, {30, 75, true}};
    for (const auto& c : cases) {
        progress(c.curLevel, 0, true);
        giveStars(c.stars);
        layerMainFrame* frame = openFrame(MapChangeModel::isleOf(c.curLevel));
        frame->map->dealUnlock();
        frames(1);
        const bool dialog = customManager().getLayerByTag(ConstantsManager::layerUnlock) != nullptr;
        EXPECT_EQ(dialog, !c.opens) << c.stars << " stars at level " << c.curLevel;
        EXPECT_EQ(UserData().getCurLevel(), c.opens ? c.curLevel + 1 : c.curLevel);
        EXPECT_EQ(UserData().needUnlock(), !c.opens);
        if (c.opens) {
            EXPECT_FALSE(UserData().getLevelInfo().getAtFromFront(c.curLevel + 1)->lock);
            EXPECT_EQ(mapChangeModel().getLocateLevel(), c.curLevel + 1);
        }
        frame->removeFromParent(true);
        if (Node* d = customManager().getLayerByTag(ConstantsManager::layerUnlock)) d->removeFromParent(true);
        customManager().decLayerGray();
    }
}

// Level 30 with its gate waiting belongs to isle 2, so the door of isle 1 still leads on. Level 20
// is in the middle of isle 2, whose back door therefore stays shut.
TEST_F(MapTest, DoorTapsByIsleAndGate) {
    const struct {
        const char* what;
        int curLevel;
        bool gate;
        int isle;
        bool changes;
    } cases[] = {
        {"a passed isle's door with a gate waiting elsewhere", 30, true, 1, true},
        {"the current isle's door, gate shut and not waiting", 20, false, 2, false},
    };
    for (const auto& c : cases) {
        progress(c.curLevel, 3, c.gate);
        layerMainFrame* frame = openFrame(c.isle);
        Node* door = frame->map->door(layerMap::TAG_BACK);
        ASSERT_NE(door, nullptr) << c.what;
        // The door lies off screen at scale 0.6: bring it into view first.
        frame->map->setPosition(frame->map->getPosition() + (Vec2(150.f, 270.f) - worldOf(door)));
        // Taken after the map was shifted, as the door moved with it.
        const Vec2 at = worldOf(door);
        finger(Phase::Began, 0, at);
        finger(Phase::Ended, 0, at);
        EXPECT_EQ(frame->isChangingIsle(), c.changes) << c.what;
        seconds(1.1);
        // On the isle of the current level the map then glides to it.
        seconds(c.changes ? 1.3 : 0.f);
        EXPECT_TRUE(dispatching()) << c.what;
        // Read through the frame again, because after the change the frame holds the map of the
        // next isle.
        EXPECT_EQ(frame->map->getMapType(), c.changes ? c.isle + 1 : c.isle) << c.what;
        frame->removeFromParent(true);
    }
}

}  // namespace
}  // namespace vex::test
