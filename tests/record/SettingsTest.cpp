#include "RecordFixture.h"

#include "support/Regex.h"

#include "app/Settings.h"
#include "platform/Uuid.h"

namespace vex {

using SettingsTest = RecordTest;

TEST_F(SettingsTest, SwitchesAreStoredAndReadNextRun) {
    Settings::install();
    Settings& settings = Settings::instance();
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
    EXPECT_FALSE(prefs.getBoolForKey("music", true));
    EXPECT_FALSE(prefs.getBoolForKey("rateStatus", true));
    EXPECT_EQ(prefs.getIntegerForKey("lastShowRateTime", 0), static_cast<int>(T0));
    EXPECT_TRUE(prefs.getBoolForKey("hasrated", false));

    prefs.load(prefs.getPath());
    Settings::install();
    EXPECT_FALSE(Settings::instance().isMusicEnabled());
    EXPECT_TRUE(Settings::instance().isSoundEnabled());
    EXPECT_FALSE(Settings::instance().isRateStatusEnabled());
    EXPECT_FALSE(Settings::instance().getShowRateTag());
}

TEST_F(SettingsTest, DeviceId) {
    installClientManager();
    EXPECT_EQ(clientManager().getDeviceId(), "");

    int asked = 0;
    installClientManager([&] { ++asked; return std::optional<std::string>("abc"); });
    EXPECT_EQ(clientManager().getDeviceId(), "abc");
    installClientManager([&] { ++asked; return std::optional<std::string>("other"); });
    EXPECT_EQ(clientManager().getDeviceId(), "abc");  // stored from the first answer
    EXPECT_EQ(asked, 1);

    Preferences::getInstance().deleteValueForKey(ClientManager::VEXARO_ANDROID_DEVICE_ID_KEY);
    installClientManager([] { return std::optional<std::string>(); });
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
    EXPECT_EQ(id[14], '1');
    EXPECT_EQ(id.substr(24, 6), "616263");
    // The three random bytes are below 128.
    for (int i = 0; i < 3; ++i) EXPECT_LT(std::stoi(id.substr(30 + 2 * i, 2), nullptr, 16), 128) << id;

    Preferences::getInstance().deleteValueForKey(ClientManager::VEXARO_ANDROID_DEVICE_ID_KEY);
    installClientManager([] { return std::optional<std::string>("9774d56d682e549c"); });
    id = UserData().initUserId();
    EXPECT_EQ(id[14], '4') << id;

    installClientManager();
    EXPECT_EQ(UserData().initUserId()[14], '4');
    EXPECT_NE(UserData().initUserId(), UserData().initUserId());
}

}  // namespace vex
