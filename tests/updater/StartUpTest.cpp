// Start-up decisions: first launch, a newer app build, an interrupted
// installation, and the relaunch loop.
#include "updater/UpdaterTestEnv.h"

#include "updater/LaunchScene.h"

namespace vex {

namespace {

namespace fs = std::filesystem;

// One row of the start-up table: the state on disk before the launch, then what must be there
// after it. passes counts launches including the test's own, so 2 means the updater relaunched
// once by itself.
struct StartCase {
    const char* label;
    // Installed record (core, cpp, res) or none for a first launch.
    bool hasInstalled;
    // Written to disk just when hasInstalled is set; the zeros in the first-launch rows are
    // placeholders.
    long long core, cpp, res;
    // 2 stands for an installation broken off between unpacking and copying, and is the one value
    // for which the test fills .tmp_unzip.
    int stepBefore;
    bool goodUnzip;  // .tmp_unzip holds a good archive (else one with a bad top)
    // Expected.
    int passes;
    int stepAfter;
    // Compared as text with the number read back. "35" is the shipped version, so in the rows that
    // start lower it shows that the shipped record replaced the installed one.
    const char* installedFlistRes;  // "res_version" text expected in .upd/src/flist
    bool strayKept;                 // .upd/res/stray.txt survives
    bool unzipLeft;                 // .tmp_unzip still there
};

class StartUpTest : public UpdaterTest {};

}  // namespace

// The shipped record is 1, 1, 35. A higher shipped res clears the installed update and relaunches
// even when the installed core is higher, as the row with 2, 1, 30 shows; equal or greater
// installed records are kept.
TEST_F(StartUpTest, SettlesTheInstalledUpdateAgainstTheShippedRecord) {
    const StartCase cases[] = {
        {"first launch", false, 0, 0, 0, 0, true, 1, 0, "35", false, false},
        {"first launch keeps step 1", false, 0, 0, 0, 1, true, 1, 1, "35", false, false},
        {"shipped res higher", true, 1, 1, 34, 0, true, 2, 0, "35", false, false},
        {"shipped res higher, core lower", true, 2, 1, 30, 1, true, 2, 0, "35", false, false},
        {"equal records", true, 1, 1, 35, 0, true, 1, 0, "35", true, false},
        {"installed greater everywhere", true, 2, 2, 40, 0, true, 1, 0, "40", true, false},
        {"step 2, good copy", true, 1, 1, 35, 2, true, 2, 0, "36", true, false},
        {"step 2, failing copy", true, 1, 1, 35, 2, false, 1, 2, "35", true, true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        // Offline no check follows, so the step and the files seen afterwards are the result of
        // the start-up decision alone.
        online = false;
        if (c.hasInstalled) writeInstalled(c.core, c.cpp, c.res);
        // Belongs to no version, so its survival tells whether .upd was cleared or merely written
        // over.
        write(writable / ".upd/res/stray.txt", "stray");
        setStep(c.stepBefore);
        if (c.stepBefore != 2) {
            // nothing unpacked
        } else if (c.goodUnzip) {
            write(writable / ".tmp_unzip/res/images/new.txt", "new");
            write(writable / ".tmp_unzip/src/flist_download", record(1, 1, 36));
        } else {
            // The record beside it is a good one, which leaves the top folder etc as the reason
            // for the refusal.
            write(writable / ".tmp_unzip/etc/evil.txt", "evil");
            write(writable / ".tmp_unzip/src/flist_download", record(1, 1, 36));
        }
        AppLauncher::launch();
        ASSERT_NE(updater(), nullptr);
        EXPECT_EQ(AppLauncher::launchCount(), c.passes);
        EXPECT_EQ(step(), c.stepAfter);
        auto flist = VersionFile::readFullPath((writable / ".upd/src/flist").string());
        ASSERT_TRUE(flist.has_value());
        EXPECT_EQ(std::to_string(flist->res_version), c.installedFlistRes);
        EXPECT_EQ(fs::exists(writable / ".upd/res/stray.txt"), c.strayKept);
        EXPECT_EQ(fs::exists(writable / ".tmp_unzip"), c.unzipLeft);
        if (std::string(c.label) == "step 2, good copy") {
            EXPECT_EQ(installed("res/images/new.txt"), "new");
            // With no name given the installed record is found, so the relaunched pass already
            // runs as 36 and not as the shipped 35.
            EXPECT_EQ(VersionFile::loadByName()->res_version, 36);
        }
        EXPECT_FALSE(fs::exists(writable / ".upd/etc"));
        // Every start-up ends in the launch scene, and offline the game may start.
        frames(1);
        EXPECT_NE(updater()->getLaunchScene(), nullptr);
        EXPECT_TRUE(updater()->hasUpdaterFinished());
    }
}

// The count of failed copies outlasts a relaunch within the process. Without it, step 2 and a copy
// that keeps failing could relaunch the game endlessly.
TEST_F(StartUpTest, AFailedCopyIsNotTriedAgainInTheSameProcess) {
    online = false;
    writeInstalled(1, 1, 35);
    setStep(2);
    write(writable / ".tmp_unzip/res/a.txt", "a");  // no flist_download: refused
    AppLauncher::launch();
    EXPECT_EQ(UpdaterManager::failedCopiesInProcess(), 1);
    EXPECT_EQ(AppLauncher::launchCount(), 1);
    // A later relaunch in the same run goes to the launch scene at once.
    write(writable / ".tmp_unzip/src/flist_download", record(1, 1, 36));
    AppLauncher::launch();
    EXPECT_EQ(AppLauncher::launchCount(), 2);
    // The folder is complete by now, yet the second launch leaves it alone. Step 2 stays, which
    // keeps the pending installation on record.
    EXPECT_EQ(step(), 2);
    EXPECT_EQ(UpdaterManager::failedCopiesInProcess(), 1);
    EXPECT_FALSE(fs::exists(writable / ".upd/res/a.txt"));
}

// The start-up copy has to refuse a linked res just as the copy after a download does, since
// writing through it would change files outside the update.
TEST_F(StartUpTest, TheCopyFollowsNoLinkInTheInstalledUpdate) {
    online = false;
    writeInstalled(1, 1, 35);
    setStep(2);
    fs::create_directories(root / "elsewhere");
    fs::create_directory_symlink(root / "elsewhere", writable / ".upd/res");
    write(writable / ".tmp_unzip/res/a.txt", "a");
    write(writable / ".tmp_unzip/src/flist_download", record(1, 1, 36));
    AppLauncher::launch();
    EXPECT_FALSE(fs::exists(root / "elsewhere/a.txt"));
    EXPECT_EQ(step(), 2);
    // The unpacked record says 36, so a 35 here shows that the version is not raised when the
    // files did not go in.
    EXPECT_EQ(VersionFile::readFullPath((writable / ".upd/src/flist").string())->res_version, 35);
}

TEST_F(StartUpTest, TheVersionRecordIsReadAsDataWithItsLabelAndNumbers) {
    auto shipped = VersionFile::readFullPath(VEX_DATA_DIR "/src/flist");
    ASSERT_TRUE(shipped.has_value());
    EXPECT_EQ(shipped->label(), "v1.1.35");
    EXPECT_EQ(shipped->versionText(), "1_1_35");
    // The parts share one number: 1 * 1000000 + 1 * 1000 + 35 = 1001035.
    EXPECT_EQ(shipped->versionNumber(), 1001035);
    EXPECT_EQ(shipped->reset_entries.at("1"), "flist");
    EXPECT_EQ(shipped->reset_entries.at("2"), "main");

    struct Case {
        const char* text;
        bool readable;
    };
    // A whole number written as 1.0 is accepted, whereas 1.5, a negative number, quoted text and a
    // missing field are not. Script text is refused because the record is parsed and never run.
    const Case cases[] = {
        {R"({"core":1,"cpp_version":1,"res_version":35})", true},
        {R"({"core":1.0,"cpp_version":1,"res_version":35,"needRelaunch":2})", true},
        {R"({"core":1,"cpp_version":1})", false},
        {R"({"core":"1","cpp_version":1,"res_version":35})", false},
        {R"({"core":1.5,"cpp_version":1,"res_version":35})", false},
        {R"({"core":-1,"cpp_version":1,"res_version":35})", false},
        {R"(return {core = 1})", false},
        {R"([1,1,35])", false},
    };
    for (const Case& c : cases) EXPECT_EQ(VersionFile::parse(c.text).has_value(), c.readable) << c.text;
    // Brackets nested 100000 deep must give an empty result; a parser that recursed for each level
    // could run out of stack instead.
    EXPECT_FALSE(VersionFile::parse(std::string(100000, '[') + std::string(100000, ']')).has_value());
    // Takes the second row by index, the one with needRelaunch 2, so reordering the table changes
    // what this line tests.
    EXPECT_GT(VersionFile::parse(cases[1].text)->needRelaunch, 0);
    // Module entries without a key or with a value that is not text are left out.
    const auto entries =
        VersionFile::parse(R"({"core":1,"cpp_version":1,"res_version":35,"reset_entries":{"1":"flist","":"main","2":3}})");
    ASSERT_TRUE(entries.has_value());
    // Bad module entries cost just themselves: the record stays readable and the good entry is
    // kept.
    ASSERT_EQ(entries->reset_entries.size(), 1u);
    EXPECT_EQ(entries->reset_entries.at("1"), "flist");
}

// Here the installed 40 is above the shipped 35, so the result tells which of the two files was
// read.
TEST_F(StartUpTest, TheInstalledRecordWinsWhenLoadedByName) {
    online = false;
    writeInstalled(1, 1, 40);
    AppLauncher::launch();
    ASSERT_TRUE(VersionFile::loadByName().has_value());
    EXPECT_EQ(VersionFile::loadByName()->res_version, 40);
    auto* scene = updater()->getLaunchScene();
    ASSERT_NE(scene, nullptr);
}

TEST_F(StartUpTest, OfflineTheBarClimbsOneStepAFrameAndHandsOverOnce) {
    online = false;
    writeInstalled(1, 1, 35);
    AppLauncher::launch();
    LaunchScene* scene = updater()->getLaunchScene();
    ASSERT_NE(scene, nullptr);
    // Holds a reference so that the scene can still be read after the frames have run, even if the
    // updater lets go of it.
    RefPtr<LaunchScene> keep(scene);
    // The figure is the target and the bar follows it: the target is 100 at once, but 50 frames
    // bring the bar to just 50.
    EXPECT_EQ(updater()->getDownloadProgress(), 100);
    frames(50);
    EXPECT_EQ(scene->getProgress(), 50);
    frames(50);
    EXPECT_EQ(scene->getProgress(), 100);
    EXPECT_TRUE(scene->hasProgressFinished());
    // A full bar and entering the game are separate states; on the hundredth frame the first is
    // reached and the second is not.
    EXPECT_FALSE(scene->hasEnterApp());
}

}  // namespace vex
