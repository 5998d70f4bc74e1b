#pragma once
// The save file "vex.data" in the writable folder: the MD5 digest (32 hex
// digits) of the salt followed by the JSON text, then the XXTEA ciphertext
// of the base64 form of that text. The JSON text is {dataVersion, user}.
//
// The salt parts and the cipher key are settings ("save.device_fallback",
// "save.salt_suffix", "save.cipher_key"); they are tamper evidence against
// casual edits, not secrets.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vex {

class DataManager {
public:
    static constexpr const char* fileName = "vex.data";
    // Where a file that could not be loaded is kept, the newest first; older
    // ones move on to ".2" up to ".5", and the oldest beyond is dropped.
    static constexpr const char* badFileName = "vex.data.bad";
    static constexpr int badCopies = 5;

    DataManager();

    // The start-up read into UserData.
    void loadData();
    // Writes the whole record; a failed write leaves the previous file.
    bool saveData();

    std::string encrypt(const std::string& json) const;
    // The JSON text, or "" when the content cannot be deciphered or its digest
    // differs (either is logged as "Data has been modified."). The digest's
    // hex digits may be of either case.
    std::string decrypt(const std::string& content) const;
    void parseData(const nlohmann::json& data);

    void initNewGame();
    // Merges a copy of the save sent by the server; nothing calls it.
    void updateData(const std::string& text);

    int dataVersion = 0;
    std::string fullPathName;

private:
    void initSecureKey();
    // Moves an unloadable file aside (or copies its bytes there) so no save
    // overwrites the only copy; saving goes on either way.
    void keepBadFile(const std::vector<uint8_t>& bytes);

    std::string _secureKey;
    std::string _encryptKey;
    bool _enableSecure = true;
};

// The one instance (made on first use when start-up has not made it).
DataManager& dataManager();
void installDataManager();

}  // namespace vex
