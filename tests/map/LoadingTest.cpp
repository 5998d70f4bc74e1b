// The first scene's loading screen: the bar's countdown by frames, Play,
// and the main frame that Play puts in its place.
#include "map/MapFixture.h"

#include "app/GameManager/ArmatureManager.h"
#include "app/MyTool/NodeButton.h"
#include "app/layers/layerLoading.h"
#include "engine/core/event/EventDispatcher.h"

namespace vex::test {
namespace {

// Runs the loading screen frame by frame, from its bar to the Play button and on to the main frame
// that takes its place. openLoading returns a raw pointer, which stays valid because the running
// scene holds the layer until it is removed. loadingOnScene looks it up by tag, so a null result
// after Play shows that it has gone.
class LoadingTest : public MapTest {
protected:
    layerLoading* openLoading() {
        auto loading = layerLoading::create();
        running()->addChild(loading.get());
        LayoutUtil::layoutParentCenter(loading.get());
        return loading.get();
    }
    static layerLoading* loadingOnScene() {
        return dynamic_cast<layerLoading*>(customManager().getLayerByTag(ConstantsManager::layerLoading));
    }
    // Frames until Play is there; -1 after the limit.
    static int framesUntilPlay(layerLoading* loading, int limit = 2000) {
        // The check follows the frame, so a result of 1 means that Play came with the first frame.
        for (int i = 1; i <= limit; ++i) {
            frames(1);
            if (loading->playButton()) return i;
        }
        return -1;
    }
};

TEST_F(LoadingTest, BarRunsFromHalfToFullOverFiftyFramesEvenWithNothingToLoad) {
    // The queue is drained beforehand, so the bar has no files to wait for and the test measures
    // its own pace.
    while (!armatureManager().loadArmatureSource()) {
    }
    layerLoading* loading = openLoading();
    EXPECT_FLOAT_EQ(loading->fillPercent(), 50.f);
    frames(10);
    // One percent a frame: 10 frames take it from 50 to 60, so 100 needs 50 frames.
    EXPECT_FLOAT_EQ(loading->fillPercent(), 60.f);
    const int more = framesUntilPlay(loading);
    ASSERT_GT(more, 0);
    // The shrinking takes 0.2 s, which is 12 frames at 60 a second, so Play may not come before
    // frame 62.
    EXPECT_GE(10 + more, 50 + 12) << "fifty frames of bar, then 0.2 s of shrinking";
    EXPECT_FLOAT_EQ(loading->fillPercent(), 100.f);
    EXPECT_TRUE(loading->soundsLoaded());
}

TEST_F(LoadingTest, ArmatureFilesLoadOnePerFrameOnTheWay) {
    const size_t queued = armatureManager().queuedFileCount();
    ASSERT_GT(queued, 0u);
    layerLoading* loading = openLoading();
    frames(5);
    EXPECT_EQ(armatureManager().queuedFileCount(), queued - 5);
    ASSERT_GT(framesUntilPlay(loading), 0);
    EXPECT_EQ(armatureManager().queuedFileCount(), 0u);
}

TEST_F(LoadingTest, TheBackKeyIsTakenAndDoesNothingHere) {
    layerLoading* loading = openLoading();
    frames(1);
    // True tells the caller that the key was used up here; the second press goes the usual way and
    // must leave the same layer in place.
    EXPECT_TRUE(loading->onKeyBackClicked());
    backKey();
    frames(1);
    EXPECT_EQ(loadingOnScene(), loading);
}

TEST_F(LoadingTest, PlayPutsTheMainFrameOnTheCurrentIsleAndLocates) {
    const struct {
        const char* what;
        int curLevel;
        bool gate;
        // The isle follows from 15 levels each: 15 is the last of isle 1, and 33 falls in 31 to
        // 45, isle 3.
        int isle;
        bool popsAllowed;
    } cases[] = {
        {"a new player", 1, false, 1, true},
        {"the gate of isle 1 waiting", 15, true, 1, false},
        {"in isle 3", 33, false, 3, true},
    };
    for (const auto& c : cases) {
        progress(c.curLevel, 3, c.gate);
        layerLoading* loading = openLoading();
        ASSERT_GT(framesUntilPlay(loading), 0);
        loading->doPlay();
        // No frame runs in between: Play swaps the two layers at once.
        EXPECT_EQ(loadingOnScene(), nullptr) << c.what;
        auto* frame = dynamic_cast<layerMainFrame*>(customManager().getLayerByTag(ConstantsManager::layerMainFrame));
        ASSERT_NE(frame, nullptr) << c.what;
        EXPECT_EQ(frame->mapIndex, c.isle) << c.what;
        EXPECT_EQ(mapChangeModel().getLocateLevel(), c.curLevel);
        EXPECT_FALSE(mapChangeModel().isMoveToNextEnabled());
        EXPECT_FALSE(Director::getInstance()->getEventDispatcher()->isEnabled()) << "gliding: " << c.what;
        seconds(1.3);
        EXPECT_TRUE(Director::getInstance()->getEventDispatcher()->isEnabled()) << c.what;
        EXPECT_EQ(frame->map->enablePop(), c.popsAllowed) << c.what;
        EXPECT_EQ(startDialog(), nullptr) << c.what;
        EXPECT_EQ(UserData().needUnlock(), c.gate) << "the gate waits for a tap: " << c.what;
        // The next case looks its frame up by tag, so this one must not be left for it to find.
        frame->removeFromParent(true);
    }
}

}  // namespace
}  // namespace vex::test
