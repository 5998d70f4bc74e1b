#include "engine/core/base/JsonReader.h"
#include "app/GameManager/DataManager.h"

#include <memory>

#include "app/GameManager/ClientManager.h"
#include "app/Struct/StoredValue.h"
#include "app/Struct/StructUserData.h"
#include "engine/core/base/Log.h"
#include "engine/files/ConfigFile.h"
#include "engine/files/FileUtils.h"
#include "platform/Cipher.h"
#include "platform/Digest.h"

namespace vex {
namespace {

const char* kDefaultDeviceFallback = "vexarodevice";
const char* kDefaultSaltSuffix = "vexarosalt";
const char* kDefaultCipherKey = "vexarocipher";

std::unique_ptr<DataManager>& slot() {
    static std::unique_ptr<DataManager> instance;
    return instance;
}

bool fileExists(const std::string& path) {
    return FileUtils::getInstance().getFileSize(path) >= 0;
}

}  // namespace

DataManager& dataManager() {
    if (!slot()) slot() = std::make_unique<DataManager>();
    return *slot();
}

void installDataManager() {
    slot() = std::make_unique<DataManager>();
}

DataManager::DataManager() {
    fullPathName = FileUtils::getInstance().getWritablePath() + fileName;
    initSecureKey();
}

void DataManager::initSecureKey() {
    const ConfigFile& config = ConfigFile::instance();
    std::string device = clientManager().getDeviceId();
    if (device.empty()) device = config.getString("save.device_fallback", kDefaultDeviceFallback);
    _secureKey = device + config.getString("save.salt_suffix", kDefaultSaltSuffix);
    _encryptKey = config.getString("save.cipher_key", kDefaultCipherKey);
}

std::string DataManager::encrypt(const std::string& json) const {
    if (!_enableSecure) return json;
    return md5Hex(_secureKey + json) + xxteaEncrypt(base64Encode(json), _encryptKey);
}

std::string DataManager::decrypt(const std::string& content) const {
    if (!_enableSecure) return content;
    if (content.size() < 32) return "";
    const std::string digest = content.substr(0, 32);
    std::optional<std::string> coded = xxteaDecrypt(std::string_view(content).substr(32), _encryptKey);
    if (!coded) return "";
    std::optional<std::string> json = base64Decode(*coded);
    if (!json) return "";
    if (md5Hex(_secureKey + *json) != digest) {
        Log::warn("Data has been modified.");
        return "";
    }
    return *json;
}

// An earlier bad file is never replaced: later ones take "vex.data.bad.2" and on.
void DataManager::keepBadFile() {
    FileUtils& files = FileUtils::getInstance();
    std::string name = badFileName;
    for (int n = 2; fileExists(files.getWritablePath() + name) && n <= 99; ++n)
        name = std::string(badFileName) + "." + std::to_string(n);
    if (!fileExists(files.getWritablePath() + name) && files.renameFile(fullPathName, files.getWritablePath() + name)) {
        Log::warn("save file kept as " + name);
    } else {
        Log::error("could not keep the save file aside; saving is off for this run");
        _saveBlocked = true;
    }
}

void DataManager::loadData() {
    if (!fileExists(fullPathName) || FileUtils::getInstance().getFileSize(fullPathName) == 0) {
        UserData().initNewUserData();
        saveData();
        return;
    }
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(fullPathName);
    if (bytes.empty()) {
        Log::warn("save file unreadable");
        keepBadFile();
        return;
    }
    const std::string json = decrypt(std::string(bytes.begin(), bytes.end()));
    nlohmann::json data = vex::JsonReader::parse(json);
    if (json.empty() || data.is_discarded() || !data.is_object()) {
        Log::warn("data wrong");
        keepBadFile();
        return;
    }
    parseData(data);
}

void DataManager::parseData(const nlohmann::json& data) {
    if (const nlohmann::json* user = storedValue(data, "user"); user && user->is_object()) UserData().loadData(*user);
    auto stored = storedInteger(storedValue(data, "dataVersion"), 0, 1000000000);
    dataVersion = static_cast<int>(stored.value_or(0)) + 1;
}

bool DataManager::saveData() {
    if (_saveBlocked) return false;
    ++dataVersion;
    const nlohmann::json data = {{"dataVersion", dataVersion}, {"user", UserData().getDataToSave()}};
    // Text that is not valid UTF-8 (a typed name) is written with replacement characters.
    const std::string json = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!FileUtils::getInstance().writeStringToFile(encrypt(json), fullPathName)) {
        Log::error("save file could not be written: " + fullPathName);
        return false;
    }
    return true;
}

void DataManager::initNewGame() {
    dataVersion = 0;
    UserData().initNewUserData();
}

void DataManager::updateData(const std::string& text) {
    if (text.empty()) {
        UserData().addDiamond(20);
        return;
    }
    nlohmann::json reply = vex::JsonReader::parse(text);
    auto saved = storedText(storedValue(reply, "userData"));
    if (!saved) return;
    nlohmann::json copy = vex::JsonReader::parse(*saved);
    const nlohmann::json* user = storedValue(copy, "user");
    if (!user || !user->is_object()) return;
    const long long level = storedInteger(storedValue(*user, "curLevel"), 1, StructUserData::LEVEL_COUNT).value_or(0);
    const long long version = storedInteger(storedValue(copy, "dataVersion"), 0, 1000000000).value_or(0);
    if (level > UserData().curLevel || (level == UserData().curLevel && version > dataVersion)) {
        UserData().loadData(*user);
    } else if (level < UserData().curLevel) {
        UserData().loadData(*user, true);
    }
}

}  // namespace vex
