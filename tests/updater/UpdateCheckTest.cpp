// The update request, the decision table on the server's reply, failures,
// retries with back-off, and the update popups.
#include "updater/UpdaterTestEnv.h"

#include "libs/ui/UIPopupManager.h"
#include "libs/widget/ButtonSprite.h"
#include "updater/UpdateAppLayer.h"
#include "updater/UpdateExitLayer.h"
#include "updater/UpdatePopupBuilder.h"

namespace vex {

namespace {

namespace fs = std::filesystem;

// Fixture for the check alone. Unlike the archive tests, the server gives one fixed answer to any
// request, so an unwanted download is noticed by its count and not by its content.
class UpdateCheckTest : public UpdaterTest {
protected:
    void reply(int status, const std::string& body) {
        server.setHandler([status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
    }
    size_t downloads() const { return gets(); }

    // Searches the direct children of the system layer for the first popup of the given type. It
    // needs a launched updater, because updater() is used without a null check.
    template <class T>
    T* popup() const {
        auto* scene = updater()->getLaunchScene();
        if (!scene) return nullptr;
        for (Node* child : scene->getSystemLayer()->getChildren())
            if (auto* p = dynamic_cast<T*>(child)) return p;
        return nullptr;
    }
};

// The versions are pasted in as raw JSON, so a caller can pass 35.5 or a quoted "10" to test odd
// types. extra follows the current object and must bring its own leading comma.
std::string current(const std::string& core, const std::string& cpp, const std::string& res,
                    const std::string& extra = "") {
    return "{\"current\":{\"coreversion\":" + core + ",\"cppversion\":" + cpp + ",\"resversion\":" + res + "}" +
           extra + "}";
}

}  // namespace

TEST_F(UpdateCheckTest, TheRequestCarriesTheInstalledVersions) {
    writeInstalled(1, 1, 35);
    reply(200, current("1", "1", "35"));
    AppLauncher::launch();
    ASSERT_TRUE(framesUntil([&] { return finished(); }));
    ASSERT_EQ(checks(), 1u);
    const auto seen = requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.path, "/quarlin/service/resource.php");
    std::vector<std::string> pairs;
    std::stringstream body(seen.body);
    // Split and sorted because the order of form fields carries no meaning. After sorting, game
    // falls between cppversion and resversion, which fixes the indexes below.
    for (std::string item; std::getline(body, item, '&');) pairs.push_back(item);
    std::sort(pairs.begin(), pairs.end());
    // Must stop the test on a wrong count, since the lines after it index four elements.
    ASSERT_EQ(pairs.size(), 4u) << seen.body;
    EXPECT_EQ(pairs[0], "coreversion=1");
    EXPECT_EQ(pairs[1], "cppversion=1");
    EXPECT_EQ(pairs[2].rfind("game=", 0), 0u);
    EXPECT_EQ(pairs[3], "resversion=35");
}

// Compares the reply with the installed 1, 1, 35. A higher core forces an app update, a higher cpp
// offers one that can be closed, and otherwise the game starts. A lower core wins over a higher
// res, so 0, 1, 99 downloads nothing.
TEST_F(UpdateCheckTest, DecidesByTheServersVersions) {
    enum Outcome { Starts, ForcedPopup, ClosablePopup };
    struct Case {
        const char* label;
        int status;
        std::string body;
        Outcome outcome;
        // nullptr leaves the message unchecked; it does not promise that there was none, as the
        // server error row shows.
        const char* failure;  // expected failure message, or nullptr
    };
    // A valid entry, so that rows using it prove that the versions, and not an empty list,
    // prevented the download.
    const std::string a = R"(,"resources":[{"file":"res_36.zip","md5":"0123456789abcdef0123456789abcdef"}])";
    const Case cases[] = {
        {"server core above", 200, current("2", "1", "35"), ForcedPopup, nullptr},
        {"server core below, res above", 200, current("0", "1", "99", a), Starts, nullptr},
        {"cpp above", 200, current("1", "2", "35"), ClosablePopup, nullptr},
        {"cpp above as decimal text", 200, current("\"1\"", "\"10\"", "\"35\""), ClosablePopup, nullptr},
        {"res equal", 200, current("1", "1", "35", a), Starts, nullptr},
        {"res below", 200, current("1", "1", "3", a), Starts, nullptr},
        {"res above without resources", 200, current("1", "1", "36"), Starts, nullptr},
        {"empty reply", 200, "", Starts, "wrong response"},
        {"not json", 200, "<html>oops</html>", Starts, "invalid json: <html>oops</html>"},
        {"no current", 200, R"({"updateurl":"x"})", Starts, "invalid json: {\"updateurl\":\"x\"}"},
        {"fractional version", 200, current("1", "1", "35.5"), Starts,
         "invalid json: {\"current\":{\"coreversion\":1,\"cppversion\":1,\"resversion\":35.5}}"},
        {"server error", 500, "boom", Starts, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        writeInstalled(1, 1, 35);
        reply(c.status, c.body);
        AppLauncher::launch();
        // A popup keeps the game from starting, so waiting for finished() alone would run out of
        // frames in the popup rows.
        ASSERT_TRUE(framesUntil([&] { return finished() || popup<UpdateAppLayer>(); }));
        frames(2);
        // One check even in the failing rows, because at step 0 a failure is not retried.
        EXPECT_EQ(checks(), 1u);
        EXPECT_EQ(downloads(), 0u);
        if (c.failure) {
            EXPECT_EQ(updater()->lastFailure(), c.failure);
        }
        if (c.outcome == Starts) {
            EXPECT_TRUE(finished());
            EXPECT_EQ(popup<UpdateAppLayer>(), nullptr);
            EXPECT_EQ(updater()->getDownloadProgress(), 100);
            continue;
        }
        UpdateAppLayer* layer = popup<UpdateAppLayer>();
        ASSERT_NE(layer, nullptr);
        EXPECT_FALSE(finished());
        // The check accounts for the first 20 of the figure, and the popup holds it there until
        // the player decides.
        EXPECT_EQ(updater()->getDownloadProgress(), 20);
        EXPECT_EQ(updater()->isForceUpdate(), c.outcome == ForcedPopup);
        // The close button sits one level below the layer's own children and is known by its tag.
        // Its presence is what sets the optional update apart from the forced one.
        Node* close = nullptr;
        for (Node* child : layer->getChildren())
            if (Node* found = child->getChildByTag(UpdatePopupBuilder::CLOSE_TAG)) close = found;
        EXPECT_EQ(close != nullptr, c.outcome == ClosablePopup);
        // Back is left unhandled in both kinds of popup, so it can't be used to get past a forced
        // update.
        EXPECT_FALSE(layer->onKeyBackClicked());
        if (c.outcome == ClosablePopup) {
            layer->openDownloadLink();
            frames(2);
            // Following the link leaves the popup open, so the player still finds it on coming
            // back; the close button is what lets the game go on.
            EXPECT_EQ(popup<UpdateAppLayer>(), layer);
            layer->onCloseClicked();
            EXPECT_TRUE(finished());  // nothing newer to install
        }
    }
}

// With no request to wait for, a single frame is enough to finish. Step 1 must survive, so that an
// update left incomplete is remembered until the network is back.
TEST_F(UpdateCheckTest, OfflineNothingIsSentAndTheStepStays) {
    for (int s : {0, 1}) {
        SCOPED_TRACE(s);
        TearDown();
        SetUp();
        online = false;
        writeInstalled(1, 1, 35);
        setStep(s);
        AppLauncher::launch();
        frames(1);
        EXPECT_TRUE(finished());
        EXPECT_EQ(checks(), 0u);
        EXPECT_EQ(step(), s);
    }
}

TEST_F(UpdateCheckTest, AtStepOneABrokenServerIsTriedThreeMoreTimesWithPausesThenTheGameStarts) {
    writeInstalled(1, 1, 35);
    setStep(1);
    reply(500, "down");
    AppLauncher::launch();
    int counted = 0;
    ASSERT_TRUE(framesUntil([&] { return finished(); }, &counted));
    // One check plus three retries gives four requests. An archive download sends three requests
    // per attempt; a check sends one.
    EXPECT_EQ(checks(), 1u + UpdaterManager::MAX_RETRIES);
    // Pauses of 1, 2 and 4 seconds at 60 frames each come to 420 frames.
    EXPECT_GE(counted, (1 + 2 + 4) * 60);  // the pauses are game time
    EXPECT_EQ(step(), 1);
}

// The same broken server as at step 1, but with no update under way there is nothing to retry for,
// and the player is not kept waiting.
TEST_F(UpdateCheckTest, AtStepZeroAFailedCheckStartsTheGameAtOnce) {
    writeInstalled(1, 1, 35);
    reply(500, "down");
    AppLauncher::launch();
    ASSERT_TRUE(framesUntil([&] { return finished(); }));
    EXPECT_EQ(checks(), 1u);
}

TEST_F(UpdateCheckTest, HostileRepliesChangeNothing) {
    const std::string good = "0123456789abcdef0123456789abcdef";
    // The version is 36, above the installed 35, so the entry really matters; with 35 the reply
    // would start the game without needing it.
    auto with = [&](const std::string& file, const std::string& md5) {
        return current("1", "1", "36", ",\"resources\":[{\"file\":\"" + file + "\",\"md5\":\"" + md5 + "\"}]");
    };
    // Each row spoils one thing and keeps the rest valid. The digest that is not hex has the right
    // length of 32 and fails on its last letter, g.
    const std::pair<const char*, std::string> cases[] = {
        {"parent name", with("../escape.zip", good)},
        {"folder in name", with("res/a.zip", good)},
        {"hidden name", with(".hidden.zip", good)},
        {"blank in name", with("a b.zip", good)},
        {"encoded parent", with("%2e%2e.zip", good)},
        {"empty name", with("", good)},
        {"short md5", with("a.zip", "1234")},
        {"md5 not hex", with("a.zip", "0123456789abcdef0123456789abcdeg")},
        {"negative version", current("1", "1", "-36")},
        {"version as words", current("1", "1", "\"thirty-six\"")},
        {"resources not a list", current("1", "1", "36", R"(,"resources":"a.zip")")},
    };
    for (const auto& [label, body] : cases) {
        SCOPED_TRACE(label);
        TearDown();
        SetUp();
        writeInstalled(1, 1, 35);
        reply(200, body);
        AppLauncher::launch();
        ASSERT_TRUE(framesUntil([&] { return finished(); }));
        EXPECT_EQ(downloads(), 0u);
        // rfind with position 0 tests for a prefix, since the rest of the message quotes the reply
        // and differs from row to row.
        EXPECT_EQ(updater()->lastFailure().rfind("invalid json: ", 0), 0u) << updater()->lastFailure();
        // The reply is refused as a whole before any download is prepared, so not even the
        // temporary folder appears.
        EXPECT_FALSE(fs::exists(writable / ".tmp"));
        EXPECT_FALSE(fs::exists(root / "escape.zip"));
        EXPECT_EQ(VersionFile::readFullPath((writable / ".upd/src/flist").string())->res_version, 35);
    }
}

TEST_F(UpdateCheckTest, TheAppUpdateButtonOpensOnlySafeAddressesOnGooglePlay) {
    EXPECT_TRUE(LaunchServices::isOpenableUrl("https://play.example/store/apps/details?id=x"));
    EXPECT_TRUE(LaunchServices::isOpenableUrl("market://details?id=x"));
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "intent://x", "https://a b",
                            "https://a\nb"})
        EXPECT_FALSE(LaunchServices::isOpenableUrl(bad)) << bad;
    // The prefix adds 8 characters, so this address is MAX_URL + 8 long and is turned down for its
    // length, although its form is fine.
    EXPECT_FALSE(LaunchServices::isOpenableUrl("https://" + std::string(LaunchServices::MAX_URL, 'a')));

