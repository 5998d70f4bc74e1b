/*
 * Unpacks real archives into a temporary folder and checks both the result and what is left on
 * disk. Every test gets its own root holding the archive and the target folder side by side, so
 * stray files next to them can be detected. The refusal tests compare the reported reason and
 * check that the target was not created or changed. They cover entry names and types, limits on
 * count, size and compression, and conflicts with existing content.
 */
#include <gtest/gtest.h>

#include "support/TestFiles.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>
#include <fstream>
#include <sstream>

#include "network/support/ZipBuilder.h"
#include "platform/ZipUnpacker.h"

namespace fs = std::filesystem;

namespace vex {

namespace {

using testfiles::readFile;

class ZipUnpackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart; the folder is cleared first in case
        // an earlier run with the same name left files.
        _root = fs::temp_directory_path() /
                ("vex_zip_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root);
        _archive = (_root / "a.zip").string();
        _target = (_root / "out").string();
    }
    void TearDown() override { fs::remove_all(_root); }

    // What lies beside the archive: no staging folder is left behind.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(_root)) names.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path _root;
    std::string _archive;
    std::string _target;
};

}  // namespace

TEST_F(ZipUnpackerTest, UnpacksFilesAndFoldersAndMergesIntoAnExistingFolder) {
    {
        // The inner scope ends the builder, which finishes the archive before it is unpacked.
        test::ZipBuilder zip(_archive);
        // Mode 0040755 marks a Unix directory, so src/ is an explicit folder entry, while res/ is
        // merely implied by the path of its file.
        zip.add("src/", "", 0040755).add("src/flist_download", "{\"res_version\":36}").add("res/a.txt", "alpha");
    }
    fs::create_directories(_target + "/res");
    std::ofstream(_target + "/res/a.txt") << "old";
    std::ofstream(_target + "/keep.txt") << "kept";

    std::string why;
    // The target is passed with a trailing slash here and without one in other tests; both forms
    // must work.
    ASSERT_TRUE(ZipUnpacker().unpack(_archive, _target + "/", &why)) << why;
    EXPECT_EQ(readFile(_target + "/src/flist_download"), "{\"res_version\":36}");
    EXPECT_EQ(readFile(_target + "/res/a.txt"), "alpha");
    EXPECT_EQ(readFile(_target + "/keep.txt"), "kept");
    // An extra name here would be a staging folder left beside the target.
    EXPECT_EQ(entries(), std::vector<std::string>({"a.zip", "out"}));
}

TEST_F(ZipUnpackerTest, RefusesHostileArchivesAndLeavesTheFolderAsItWas) {
    struct Case {
        const char* label;
        std::string name;
        unsigned long mode;
        const char* reason;
    };
    // The octal modes carry the Unix file type: 0120000 is a symbolic link, 0020000 a character
    // device and 0010000 a FIFO.
    const Case cases[] = {
        {"parent entry", "../evil.txt", 0, "unsafe entry name"},
        {"nested parent", "res/../../evil.txt", 0, "unsafe entry name"},
        {"absolute", "/tmp/evil.txt", 0, "unsafe entry name"},
        {"backslash", "..\\evil.txt", 0, "unsafe entry name"},
        {"symlink", "link", 0120777, "link or special file"},
        {"device", "dev", 0020644, "link or special file"},
        {"fifo", "pipe", 0010644, "link or special file"},
    };
    for (const Case& c : cases) {
        fs::remove(_archive);
        {
            test::ZipBuilder zip(_archive);
            // The harmless entry comes first, so a target that does not exist afterwards shows
            // that nothing is published before the whole archive has passed.
            zip.add("good.txt", "good").add(c.name, "/etc/passwd", c.mode);
        }
        std::string why;
        EXPECT_FALSE(ZipUnpacker().unpack(_archive, _target, &why)) << c.label;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.label << ": " << why;
        EXPECT_FALSE(fs::exists(_target)) << c.label;
        // From the target folder, both "../evil.txt" and "res/../../evil.txt" would land here in
        // the root.
        EXPECT_FALSE(fs::exists(_root / "evil.txt")) << c.label;
        EXPECT_EQ(entries(), std::vector<std::string>({"a.zip"})) << c.label;
    }
}

TEST_F(ZipUnpackerTest, CapsEntryCountAndUnpackedSize) {
    {
        test::ZipBuilder zip(_archive);
        // Three entries of 600 + 600 + 1 = 1201 bytes in total.
        zip.add("a", std::string(600, 'x')).add("b", std::string(600, 'y')).add("c", "z");
    }
    std::string why;
    // Three entries exceed the limit of 2 while the size is far below 1 MiB, so the count alone is
    // to blame.
    EXPECT_FALSE(ZipUnpacker(ZipLimits{2, 1u << 20}).unpack(_archive, _target, &why));
    EXPECT_EQ(why, "too many entries");
    // Now the count fits and 1201 bytes exceed 1000.
    EXPECT_FALSE(ZipUnpacker(ZipLimits{10, 1000}).unpack(_archive, _target, &why));
    EXPECT_EQ(why, "archive too large");
    EXPECT_FALSE(fs::exists(_target));
    // Exactly 3 entries and 1201 bytes pass, so both limits are inclusive. It also shows that the
    // earlier refusals left nothing in the way.
    EXPECT_TRUE(ZipUnpacker(ZipLimits{3, 1201}).unpack(_archive, _target, &why)) << why;
}

