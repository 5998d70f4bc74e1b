/*
 * Checks what is kept outside the player's save: the switches, the device id, the user id made
 * from it, and the settings file. Settings and the client manager store their values through the
 * shared Preferences, so installing them again plays the part of a next run. The device id comes
 * from a function passed to installClientManager() and, once stored, is used in place of asking
 * again. That is why tests delete its key before they try another answer. The last two tests feed
 * overly deep JSON to the two file readers, which treat it differently: preferences are moved
 * aside, a settings file is refused.
 */
#include "RecordFixture.h"

#include "support/Regex.h"

#include "app/Settings.h"
#include "platform/Uuid.h"

namespace vex {

using SettingsTest = RecordTest;

TEST_F(SettingsTest, SwitchesAreStoredAndReadNextRun) {
    installSettings();
    // The local variable hides the function of the same name, hence the vex:: here and below.
    Settings& settings = vex::settings();
    EXPECT_TRUE(settings.isSoundEnabled());
    EXPECT_TRUE(settings.isMusicEnabled());
    EXPECT_TRUE(settings.isAdStatusEnabled());
    EXPECT_TRUE(settings.isRateStatusEnabled());
    EXPECT_FALSE(settings.getHasShowRateTag());
    EXPECT_EQ(settings.getLastShowRateTime(), 0);

    settings.enableMusic(false);
    settings.enableRateStatus(false);
    settings.setShowRateTag(true);
    settings.setShowRate();
    settings.setHasShowRateTag();
    Preferences& prefs = Preferences::getInstance();
    // The defaults passed in these reads are the opposite of the expected values, so a key that
    // was never written would fail the check.
    EXPECT_FALSE(prefs.getBoolForKey("music", true));
    EXPECT_FALSE(prefs.getBoolForKey("rateStatus", true));
    EXPECT_EQ(prefs.getIntegerForKey("lastShowRateTime", 0), static_cast<int>(T0));
    EXPECT_TRUE(prefs.getBoolForKey("hasrated", false));

    // Reading the file again discards what is only in memory, so the checks below see what really
    // reached the disk.
    prefs.load(prefs.getPath());
    installSettings();
    EXPECT_FALSE(vex::settings().isMusicEnabled());
    EXPECT_TRUE(vex::settings().isSoundEnabled());
    EXPECT_FALSE(vex::settings().isRateStatusEnabled());
    // This tag was set to true above but is not stored, so it starts out false again.
    EXPECT_FALSE(vex::settings().getShowRateTag());
}

TEST_F(SettingsTest, DeviceId) {
    installClientManager();
    // With no function to ask and nothing stored, the id is empty.
    EXPECT_EQ(clientManager().getDeviceId(), "");

    int asked = 0;
    installClientManager([&] { ++asked; return std::optional<std::string>("abc"); });
    EXPECT_EQ(clientManager().getDeviceId(), "abc");
    installClientManager([&] { ++asked; return std::optional<std::string>("other"); });
    EXPECT_EQ(clientManager().getDeviceId(), "abc");  // stored from the first answer
    EXPECT_EQ(asked, 1);

    Preferences::getInstance().deleteValueForKey(ClientManager::VEXARO_ANDROID_DEVICE_ID_KEY);
    installClientManager([] { return std::optional<std::string>(); });
    // No answer and an empty answer are different cases. Without an answer the id is empty and
    // nothing is stored, so a later run can still ask. For an empty answer, a 36-character id is
    // made and stored.
    EXPECT_EQ(clientManager().getDeviceId(), "");
    EXPECT_FALSE(Preferences::getInstance().hasKey(ClientManager::VEXARO_ANDROID_DEVICE_ID_KEY));

    installClientManager([] { return std::optional<std::string>(""); });
    const std::string made = clientManager().getDeviceId();
    EXPECT_EQ(made.size(), 36u);
    EXPECT_EQ(Preferences::getInstance().getStringForKey(ClientManager::VEXARO_ANDROID_DEVICE_ID_KEY), made);
}

TEST_F(SettingsTest, UserIdFromTheDeviceId) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    installClientManager([] { return std::optional<std::string>("abc"); });
    std::string id = UserData().initUserId();
    EXPECT_TRUE(std::regex_match(id, form)) << id;
    // Position 14 is the version digit, the first of the third group (8 + 1 + 4 + 1 = 14).
    EXPECT_EQ(id[14], '1');
    // The last group starts at position 24 and has room for six bytes. The first three are the
    // device id's characters in hex: a, b and c are 61, 62 and 63.
    EXPECT_EQ(id.substr(24, 6), "616263");
    // The three random bytes are below 128.
    for (int i = 0; i < 3; ++i) EXPECT_LT(std::stoi(id.substr(30 + 2 * i, 2), nullptr, 16), 128) << id;

