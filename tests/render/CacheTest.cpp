// Texture and sprite-frame caches: loading, sharing, removal, bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/media/Scale9Sprite.h"
#include "engine/media/Sprite.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/render/Renderer.h"

namespace vex {
namespace {

// Runs as a headless process would: no GPU work.
class HeadlessScope {
public:
    // _was is filled in the initialiser list, before the body sets the device to null. Swapping
    // the two would store null and leave the destructor nothing to restore.
    HeadlessScope() : _was(&Renderer::device()) { Renderer::setDevice(nullptr); }
    ~HeadlessScope() { Renderer::setDevice(_was); }

private:
    Renderer* _was;
};

// Both caches are process-wide singletons, so they are emptied before and after a test; the exact
// counts checked below hold only when nothing remains from an earlier one.
class Caches : public ::testing::Test {
protected:
    void SetUp() override {
        dir = rendertest::artFolder() + "/";
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    // Runs after a failed ASSERT too, so a test that stops half way leaves no entries behind.
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    // Ends with a slash, so tests append a file name directly.
    std::string dir;
    // As a member it is built before SetUp and destroyed after TearDown, so the caches are also
    // emptied while the device is still null. Making it a local of SetUp would bring the renderer
    // back before the test body ran.
    HeadlessScope headless;
};

TEST_F(Caches, HeadlessTexturesKnowTheirSizeFromTheFile) {
    Texture2D* t = TextureCache::getInstance().addImage(dir + "tiles.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 64);
    EXPECT_EQ(t->getPixelsHigh(), 64);
    // Even with no device set, the texture has an owner, one that reports itself headless and can
    // still tell the size behind a handle.
    ASSERT_NE(t->getOwner(), nullptr);
    EXPECT_TRUE(t->getOwner()->isHeadless());
    int w = 0, h = 0;
    EXPECT_TRUE(t->getOwner()->getTextureSize(t->getHandle(), w, h)) << "a size-only handle";
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    // Asking again for the same path must return the same object and add no second entry.
    EXPECT_EQ(TextureCache::getInstance().addImage(dir + "tiles.png"), t);
    EXPECT_EQ(TextureCache::getInstance().count(), 1u);
}

// Sheets whose images link to one picture draw from one texture; the link
// and the picture name the same cache entry.
TEST_F(Caches, LinksToOneImageShareItsTexture) {
    const std::string folder = dir + "linked";
    // A run that stopped at an ASSERT may have left its links here, and create_symlink throws when
    // the path already exists.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/a");
    // A relative link target is resolved from the folder that holds the link: from linked/a two
    // steps up reach tiles.png, from linked only one.
    std::filesystem::create_symlink("../../tiles.png", folder + "/a/a.png");
    std::filesystem::create_symlink("../tiles.png", folder + "/b.png");
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* t = cache.addImage(folder + "/a/a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(cache.addImage(folder + "/b.png"), t);
    EXPECT_EQ(cache.addImage(dir + "tiles.png"), t);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.getTextureForKey(folder + "/b.png"), t);
    // Removing by a link's name drops the one shared entry, so the lookup by the picture's own
    // path then finds nothing either.
    cache.removeTextureForKey(folder + "/b.png");
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.getTextureForKey(dir + "tiles.png"), nullptr);
    // remove_all deletes the links without following them, so tiles.png stays for the other tests.
    std::filesystem::remove_all(folder);
}

// One link is pointed first at tiles.png, then at panel.png, under an unchanged name. The old
// answer must stay until purgeCachedEntries, and the new target must show afterwards.
TEST_F(Caches, RealPathsAreKeptUntilTheLookupsArePurged) {
    const std::string folder = dir + "relinked";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string link = folder + "/c.png";
    std::filesystem::create_symlink("../tiles.png", link);
    FileUtils& files = FileUtils::getInstance();
    // The expected paths go through canonical because the art folder may itself be reached through
    // a link; a plain dir + name could then differ from the resolved path.
    const std::string tiles = std::filesystem::canonical(dir + "tiles.png").string();
    const std::string panel = std::filesystem::canonical(dir + "panel.png").string();
    EXPECT_EQ(files.realPathFor(link), tiles);
    std::filesystem::remove(link);
    std::filesystem::create_symlink("../panel.png", link);
    EXPECT_EQ(files.realPathFor(link), tiles);  // kept, as the lookups are
    files.purgeCachedEntries();
    EXPECT_EQ(files.realPathFor(link), panel);
    // A path that leads to no file comes back unchanged, not empty.
    EXPECT_EQ(files.realPathFor(folder + "/none.png"), folder + "/none.png");
    std::filesystem::remove_all(folder);
    // FileUtils is shared by the whole process; without this purge it could go on answering for
    // links that were just deleted.
    files.purgeCachedEntries();
}

TEST_F(Caches, JpegImagesLoadToo) {
    Texture2D* t = TextureCache::getInstance().addImage(dir + "photo.jpg");
    ASSERT_NE(t, nullptr);
    // The sides differ, so a swapped width and height would fail here.
    EXPECT_EQ(t->getContentSize(), Size(20, 10));
}

TEST_F(Caches, RemovesByKeyAndDropsOnlyUnusedTextures) {
    TextureCache& cache = TextureCache::getInstance();
    // This reference is what tells the two textures apart: panel.png has a holder outside the
    // cache, while the result for disc.png is dropped, leaving it unused.
    RefPtr<Texture2D> held = cache.addImage(dir + "panel.png");
    cache.addImage(dir + "disc.png");
    ASSERT_EQ(cache.count(), 2u);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.getTextureForKey(dir + "panel.png"), held.get());
    EXPECT_EQ(cache.getTextureForKey(dir + "disc.png"), nullptr);
    // Removed from the cache, the texture lives on in its holder.
    cache.removeTextureForKey(dir + "panel.png");
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(held->getPixelsWide(), 24);
}

// Three ways to fail: no file, a file of another kind, and a PNG cut short. The reason must reach
// both the caller's string and the log, and a sprite asked for the same file must be null.
TEST_F(Caches, BadImagesGiveNothingAndAReason) {
    struct Case {
        std::string file;
        const char* reason;
    } cases[] = {
        {dir + "missing.png", "image not found"},
        {dir + "notes.txt", "not a PNG or JPEG"},
        {dir + "corrupt.png", "truncated PNG header"},
    };
    for (const Case& c : cases) {
        // A new capture per case keeps the message of one case from satisfying the check of the
        // next.
        LogCapture log;
        std::string why;
        EXPECT_EQ(TextureCache::getInstance().addImage(c.file, &why), nullptr) << c.file;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.file << ": " << why;
        EXPECT_TRUE(log.contains(c.reason)) << log.text();
        EXPECT_EQ(Sprite::create(c.file), nullptr);
    }
    // A failed load must leave no entry, not even an empty one.
    EXPECT_EQ(TextureCache::getInstance().count(), 0u);
}

TEST_F(Caches, SheetFramesLoadWithTheirTextureAndGoWithTheirFile) {
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    std::string why;
    ASSERT_TRUE(frames.addSpriteFramesWithFile(dir + "tiles.plist", nullptr, &why)) << why;
    EXPECT_EQ(frames.count(), 4u);
    SpriteFrame* trim = frames.getSpriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    // The trimmed frame covers 16 x 16 in the sheet but stands for a 32 x 32 picture; the sprite
    // made from it below takes the larger size.
    EXPECT_EQ(trim->getRect(), Rect(32, 32, 16, 16));
    EXPECT_EQ(trim->getOriginalSize(), Size(32, 32));
    EXPECT_EQ(trim->getOffset(), Vec2(4, -4));
    // The sheet's image is loaded through the texture cache, so it can be found there under its
    // own path.
    EXPECT_EQ(trim->getTexture(), TextureCache::getInstance().getTextureForKey(dir + "tiles.png"));
    EXPECT_TRUE(frames.getSpriteFrameByName("blue_rot.png")->isRotated());

    // A sprite of a frame keeps its frame after the sheet is removed.
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName("trim.png");
    ASSERT_NE(s.get(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(32, 32));
    EXPECT_EQ(*s->dumpImage(), "trim.png");
    frames.removeSpriteFramesFromFile(dir + "tiles.plist");
    EXPECT_EQ(frames.count(), 0u);
    EXPECT_FALSE(frames.isSheetLoaded(dir + "tiles.plist"));
    EXPECT_EQ(frames.getSpriteFrameByName("trim.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("trim.png"), nullptr);
    // Read through the sprite, since the cache no longer knows the name; the frame must outlive
    // its removal from there.
    EXPECT_EQ(s->getSpriteFrame()->getRect(), Rect(32, 32, 16, 16));
}

TEST_F(Caches, RemovingASheetKeepsNamesAnotherSheetTookOver) {
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the cache reads it. It defines red.png again, as 4 x 4 points of panel.png.
    std::ofstream(dir + "second.plist")
        << "<plist><dict><key>frames</key><dict><key>red.png</key><dict><key>frame</key>"
           "<string>{{0,0},{4,4}}</string></dict></dict><key>metadata</key><dict><key>textureFileName</key>"
           "<string>panel.png</string></dict></dict></plist>";
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames.addSpriteFramesWithFile(dir + "tiles.plist"));
    ASSERT_TRUE(frames.addSpriteFramesWithFile(dir + "second.plist"));
    // The first sheet goes, but red.png now belongs to the second and must stay with the 4 x 4
    // rectangle; green.png came from the first alone and must vanish.
    frames.removeSpriteFramesFromFile(dir + "tiles.plist");
    ASSERT_NE(frames.getSpriteFrameByName("red.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("red.png")->getRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(frames.getSpriteFrameByName("green.png"), nullptr);
}

// A texture passed by the caller takes the place of the image named in the sheet: the frames point
// at stripes.png, not tiles.png.
TEST_F(Caches, SheetTakesTheTextureItIsGiven) {
    Texture2D* other = TextureCache::getInstance().addImage(dir + "stripes.png");
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(dir + "tiles.plist", other));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("red.png")->getTexture(), other);
}

TEST_F(Caches, BadSheetsAddNothingAndSayWhy) {
    std::ofstream(dir + "broken.plist") << "<plist><dict><key>frames</key><dict><key>a</key>";
    std::ofstream(dir + "noimage.plist")
        << "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>"
           "</dict></dict><key>metadata</key><dict><key>textureFileName</key><string>gone.png</string></dict>"
           "</dict></plist>";
    // Image names that leave the sheet's folder, although the file is there.
    std::string folder = dir.substr(0, dir.size() - 1);
    // Leaves the last folder name alone: "/x/art/" becomes "/x/art", then "art", so the image name
    // "../art/panel.png" leads out of the folder and back to a file that exists.
    folder = folder.substr(folder.rfind('/') + 1);
    // Both names lead to a real picture, so the refusal has to come from the form of the path and
    // not from a missing file.
    for (const auto& [file, image] : {std::pair<std::string, std::string>{"up.plist", "../" + folder + "/panel.png"},
                                      {"absolute.plist", dir + "panel.png"}})
        std::ofstream(dir + file)
            << "<plist><dict><key>frames</key><dict><key>a</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>"
               "</dict></dict><key>metadata</key><dict><key>textureFileName</key><string>"
            << image << "</string></dict></dict></plist>";
    struct Case {
        std::string file;
        const char* reason;
    } cases[] = {
        {dir + "broken.plist", "bad sheet"},
        {dir + "up.plist", "outside its folder"},
        {dir + "absolute.plist", "outside its folder"},
        {dir + "absent.plist", "sheet not found"},
        {dir + "noimage.plist", "has no image"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        std::string why;
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(c.file, nullptr, &why)) << c.file;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.file << ": " << why;
        EXPECT_TRUE(log.contains(c.reason));
        // A refused sheet must not count as loaded.
        EXPECT_FALSE(SpriteFrameCache::getInstance().isSheetLoaded(c.file));
    }
    EXPECT_EQ(SpriteFrameCache::getInstance().count(), 0u);
}

TEST_F(Caches, SpritesAndPanelsTakeTheirSizes) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(dir + "tiles.plist"));
    RefPtr<Sprite> whole = Sprite::create(dir + "panel.png");
    ASSERT_NE(whole.get(), nullptr);
    EXPECT_EQ(whole->getContentSize(), Size(24, 24));
    EXPECT_EQ(*whole->dumpImage(), dir + "panel.png");

    // Found through the search paths, it is named as it was asked for.
    std::vector<std::string> saved = FileUtils::getInstance().getSearchPaths();
    // The search paths are global state, so they are saved above and put back once the short names
    // have been checked.
    FileUtils::getInstance().addSearchPath(dir, true);
    RefPtr<Sprite> named = Sprite::create("disc.png");
    ASSERT_NE(named.get(), nullptr);
    EXPECT_EQ(*named->dumpImage(), "disc.png");
    RefPtr<Sprite> again = Sprite::createWithTexture(TextureCache::getInstance().addImage("disc.png"));
    EXPECT_EQ(*again->dumpImage(), "disc.png");
    // Asked for by its short name, the texture is still found under its full path.
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey(dir + "disc.png"), again->getTexture());
    FileUtils::getInstance().setSearchPaths(saved);
    RefPtr<Sprite> rotated = Sprite::create("#blue_rot.png");
    ASSERT_NE(rotated.get(), nullptr);
    EXPECT_EQ(rotated->getContentSize(), Size(32, 16));
    // The new size is taken as given, 10 wide and 12 high, with no swap of the sides although the
    // frame was a rotated one.
    rotated->setTextureRect(Rect(0, 0, 10, 12));
    EXPECT_EQ(rotated->getContentSize(), Size(10, 12));

