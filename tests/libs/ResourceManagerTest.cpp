/*
 * Checks how the resource manager ties loaded resources to keys, against a fake backend that shows
 * what is loaded at the moment. A request with a valid key creates the record if needed and binds
 * the key to it; the record goes when its last key is released, or earlier when it is released by
 * id. The tests compare the manager's records and counts with the backend's textures, frames,
 * sounds and noted calls. Asynchronous loads advance one step per update(), so those tests call it
 * by hand and check between steps. The last test uses neither manager nor backend and checks the
 * app's own table.
 */
#include "libs/resource/ResourceManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/core/base/Log.h"
#include "libs/FakeResourceBackend.h"
#include "libs/resource/ResourceConfig.h"
#include "libs/resource/ResourceName.h"

namespace vex {
namespace {

// A small app-wide table: one standalone image, one sheet with two frames,
// one sound effect, one music and one data set.
ResourceTable smallTable() {
    // Ids must match what the tests ask for, and the frame names must match those the fixture
    // gives the backend for the same sheet.
    ResourceTable table;
    table.root = "images";
    table.addImage("images/ui/ok.png");
    table.addImage("images/sheet/cloud.png");
    table.addPlist("images/sheet/cloud.plist", "images/sheet/cloud.png");
    // Frames count as images of the table too: with ok.png and cloud.png they make 4 images, which
    // is why loading this table takes the loader two steps.
    table.addFrame("cloud_1.png", "images/sheet/cloud.plist");
    table.addFrame("cloud_2.png", "images/sheet/cloud.plist");
    table.addAudio("audio/click.mp3", false);
    // The flag separates music from effects: with true the sound stays in the backend after its
    // last key has gone.
    table.addAudio("audio/bgm_game_m.mp3", true);
    table.addSpine("spine/cross");
    return table;
}

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_shared<FakeResourceBackend>();
        // The backend learns here which frames the sheet yields when it is loaded; a name left out
        // would not turn up in hasFrame().
        backend->sheetFrames["images/sheet/cloud.plist"] = {"cloud_1.png", "cloud_2.png"};
        manager = std::make_unique<ResourceManager>(backend);
        // The table has to be in place before any request, since names are looked up in it. Later
        // tables are ignored, so a test that needs another one builds its own manager.
        manager->loadAppResourceConfig(smallTable());
    }

    // Shared with the manager, so a test can look at the backend's state after each call.
    std::shared_ptr<FakeResourceBackend> backend;
    std::unique_ptr<ResourceManager> manager;
};

TEST_F(ResourceManagerTest, ReadOnlyKinds) {
    EXPECT_EQ(ResourceManager::RES_TYPE().get("SPINE"), 3);
    // The table of kinds can be read by name, but writing to it throws, even for a name it already
    // has.
    EXPECT_THROW(ResourceManager::RES_TYPE().set("IMAGE", 9), std::logic_error);
}

// The key count is the number of distinct keys bound to a resource, not the number of requests.
// Two requests with a and one with b give 2; releasing a leaves 1, and releasing b unloads the
// image and its texture.
TEST_F(ResourceManagerTest, KeysCountOnceAndTheLastKeyReleases) {
    auto a = manager->createResourceKey();
    auto b = manager->createResourceKey();
    EXPECT_TRUE(a->isValid());
    manager->getSpriteFrame("images/ui/ok.png", a.get());
    // The same key asks again, which must not raise the count, or a single release would no longer
    // be enough to free the image.
    manager->getSpriteFrame("images/ui/ok.png", a.get());
    EXPECT_EQ(manager->keyCountOf("images/ui/ok.png"), 1);
    manager->getSpriteFrame("images/ui/ok.png", b.get());
    EXPECT_EQ(manager->keyCountOf("images/ui/ok.png"), 2);

    manager->releaseResourceKey(a.get());
    EXPECT_FALSE(a->isValid());
    // b still holds the image, so both the record and the texture stay.
    EXPECT_TRUE(manager->hasResource("images/ui/ok.png"));
    EXPECT_TRUE(backend->hasTexture("images/ui/ok.png"));

    manager->releaseResourceKey(b.get());
    EXPECT_FALSE(manager->hasResource("images/ui/ok.png"));
    EXPECT_FALSE(backend->hasTexture("images/ui/ok.png"));
    // Released keys are forgotten by the manager as well, not just marked invalid.
    EXPECT_EQ(manager->keyCount(), 0u);
}

