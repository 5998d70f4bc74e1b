/*
 * Works out the deploy variant from the store type and the platform, and derives prices, odds and
 * the exit call from it. Creating the manager runs initSetting, which sets default prices and, on
 * China Android only, lets a native price table overwrite them field by field. The store type is
 * kept from that moment, while the platform is asked anew on each test.
 */
#include "engine/core/base/JsonReader.h"
#include "libs/deploy/DeployManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "platform/AppModules.h"
#include "platform/IAPHelper.h"
#include "platform/TargetPlatform.h"

namespace vex {

namespace {

std::unique_ptr<DeployManager>& globalManager() {
    static std::unique_ptr<DeployManager> manager;
    return manager;
}

}  // namespace

DeployManager* DeployManager::getInstance() {
    if (!globalManager()) createInstance();
    return globalManager().get();
}

// The new manager is set up before it is installed, so initSetting must not call getInstance: on
// first use the slot is still empty and creation would start over. Installing it destroys the old
// one, and pointers from an earlier getInstance go stale.
DeployManager& DeployManager::createInstance() {
    auto manager = std::make_unique<DeployManager>();
    manager->initSetting();
    globalManager() = std::move(manager);
    return *globalManager();
}

void DeployManager::initSetting() {
    // The order counts: the variant test reads _iapType, and initItemPrice needs the helper made
    // on the next line.
    _iapType = IAPHelper::getInstance().getIAPType();
    if (isChinaAndroidDeploy()) _deployHelperJniCN = std::make_unique<DeployHelperJNI_cn>(getCommonPkgMiddleName());
    initItemPrice();
}

bool DeployManager::isAndroid() const { return TargetPlatform::isAndroid(); }
bool DeployManager::isIAPChina() const { return _iapType == IAP_CHINA; }
bool DeployManager::isIAPGooglePlay() const { return _iapType == IAP_GOOGLEPLAY; }
bool DeployManager::isChinaAndroidDeploy() const { return isIAPChina() && isAndroid(); }
bool DeployManager::isGooglePlayDeploy() const { return isIAPGooglePlay() && isAndroid(); }

void DeployManager::initItemPrice() {
    // Set again here so that a repeated initSetting does not keep prices from an earlier native
    // table.
    rearrange = 100;
    feed = 120;
    scoop = 120;
    moveAdd = 100;
    refill = 100;
    dunMoveAdd = 60;
    dunChance = 80;
    unlock = 100;
    if (!isChinaAndroidDeploy() || !_deployHelperJniCN) return;
    AppModules* modules = AppModules::getInstance();
    if (!modules || modules->queryInterface("getItemPrice") != "true") return;
    applyPriceTable(_deployHelperJniCN->getItemPrice());
}

void DeployManager::applyPriceTable(const std::string& text) {
    const nlohmann::json table = vex::JsonReader::parse(text);
    if (!table.is_object()) {
        // A null result keeps the defaults without a warning.
        if (!table.is_null()) Log::warn("[DeployManager] native price table is not an object");
        return;
    }
    auto take = [&table](const char* key, int& field) {
        auto it = table.find(key);
        if (it == table.end() || !it->is_number()) return;
        const double value = it->get<double>();
        // The range is tested before the cast, because casting a double too large for int is
        // undefined. 80.0 is taken as 80; 80.5 would be cut to 80, no longer matches and is
        // refused.
        if (value >= 1 && value <= MAX_PRICE && value == static_cast<double>(static_cast<int>(value))) {
            field = static_cast<int>(value);
        } else {
            Log::warn(std::string("[DeployManager] bad native price for ") + key);
        }
    };
    take("rearrange", rearrange);
    take("feed", feed);
    take("scoop", scoop);
    take("moveAdd", moveAdd);
    take("refill", refill);
    take("dunMoveAdd", dunMoveAdd);
    take("dunChance", dunChance);
    take("unlock", unlock);
}

int DeployManager::getPopInitialLevel() const { return isChinaAndroidDeploy() ? 3 : 1; }
int DeployManager::getProbabilityInStartLayer() const { return isChinaAndroidDeploy() ? 50 : 100; }
int DeployManager::getProbabilityInWinLayer() const { return isChinaAndroidDeploy() ? 50 : 100; }
int DeployManager::getProbabilityInLoseLayer() const { return isChinaAndroidDeploy() ? 50 : 100; }

void DeployManager::endGame() const {
    if (isChinaAndroidDeploy() && _deployHelperJniCN) _deployHelperJniCN->endGame();
}

// Feeds the class paths of both the deploy helper and EventTracker, so a change here moves both.
std::string DeployManager::getCommonPkgMiddleName() const {
    AppModules* modules = AppModules::getInstance();
    if (modules && modules->queryInterface("isPkgNameqz") == "true") return "qz";
    return "kelmora";
}

}  // namespace vex
