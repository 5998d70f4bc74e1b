#pragma once
// The native purchase layer's store type, from the setting
// "deploy.store_type" ("googleplay" by default; "iap_cn" on China builds).
#include <string>

namespace vex {

class IAPHelper {
public:
    static IAPHelper& getInstance();
    std::string getIAPType() const;

private:
    IAPHelper() = default;
};

}  // namespace vex