TEST_F(ResourceManagerTest, SheetFramesStayWhileAKeyHoldsThem) {
    auto a = manager->createResourceKey();
    auto b = manager->createResourceKey();
    // A frame of a sheet not yet loaded creates the sheet and its image.
    auto frame = manager->getSpriteFrame("cloud_1.png", a.get());
    ASSERT_TRUE(frame);
    EXPECT_TRUE(manager->hasResource("images/sheet/cloud.plist"));
    // The key asked for a frame but is bound to the sheet's image as well, so the image cannot go
    // before the frames that draw from it.
    EXPECT_EQ(manager->keyCountOf("images/sheet/cloud.png"), 1);
    // Bound to the sheet image both directly and through the sheet: once.
    manager->getSpriteFrame("images/sheet/cloud.png", a.get());
    EXPECT_EQ(manager->keyCountOf("images/sheet/cloud.png"), 1);

    // b asks for the other frame and thereby holds the same sheet.
    manager->getSpriteFrame("cloud_2.png", b.get());
    manager->releaseResourceKey(a.get());
    // Frames live and go with their sheet: b asked for cloud_2.png alone, yet cloud_1.png stays
    // until b is released too.
    EXPECT_TRUE(backend->hasFrame("cloud_1.png"));
    manager->releaseResourceKey(b.get());
    EXPECT_FALSE(backend->hasFrame("cloud_1.png"));
    EXPECT_FALSE(manager->hasResource("images/sheet/cloud.plist"));
    EXPECT_FALSE(manager->hasResource("images/sheet/cloud.png"));
    EXPECT_EQ(manager->resourceCount(), 0u);
}

// Two keys share the sheet's image, one through the sheet and one directly, and the sheet's key is
// the first to go.
TEST_F(ResourceManagerTest, SheetGoneWhileItsImageIsStillHeld) {
    auto sheetKey = manager->createResourceKey();
    auto imageKey = manager->createResourceKey();
    manager->loadPlistResource("images/sheet/cloud.plist", sheetKey.get());
    manager->getSpriteFrame("images/sheet/cloud.png", imageKey.get());
    // The 2 is sheetKey, bound through the sheet, plus imageKey, bound by its own request.
    EXPECT_EQ(manager->keyCountOf("images/sheet/cloud.png"), 2);
    manager->releaseResourceKey(sheetKey.get());
    EXPECT_FALSE(manager->hasResource("images/sheet/cloud.plist"));
    EXPECT_FALSE(backend->hasFrame("cloud_1.png"));
    // The texture left the cache, but the image record still draws from it.
    EXPECT_FALSE(backend->hasTexture("images/sheet/cloud.png"));
    ASSERT_TRUE(manager->hasResource("images/sheet/cloud.png"));
    // The image record holds the texture itself, so a request still gets a frame with a texture
    // even though the backend's cache no longer lists it.
    EXPECT_TRUE(manager->getSpriteFrame("images/sheet/cloud.png", imageKey.get())->getTexture());
}

TEST_F(ResourceManagerTest, ReleaseByIdUnbindsEveryKeyOfASheet) {
    auto a = manager->createResourceKey();
    auto b = manager->createResourceKey();
    manager->loadPlistResource("images/sheet/cloud.plist", a.get());
    manager->loadPlistResource("images/sheet/cloud.plist", b.get());
    // Removes the sheet, its frames and its image at once, although two keys hold them and neither
    // has been released.
    manager->releaseResourceById("images/sheet/cloud.plist");
    EXPECT_EQ(manager->resourceCount(), 0u);
    EXPECT_FALSE(backend->hasFrame("cloud_1.png"));
    // The keys lose their bindings but stay registered, so they can be used for further requests.
    EXPECT_TRUE(a->isValid());
    manager->releaseResourceById("images/sheet/cloud.plist");  // nothing left: nothing happens
}

