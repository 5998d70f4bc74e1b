#include <gtest/gtest.h>

#include "engine/files/ConfigFile.h"
#include "libs/deploy/DeployManager.h"
#include "platform/DeployNative.h"

namespace vex {

namespace {

struct Prices {
    int rearrange, feed, scoop, moveAdd, refill, dunMoveAdd, dunChance, unlock;
    bool operator==(const Prices&) const = default;
};

Prices pricesOf(const DeployManager& d) {
    return {d.getRearrangePrice(), d.getFeedPrice(),    d.getScoopPrice(),      d.getMoveAddPrice(),
            d.getRefillPrice(),    d.getDunMoveAddPrice(), d.getDunChancePrice(), d.getUnlockPrice()};
}

constexpr Prices kDefaults{100, 120, 120, 100, 100, 60, 80, 100};

class DeployManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ConfigFile::instance().clear(); }
    void TearDown() override {
        ConfigFile::instance().clear();
        DeployNative::setEndGameHandler(nullptr);
    }
    void chinaAndroid(const std::string& priceTable) {
        ConfigFile::instance().set("deploy.store_type", "iap_cn");
        ConfigFile::instance().set("deploy.android", true);
        ConfigFile::instance().set("deploy.interfaces.getItemPrice", true);
        ConfigFile::instance().set("deploy.item_price", priceTable);
    }
};

}  // namespace

TEST_F(DeployManagerTest, DefaultBuildIsGooglePlayOffAndroidWithTheDefaultPrices) {
    int ended = 0;
    DeployNative::setEndGameHandler([&] { ++ended; });
    DeployManager& d = DeployManager::createInstance();
    EXPECT_TRUE(d.isIAPGooglePlay());
    EXPECT_FALSE(d.isIAPChina());
    EXPECT_FALSE(d.isAndroid());
    EXPECT_FALSE(d.isChinaAndroidDeploy());
    EXPECT_FALSE(d.isGooglePlayDeploy());
    EXPECT_EQ(pricesOf(d), kDefaults);
    EXPECT_EQ(d.getPopInitialLevel(), 1);
    EXPECT_EQ(d.getProbabilityInStartLayer(), 100);
    EXPECT_EQ(d.getProbabilityInWinLayer(), 100);
    EXPECT_EQ(d.getProbabilityInLoseLayer(), 100);
    d.endGame();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(d.getCommonPkgMiddleName(), "kelmora");
    EXPECT_EQ(DeployManager::getInstance(), &d);
}

TEST_F(DeployManagerTest, GooglePlayOnAndroidKeepsTheDefaults) {
    ConfigFile::instance().set("deploy.android", true);
    ConfigFile::instance().set("deploy.interfaces.getItemPrice", true);
    ConfigFile::instance().set("deploy.item_price", R"({"rearrange":50})");
    DeployManager d;
    d.initSetting();
    EXPECT_TRUE(d.isGooglePlayDeploy());
    EXPECT_EQ(pricesOf(d), kDefaults);
    EXPECT_EQ(d.getPopInitialLevel(), 1);
}

TEST_F(DeployManagerTest, ChinaStoreOffAndroidAnswersLikeGooglePlay) {
    chinaAndroid(R"({"rearrange":50})");
    ConfigFile::instance().set("deploy.android", false);
    int ended = 0;
    DeployNative::setEndGameHandler([&] { ++ended; });
    DeployManager d;
    d.initSetting();
    EXPECT_TRUE(d.isIAPChina());
    EXPECT_FALSE(d.isChinaAndroidDeploy());
    EXPECT_EQ(pricesOf(d), kDefaults);
    EXPECT_EQ(d.getProbabilityInWinLayer(), 100);
    d.endGame();
    EXPECT_EQ(ended, 0);
}

TEST_F(DeployManagerTest, ChinaAndroidTakesTheNativePricesAndOdds) {
    chinaAndroid(R"({"rearrange":50,"feed":51,"scoop":52,"moveAdd":53,"refill":54,
                    "dunMoveAdd":55,"dunChance":56,"unlock":57})");
    int ended = 0;
    DeployNative::setEndGameHandler([&] { ++ended; });
    DeployManager d;
    d.initSetting();
    EXPECT_TRUE(d.isChinaAndroidDeploy());
    EXPECT_EQ(pricesOf(d), (Prices{50, 51, 52, 53, 54, 55, 56, 57}));
    EXPECT_EQ(d.getPopInitialLevel(), 3);
    EXPECT_EQ(d.getProbabilityInStartLayer(), 50);
    EXPECT_EQ(d.getProbabilityInWinLayer(), 50);
    EXPECT_EQ(d.getProbabilityInLoseLayer(), 50);
    d.endGame();
    EXPECT_EQ(ended, 1);
}

TEST_F(DeployManagerTest, BadNativePriceFieldsKeepTheirDefaults) {
    struct Case { const char* table; Prices expected; };
    const Case cases[] = {
        {"null", kDefaults},
        {"", kDefaults},
        {"not json", kDefaults},
        {"[50,60]", kDefaults},
        {"\"50\"", kDefaults},
        {R"({"rearrange":50})", {50, 120, 120, 100, 100, 60, 80, 100}},
        {R"({"rearrange":0,"feed":-5,"scoop":"30","moveAdd":null,"refill":12.5,"dunMoveAdd":1e12,
             "dunChance":70,"unlock":true})",
         {100, 120, 120, 100, 100, 60, 70, 100}},
    };
    for (const Case& c : cases) {
        chinaAndroid(c.table);
        DeployManager d;
        d.initSetting();
        EXPECT_EQ(pricesOf(d), c.expected) << c.table;
    }
}

TEST_F(DeployManagerTest, NativePricesNeedTheInterfaceRegistryAndThePriceInterface) {
    chinaAndroid(R"({"rearrange":50})");
    ConfigFile::instance().set("deploy.interfaces.getItemPrice", false);
    DeployManager without;
    without.initSetting();
    EXPECT_EQ(pricesOf(without), kDefaults);

    ConfigFile::instance().set("deploy.interfaces.getItemPrice", true);
    ConfigFile::instance().set("deploy.app_modules", false);
    DeployManager noRegistry;
    noRegistry.initSetting();
    EXPECT_EQ(pricesOf(noRegistry), kDefaults);
}

TEST_F(DeployManagerTest, PackageMiddleNameIsQzOnlyWhenTheRegistrySaysSo) {
    DeployManager d;
    d.initSetting();
    EXPECT_EQ(d.getCommonPkgMiddleName(), "kelmora");
    ConfigFile::instance().set("deploy.interfaces.isPkgNameqz", true);
    EXPECT_EQ(d.getCommonPkgMiddleName(), "qz");
    ConfigFile::instance().set("deploy.app_modules", false);
    EXPECT_EQ(d.getCommonPkgMiddleName(), "kelmora");
}

TEST_F(DeployManagerTest, ChinaBridgeUsesThePackageMiddleNameInItsClassPath) {
    EXPECT_EQ(DeployHelperJNI_cn("kelmora").getClassName(), "com/kelmora/deploy/DeployManager");
    EXPECT_EQ(DeployHelperJNI_cn("qz").getClassName(), "com/qz/deploy/DeployManager");
}

}  // namespace vex
