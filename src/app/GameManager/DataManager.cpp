/*
 * Turns the player record into the protected save file and back. Loading runs from file bytes
 * through decrypt and the JSON parser to parseData, which fills UserData; saving runs the other
 * way through getDataToSave and encrypt. Both directions share the two keys built in the
 * constructor and the dataVersion counter, which goes up on loading and on saving. A file that
 * fails any step of loading is moved aside by keepBadFile before the method returns, so a later
 * save does not overwrite it.
 */
#include "app/GameManager/DataManager.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "app/GameManager/ClientManager.h"
#include "app/Struct/StoredValue.h"
#include "app/Struct/StructUserData.h"
#include "engine/core/base/JsonReader.h"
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

bool fileExists(const std::string& path) { return FileUtils::isFileAt(path); }

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Name of the n-th kept bad file, 1 being the newest.
std::string badCopyName(int n) {
    // For n = 1 the plain name results, for n = 3 the name with ".3" added.
    return std::string(DataManager::badFileName) + (n == 1 ? "" : "." + std::to_string(n));
}

}  // namespace

DataManager& dataManager() {
    if (!slot()) slot() = std::make_unique<DataManager>();
    return *slot();
}

// Replaces a present instance, so a reference taken earlier from dataManager() must not be used
// after this call.
void installDataManager() {
    slot() = std::make_unique<DataManager>();
}

DataManager::DataManager() {
    fullPathName = FileUtils::getInstance().getWritablePath() + fileName;
    initSecureKey();
}

// The device id is part of the digest salt, so a file written under one id fails the digest check
// in decrypt under a different one. Both keys are fixed at construction; a later change of the
// settings or the id does not reach this instance.
void DataManager::initSecureKey() {
    const ConfigFile& config = ConfigFile::instance();
    std::string device = clientManager().getDeviceId();
    if (device.empty()) device = config.getString("save.device_fallback", kDefaultDeviceFallback);
    _secureKey = device + config.getString("save.salt_suffix", kDefaultSaltSuffix);
    _encryptKey = config.getString("save.cipher_key", kDefaultCipherKey);
}

// The digest covers the salt and the plain JSON, not the ciphertext, so decrypt has to decipher
// first and can compare only then. It takes exactly 32 characters, which is where decrypt splits
// the content.
std::string DataManager::encrypt(const std::string& json) const {
    if (!_enableSecure) return json;
    return md5Hex(_secureKey + json) + xxteaEncrypt(base64Encode(json), _encryptKey);
}

std::string DataManager::decrypt(const std::string& content) const {
    if (!_enableSecure) return content;
    // Shorter content has no whole digest, and string_view::substr(32) below would throw on it.
    if (content.size() < 32) return "";
    const std::string digest = lowerCase(content.substr(0, 32));
    std::optional<std::string> coded = xxteaDecrypt(std::string_view(content).substr(32), _encryptKey);
    std::optional<std::string> json = coded ? base64Decode(*coded) : std::nullopt;
    if (!json || md5Hex(_secureKey + *json) != digest) {
        Log::warn("Data has been modified.");
        return "";
    }
    return *json;
}

void DataManager::keepBadFile(const std::vector<uint8_t>& bytes) {
    FileUtils& files = FileUtils::getInstance();
    const std::string dir = files.getWritablePath();
    files.removeFile(dir + badCopyName(badCopies));
    // Runs from the highest number down so that no copy lands on one not yet moved: with 5 copies,
    // ".4" becomes ".5", then ".3" becomes ".4", and last the unnumbered one becomes ".2".
    for (int n = badCopies - 1; n >= 1; --n) {
        if (fileExists(dir + badCopyName(n))) files.renameFile(dir + badCopyName(n), dir + badCopyName(n + 1));
    }
    const std::string aside = dir + badCopyName(1);
    // The rename is tried first; the bytes are written out only when it fails, in which case the
    // original stays where it is.
    if (files.renameFile(fullPathName, aside) ||
        files.writeStringToFile(std::string(bytes.begin(), bytes.end()), aside)) {
        Log::warn("save file kept as " + badCopyName(1));
    } else {
        Log::error("could not keep the save file aside: " + aside);
    }
}

void DataManager::loadData() {
    FileUtils::removeStaleTempFiles(FileUtils::getInstance().getWritablePath());
    // A missing or empty file counts as a first start: a new record is made and saved at once, so
    // there is nothing to keep aside.
    if (FileUtils::fileSizeAt(fullPathName) <= 0) {
        UserData().initNewUserData();
        saveData();
        return;
    }
    const std::string text = FileUtils::readFileAt(fullPathName);
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    // The size was above zero, so empty text here means that reading failed. The record in memory
    // is left as it is, not reset.
    if (bytes.empty()) {
        Log::warn("save file unreadable");
        keepBadFile(bytes);
        return;
    }
    const std::string json = decrypt(std::string(bytes.begin(), bytes.end()));
    // Deep nesting makes the whole file unreadable; a number too large for a
    // double only makes its key absent.
    nlohmann::json data = JsonReader::parse(nullOverflowingNumbers(json));
    if (json.empty() || data.is_discarded() || !data.is_object()) {
        Log::warn("data wrong");
        keepBadFile(bytes);
        return;
    }
    parseData(data);
}

void DataManager::parseData(const nlohmann::json& data) {
    if (const nlohmann::json* user = storedValue(data, "user"); user && user->is_object()) UserData().loadData(*user);
    // A stored version 7 becomes 8 here and the next save writes 9. Without a usable number
    // counting goes on from 1.
    auto stored = storedInteger(storedValue(data, "dataVersion"), 0, 1000000000);
    dataVersion = static_cast<int>(stored.value_or(0)) + 1;
}

bool DataManager::saveData() {
    // Raised before the record is built so that the file carries the new number; a failed write
    // still uses one up.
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

// The reply wraps the save as text inside its "userData" field, hence the two parses. An empty
// reply grants 20 diamonds instead of merging.
void DataManager::updateData(const std::string& text) {
    if (text.empty()) {
        UserData().addDiamond(20);
        return;
    }
    nlohmann::json reply = JsonReader::parse(text);
    auto saved = storedText(storedValue(reply, "userData"));
    if (!saved) return;
    nlohmann::json copy = JsonReader::parse(nullOverflowingNumbers(*saved));
    const nlohmann::json* user = storedValue(copy, "user");
    if (!user || !user->is_object()) return;
    const long long level = storedInteger(storedValue(*user, "curLevel"), 1, StructUserData::LEVEL_COUNT).value_or(0);
    const long long version = storedInteger(storedValue(copy, "dataVersion"), 0, 1000000000).value_or(0);
    // The higher level wins and dataVersion decides a tie. With level 12 here, a copy at 13 is
    // loaded whatever its version, and one at 12 only if its version is higher. A copy at a lower
    // level goes to loadData with the second argument true.
    if (level > UserData().getCurLevel() || (level == UserData().getCurLevel() && version > dataVersion)) {
        UserData().loadData(*user);
    } else if (level < UserData().getCurLevel()) {
        UserData().loadData(*user, true);
    }
}

}  // namespace vex