// Loading a sheet that is already there must not return before binding the new key. Otherwise the
// count would stay at 1, and releasing the first key would take the frames away from the second
// owner.
TEST_F(ResourceManagerTest, SecondSheetLoadBindsTheSecondKey) {
    LogCapture log;
    auto first = manager->createResourceKey();
    auto second = manager->createResourceKey();
    manager->loadPlistResource("images/sheet/cloud.plist", first.get());
    manager->loadPlistResource("images/sheet/cloud.plist", second.get());
    EXPECT_TRUE(log.contains("plist images/sheet/cloud.plist has already been loaded."));
    EXPECT_EQ(manager->keyCountOf("images/sheet/cloud.plist"), 2);
    // The first owner goes; the second still shows the frames.
    manager->releaseResourceKey(first.get());
    EXPECT_TRUE(backend->hasFrame("cloud_2.png"));
    manager->releaseResourceKey(second.get());
    EXPECT_FALSE(backend->hasFrame("cloud_2.png"));
}

TEST_F(ResourceManagerTest, NamesAreFoundByBareFileName) {
    auto key = manager->createResourceKey();
    // The folder is not in the table; the lookup succeeds through the part after the last slash,
    // cloud_1.png, and loads its sheet as usual.
    EXPECT_TRUE(manager->getSpriteFrame("some/folder/cloud_1.png", key.get()));
    EXPECT_TRUE(manager->hasResource("images/sheet/cloud.plist"));
}

// A key must come from createResourceKey() and not have been released. With a stray, a released or
// a null key a request returns an empty result and creates no record, so nothing is loaded that no
// key could free.
TEST_F(ResourceManagerTest, InvalidKeysGetNothingAndBindNothing) {
    auto stray = ResourceKey::create();  // never registered
    EXPECT_FALSE(manager->getSpriteFrame("images/ui/ok.png", stray.get()));
    auto released = manager->createResourceKey();
    manager->releaseResourceKey(released.get());
    EXPECT_FALSE(manager->getSpriteFrame("images/ui/ok.png", released.get()));
    // The calls that return nothing follow the same rule, so the record count at the end must
    // still be 0.
    manager->loadPlistResource("images/sheet/cloud.plist", released.get());
    manager->bindKeyToResource("audio/click.mp3", released.get(), ResourceType::AUDIO);
    EXPECT_FALSE(manager->getSpriteFrame("images/ui/ok.png", nullptr));
    EXPECT_EQ(manager->resourceCount(), 0u);
}

// A missing image gives a visible frame rather than a null one, so callers can go on using the
// result.
TEST_F(ResourceManagerTest, UnknownNameGivesAPlaceholderLoggedOnce) {
    LogCapture log;
    auto key = manager->createResourceKey();
    auto frame = manager->getSpriteFrame("images/ui/nothere.png", key.get());
    ASSERT_TRUE(frame);
    // The prefix keeps the name that was asked for, which tells a missing image from a real one.
    EXPECT_EQ(frame->getName(), "missing:images/ui/nothere.png");
    EXPECT_EQ(frame->getTexture(), manager->placeholderTexture());
    manager->getSpriteFrame("images/ui/nothere.png", key.get());
    size_t first = log.text().find("unknown resource images/ui/nothere.png");
    ASSERT_NE(first, std::string::npos);
    // Searching again from just after the first hit finds a second message if there is one; two
    // requests for the same name must leave a single line.
    EXPECT_EQ(log.text().find("unknown resource images/ui/nothere.png", first + 1), std::string::npos);
    // Placeholders get no record, so there is nothing to release for them later.
    EXPECT_EQ(manager->resourceCount(), 0u);
    // Sprites and nine-slice sprites show it too.
    RefPtr<Sprite> sprite = manager->getSprite("images/ui/nothere.png", key.get());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getSpriteFrame()->getTexture(), manager->placeholderTexture());
    EXPECT_TRUE(manager->getScale9Sprite("images/ui/nothere.png", key.get()));
}

