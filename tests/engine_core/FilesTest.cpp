/*
 * Exercises file lookup, whole-file writes and the preferences store against a real folder in the
 * system's temp directory. Each test gets its own empty root, fills it with put() and compares
 * results with read(), both of which bypass FileUtils so its caches and writes are checked from
 * outside. FileUtils and Preferences are single shared instances, so search paths are cleared
 * after each test and preferences tests begin by loading their own file. Lookup by bare name goes
 * through the search paths and a cache, while the static "At" functions take the path as it
 * stands.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/files/Preferences.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// The folder name holds the process id and the test name, so test processes running side by side
// do not share files.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("vex_files_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and the tests that
        // count files need an empty one.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        // The instance outlives the test; without this the next one would search folders that have
        // been deleted.
        FileUtils::getInstance().setSearchPaths({});
        fs::remove_all(root);
    }
    // Creates missing parent folders first. The stream is a temporary, so the file is flushed and
    // closed by the end of the statement and can be read right after.
    void put(const fs::path& p, const std::string& text) {
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A missing file reads as an empty string, so this alone cannot tell missing from empty.
    std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path root;
};

TEST_F(FilesTest, SearchPathsAreTriedInOrder) {
    FileUtils& f = FileUtils::getInstance();
    put(root / "upd/a.txt", "update");
    put(root / "res/a.txt", "shipped");
    put(root / "res/b.txt", "only shipped");
    f.setSearchPaths({(root / "upd").string(), (root / "res").string()});
    EXPECT_EQ(f.getStringFromFile("a.txt"), "update");
    EXPECT_EQ(f.getStringFromFile("b.txt"), "only shipped");
    EXPECT_EQ(f.fullPathForFilename("b.txt"), (root / "res/b.txt").string());
    EXPECT_EQ(f.fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(f.getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(f.getDataFromFile("missing.txt").empty());
    EXPECT_FALSE(f.isFileExist("upd"));  // folders are not files
    // "update" has 6 bytes and "shipped" has 7, so the size also shows that the first root was
    // used.
    EXPECT_EQ(f.getFileSize("a.txt"), 6);

    // An update installed later wins once the cache is purged.
    put(root / "upd/b.txt", "new");
    // The earlier lookup of b.txt was remembered as the copy in res, and put() writes without
    // telling FileUtils. The purge makes it search the roots again.
    f.purgeCachedEntries();
    EXPECT_EQ(f.getStringFromFile("b.txt"), "new");
}

TEST_F(FilesTest, WrittenFileShadowsTheLaterRootsCopyAndLeavesOtherLookups) {
    FileUtils& f = FileUtils::getInstance();
    put(root / "res/a.txt", "shipped");
    put(root / "res/b.txt", "only shipped");
    fs::create_directories(root / "upd");
    f.setSearchPaths({(root / "upd").string(), (root / "res").string()});
    // These lookups fill the cache with the res copies before anything is written, so the writes
    // below have to replace remembered answers without a purge.
    EXPECT_EQ(f.fullPathForFilename("a.txt"), (root / "res/a.txt").string());
    EXPECT_EQ(f.fullPathForFilename("b.txt"), (root / "res/b.txt").string());

    struct Case {
        std::string writtenAt;
        std::string name;
        std::string found;
    };
    // The written path spelled plainly and with a dot folder in it.
    const std::vector<Case> cases = {
        {(root / "upd/a.txt").string(), "a.txt", (root / "upd/a.txt").string()},
        {(root / "upd/./b.txt").string(), "b.txt", (root / "upd/b.txt").string()},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(f.writeStringToFile("new", c.writtenAt)) << c.writtenAt;
        // The returned path may still contain the "./" it was written with, so it is normalized
        // before the comparison.
        EXPECT_EQ(fs::path(f.fullPathForFilename(c.name)).lexically_normal().string(), c.found) << c.writtenAt;
        EXPECT_EQ(f.getStringFromFile(c.name), "new") << c.writtenAt;
    }
    // A write elsewhere does not hide a file that is there.
    ASSERT_TRUE(f.writeStringToFile("other", (root / "c.txt").string()));
    EXPECT_EQ(f.getStringFromFile("a.txt"), "new");
}

TEST_F(FilesTest, SafeRelativePaths) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Dots inside a name are fine ("a..b/c"), but ".." as a whole component is refused even where
    // the path would not leave its root ("a/.."). Backslashes count as separators too. The name
    // with a zero byte needs its explicit length, as the literal alone would end at "a".
    const std::vector<Case> cases = {
        {"a.txt", true},          {"images/map/map5.txt", true}, {"a..b/c", true},   {"", false},
        {"/etc/passwd", false},   {"../x", false},               {"a/../../x", false}, {"a/..", false},
        {"a\\..\\x", false},      {std::string("a\0b", 3), false}, {"..", false},     {"./a", true},
    };
    for (const auto& c : cases) EXPECT_EQ(FileUtils::isSafeRelativePath(c.name), c.safe) << c.name;
}

TEST_F(FilesTest, AtomicWriteReplacesWholeOrNotAtAll) {
    FileUtils& f = FileUtils::getInstance();
    std::string path = (root / "save.json").string();
    EXPECT_TRUE(f.writeStringToFile("first", path));
    EXPECT_TRUE(f.writeStringToFile("second, longer", path));
    EXPECT_EQ(read(path), "second, longer");
    std::vector<uint8_t> bytes = {0, 1, 2, 255};
    EXPECT_TRUE(f.writeDataToFile(bytes, path));
    // The length is given because the text starts with a zero byte. Zero and 255 must both come
    // back unchanged.
    EXPECT_EQ(read(path), std::string("\0\1\2\xff", 4));

    // No temp files are left behind.
    int entries = 0;
    // Counts everything in the root; only save.json may be there after three writes.
    for (auto& e : fs::directory_iterator(root)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);

    // A write that cannot happen fails and leaves the old file alone.
    EXPECT_FALSE(f.writeStringToFile("x", (root / "no/such/folder/file").string()));
    fs::create_directories(root / "blocked");
    // A trailing slash names a folder, so there is no file to replace. The write above fails
    // because missing parent folders are not created for it.
    EXPECT_FALSE(f.writeStringToFile("x", (root / "blocked").string() + "/"));
    EXPECT_EQ(read(path), std::string("\0\1\2\xff", 4));
}

TEST_F(FilesTest, ConcurrentWritersOfOneFileNeverMixTheirContents) {
    FileUtils& f = FileUtils::getInstance();
    std::string path = (root / "shared.bin").string();
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&f, path, t] {
            // Each thread writes 20000 copies of its own letter, so a mixture of two writers shows
            // up as two different letters.
            std::string body(20000, static_cast<char>('a' + t));
            for (int i = 0; i < 10; ++i) f.writeStringToFile(body, path);
        });
    for (auto& w : writers) w.join();
    std::string text = read(path);
    ASSERT_EQ(text.size(), 20000u);
    // Any of the four may finish last. The first letter tells which one did, and the whole file
    // has to match it.
    EXPECT_EQ(text, std::string(20000, text[0]));
    int entries = 0;
    for (auto& e : fs::directory_iterator(root)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, WritablePathIsCreatedWithASlash) {
    FileUtils& f = FileUtils::getInstance();
    f.setWritablePath((root / "w/deep").string());
    // The path was given without a slash; the getter adds one, so callers can append a file name
    // directly.
    EXPECT_EQ(f.getWritablePath(), (root / "w/deep").string() + "/");
    EXPECT_TRUE(f.isDirectoryExist(f.getWritablePath()));
}

TEST_F(FilesTest, ARelativeWritablePathIsKeptAbsoluteAndItsFilesReadPlainly) {
    // Search paths that do not hold the writable folder: its files must not be looked up through them.
    FileUtils& f = FileUtils::getInstance();
    f.setSearchPaths({(root / "data/res").string(), (root / "data/src").string()});
    const fs::path before = fs::current_path();
    fs::current_path(root);
    f.setWritablePath("saves");
    // Restored before the path is used, so the checks below pass only if "saves" was made absolute
    // when it was set. The working folder belongs to the whole process.
    fs::current_path(before);
    EXPECT_EQ(f.getWritablePath(), (root / "saves").string() + "/");
    put(root / "saves/prefs.json", R"({"kept": 7})");
    Preferences::getInstance().load(f.getWritablePath() + "prefs.json");
    EXPECT_EQ(Preferences::getInstance().getIntegerForKey("kept"), 7);

    // From here relative names are taken from the working folder. The checks are EXPECT and not
    // ASSERT, so a failure does not return before the folder is restored below.
    fs::current_path(root);
    put(root / "plain.txt", "abc");
    EXPECT_TRUE(FileUtils::isFileAt("plain.txt"));
    EXPECT_EQ(FileUtils::fileSizeAt("plain.txt"), 3);
    EXPECT_EQ(FileUtils::readFileAt("plain.txt"), "abc");
    EXPECT_FALSE(FileUtils::isFileAt("saves"));
    // Size tells a missing file (-1) from an empty one (0); the text is "" for both.
    EXPECT_EQ(FileUtils::fileSizeAt("missing.txt"), -1);
    EXPECT_EQ(FileUtils::readFileAt("missing.txt"), "");
    fs::current_path(before);
}

TEST_F(FilesTest, StaleTempFilesOfAtomicWritesAreRemovedAndNoOtherFile) {
    // A name is removed only if it reads, up to its very end, as something, ".tmp", digits, "_",
    // digits. "a.tmp12_3x" fails on the trailing letter, "a.tmp_3" lacks the first number and
    // ".tmp12_3" has nothing before the suffix.
    struct Case {
        const char* name;
        bool removed;
    } cases[] = {
        {"vex.data.tmp4242_1", true},
        {"UserDefault.json.tmp4242_17", true},
        {"vex.data.bad.tmp1_2", true},
        {"vex.data", false},
        {"UserDefault.json", false},
        {"notes.tmp", false},
        {".tmp12_3", false},
        {"a.tmp12_", false},
        {"a.tmp_3", false},
        {"a.tmp12_3x", false},
        {"a.tmpx12_3", false},
        {"a.tmp12-3", false},
        {"vex.data.part12-1", false},
    };
    const fs::path folder = root / "w";
    for (const Case& c : cases) put(folder / c.name, "x");
    put(folder / "sub/vex.data.tmp1_1", "x");  // only the folder itself is swept
    // The name fits the pattern, but folders are left alone.
    fs::create_directories(folder / "dir.tmp1_1");
    int expected = 0;
    for (const Case& c : cases) expected += c.removed;

    // Returns how many files were removed, 3 for this table. A folder that does not exist gives 0
    // and no error.
    EXPECT_EQ(FileUtils::removeStaleTempFiles(folder.string()), expected);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(folder / "sub/vex.data.tmp1_1"));
    EXPECT_TRUE(fs::is_directory(folder / "dir.tmp1_1"));
    EXPECT_EQ(FileUtils::removeStaleTempFiles((root / "missing").string()), 0);
}

TEST_F(FilesTest, PreferencesKeepTypedValuesAcrossLoads) {
    Preferences& p = Preferences::getInstance();
    std::string path = (root / "prefs.json").string();
    p.load(path);
    // Asked twice with opposite defaults: getting each one back shows that the key is absent and
    // not stored as false.
    EXPECT_FALSE(p.getBoolForKey("music", false));
    EXPECT_TRUE(p.getBoolForKey("music", true));
    p.setBoolForKey("music", true);
    p.setIntegerForKey("count", 12);
    p.setFloatForKey("volume", 0.5f);
    p.setStringForKey("VEXARO_ANDROID_DEVICE_ID_KEY", "abc");
    // Nothing asked for a save, so the values can come back only if the setters had already
    // written the file.
    p.load(path);  // from the file
    EXPECT_TRUE(p.getBoolForKey("music"));
    EXPECT_EQ(p.getIntegerForKey("count"), 12);
    EXPECT_FLOAT_EQ(p.getFloatForKey("volume"), 0.5f);
    EXPECT_EQ(p.getStringForKey("VEXARO_ANDROID_DEVICE_ID_KEY"), "abc");

    // A value of the wrong type counts as absent.
    EXPECT_EQ(p.getIntegerForKey("VEXARO_ANDROID_DEVICE_ID_KEY", 7), 7);
    // No conversion takes place: the number 12 is neither the text "12" nor true.
    EXPECT_EQ(p.getStringForKey("count", "none"), "none");
    EXPECT_FALSE(p.getBoolForKey("count", false));
    p.deleteValueForKey("count");
    p.load(path);
    EXPECT_FALSE(p.hasKey("count"));
}

TEST_F(FilesTest, PreferencesOutOfRangeNumbersFallBack) {
    put(root / "prefs.json", R"({"big": 1e20, "neg": -5, "frac": 2.75})");
    Preferences& p = Preferences::getInstance();
    p.load((root / "prefs.json").string());
    // 1e20 does not fit even a 64-bit integer, so the default is returned in place of a clipped
    // value.
    EXPECT_EQ(p.getIntegerForKey("big", 3), 3);
    EXPECT_EQ(p.getIntegerForKey("neg", 3), -5);
    // 2.75 is cut to 2. Rounding would give 3, which is also the default, so 2 shows that the
    // fraction is simply dropped.
    EXPECT_EQ(p.getIntegerForKey("frac", 3), 2);
    EXPECT_DOUBLE_EQ(p.getDoubleForKey("frac"), 2.75);
}

TEST_F(FilesTest, CorruptPreferencesAreMovedAsideNotOverwritten) {
    // The array and the string are valid JSON but not an object with keys, so they count as
    // corrupt, and so does an empty file.
    for (const std::string bad : {"{not json", "[1, 2]", "\"text\"", ""}) {
        put(root / "prefs.json", bad);
        // Clears the copy from the previous turn, so the one checked below must come from this
        // load.
        fs::remove(root / "prefs.json.corrupt");
        Preferences& p = Preferences::getInstance();
        p.load((root / "prefs.json").string());
        EXPECT_FALSE(p.hasKey("anything"));
        EXPECT_FALSE(fs::exists(root / "prefs.json")) << bad;
        EXPECT_EQ(read(root / "prefs.json.corrupt"), bad);
        p.setBoolForKey("sound", true);
        // Saving after a bad load starts a new file and must leave the copy set aside untouched.
        EXPECT_EQ(read(root / "prefs.json.corrupt"), bad);
        // The exact text shows that only the new key is stored, with nothing carried over from
        // preferences loaded by earlier tests.
        EXPECT_EQ(read(root / "prefs.json"), R"({"sound":true})");
    }
}

}  // namespace
}  // namespace vex