    writeInstalled(1, 1, 35);
    reply(200, current("2", "1", "35", R"(,"updateurl":"file:///etc/passwd")"));
    AppLauncher::launch();
    ASSERT_TRUE(framesUntil([&] { return popup<UpdateAppLayer>() != nullptr; }));
    // The address is kept exactly as the server sent it; it is judged when the button tries to
    // open it, so the refusal has to happen there.
    EXPECT_EQ(updater()->getDownloadUpdateAppUrl(), "file:///etc/passwd");
    popup<UpdateAppLayer>()->openOnGoogleplay();
    EXPECT_TRUE(opened.empty());
    // A store type other than Google Play opens nothing, and the popup stays.
    popup<UpdateAppLayer>()->openDownloadLink();
    EXPECT_TRUE(opened.empty());
    // Gives a delayed close or start time to show: a forced update must hold even when its address
    // can't be opened.
    frames(30);
    EXPECT_NE(popup<UpdateAppLayer>(), nullptr);
    EXPECT_FALSE(finished());

    // A store address is handed to the system.
    TearDown();
    SetUp();
    writeInstalled(1, 1, 35);
    reply(200, current("2", "1", "35", R"(,"updateurl":"https://store.example/app")"));
    AppLauncher::launch();
    ASSERT_TRUE(framesUntil([&] { return popup<UpdateAppLayer>() != nullptr; }));
    popup<UpdateAppLayer>()->openOnGoogleplay();
    // Comparing the whole list shows that the address was passed on unchanged and exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});
}

}  // namespace vex