TEST_F(ZipUnpackerTest, AConflictLateInTheArchiveChangesNothingInTheTarget) {
    // The archive replaces a.txt first; the clash comes with a later entry.
    struct Case {
        const char* label;
        const char* entry;
        std::function<void(const fs::path&)> prepare;
        const char* reason;
    };
    // `prepare` plants the obstacle in the target. The links lead into the root, so a write that
    // followed one would show up there as outside.txt or z.txt.
    const Case cases[] = {
        {"link where a file goes", "z.txt",
         [this](const fs::path& t) { fs::create_symlink(_root / "outside.txt", t / "z.txt"); }, "target holds a link"},
        {"link where a folder goes", "res/z.txt",
         [this](const fs::path& t) { fs::create_directory_symlink(_root, t / "res"); }, "target holds a link"},
        {"folder where a file goes", "z.txt", [](const fs::path& t) { fs::create_directories(t / "z.txt/x"); },
         "not a plain file"},
        {"file where a folder goes", "res/z.txt", [](const fs::path& t) { std::ofstream(t / "res") << "file"; },
         "not a folder"},
    };
    for (const Case& c : cases) {
        fs::remove_all(_target);
        fs::remove(_archive);
        fs::remove(_root / "outside.txt");
        fs::create_directories(_target);
        std::ofstream(_target + "/a.txt") << "old";
        c.prepare(_target);
        {
            test::ZipBuilder zip(_archive);
            // a.txt would replace a file and b.txt would add one before the clashing entry is
            // reached; neither change may be visible afterwards.
            zip.add("a.txt", "new").add("b.txt", "added").add(c.entry, "payload");
        }
        std::string why;
        EXPECT_FALSE(ZipUnpacker().unpack(_archive, _target, &why)) << c.label;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.label << ": " << why;
        EXPECT_EQ(readFile(_target + "/a.txt"), "old") << c.label;
        EXPECT_FALSE(fs::exists(_target + "/b.txt")) << c.label;
        EXPECT_FALSE(fs::exists(_root / "outside.txt")) << c.label;
        // Would exist if res/z.txt had been written through the folder link.
        EXPECT_FALSE(fs::exists(_root / "z.txt")) << c.label;
        EXPECT_EQ(entries(), std::vector<std::string>({"a.zip", "out"})) << c.label;
    }
}

TEST_F(ZipUnpackerTest, BoundsTheCompressionRatio) {
    struct Case {
        const char* label;
        ZipLimits limits;
        std::string data;
        bool accepted;
    };
    ZipLimits tight;
    // Output up to this size is exempt from the ratio check. With 1000 free bytes, 900 pass
    // however well they compress, while 5000 equal bytes shrink to far less than a tenth and break
    // the ratio of 10.
    tight.ratioFreeBytes = 1000;
    tight.maxRatio = 10;
    // Under the default limits, 8 MiB of zeros are refused but 100000 equal bytes are accepted,
    // though both compress extremely well: the difference is the free allowance.
    const Case cases[] = {
        {"bomb entry under the default limits", {}, std::string(8u << 20, '\0'), false},
        {"small file of one byte is free", {}, std::string(100000, 'a'), true},
        {"over a tight ratio", tight, std::string(5000, 'a'), false},
        {"under a tight ratio", tight, std::string(900, 'a'), true},
    };
    for (const Case& c : cases) {
        fs::remove_all(_target);
        fs::remove(_archive);
        {
            test::ZipBuilder zip(_archive);
            zip.add("big.bin", c.data);
        }
        std::string why;
        EXPECT_EQ(ZipUnpacker(c.limits).unpack(_archive, _target, &why), c.accepted) << c.label << ": " << why;
        if (!c.accepted) {
            EXPECT_NE(why.find("compression ratio too high"), std::string::npos) << c.label << ": " << why;
            EXPECT_FALSE(fs::exists(_target)) << c.label;
        }
    }
}

TEST_F(ZipUnpackerTest, RefusesFilesThatAreNotArchives) {
    std::ofstream(_archive) << "not a zip at all";
    std::string why;
    EXPECT_FALSE(ZipUnpacker().unpack(_archive, _target, &why));
    EXPECT_EQ(why, "not a zip archive");
    // A missing archive must fail as well; its reason is not pinned down here.
    EXPECT_FALSE(ZipUnpacker().unpack((_root / "missing.zip").string(), _target, &why));
}

TEST_F(ZipUnpackerTest, RefusesAnUnsafeTargetFolder) {
    {
        test::ZipBuilder zip(_archive);
        zip.add("a", "1");
    }
    std::string why;
    // The path would resolve to y inside the root, yet it is refused for the ".." itself. Joining
    // with / does not normalise, so the component reaches the check intact.
    EXPECT_FALSE(ZipUnpacker().unpack(_archive, (_root / "x/../y").string(), &why));
    EXPECT_EQ(why, "unsafe unzip folder");
}

}  // namespace vex
