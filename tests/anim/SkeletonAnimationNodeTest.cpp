/*
 * Plays skeleton animations on nodes inside a scene that is advanced frame by frame. Data comes
 * either retained from the shared cache or by file name, and the tracks then pose the sprites of
 * the slots. Listeners report events and ends while the frames run, and a node may leave the scene
 * from inside one of them. The cache outlives the single scene, so the fixture clears it after
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimSceneFixture.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/base/Log.h"
#include "engine/media/Sprite.h"

namespace vex {
namespace {

class SkeletonNode : public test::AnimScene {
protected:
    // The scene is taken down first and the cache after it, so retained counts do not carry over
    // into the next test.
    void TearDown() override {
        test::AnimScene::TearDown();
        SkeletonDataCache::destroyInstance();
    }
};

TEST_F(SkeletonNode, ShowPlaysOnceFiresItsEventAndRemovesItselfAtTheEnd) {
    auto data = SkeletonDataCache::getInstance()->retainData(test::animFixture("bottle"));
    ASSERT_NE(data, nullptr);
    RefPtr<SkeletonAnimation> show = SkeletonAnimation::createWithData(data);
    scene->addChild(show.get());
    // The end listener has to go through this weak reference. The strong pointer is captured by
    // reference as well, but it is null by the time the frames run.
    WeakRef<SkeletonAnimation> weak(show.get());
    std::vector<std::string> log;
    show->setEventListener([&](int, const std::string&, const std::string& event) {
        log.push_back(event + " @" + std::to_string(frame));
    });
    show->setEndListener([&](int, const std::string& animation) {
        log.push_back("end " + animation + " @" + std::to_string(frame));
        // Called from within the node's own update, this drops the scene's hold on it, so the node
        // has to survive until its callback returns.
        if (SkeletonAnimation* s = weak.get()) s->removeFromParent();
    });
    show->setAnimation(0, "xiaoshi", false);
    show = nullptr;
    frames(30);
    // At 60 frames a second the events lie at 0.1 s and 0.2 s, and the animation ends at 0.3 s,
    // which is frame 18. Each shows up once, as the animation does not loop.
    EXPECT_EQ(log, (std::vector<std::string>{"huojixiaoshi @6", "quanping @12", "end xiaoshi @18"}));
    EXPECT_EQ(weak.get(), nullptr);
    SkeletonDataCache::getInstance()->releaseData(test::animFixture("bottle"));
}

// Both tracks key the slot "water". While track 1 plays, its image and opacity win; once it is
// cleared, the sprite shows what track 0 gives for its current time.
TEST_F(SkeletonNode, TracksDrawTheirSlotsTopTrackFirst) {
    RefPtr<SkeletonAnimation> bottle = SkeletonAnimation::createWithFile(test::animFixture("bottle.json"));
    ASSERT_TRUE(bottle);
    scene->addChild(bottle.get());
    bottle->setAnimation(0, "xunhuan", true);
    bottle->setAnimation(1, "texiao", true);
    frames(30);
    Sprite* water = bottle->getSlotSprite("water");
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->getImageId(), "hero_body.png") << "track 1 keys the water";
    EXPECT_EQ(water->getOpacity(), 128);
    bottle->clearTrack(1);
    frames(1);
    EXPECT_EQ(water->getImageId(), "hero_eyes.png");
    // Track 0 kept running underneath: 30 frames and the one after the clearing make 31/60 s, and
    // at 10 units a second that is about 5.17.
    EXPECT_NEAR(water->getPositionY(), 31.0f / 60 * 10, 0.05);
}

// The node is created from a file name with its extension, the cache is asked by id without one;
// both paths must yield null for a file that does not exist.
TEST_F(SkeletonNode, MissingFileIsRefusedWithAReason) {
    LogCapture log;
    EXPECT_FALSE(SkeletonAnimation::createWithFile("/nonexistent/bottle.json"));
    EXPECT_TRUE(log.contains("refused"));
    EXPECT_EQ(SkeletonDataCache::getInstance()->retainData("/nonexistent/bottle"), nullptr);
}

}  // namespace
}  // namespace vex