TEST_F(ResourceManagerTest, MusicStaysLoadedEffectsAreUnloaded) {
    auto key = manager->createResourceKey();
    manager->bindKeyToResource("audio/click.mp3", key.get(), ResourceType::AUDIO);
    manager->bindKeyToResource("audio/bgm_game_m.mp3", key.get(), ResourceType::AUDIO);
    EXPECT_TRUE(backend->effects.count("audio/click.mp3"));
    EXPECT_TRUE(backend->music.count("audio/bgm_game_m.mp3"));
    // The same key held both sounds, so this one release shows the difference between the two
    // kinds.
    manager->releaseResourceKey(key.get());
    EXPECT_FALSE(backend->effects.count("audio/click.mp3"));
    EXPECT_TRUE(backend->music.count("audio/bgm_game_m.mp3"));
}

TEST_F(ResourceManagerTest, FirstTableStaysAndFinalizedClearsEverything) {
    ResourceTable other;
    other.addImage("images/ui/other.png");
    // The fixture has already given a table, so this one is ignored as a whole and not merged: its
    // image stays unknown.
    manager->loadAppResourceConfig(other);
    EXPECT_FALSE(manager->getRImageConfig("images/ui/other.png"));
    EXPECT_TRUE(manager->getRImageConfig("images/ui/ok.png"));

    auto key = manager->createResourceKey();
    manager->loadSpineDataResource("spine/cross", key.get());
    manager->getSpriteFrame("cloud_1.png", key.get());
    bool ran = false;
    // The task is still queued when finalized() runs. It must be dropped together with its
    // handler, which the two updates further down confirm.
    manager->loadResourceAsync(smallTable(), [&] { ran = true; }, key.get());
    manager->finalized();
    EXPECT_EQ(manager->resourceCount(), 0u);
    // The table goes as well as the records, so the manager would need a new one before it could
    // find a name again.
    EXPECT_FALSE(manager->hasResourceConfig());
    manager->update();
    manager->update();
    EXPECT_FALSE(ran);
    EXPECT_EQ(manager->runningTaskCount(), 0u);
    // A second finalized finds nothing to clear.
    manager->finalized();
    EXPECT_EQ(manager->resourceCount(), 0u);
}

TEST_F(ResourceManagerTest, SkeletalDataIsHeldWhileAKeyHoldsIt) {
    auto a = manager->createResourceKey();
    auto b = manager->createResourceKey();
    auto node = manager->getSkeletonAnimation("spine/cross", a.get());
    EXPECT_TRUE(node);
    manager->loadSpineDataResource("spine/cross", b.get());
    // The backend's call list shows that the second key was bound to data already loaded: one add
    // for two keys, and later one remove when the last of them goes.
    EXPECT_EQ(std::count(backend->calls.begin(), backend->calls.end(), "addSpineData spine/cross"), 1);
    manager->releaseResourceKey(a.get());
    EXPECT_EQ(std::count(backend->calls.begin(), backend->calls.end(), "removeSpineData spine/cross"), 0);
    manager->releaseResourceKey(b.get());
    EXPECT_EQ(std::count(backend->calls.begin(), backend->calls.end(), "removeSpineData spine/cross"), 1);
    // The node made from it keeps its own share.
    EXPECT_EQ(node->getReferenceCount(), 1u);
    // Sheet frames give no atlas label; unknown names give none either.
    auto key = manager->createResourceKey();
    // The name exists, but it belongs to a frame inside a sheet, and an atlas label is not made
    // from that.
    EXPECT_FALSE(manager->getLabelAtlas("cloud_1.png", key.get(), "12", 10, 10, '0'));
    EXPECT_FALSE(manager->getSkeletonAnimation("spine/none", key.get()));
}