    // The inner rectangle leaves a border of 8 on all four sides of the 24 x 24 picture.
    RefPtr<Scale9Sprite> panel = Scale9Sprite::create(dir + "panel.png", Rect(8, 8, 8, 8));
    ASSERT_NE(panel.get(), nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(24, 24));
    // Stretching changes the content size alone; the original size stays 24 x 24.
    panel->setPreferredSize(Size(100, 40));
    EXPECT_EQ(panel->getContentSize(), Size(100, 40));
    EXPECT_EQ(panel->getOriginalSize(), Size(24, 24));
    EXPECT_TRUE(panel->isCascadeOpacityEnabled());
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("nope.png"), nullptr);
}

// A sprite keeps its quad between draws; every change to what it shows must
// give the quad a sprite made fresh in that state has.
TEST_F(Caches, KeptSpriteQuadFollowsEveryChange) {
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(dir + "tiles.plist"));
    struct Case {
        const char* what;
        std::function<void(Sprite&)> change;
    };
    // The combined cases make two changes between two reads of the quad, so an update that handles
    // only the last change would be caught.
    const std::vector<Case> cases = {
        {"flip x", [](Sprite& s) { s.setFlippedX(true); }},
        {"flip y", [](Sprite& s) { s.setFlippedY(true); }},
        {"flip both", [](Sprite& s) { s.setFlippedX(true); s.setFlippedY(true); }},
        {"rotated frame", [](Sprite& s) { s.setSpriteFrame("blue_rot.png"); }},
        {"texture rectangle", [](Sprite& s) { s.setTextureRect(Rect(1, 2, 5, 6)); }},
        {"trimmed rectangle", [](Sprite& s) { s.setTextureRect(Rect(1, 2, 5, 6), true, Size(9, 8)); }},
        {"content size", [](Sprite& s) { s.setContentSize(Size(40, 30)); }},
        {"flip then frame", [](Sprite& s) { s.setFlippedX(true); s.setSpriteFrame("blue_rot.png"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Sprite> kept = Sprite::create("#red.png");
        RefPtr<Sprite> fresh = Sprite::create("#red.png");
        ASSERT_NE(kept.get(), nullptr);
        Vec2 corners[4], freshCorners[4];
        float uv[4][2], freshUv[4][2];
        // This first read makes the kept sprite work out its quad before the change. Without it
        // both sprites would compute theirs for the first time afterwards, and a stale quad could
        // not show.
        kept->getQuad(corners, uv);
        c.change(*kept);
        c.change(*fresh);
        kept->getQuad(corners, uv);
        fresh->getQuad(freshCorners, freshUv);
        for (int i = 0; i < 4; ++i) {
            // Compared exactly, with no tolerance: both sprites start from the same frame and go
            // through the same change.
            EXPECT_EQ(corners[i], freshCorners[i]) << "corner " << i;
            EXPECT_EQ(uv[i][0], freshUv[i][0]) << "corner " << i;
            EXPECT_EQ(uv[i][1], freshUv[i][1]) << "corner " << i;
        }
    }
}

}  // namespace
}  // namespace vex
