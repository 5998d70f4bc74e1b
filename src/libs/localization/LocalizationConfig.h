#pragma once
// The text table: localization key -> English and Chinese text.
#include <map>
#include <string>

namespace vex {

struct LocalizedText {
    std::string en;
    std::string cn;
};

class LocalizationConfig {
public:
    static const std::map<std::string, LocalizedText>& table();
    // Nothing for a key without a record.
    static const LocalizedText* find(const std::string& key);
};

}  // namespace vex