TEST(ResourceManagerLocalizedIdTest, SuffixGoesBeforeTheExtension) {
    // An empty suffix returns the id unchanged, with no underscore added.
    EXPECT_EQ(ResourceManager::localizeId("images/a.png", ""), "images/a.png");
    EXPECT_EQ(ResourceManager::localizeId("images/a.png", "cn"), "images/a_cn.png");
}

// --- the asynchronous loader ---

TEST_F(ResourceManagerTest, LoaderTakesThreeOfEachKindPerStep) {
    ResourceTable list;
    for (int i = 0; i < 7; ++i) list.addImage("images/ui/img" + std::to_string(i) + ".png");
    list.addAudio("audio/a.mp3", false);
    list.addAudio("audio/b.mp3", false);
    ResourceTable app = list;
    // The fixture's manager already has its table and would ignore this one, so a second manager
    // is made on the same backend.
    auto fresh = std::make_unique<ResourceManager>(backend);
    fresh->loadAppResourceConfig(app);

    auto key = fresh->createResourceKey();
    int handled = 0;
    fresh->loadResourceAsync(list, [&] { ++handled; }, key.get());
    EXPECT_EQ(fresh->queuedTaskCount(), 1u);
    // Kinds are taken one after the other, up to three of each per step. Steps 1 and 2 load 3
    // images each, giving 3 and 6 records; step 3 loads the seventh image and goes straight on to
    // the 2 sounds, giving 9.
    const size_t expectedRecords[] = {3, 6, 9};
    for (int step = 0; step < 3; ++step) {
        fresh->update();
        EXPECT_EQ(fresh->resourceCount(), expectedRecords[step]) << "step " << step + 1;
        EXPECT_EQ(handled, step == 2 ? 1 : 0) << "step " << step + 1;
    }
    // One more update drops the finished task, and the handler must not run again.
    fresh->update();
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(fresh->runningTaskCount(), 0u);
}

TEST_F(ResourceManagerTest, EmptyListFinishesInItsFirstStep) {
    auto key = manager->createResourceKey();
    bool ran = false;
    manager->loadResourceAsync(ResourceTable(), [&] { ran = true; }, key.get());
    // Even with nothing to load the handler waits for update() and is not called from inside
    // loadResourceAsync().
    EXPECT_FALSE(ran);
    manager->update();
    EXPECT_TRUE(ran);
}

TEST_F(ResourceManagerTest, KeyReleasedWhileItsTaskRunsIsForgottenAFrameAfter) {
    ResourceTable list;
    list.addImage("images/ui/ok.png");
    list.addAudio("audio/click.mp3", false);
    list.addAudio("audio/bgm_game_m.mp3", true);
    list.addSpine("spine/cross");
    auto key = manager->createResourceKey();
    bool ran = false;
    manager->loadResourceAsync(list, [&] { ran = true; }, key.get());
    // One entry or two of each kind stay within the limit of three per kind, so a single step
    // covers the whole list.
    manager->update();  // task runs and finishes in one step
    EXPECT_TRUE(ran);
    // The handler has run, but the finished task stays in the running list until the next update.
    EXPECT_EQ(manager->runningTaskCount(), 1u);

    // Its resources go at once, but the key itself is kept as pending because a task in the
    // running list still refers to it.
    manager->releaseResourceKey(key.get());
    EXPECT_TRUE(manager->containsKey(key.get()));
    EXPECT_TRUE(manager->isReleasePending(key.get()));
    EXPECT_EQ(manager->resourceCount(), 0u);
    manager->update();  // drops the finished task, then forgets the key
    EXPECT_FALSE(manager->containsKey(key.get()));
    EXPECT_FALSE(manager->isReleasePending(key.get()));
}

