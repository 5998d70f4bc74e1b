#pragma once
// The deploy variant (from the native store type and the platform), the
// diamond prices of the eight things sold for diamonds, the pack-offer odds,
// the back key's exit call and the package middle name of the native classes.
#include <memory>
#include <string>

#include "libs/deploy/DeployHelperJNI_cn.h"

namespace vex {

class DeployManager {
public:
    static constexpr const char* IAP_CHINA = "iap_cn";
    static constexpr const char* IAP_GOOGLEPLAY = "googleplay";

    // The global manager; made (with initSetting) on first use.
    static DeployManager* getInstance();
    // Replaces the global manager by a new one and runs its initSetting.
    static DeployManager& createInstance();

    void initSetting();

    bool isAndroid() const;
    bool isIAPChina() const;
    bool isIAPGooglePlay() const;
    bool isChinaAndroidDeploy() const;
    bool isGooglePlayDeploy() const;

    int getRearrangePrice() const { return rearrange; }
    int getFeedPrice() const { return feed; }
    int getScoopPrice() const { return scoop; }
    int getMoveAddPrice() const { return moveAdd; }
    int getRefillPrice() const { return refill; }
    int getDunMoveAddPrice() const { return dunMoveAdd; }
    int getDunChancePrice() const { return dunChance; }
    int getUnlockPrice() const { return unlock; }

    int getPopInitialLevel() const;
    int getProbabilityInStartLayer() const;
    int getProbabilityInWinLayer() const;
    int getProbabilityInLoseLayer() const;

    void endGame() const;
    // "qz" when the native registry answers "true" for "isPkgNameqz", else "kelmora".
    std::string getCommonPkgMiddleName() const;

    const std::string& getIAPType() const { return _iapType; }

    int rearrange = 100;
    int feed = 120;
    int scoop = 120;
    int moveAdd = 100;
    int refill = 100;
    int dunMoveAdd = 60;
    int dunChance = 80;
    int unlock = 100;

private:
    void initItemPrice();
    // Takes each field of a native price table that is a whole number from
    // 1 to MAX_PRICE; any other field keeps its default.
    void applyPriceTable(const std::string& text);

    static constexpr int MAX_PRICE = 1000000;

    std::string _iapType;
    std::unique_ptr<DeployHelperJNI_cn> _deployHelperJniCN;
};

}  // namespace vex