    // Without this the stored "abc" would be used and the new function never asked.
    Preferences::getInstance().deleteValueForKey(ClientManager::VEXARO_ANDROID_DEVICE_ID_KEY);
    installClientManager([] { return std::optional<std::string>("9774d56d682e549c"); });
    id = UserData().initUserId();
    // For this device id the version digit is 4 instead of 1.
    EXPECT_EQ(id[14], '4') << id;

    installClientManager();
    EXPECT_EQ(UserData().initUserId()[14], '4');
    // Each call makes a new id, so a caller has to keep the one it was given.
    EXPECT_NE(UserData().initUserId(), UserData().initUserId());
}

// Preferences holding one deeply nested value are unreadable: the file is
// moved aside, the switches read their defaults, and the next change writes a
// fresh file.
TEST_F(SettingsTest, DeeplyNestedPreferencesAreMovedAside) {
    Preferences& prefs = Preferences::getInstance();
    const std::string path = prefs.getPath();
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Both texts switch sound and music off before the deep value, so reading true below proves
    // that the defaults are used. The second is only 71 levels deep, which shows that a modest
    // depth is refused as well as an extreme one.
    const std::string texts[] = {
        R"({"sound": false, "music": false, "later": )" + deep + "}",
        R"({"sound": false, "music": )" + std::string(70, '[') + std::string(70, ']') + "}",
    };
    for (const std::string& text : texts) {
        std::filesystem::remove(path + ".corrupt");
        writeFile(path, text);
        prefs.load(path);
        installSettings();
        EXPECT_TRUE(settings().isSoundEnabled());
        EXPECT_TRUE(settings().isMusicEnabled());
        EXPECT_TRUE(readFile(path + ".corrupt") == text);
        // The change writes a new file at the old path, and loading it again shows that it is
        // readable.
        settings().enableSound(false);
        prefs.load(path);
        EXPECT_FALSE(prefs.getBoolForKey("sound", true));
    }
}

// A settings file holding one deeply nested value is refused whole; the
// built-in values stay.
TEST_F(SettingsTest, DeeplyNestedSettingsFileIsRefused) {
    const std::string path = FileUtils::getInstance().getWritablePath() + "settings.json";
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    writeFile(path, R"({"save": {"cipher_key": "anotherkeyxx", "later": )" + deep + "}}");
    ConfigFile& config = ConfigFile::instance();
    std::string why;
    EXPECT_FALSE(config.load(path, &why));
    EXPECT_NE(why.find("settings.json"), std::string::npos) << why;
    // The key stands before the deep value in the text, so a reader that kept what it had parsed
    // so far would be caught here.
    EXPECT_FALSE(config.has("save.cipher_key"));
    EXPECT_EQ(config.getString("save.cipher_key", "vexarocipher"), "vexarocipher");

    writeFile(path, R"({"save": {"cipher_key": "anotherkeyxx", "later": [[[1]]]}})");
    EXPECT_TRUE(config.load(path, &why)) << why;
    EXPECT_EQ(config.getString("save.cipher_key", ""), "anotherkeyxx");
    // The instance is shared by the whole process, so the other cipher key would otherwise stay in
    // force for tests that run later.
    config.clear();
}

}  // namespace vex