TEST_F(ResourceManagerTest, TaskWithAReleasedKeyBindsNothingButStillFinishes) {
    auto key = manager->createResourceKey();
    bool ran = false;
    manager->loadResourceAsync(smallTable(), [&] { ran = true; }, key.get());
    manager->releaseResourceKey(key.get());  // only queued: forgotten at once
    EXPECT_FALSE(manager->containsKey(key.get()));
    manager->update();  // 4 images: 3 in the first step
    EXPECT_FALSE(ran);
    // The second step takes the fourth image and the other kinds. The handler runs although the
    // key can no longer be bound, so code waiting for the load is not left hanging.
    manager->update();
    EXPECT_TRUE(ran);
    EXPECT_EQ(manager->resourceCount(), 0u);
}

TEST_F(ResourceManagerTest, TaskQueuedByAHandlerStartsAtTheNextUpdate) {
    auto key = manager->createResourceKey();
    int second = 0;
    ResourceTable one;
    one.addImage("images/ui/ok.png");
    // The handler adds a task while update() is still working. The new task goes to the queue and
    // is not started in the same pass, so the inner count is 0 after the first update and 1 after
    // the second.
    manager->loadResourceAsync(one, [&] { manager->loadResourceAsync(one, [&] { ++second; }, key.get()); },
                               key.get());
    manager->update();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(manager->queuedTaskCount(), 1u);
    manager->update();
    EXPECT_EQ(second, 1);
}

TEST_F(ResourceManagerTest, CancelledTaskNeverCallsItsHandler) {
    auto key = manager->createResourceKey();
    bool ran = false;
    ResourceTable list;
    // Five sounds need two steps, so after one update the task is cancelled half done, with its
    // handler still to come.
    for (int i = 0; i < 5; ++i) list.addAudio("audio/s" + std::to_string(i) + ".mp3", false);
    manager->loadResourceAsync(list, [&] { ran = true; }, key.get());
    manager->update();
    manager->cancelAllAsyncLoadTasks();
    manager->update();
    manager->update();
    EXPECT_FALSE(ran);
    EXPECT_EQ(manager->runningTaskCount(), 0u);
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// Checks the references between entries and the named ids, so a broken entry shows up here rather
// than as a missing image on screen.
TEST(ResourceConfigTest, AppTableIsConsistent) {
    const ResourceTable& table = ResourceConfig::get();
    for (const auto& [id, sheet] : table.plists) {
        auto image = table.images.find(sheet.imageId);
        ASSERT_NE(image, table.images.end()) << id;
        // The image behind a sheet has to be a file of its own; if it were a frame of a sheet,
        // loading one sheet would need another first.
        EXPECT_FALSE(image->second.isInPlist) << id;
    }
    for (const auto& [id, image] : table.images) {
        EXPECT_EQ(image.id, id);
        // Standalone images name no sheet, so the lookup is made for frames alone.
        if (image.isInPlist) {
            EXPECT_TRUE(table.plists.count(image.plistId)) << id;
        }
    }
    // The constants are plain strings that the compiler cannot check against the table. A renamed
    // entry is caught here for the names listed.
    const char* named[] = {ResourceName::PLIST_CLOUD_OUTPUT, ResourceName::PLIST_LEVELUNLOCK_OUTPUT,
                           ResourceName::PLIST_SHINESTAR_OUTPUT};
    for (const char* sheet : named) EXPECT_TRUE(table.plists.count(sheet)) << sheet;
    for (const char* spine : {ResourceName::SPINE_CROSS, ResourceName::SPINE_QUANPING, ResourceName::SPINE_SKELETON})
        EXPECT_TRUE(table.spines.count(spine)) << spine;
    for (const char* sound : {ResourceName::AUDIO_BUBBLE_BTN, ResourceName::AUDIO_GAME_BGM_M,
                              ResourceName::AUDIO_MAP_BGM_M, ResourceName::AUDIO_NEVERLAND_BGM_M})
        EXPECT_TRUE(table.audios.count(sound)) << sound;
    for (const char* image : {ResourceName::GAME_BTN_CLOSE, ResourceName::TARGETNUMBER, ResourceName::SCROLLBAR_BG})
        EXPECT_TRUE(table.images.count(image)) << image;
}

}  // namespace
}  // namespace vex
